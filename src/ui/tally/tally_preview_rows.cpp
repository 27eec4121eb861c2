/*
 * Turns the lists of the preview data map into ready-made text rows for one chosen table kind. The
 * kind's name leads to a list key, the list is read as records, and the matching row maker writes
 * one row per record, or one per month for the period table; a kind without a list gets a short
 * mix of several lists. The makers read numbers and dates through the small helpers at the top,
 * which settle missing values before anything is formatted. Running figures live in a local of
 * each call, so no total carries over from one table to the next. The badge totals go the other
 * way and parse finished cells back into numbers.
 */
#include "ui/tally/tally_preview_rows.h"

#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "core/row_values.h"
#include "services/tally/tally_number.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <map>

namespace torvane {

namespace {

// A value found in a record, null when the record lacks the key.
const QVariant *foundIn(const Row &record, const QString &key)
{
    // constFind neither copies the value nor detaches the map. The pointer returned leads into the
    // record itself, so it is good only while that record lives unchanged.
    const auto it = record.constFind(key);
    return it == record.constEnd() ? nullptr : &*it;
}

// Takes the null pointer that foundIn gives for a missing key, so a missing key, an invalid value
// and a null value all count as absent.
bool present(const QVariant *value)
{
    return value && value->isValid() && !value->isNull();
}

bool has(const Row &record, const QString &key)
{
    return present(foundIn(record, key));
}

// The same fallback serves an absent value and a text that cannot be read as a number, so callers
// cannot tell the two apart. A numeric type without its own case below goes through its text form
// as well.
double numberOf(const QVariant *value, double fallback = 0)
{
    if (!present(value))
        return fallback;
    // A number held as one reads back exactly; only texts are parsed.
    switch (value->typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value->toDouble();
    default:
        return TallyNumber::decimalOr(value->toString(), fallback);
    }
}

double numberOr(const Row &record, const QString &key, double fallback = 0)
{
    return numberOf(foundIn(record, key), fallback);
}

// "N/A" marks a voucher without a date. It is shorter than eight characters, so displayDate would
// return it unchanged too; the test only spares the call.
QString voucherDate(const Row &voucher)
{
    const QString date
        = RowValues::text(voucher, QStringLiteral("voucher_date"), QStringLiteral("N/A"));
    return date == QLatin1String("N/A") ? date : TallyPreviewRows::displayDate(date);
}

// The party shown when a trade voucher names none. Debit and credit notes share the last, neutral
// text.
QString cashPartyOf(const QString &kind)
{
    if (kind == QLatin1String("Sales"))
        return QStringLiteral("Cash Customer");
    if (kind == QLatin1String("Purchase"))
        return QStringLiteral("Cash Supplier");
    return QStringLiteral("Cash Party");
}

// `running` belongs to the caller and is raised before the row is written, so the balance includes
// this voucher. It grows by the voucher's total and not by the line amount: totals of 500 and 300
// give balances of 500 and 800.
Row tradeRow(const Row &voucher, const QString &kind, double &running)
{
    const double total = numberOr(voucher, QStringLiteral("total_amount"));
    running += total;
    // A missing quantity counts as one piece, so without a rate the price comes out as the whole
    // total.
    const double quantity = numberOr(voucher, QStringLiteral("quantity"), 1);
    const double rate = numberOr(voucher, QStringLiteral("rate"));
    double price = 0;
    // A recorded rate wins; otherwise the price is worked back from the total, so a total of 500
    // for 4 pieces gives 125. The quantity test keeps the division away from zero, and the price
    // then stays 0.
    if (rate > 0)
        price = rate;
    else if (quantity > 0)
        price = total / quantity;
    // Without a rate the line is worth the voucher's total, not nothing.
    const double amount = rate > 0 ? quantity * rate : total;
    // The line amount and the final amount may differ: quantity 4 at rate 100 with a total of 472
    // shows 400 as the amount and 472 as the final amount. The quantity borrows the money format,
    // and mid(1) drops the "₹", which is a single QChar.
    return {{QStringLiteral("voucherType"), kind},
        {QStringLiteral("voucherDate"), voucherDate(voucher)},
        {QStringLiteral("voucherNo"),
            RowValues::text(voucher, QStringLiteral("voucher_number"), QStringLiteral("N/A"))},
        {QStringLiteral("partyName"),
            RowValues::filledText(voucher, QStringLiteral("party_name"), cashPartyOf(kind))},
        {QStringLiteral("item"),
            RowValues::filledText(
                voucher, QStringLiteral("item_name"), QStringLiteral("General Item"))},
        {QStringLiteral("quantity"),
            quantity > 0 ? NumberText::wholeRupees(quantity).mid(1) : QStringLiteral("1")},
        {QStringLiteral("price"), NumberText::rupees(price)},
        {QStringLiteral("amount"), NumberText::rupees(amount)},
        {QStringLiteral("sundry"),
            NumberText::rupees(numberOr(voucher, QStringLiteral("sundry_amount")))},
        {QStringLiteral("sundryDetails"), voucher.value(QStringLiteral("sundry_details")).toList()},
        {QStringLiteral("finalAmount"), NumberText::rupees(total)},
        {QStringLiteral("balance"), NumberText::rupees(running)}};
}

// The balance rises with credit and falls with debit: a credit of 1000 followed by a debit of 300
// shows 1000, then 700. Only Payment and Receipt rows get an "amount" key; Journal and Contra rows
// go without it.
Row cashRow(const Row &voucher, const QString &kind, double &running)
{
    const double credit = numberOr(voucher, QStringLiteral("credit_amount"));
    const double debit = numberOr(voucher, QStringLiteral("debit_amount"));
    running += credit - debit;
    // A voucher without a narration is described by its kind, for example "Journal Entry".
    Row row {{QStringLiteral("voucherType"), kind},
        {QStringLiteral("voucherDate"), voucherDate(voucher)},
        {QStringLiteral("voucherNo"),
            RowValues::text(voucher, QStringLiteral("voucher_number"), QStringLiteral("N/A"))},
        {QStringLiteral("creditParty"),
            RowValues::text(voucher, QStringLiteral("credit_account"), QStringLiteral("N/A"))},
        {QStringLiteral("debitParty"),
            RowValues::text(voucher, QStringLiteral("debit_account"), QStringLiteral("N/A"))},
        {QStringLiteral("creditAmount"), NumberText::rupees(credit)},
        {QStringLiteral("debitAmount"), NumberText::rupees(debit)},
        {QStringLiteral("narration"),
            RowValues::text(voucher, QStringLiteral("narration"), kind + QStringLiteral(" Entry"))},
        {QStringLiteral("balance"), NumberText::rupees(running)}};
    // The "Total" badge: money paid out by payments, money taken in by receipts.
    if (kind == QLatin1String("Payment"))
        row.insert(QStringLiteral("amount"), NumberText::rupees(debit));
    else if (kind == QLatin1String("Receipt"))
        row.insert(QStringLiteral("amount"), NumberText::rupees(credit));
    return row;
}

// Calls `make` exactly once per record, in list order. The makers that keep a running figure
// depend on this, since each row's balance is built on the rows before it. They capture that
// figure by reference, so passing `make` by value still updates the caller's variable.
template <typename Make> RowList mapped(const RowList &records, Make make)
{
    RowList rows;
    rows.reserve(records.size());
    for (const Row &record : records)
        rows.append(make(record));
    return rows;
}

// Gives records of different sorts the same five keys so that they fit one table. The amount is
// taken as text and written unchanged, without a "₹" being added.
Row summaryRow(const QString &name, const QString &type, const QString &category,
    const QString &amount, const QString &details)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("type"), type},
        {QStringLiteral("category"), category}, {QStringLiteral("amount"), amount},
        {QStringLiteral("details"), details}};
}

