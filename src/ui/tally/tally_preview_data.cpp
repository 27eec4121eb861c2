/*
 * Sorts fetched Tally data into one row of named lists and refreshes it one card at a time.
 * assemble() builds the row from the master results and the voucher result; refreshFetch() picks
 * the request for a card title, and refreshed() merges that request's result into a copy of the
 * row. Both go by the same title tests, so the title given to one must be given to the other.
 * count() and sum() read the lists by key.
 */
#include "ui/tally/tally_preview_data.h"

#include "services/tally/tally_http_service.h"
#include "services/tally/tally_number.h"

#include <utility>

namespace torvane {

namespace {

// The category lists and the word a voucher type must contain to fall into each.
const QList<std::pair<QString, QString>> &categoryWords()
{
    // The words are lower case because categorised() looks for them in a lowered type.
    static const QList<std::pair<QString, QString>> words {
        {QStringLiteral("payments"), QStringLiteral("payment")},
        {QStringLiteral("sales"), QStringLiteral("sales")},
        {QStringLiteral("purchases"), QStringLiteral("purchase")},
        {QStringLiteral("receipts"), QStringLiteral("receipt")},
        {QStringLiteral("journals"), QStringLiteral("journal")},
        {QStringLiteral("contras"), QStringLiteral("contra")},
        {QStringLiteral("debitNotes"), QStringLiteral("debit")},
        {QStringLiteral("creditNotes"), QStringLiteral("credit")}};
    return words;
}

bool isTradeCard(const QString &title)
{
    return title == QLatin1String("Sales") || title == QLatin1String("Purchase");
}

bool isVoucherCard(const QString &title)
{
    static const QStringList titles {QStringLiteral("Vouchers"), QStringLiteral("Payment"),
        QStringLiteral("Receipt"), QStringLiteral("Journal"), QStringLiteral("Contra"),
        QStringLiteral("Debit Note"), QStringLiteral("Credit Note")};
    return titles.contains(title);
}

// The master list a card stands for; empty for the voucher cards.
QString masterKeyOf(const QString &title)
{
    for (const TallyPreviewData::Card &card : TallyPreviewData::cards())
        if (card.title == title && TallyPreviewData::masterKeys().contains(card.key))
            return card.key;
    return {};
}

} // namespace

const QStringList &TallyPreviewData::masterKeys()
{
    // assemble() matches results to keys by position, so this order is also the order its caller
    // must pass them in.
    static const QStringList keys {QStringLiteral("groups"), QStringLiteral("ledgers"),
        QStringLiteral("items"), QStringLiteral("units"), QStringLiteral("employees"),
        QStringLiteral("godowns"), QStringLiteral("costCenters"), QStringLiteral("payrollRecords"),
        QStringLiteral("attendanceRecords")};
    return keys;
}

const QList<TallyPreviewData::Card> &TallyPreviewData::cards()
{
    // Titles are compared as text in isTradeCard() and isVoucherCard(), so a title changed here
    // must change there too. Each key is a master key, a category key or "vouchers".
    static const QList<Card> cards {{QStringLiteral("Groups"), QStringLiteral("groups")},
        {QStringLiteral("Ledgers"), QStringLiteral("ledgers")},
        {QStringLiteral("Vouchers"), QStringLiteral("vouchers")},
        {QStringLiteral("Items"), QStringLiteral("items")},
        {QStringLiteral("Units"), QStringLiteral("units")},
        {QStringLiteral("Employees"), QStringLiteral("employees")},
        {QStringLiteral("Godowns"), QStringLiteral("godowns")},
        {QStringLiteral("Payment"), QStringLiteral("payments"), false, true},
        {QStringLiteral("Sales"), QStringLiteral("sales"), true, false},
        {QStringLiteral("Purchase"), QStringLiteral("purchases"), false, true},
        {QStringLiteral("Receipt"), QStringLiteral("receipts"), true, false},
        {QStringLiteral("Journal"), QStringLiteral("journals"), true, true},
        {QStringLiteral("Contra"), QStringLiteral("contras")},
        {QStringLiteral("Debit Note"), QStringLiteral("debitNotes")},
        {QStringLiteral("Credit Note"), QStringLiteral("creditNotes")},
        {QStringLiteral("Cost Centers"), QStringLiteral("costCenters")},
        {QStringLiteral("Payroll"), QStringLiteral("payrollRecords")},
        {QStringLiteral("Attendance"), QStringLiteral("attendanceRecords")}};
    return cards;
}

Row TallyPreviewData::categorised(const QVariantList &vouchers)
{
    QList<QVariantList> lists(categoryWords().size());
    for (const QVariant &voucher : vouchers) {
        const QVariant type = voucher.toMap().value(QStringLiteral("voucher_type"));
        // A voucher with no type falls into no category; assemble() still keeps it in the full
        // list.
        if (!type.isValid() || type.isNull())
            continue;
        const QString lower = type.toString().toLower();
        // The search goes on after a match, so one voucher can be in several lists: a type "Sales
        // Credit" lands in sales and creditNotes.
        for (qsizetype i = 0; i < lists.size(); ++i)
            if (lower.contains(categoryWords()[i].second))
                lists[i].append(voucher);
    }
    Row out;
    // Empty categories are written as well, so merging this over older data clears lists that no
    // longer have vouchers.
    for (qsizetype i = 0; i < lists.size(); ++i)
        out.insert(categoryWords()[i].first, lists[i]);
    return out;
}

Row TallyPreviewData::assemble(const QList<Row> &masterResults, const Row &voucherResult)
{
    Row out;
    for (qsizetype i = 0; i < masterKeys().size(); ++i) {
        const QString &key = masterKeys()[i];
        // A result list that is too short, or a result without its key, gives an empty list here,
        // so every master key is present.
        out.insert(key, masterResults.value(i).value(key).toList());
    }
    const QVariantList vouchers = voucherResult.value(QStringLiteral("vouchers")).toList();
    out.insert(QStringLiteral("vouchers"), vouchers);
    out.insert(categorised(vouchers));
    return out;
}

int TallyPreviewData::count(const Row &previewData, const QString &key)
{
    // An absent key counts as 0.
    return int(previewData.value(key).toList().size());
}

double TallyPreviewData::sum(const Row &previewData, const QString &key)
{
    double total = 0;
    // The amount is taken as text, so a number and a numeric string in the record go the same way.
    for (const QVariant &record : previewData.value(key).toList())
        total += TallyNumber::decimalOr(
            record.toMap().value(QStringLiteral("total_amount")).toString(), 0);
    return total;
}

std::function<Row()> TallyPreviewData::refreshFetch(
    const QString &title, const QString &firstDay, const QString &lastDay)
{
    // The day texts are copied into the function, so it can run after this call has returned.
    if (isVoucherCard(title) || isTradeCard(title))
        return [firstDay, lastDay] { return TallyHTTPService::fetchVouchers(firstDay, lastDay); };
    const QString key = masterKeyOf(title);
    // Of the masters, only godowns, payroll and attendance are asked for by period; the others
    // ignore the two days.
    if (key == QLatin1String("groups"))
        return &TallyHTTPService::fetchGroups;
    if (key == QLatin1String("ledgers"))
        return &TallyHTTPService::fetchLedgers;
    if (key == QLatin1String("items"))
        return &TallyHTTPService::fetchItems;
    if (key == QLatin1String("units"))
        return &TallyHTTPService::fetchUnits;
    if (key == QLatin1String("employees"))
        return &TallyHTTPService::fetchEmployees;
    if (key == QLatin1String("costCenters"))
        return &TallyHTTPService::fetchCostCenters;
    if (key == QLatin1String("godowns"))
        return [firstDay, lastDay] { return TallyHTTPService::fetchGodowns(firstDay, lastDay); };
    if (key == QLatin1String("payrollRecords"))
        return [firstDay, lastDay] {
            return TallyHTTPService::fetchPayrollSummary(firstDay, lastDay);
        };
    if (key == QLatin1String("attendanceRecords"))
        return [firstDay, lastDay] {
            return TallyHTTPService::fetchAttendanceRegister(firstDay, lastDay);
        };
    // For a title that is no card the fetch gives an empty row, and refreshed() then returns its
    // data as it was.
    return [] { return Row {}; };
}

Row TallyPreviewData::refreshed(const Row &previewData, const QString &title, const Row &result)
{
    Row out = previewData;
    const QString key = masterKeyOf(title);
    if (!key.isEmpty()) {
        // The list is replaced whole: a result without the key leaves it empty, not as before.
        out.insert(key, result.value(key).toList());
        return out;
    }
    const QVariantList vouchers = result.value(QStringLiteral("vouchers")).toList();
    const Row categories = categorised(vouchers);
    // Only these two lists change; the full voucher list and the other categories stay as they
    // were.
    if (isTradeCard(title)) {
        out.insert(QStringLiteral("sales"), categories.value(QStringLiteral("sales")));
        out.insert(QStringLiteral("purchases"), categories.value(QStringLiteral("purchases")));
        return out;
    }
    if (!isVoucherCard(title))
        return out;
    out.insert(QStringLiteral("vouchers"), vouchers);
    // The reverse of a trade refresh: sales and purchases are passed over, so refreshing Payment
    // updates vouchers, payments, receipts and the rest but leaves those two alone.
    for (auto it = categories.constBegin(); it != categories.constEnd(); ++it)
        if (it.key() != QLatin1String("sales") && it.key() != QLatin1String("purchases"))
            out.insert(it.key(), it.value());
    return out;
}

} // namespace torvane
