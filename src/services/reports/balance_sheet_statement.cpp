/*
 * Turns the balance sheet figures into two lists of rows, liabilities and assets, and gives their
 * sums, section totals and map form. The constructor does the filing: it finds each account's row
 * by walking up the group tree, adds stock and profit as rows of their own, then sorts both sides.
 * Rows of equal name and section are merged on the way in, so many accounts can end in one group
 * row. After that the lists are only read, and amounts stay in Money until the maps are made.
 */
#include "balance_sheet_statement.h"

#include "services/gst/tax_account_service.h"
#include "services/ledger/chart_categories.h"
#include "services/reports/balance_sheet_service.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace torvane {

namespace {

const QString kCurrentLiabilities = QStringLiteral("Current Liabilities");
const QString kCurrentAssets = QStringLiteral("Current Assets");
const QString kLoans = QStringLiteral("Loans (Liability)");

bool isSection(const QString &group)
{
    return group == kCurrentLiabilities || group == kCurrentAssets || group == kLoans;
}

// The row an account is shown under: the direct child of a section it sits in, else the
// highest group below a primary group ("Self" leaves its children as rows of their own).
struct RowOf
{
    QString name;
    QString section;
    bool isGroup = true;
};

// `child` trails one step behind `current`. For an account in a group Tills whose parent is
// Current Assets, the first step moves `child` to Tills, the second meets the section, and the row
// is Tills under Current Assets. An account directly in Current Assets is shown by its own name.
RowOf rowOf(const QHash<QString, QString> &parents, const QString &account, const QString &group)
{
    QString child = account;
    bool childIsGroup = false;
    QString current = group;
    QString top = group;
    // The cap of 256 steps ends the walk when the parents form a circle; the last group reached
    // then names the row.
    for (int depth = 0; !current.isEmpty() && depth < 256; ++depth) {
        // Sections are tested before primary groups: the primary test would otherwise end the walk
        // and fold a section that is also primary into one row.
        if (isSection(current))
            return {child, current, childIsGroup};
        if (ChartCategories::primary(current) != AccountCategory::None)
            return current == QLatin1String("Self") ? RowOf {child, current, childIsGroup}
                                                    : RowOf {current, current, true};
        top = current;
        child = current;
        childIsGroup = true;
        current = parents.value(current);
    }
    // Neither a section nor a primary group was met: the topmost group is the row, or the account
    // itself when it has no group.
    return {top.isEmpty() ? account : top, top, !top.isEmpty()};
}

// Whether `group` is `ancestor` or sits below it; a circle in the tree ends the walk.
bool within(const QHash<QString, QString> &parents, QString group, const QString &ancestor)
{
    for (int depth = 0; !group.isEmpty() && depth < 256; ++depth) {
        if (group == ancestor)
            return true;
        group = parents.value(group);
    }
    return false;
}

} // namespace