// Undoes the money format so that a cell can be added up: "₹1250.50" reads as 1250.5 and
// "₹-250.00" as -250. Texts without the sign or commas pass through the removal untouched, and an
// unreadable cell counts as 0.
double badgeNumber(const QVariant &value)
{
    QString text = value.toString();
    text.remove(QStringLiteral("₹")).remove(u',');
    return TallyNumber::decimalOr(text, 0);
}

// Adds the texts as shown and not the source records, so any rounding done in the cells carries
// into the total. The column is looked up once, before the loop, and an empty table gives 0.
double columnTotal(const RowTable &rows, const QString &key)
{
    const int column = rows.column(key);
    double total = 0;
    for (qsizetype r = 0; r < rows.size(); ++r)
        total += badgeNumber(rows.at(r, column));
    return total;
}

} // namespace

// The kinds that rowsFor sends to tradeRows. The list is built on the first call and lives on, so
// the reference stays good for callers.
const QStringList &TallyPreviewRows::tradeKinds()
{
    static const QStringList kinds {QStringLiteral("Sales"), QStringLiteral("Purchase"),
        QStringLiteral("Debit Note"), QStringLiteral("Credit Note")};
    return kinds;
}

// The counterpart of tradeKinds. rowsFor does not consult it: it reaches cashRows as its last
// case, so a change here alone does not change which rows are made.
const QStringList &TallyPreviewRows::cashKinds()
{
    static const QStringList kinds {QStringLiteral("Payment"), QStringLiteral("Receipt"),
        QStringLiteral("Journal"), QStringLiteral("Contra")};
    return kinds;
}

