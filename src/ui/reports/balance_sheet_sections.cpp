/*
 * Sorts the rows of a balance sheet statement into the parts the page shows: single figures for
 * profit, capital, fixed assets and the adjustment, and five lists for the rest. The constructor
 * does all the sorting, while the stated totals are copied and not worked out again. Afterwards
 * shown() and move() work on the same lists and must be given the same showZero, as positions are
 * counted among the shown entries. order() reads the result back as names for saving.
 */
#include "ui/reports/balance_sheet_sections.h"

#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"

#include <cmath>

namespace torvane {

namespace {

Money moneyOf(const QVariant &value)
{
    // A missing or non-numeric value becomes 0, and infinity or NaN is turned into zero before it
    // can reach Money.
    const double number = value.toDouble();
    return std::isfinite(number) ? Money::fromDouble(number) : Money();
}

BalanceSheetSections::Entry entryOf(const QVariant &row)
{
    const QVariantMap map = row.toMap();
    return {map.value("name").toString(), map.value("section").toString(),
        moneyOf(map.value("value")), map.value("isParent").toBool()};
}

QStringList namesOf(const QList<BalanceSheetSections::Entry> &entries)
{
    QStringList names;
    for (const auto &entry : entries)
        names.append(entry.name);
    return names;
}

} // namespace

BalanceSheetSections::BalanceSheetSections(const Row &statement)
{
    // The first matching test wins. The profit row counts only without a section, so an account of
    // the same name inside a group stays an ordinary entry, while the adjustment is known by name
    // alone, whatever its section.
    const QString adjustmentName = QString::fromLatin1(BalanceSheetService::adjustmentAccount);
    const QString profitName = QString::fromLatin1(BalanceSheetStatement::profitRow);
    for (const QVariant &row : statement.value("liabilities").toList()) {
        const Entry entry = entryOf(row);
        if (entry.name == profitName && entry.section.isEmpty())
            profit = entry.value;
        else if (entry.name == adjustmentName)
            adjustment += entry.value;
        else if (entry.section == QLatin1String(capitalAccount))
            capital += entry.value;
        else if (entry.section == QLatin1String(currentLiabilities))
            m_lists[int(List::CurrentLiabilities)].append(entry);
        else if (entry.section == QLatin1String(loans))
            m_lists[int(List::Loans)].append(entry);
        else
            m_lists[int(List::OtherLiabilities)].append(entry);
    }
    // Figures on this side are stored with the opposite sign: a profit row of 800 here gives
    // profit = -800, a loss. Adjustments of 500 on the liabilities and 200 here leave 300.
    for (const QVariant &row : statement.value("assets").toList()) {
        const Entry entry = entryOf(row);
        if (entry.name == profitName && entry.section.isEmpty())
            profit = -entry.value;
        else if (entry.name == adjustmentName)
            adjustment -= entry.value;
        else if (entry.section == QLatin1String(fixedAssetsGroup))
            fixedAssets += entry.value;
        else if (entry.section == QLatin1String(currentAssets))
            m_lists[int(List::CurrentAssets)].append(entry);
        else
            m_lists[int(List::OtherAssets)].append(entry);
    }
    // A sheet without current liabilities still shows where the creditors would stand.
    if (m_lists[int(List::CurrentLiabilities)].isEmpty())
        m_lists[int(List::CurrentLiabilities)].append(
            {sundryCreditors, currentLiabilities, Money(), true});

    // A section missing from the map gives a total of zero. The placeholder creditors entry has no
    // effect on these totals.
    const QVariantMap liabilitySections = statement.value("liabilitySections").toMap();
    const QVariantMap assetSections = statement.value("assetSections").toMap();
    totalCurrentLiabilities = moneyOf(liabilitySections.value(currentLiabilities));
    totalLoans = moneyOf(liabilitySections.value(loans));
    totalCurrentAssets = moneyOf(assetSections.value(currentAssets));
    totalLiabilities = moneyOf(statement.value("totalLiabilities"));
    totalAssets = moneyOf(statement.value("totalAssets"));
    difference = moneyOf(statement.value("difference"));
}

QList<BalanceSheetSections::Entry> &BalanceSheetSections::entries(List list)
{
    return m_lists[int(list)];
}

const QList<BalanceSheetSections::Entry> &BalanceSheetSections::entries(List list) const
{
    return m_lists[int(list)];
}

QList<BalanceSheetSections::Entry> BalanceSheetSections::shown(List list, bool showZero) const
{
    if (showZero)
        return entries(list);
    // Keeps the order of the full list, which move() relies on when it counts the shown positions.
    QList<Entry> out;
    for (const Entry &entry : entries(list))
        if (!entry.value.isZero())
            out.append(entry);
    return out;
}

void BalanceSheetSections::move(List list, int from, int to, bool showZero)
{
    QList<Entry> &all = entries(list);
    // Positions among the shown entries, as indexes into the whole list.
    QList<int> at;
    for (int i = 0; i < all.size(); ++i)
        if (showZero || !all.at(i).value.isZero())
            at.append(i);
    // `to` may equal the number of shown entries, meaning a drop below the last one; `from` may
    // not.
    if (from < 0 || from >= at.size() || to < 0 || to > at.size())
        return;
    // With values 5, 0, 7, 3 and zeros hidden, the shown indexes are 0, 2, 3. Moving 0 -> 2 gives
    // target 3, lowered to 2 below, and the result is 0, 7, 5, 3.
    int target = to < at.size() ? at.at(to) : (at.isEmpty() ? 0 : at.last() + 1);
    const int source = at.at(from);
    // Taking the line out shifts everything after it up by one, so a target further down has to be
    // lowered.
    if (source < target)
        --target;
    all.move(source, target);
}

QVariantMap BalanceSheetSections::order() const
{
    // Covers the full lists, including zero entries that may be hidden on the page. The "other"
    // lists are left out.
    return QVariantMap {
        {"currentLiabilitiesOrder", namesOf(entries(List::CurrentLiabilities))},
        {"currentAssetsOrder", namesOf(entries(List::CurrentAssets))},
        {"loansLiabilityOrder", namesOf(entries(List::Loans))},
    };
}

} // namespace torvane