BalanceSheetStatement::BalanceSheetStatement(const BalanceSheetFigures &figures)
{
    // A group name listed twice keeps the parent of its last row.
    QHash<QString, QString> parents;
    for (const Row &group : figures.groups)
        parents.insert(
            group.value("group_name").toString(), group.value("parent_group").toString());
    const ChartCategories chart(figures.groups);

    for (const Row &account : figures.accounts) {
        const QString name = account.value("account_name").toString();
        if (name.isEmpty())
            continue;
        const Money balance = figures.accountBalances.value(name);
        const AccountCategory category = chart.ofAccount(account);
        if (category == AccountCategory::Income || category == AccountCategory::Expenses)
            continue; // they make the profit
        const QString group = account.value("group_account").toString();
        // Tax paid in advance of what is owed (input tax credit) is recoverable: an asset.
        if (category == AccountCategory::Liabilities && balance > Money()
            && within(parents, group, TaxAccountService::kGroup)) {
            // Filed by its own name and not through rowOf, so the debit is not netted against a
            // credit row of the tax group.
            add(m_assets, {name, kCurrentAssets, balance, false});
            continue;
        }
        const RowOf row = rowOf(parents, name, group);
        // Without a category nothing but the sign can tell the side; a zero balance goes to the
        // assets.
        const bool bySign = category == AccountCategory::None
            || name == QLatin1String(BalanceSheetService::adjustmentAccount);
        const bool credit = bySign
            ? balance.isNegative()
            : category == AccountCategory::Capital || category == AccountCategory::Liabilities;
        // The liabilities side turns the sign: a loan at -500 is shown as 500. An account placed
        // by category keeps its side whatever its sign, so a capital account 200 in debit stands
        // there as -200.
        if (credit)
            add(m_liabilities, {row.name, row.section, -balance, row.isGroup});
        else
            add(m_assets, {row.name, row.section, balance, row.isGroup});
    }

    // Stock is valued at cost by the stock service; the opening stock came in without a voucher.
    add(m_assets, {stockInHand, kCurrentAssets, figures.plDetails.closingStock, true});
    const Money opening = figures.plDetails.openingStock;
    // Left out at zero, while the closing stock and profit rows stand on every sheet.
    if (!opening.isZero())
        add(m_liabilities, {openingStock, QString(), opening, false});
    // Positive is a profit. A loss of 300 arrives as -300 and stands as 300 among the assets.
    const Money profit = figures.profitLoss;
    if (profit.isNegative())
        add(m_assets, {profitRow, QString(), -profit, false});
    else
        add(m_liabilities, {profitRow, QString(), profit, false});

    // Rows without a section sort first, as the empty text comes before all others.
    const auto byName = [](const Line &a, const Line &b) {
        return a.section != b.section ? a.section < b.section : a.name < b.name;
    };
    std::stable_sort(m_liabilities.begin(), m_liabilities.end(), byName);
    std::stable_sort(m_assets.begin(), m_assets.end(), byName);
}

// Keeps name and section together unique on a side. A merged row counts as a group as soon as one
// of its lines does.
void BalanceSheetStatement::add(QList<Line> &side, const Line &line)
{
    for (Line &existing : side)
        if (existing.name == line.name && existing.section == line.section) {
            existing.value += line.value;
            existing.isGroup = existing.isGroup || line.isGroup;
            return;
        }
    side.append(line);
}

namespace {

Money sum(const QList<BalanceSheetStatement::Line> &lines)
{
    Money total;
    for (const auto &line : lines)
        total += line.value;
    return total;
}

QVariantList rows(const QList<BalanceSheetStatement::Line> &lines)
{
    QVariantList list;
    for (const auto &line : lines)
        list.append(QVariantMap {{"name", line.name}, {"section", line.section},
            {"value", line.value.toDouble()}, {"isParent", line.isGroup}});
    return list;
}

// A section not met before starts at zero.
QMap<QString, Money> sectionTotals(const QList<BalanceSheetStatement::Line> &lines)
{
    QMap<QString, Money> totals;
    for (const auto &line : lines)
        totals[line.section] += line.value;
    return totals;
}

QVariantMap sectionAmounts(const QMap<QString, Money> &totals)
{
    QVariantMap map;
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        map.insert(it.key(), it.value().toDouble());
    return map;
}

} // namespace

Money BalanceSheetStatement::totalLiabilities() const
{
    return sum(m_liabilities);
}

Money BalanceSheetStatement::totalAssets() const
{
    return sum(m_assets);
}

QMap<QString, Money> BalanceSheetStatement::liabilitySections() const
{
    return sectionTotals(m_liabilities);
}

QMap<QString, Money> BalanceSheetStatement::assetSections() const
{
    return sectionTotals(m_assets);
}

// The difference and the check come from the Money sums, so the doubles beside them cannot upset
// the balance test. A positive difference means the liabilities side is the larger.
Row BalanceSheetStatement::toRow() const
{
    return Row {
        {"liabilities", rows(m_liabilities)},
        {"assets", rows(m_assets)},
        {"liabilitySections", sectionAmounts(liabilitySections())},
        {"assetSections", sectionAmounts(assetSections())},
        {"totalLiabilities", totalLiabilities().toDouble()},
        {"totalAssets", totalAssets().toDouble()},
        {"difference", difference().toDouble()},
        {"balanced", balances()},
    };
}

} // namespace torvane