// The match is exact, including case and spaces. An unknown kind gives an empty key, which rowsFor
// reads as a request for the mixed summary. A kind added here also needs its own case in rowsFor,
// or its records end up in cashRows.
QString TallyPreviewRows::listKeyOf(const QString &kind)
{
    static const QMap<QString, QString> keys {
        {QStringLiteral("Voucher Wise"), QStringLiteral("vouchers")},
        {QStringLiteral("PeriodWise"), QStringLiteral("vouchers")},
        {QStringLiteral("Accounts"), QStringLiteral("ledgers")},
        {QStringLiteral("Group Accounts"), QStringLiteral("groups")},
        {QStringLiteral("Items"), QStringLiteral("items")},
        {QStringLiteral("Units"), QStringLiteral("units")},
        {QStringLiteral("Employees"), QStringLiteral("employees")},
        {QStringLiteral("Godowns"), QStringLiteral("godowns")},
        {QStringLiteral("Cost Centers"), QStringLiteral("costCenters")},
        {QStringLiteral("Payroll"), QStringLiteral("payrollRecords")},
        {QStringLiteral("Attendance"), QStringLiteral("attendanceRecords")},
        {QStringLiteral("Sales"), QStringLiteral("sales")},
        {QStringLiteral("Purchase"), QStringLiteral("purchases")},
        {QStringLiteral("Payment"), QStringLiteral("payments")},
        {QStringLiteral("Receipt"), QStringLiteral("receipts")},
        {QStringLiteral("Journal"), QStringLiteral("journals")},
        {QStringLiteral("Contra"), QStringLiteral("contras")},
        {QStringLiteral("Debit Note"), QStringLiteral("debitNotes")},
        {QStringLiteral("Credit Note"), QStringLiteral("creditNotes")}};
    return keys.value(kind);
}

// A key that is missing or holds no list gives no rows. An entry that is not a map becomes an
// empty record and is kept, so it still yields a row made of fallback texts.
RowList TallyPreviewRows::listOf(const Row &previewData, const QString &key)
{
    RowList out;
    const QVariantList list = previewData.value(key).toList();
    out.reserve(list.size());
    for (const QVariant &record : list)
        out.append(record.toMap());
    return out;
}

// `voucherType` matters only for "Voucher Wise"; the other kinds ignore it.
RowList TallyPreviewRows::rowsFor(
    const QString &kind, const std::optional<QString> &voucherType, const Row &previewData)
{
    const QString key = listKeyOf(kind);
    if (key.isEmpty())
        return mixedSummary(previewData);
    const RowList records = listOf(previewData, key);
    // "PeriodWise" and "Voucher Wise" share the "vouchers" list, so the choice must be made on the
    // kind and not on the list key.
    if (kind == QLatin1String("PeriodWise"))
        return monthRows(records);
    if (kind == QLatin1String("Voucher Wise"))
        return voucherWiseRows(records, voucherType).toRows();
    if (kind == QLatin1String("Accounts"))
        return accountRows(records);
    // The only kind that needs a second list: the ledgers are counted to fill each group's number
    // of accounts.
    if (kind == QLatin1String("Group Accounts"))
        return groupRows(records, listOf(previewData, QStringLiteral("ledgers")));
    if (kind == QLatin1String("Items"))
        return itemRows(records);
    if (kind == QLatin1String("Units"))
        return unitRows(records);
    if (kind == QLatin1String("Employees"))
        return employeeRows(records);
    if (kind == QLatin1String("Godowns"))
        return godownRows(records);
    if (kind == QLatin1String("Cost Centers"))
        return costCenterRows(records);
    if (kind == QLatin1String("Payroll"))
        return payrollRows(records);
    if (kind == QLatin1String("Attendance"))
        return attendanceRows(records);
    if (tradeKinds().contains(kind))
        return tradeRows(records, kind);
    // Only Payment, Receipt, Journal and Contra can get this far, because the other kinds known to
    // listKeyOf have returned above.
    return cashRows(records, kind);
}

// rowsFor turns the voucher table back into single rows, so sending "Voucher Wise" through it
// would mean building the table a second time. The direct call avoids that round trip.
RowTable TallyPreviewRows::tableFor(
    const QString &kind, const std::optional<QString> &voucherType, const Row &previewData)
{
    if (kind == QLatin1String("Voucher Wise"))
        return voucherWiseRows(listOf(previewData, listKeyOf(kind)), voucherType);
    return RowTable::fromRows(rowsFor(kind, voucherType, previewData));
}

// Groups vouchers by month, in the order the months first appear in the list and not by calendar.
// Both balance figures follow credit alone, while debit is only shown: months with credits of 1000
// and 500 give balances of 1000 and 500 and running balances of 1000 and 1500.
RowList TallyPreviewRows::monthRows(const RowList &vouchers)
{
    struct Month
    {
        int count = 0;
        double credit = 0;
        double debit = 0;
    };
    // QHash has no dependable iteration order, so the first-seen order of the months is kept
    // beside it.
    QStringList order;
    QHash<QString, Month> months;
    for (const Row &voucher : vouchers) {
        const QString date = voucher.value(QStringLiteral("voucher_date")).toString();
        // A voucher without a date is left out of the counts and sums altogether, unlike one with
        // a short date, which is gathered under "Unknown".
        if (date.isEmpty())
            continue;
        // Year and month are cut out by position, so "20240415" falls under "04/2024".
        const QString key
            = date.size() >= 8 ? date.mid(4, 2) + u'/' + date.left(4) : QStringLiteral("Unknown");
        auto it = months.find(key);
        if (it == months.end()) {
            order.append(key);
            it = months.insert(key, Month {});
        }
        ++it->count;
        it->credit += numberOr(voucher, QStringLiteral("credit_amount"));
        it->debit += numberOr(voucher, QStringLiteral("debit_amount"));
    }
    RowList rows;
    double running = 0;
    for (const QString &key : order) {
        // Each key in `order` was added together with its entry in `months`, so this lookup always
        // finds one and never inserts.
        const Month &month = months[key];
        running += month.credit;
        rows.append({{QStringLiteral("period"), key},
            {QStringLiteral("totalVoucher"), QString::number(month.count)},
            {QStringLiteral("creditAmount"), NumberText::wholeRupees(month.credit)},
            {QStringLiteral("debitAmount"), NumberText::wholeRupees(month.debit)},
            {QStringLiteral("balance"), NumberText::wholeRupees(month.credit)},
            {QStringLiteral("runningBalance"), NumberText::wholeRupees(running)}});
    }
    return rows;
}

// Writes cells straight into the table instead of making a keyed row per voucher. As in monthRows,
// the running balance adds credit only and debit is merely shown.
RowTable TallyPreviewRows::voucherWiseRows(
    const RowList &vouchers, const std::optional<QString> &voucherType)
{
    // The enumerators index `found`, so their order must match the key names given to the picker
    // below. `Keys` comes last and is the number of keys, which sizes the array.
    enum Key { Type, CreditAmount, DebitAmount, CreditAccount, DebitAccount, Date, Keys };
    static const RowKeyPicker keys({QStringLiteral("voucher_type"), QStringLiteral("credit_amount"),
        QStringLiteral("debit_amount"), QStringLiteral("credit_account"),
        QStringLiteral("debit_account"), QStringLiteral("voucher_date")});
    const bool filtered = voucherType && *voucherType != QLatin1String("All");
    // The cells further down are written by position in exactly this column order. Moving or
    // adding a column here means changing those writes to match.
    RowTable rows({QStringLiteral("balance"), QStringLiteral("creditAccount"),
        QStringLiteral("creditAmount"), QStringLiteral("debitAccount"),
        QStringLiteral("debitAmount"), QStringLiteral("entryDate"),
        QStringLiteral("runningBalance"), QStringLiteral("voucherType")});
    rows.reserve(vouchers.size());
    std::array<const QVariant *, Keys> found;
    NumberText::SharedRupees amounts;
    double running = 0;
    for (const Row &voucher : vouchers) {
        // Refills `found` for this voucher; the array starts out uninitialised and must not be
        // read before this call.
        keys.find(voucher, found);
        const bool typed = present(found[Type]);
        // Skipping comes before the sums, so the running balance covers shown vouchers only. With
        // the filter "Sales", credits of Sales 100, Payment 40 and Sales 60 give 100 and then 160.
        // A voucher without a type never passes a filter.
        if (filtered && (!typed || found[Type]->toString() != *voucherType))
            continue;
        const double credit = numberOf(found[CreditAmount]);
        const double debit = numberOf(found[DebitAmount]);
        running += credit;
        // The same text fills both the balance and the credit amount cell, so it is made once.
        const QString creditText = amounts.wholeRupees(credit);
        // Points at the first cell of the new row. The eight writes below must fill the eight
        // columns, with the last one leaving the pointer where it is.
        QVariant *cell = rows.appendRow();
        *cell++ = creditText;
        *cell++
            = RowValues::text(RowKeyPicker::valueOf(found[CreditAccount]), QStringLiteral("N/A"));
        *cell++ = creditText;
        *cell++
            = RowValues::text(RowKeyPicker::valueOf(found[DebitAccount]), QStringLiteral("N/A"));
        *cell++ = amounts.wholeRupees(debit);
        *cell++ = displayDate(RowKeyPicker::valueOf(found[Date]).toString());
        *cell++ = NumberText::wholeRupees(running);
        *cell = typed ? found[Type]->toString() : QStringLiteral("N/A");
    }
    return rows;
}

// Balances are added with their sign, so a negative ledger lowers the running figure: 1000 and
// then -250 shows 1000 and 750.
RowList TallyPreviewRows::accountRows(const RowList &ledgers)
{
    double running = 0;
    return mapped(ledgers, [&running](const Row &ledger) {
        const double balance = numberOr(ledger, QStringLiteral("balance"));
        running += balance;
        Row row {{QStringLiteral("accountName"),
                     RowValues::text(ledger, QStringLiteral("accountName"), QStringLiteral("N/A"))},
            {QStringLiteral("entryCreated"),
                RowValues::text(ledger, QStringLiteral("createdBy"), QStringLiteral("N/A"))},
            {QStringLiteral("ledgerAmount"), NumberText::wholeRupees(balance)},
            {QStringLiteral("gstNo"),
                RowValues::text(ledger, QStringLiteral("gstNumber"), QStringLiteral("N/A"))},
            {QStringLiteral("address"),
                RowValues::text(ledger, QStringLiteral("address"), QStringLiteral("N/A"))},
            {QStringLiteral("runningBalance"), NumberText::wholeRupees(running)}};
        // A ledger without a group gets no "groupAccount" key at all, where the other fields would
        // get a fallback text.
        if (has(ledger, QStringLiteral("groupAccount")))
            row.insert(QStringLiteral("groupAccount"),
                RowValues::filledText(
                    ledger, QStringLiteral("groupAccount"), QStringLiteral("Primary")));
        return row;
    });
}

// Counts the ledgers per group name in one pass, then looks each group up, instead of searching
// the ledgers once per group. Names must match exactly, and only direct members count: a ledger in
// a subgroup does not add to the parent.
RowList TallyPreviewRows::groupRows(const RowList &groups, const RowList &ledgers)
{
    QHash<QString, int> counts;
    for (const Row &ledger : ledgers)
        if (has(ledger, QStringLiteral("groupAccount")))
            ++counts[ledger.value(QStringLiteral("groupAccount")).toString()];
    return mapped(groups, [&counts](const Row &group) {
        const QString name
            = RowValues::text(group, QStringLiteral("groupName"), QStringLiteral("N/A"));
        // value() gives 0 for a group that no ledger names and, unlike operator[], adds no entry.
        return Row {{QStringLiteral("groupName"), name},
            {QStringLiteral("parentGroup"),
                RowValues::text(group, QStringLiteral("parentGroup"), QStringLiteral("Primary"))},
            {QStringLiteral("accountInGroup"), QString::number(counts.value(name))}};
    });
}

// The value is rate times opening stock, so 12.5 times 40 gives 500; if either is missing it is 0.
// The stock uses the money format with its leading "₹" cut off by mid(1).
RowList TallyPreviewRows::itemRows(const RowList &items)
{
    return mapped(items, [](const Row &item) {
        const double rate = numberOr(item, QStringLiteral("rate"));
        const double stock = numberOr(item, QStringLiteral("openingStock"));
        return Row {{QStringLiteral("itemName"),
                        RowValues::text(item, QStringLiteral("itemName"), QStringLiteral("N/A"))},
            {QStringLiteral("category"),
                RowValues::text(item, QStringLiteral("category"), QStringLiteral("General"))},
            {QStringLiteral("unit"),
                RowValues::text(item, QStringLiteral("unit"), QStringLiteral("Nos"))},
            {QStringLiteral("openingStock"), NumberText::rupees(stock).mid(1)},
            {QStringLiteral("rate"), NumberText::rupees(rate)},
            {QStringLiteral("value"), NumberText::rupees(rate * stock)}};
    });
}

// The fields are passed on as text, the decimal places included, so nothing here is parsed or
// checked as a number.
RowList TallyPreviewRows::unitRows(const RowList &units)
{
    return mapped(units, [](const Row &unit) {
        return Row {{QStringLiteral("unitName"),
                        RowValues::text(unit, QStringLiteral("unitName"), QStringLiteral("N/A"))},
            {QStringLiteral("symbol"),
                RowValues::text(unit, QStringLiteral("symbol"), QStringLiteral("N/A"))},
            {QStringLiteral("decimalPlaces"),
                RowValues::text(unit, QStringLiteral("decimalPlaces"), QStringLiteral("2"))},
            {QStringLiteral("unitType"),
                RowValues::text(unit, QStringLiteral("unitType"), QStringLiteral("Simple"))}};
    });
}

// Only the salary is read as a number; a missing or unreadable one is shown as a zero amount and
// not as "N/A".
RowList TallyPreviewRows::employeeRows(const RowList &employees)
{
    return mapped(employees, [](const Row &employee) {
        return Row {
            {QStringLiteral("employeeName"),
                RowValues::text(employee, QStringLiteral("employeeName"), QStringLiteral("N/A"))},
            {QStringLiteral("department"),
                RowValues::text(employee, QStringLiteral("department"), QStringLiteral("General"))},
            {QStringLiteral("designation"),
                RowValues::text(
                    employee, QStringLiteral("designation"), QStringLiteral("Employee"))},
            {QStringLiteral("salary"),
                NumberText::wholeRupees(numberOr(employee, QStringLiteral("salary")))},
            {QStringLiteral("status"),
                RowValues::text(employee, QStringLiteral("status"), QStringLiteral("Active"))}};
    });
}

RowList TallyPreviewRows::godownRows(const RowList &godowns)
{
    return mapped(godowns, [](const Row &godown) {
        return Row {
            {QStringLiteral("godownName"),
                RowValues::text(godown, QStringLiteral("godownName"), QStringLiteral("N/A"))},
            {QStringLiteral("parentGodown"),
                RowValues::text(godown, QStringLiteral("parentGodown"), QStringLiteral("Primary"))},
            {QStringLiteral("address"),
                RowValues::text(godown, QStringLiteral("address"), QStringLiteral("N/A"))},
            {QStringLiteral("godownType"),
                RowValues::text(
                    godown, QStringLiteral("godownType"), QStringLiteral("Warehouse"))}};
    });
}

// The status comes from a flag and not from a text. A record without "isActive" reads as false and
// so shows "Inactive".
RowList TallyPreviewRows::costCenterRows(const RowList &costCenters)
{
    return mapped(costCenters, [](const Row &center) {
        return Row {
            {QStringLiteral("costCenterName"),
                RowValues::text(center, QStringLiteral("costCenterName"), QStringLiteral("N/A"))},
            {QStringLiteral("parentCostCenter"),
                RowValues::text(
                    center, QStringLiteral("parentCostCenter"), QStringLiteral("Primary"))},
            {QStringLiteral("category"),
                RowValues::text(center, QStringLiteral("category"), QStringLiteral("General"))},
            {QStringLiteral("status"),
                center.value(QStringLiteral("isActive")).toBool() ? QStringLiteral("Active")
                                                                  : QStringLiteral("Inactive")}};
    });
}

// The net salary is shown as recorded and is not worked out from basic salary, allowances and
// deductions. The running total adds these net figures: 20000 and 18000 give 20000 and then 38000.
RowList TallyPreviewRows::payrollRows(const RowList &payroll)
{
    double running = 0;
    return mapped(payroll, [&running](const Row &record) {
        const double net = numberOr(record, QStringLiteral("netSalary"));
        running += net;
        return Row {
            {QStringLiteral("employeeName"),
                RowValues::text(record, QStringLiteral("employeeName"), QStringLiteral("N/A"))},
            {QStringLiteral("basicSalary"),
                NumberText::wholeRupees(numberOr(record, QStringLiteral("basicSalary")))},
            {QStringLiteral("allowances"),
                NumberText::wholeRupees(numberOr(record, QStringLiteral("allowances")))},
            {QStringLiteral("deductions"),
                NumberText::wholeRupees(numberOr(record, QStringLiteral("deductions")))},
            {QStringLiteral("netSalary"), NumberText::wholeRupees(net)},
            {QStringLiteral("payrollDate"),
                RowValues::text(record, QStringLiteral("payrollDate"), QStringLiteral("N/A"))},
            {QStringLiteral("status"),
                RowValues::text(record, QStringLiteral("status"), QStringLiteral("Processed"))},
            {QStringLiteral("runningTotal"), NumberText::wholeRupees(running)}};
    });
}

RowList TallyPreviewRows::attendanceRows(const RowList &attendance)
{
    // Writes hours with one decimal, so 7.5 becomes "7.5 hrs". The fallback also covers unreadable
    // texts: missing hours worked show as "8.0 hrs" and missing overtime as "0.0 hrs".
    const auto hours = [](const Row &record, const QString &key, double fallback) {
        return QString::number(numberOr(record, key, fallback), 'f', 1) + QStringLiteral(" hrs");
    };
    return mapped(attendance, [&hours](const Row &record) {
        return Row {
            {QStringLiteral("employeeName"),
                RowValues::text(record, QStringLiteral("employeeName"), QStringLiteral("N/A"))},
            {QStringLiteral("attendanceDate"),
                RowValues::text(record, QStringLiteral("attendanceDate"), QStringLiteral("N/A"))},
            {QStringLiteral("hoursWorked"), hours(record, QStringLiteral("hoursWorked"), 8)},
            {QStringLiteral("overtime"), hours(record, QStringLiteral("overtime"), 0)},
            {QStringLiteral("status"),
                RowValues::text(record, QStringLiteral("status"), QStringLiteral("Present"))}};
    });
}

// `kind` labels the rows and picks the cash party; it filters nothing, so the list passed in must
// already hold the wanted vouchers.
RowList TallyPreviewRows::tradeRows(const RowList &vouchers, const QString &kind)
{
    double running = 0;
    return mapped(vouchers, [&](const Row &voucher) { return tradeRow(voucher, kind, running); });
}

// Here too `kind` filters nothing; it sets the label, the default narration and whether an
// "amount" is written.
RowList TallyPreviewRows::cashRows(const RowList &vouchers, const QString &kind)
{
    double running = 0;
    return mapped(vouchers, [&](const Row &voucher) { return cashRow(voucher, kind, running); });
}

// Rows come in a fixed order of groups, ledgers, vouchers and items, at most twenty in all.
// Amounts are the records' own texts without a "₹", and groups, which have none, show "0".
RowList TallyPreviewRows::mixedSummary(const Row &previewData)
{
    RowList rows;
    // mid() copes with a shorter list by returning what there is, so an empty or missing list
    // simply adds no rows.
    const auto firstFive
        = [&previewData](const QString &key) { return listOf(previewData, key).mid(0, 5); };
    const QString na = QStringLiteral("N/A");
    for (const Row &group : firstFive(QStringLiteral("groups")))
        rows.append(summaryRow(RowValues::text(group, QStringLiteral("groupName"), na),
            QStringLiteral("Group"),
            RowValues::text(group, QStringLiteral("parentGroup"), QStringLiteral("Primary")),
            QStringLiteral("0"), RowValues::text(group, QStringLiteral("accountType"), na)));
    for (const Row &ledger : firstFive(QStringLiteral("ledgers")))
        rows.append(summaryRow(RowValues::text(ledger, QStringLiteral("accountName"), na),
            QStringLiteral("Ledger"), RowValues::text(ledger, QStringLiteral("groupAccount"), na),
            RowValues::text(ledger, QStringLiteral("balance"), QStringLiteral("0")),
            RowValues::text(ledger, QStringLiteral("address"), na)));
    // A missing date arrives at displayDate as "N/A" and comes back unchanged because it is
    // shorter than eight characters.
    for (const Row &voucher : firstFive(QStringLiteral("vouchers")))
        rows.append(summaryRow(RowValues::text(voucher, QStringLiteral("voucher_number"), na),
            QStringLiteral("Voucher"), RowValues::text(voucher, QStringLiteral("voucher_type"), na),
            RowValues::text(voucher, QStringLiteral("total_amount"), QStringLiteral("0")),
            displayDate(RowValues::text(voucher, QStringLiteral("voucher_date"), na))));
    for (const Row &item : firstFive(QStringLiteral("items")))
        rows.append(summaryRow(RowValues::text(item, QStringLiteral("itemName"), na),
            QStringLiteral("Item"), RowValues::text(item, QStringLiteral("category"), na),
            RowValues::text(item, QStringLiteral("rate"), QStringLiteral("0")),
            RowValues::text(item, QStringLiteral("unit"), na)));
    return rows;
}

// Adds the line amounts, which for trade rows can differ from the final amounts shown beside them.
double TallyPreviewRows::amountTotal(const RowTable &rows)
{
    return columnTotal(rows, QStringLiteral("amount"));
}

// Among the row makers here, only the trade rows write a "quantity".
double TallyPreviewRows::quantityTotal(const RowTable &rows)
{
    return columnTotal(rows, QStringLiteral("quantity"));
}

// Works by position and checks the length only, not that the characters are digits, so callers
// must pass the year first, then month and day. Characters after the eighth are dropped.
QString TallyPreviewRows::displayDate(const QString &tallyDate)
{
    if (tallyDate.size() < 8)
        return tallyDate;
    // "yyyymmdd" becomes "dd-mm-yyyy" in one allocation: every voucher row writes one.
    const QChar *from = tallyDate.constData();
    // The buffer starts uninitialised, so all ten characters must be written: two for the day, a
    // dash, two for the month, a dash and four for the year.
    QString out(10, Qt::Uninitialized);
    QChar *to = out.data();
    *to++ = from[6];
    *to++ = from[7];
    *to++ = u'-';
    *to++ = from[4];
    *to++ = from[5];
    *to++ = u'-';
    std::copy_n(from, 4, to);
    return out;
}

} // namespace torvane
