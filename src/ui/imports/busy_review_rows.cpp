/*
 * Turns the records read from a Busy export into the text rows of the review tables and the
 * figures of the preview cards. rowsFor is the entry point for a table: it picks a builder by the
 * kind's name and hands trade and cash kinds to BusyTradeRows and BusyCashRows. The builders for
 * master records and stock journals give one row per record in the order of the list, while the
 * period table gathers sales and purchases into months first. Sums are kept as Money and converted
 * only for display, and no state is carried from one call to the next.
 */
#include "ui/imports/busy_review_rows.h"

#include "core/money.h"
#include "core/number_text.h"
#include "services/imports/busy/busy_account_import.h"
#include "services/imports/busy/busy_date.h"
#include "services/imports/busy/busy_record.h"
#include "ui/imports/busy_cash_rows.h"
#include "ui/imports/busy_trade_rows.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace torvane {

namespace {

// Shown by groupRows as the parent of a group that has none and recognised again by hasParent.
// Both have to use this same text, or the placeholder would count as a chosen parent.
const QString kNoParent = QStringLiteral("Select Parent Group");

// A missing or unreadable amount counts as zero, so one such record adds nothing to a sum and does
// not stop the table from being built. Vouchers use the default key; accounts pass "balance".
Money amountOf(const Row &record, const QString &key = QStringLiteral("total_amount"))
{
    return Money::parse(record.value(key).toString()).value_or(Money());
}

// The conversion to double happens here, after the adding is done, so rounding to whole rupees
// does not build up in running totals.
QString whole(Money amount)
{
    return NumberText::wholeRupees(amount.toDouble());
}

// Counts records, not distinct voucher numbers, and compares the type exactly, including case.
int typed(const RowList &vouchers, const QString &type)
{
    int count = 0;
    for (const Row &voucher : vouchers)
        count += voucher.value(QStringLiteral("type")).toString() == type ? 1 : 0;
    return count;
}

// Availability is passed separately because it does not always follow from the count: journals are
// counted by distinct number but are available as soon as one journal record exists.
Row optionRow(const QString &name, int count, bool available)
{
    return Row {{QStringLiteral("optionName"), name},
        {QStringLiteral("count"), QString::number(count)},
        {QStringLiteral("status"),
            available ? QStringLiteral("Available") : QStringLiteral("Not Found")}};
}

// The totals of one month in the period table: sales go to credit, purchases to debit, and both
// raise the voucher count.
struct Month
{
    int vouchers = 0;
    Money credit;
    Money debit;
};

// April 2024 gives "04-24" and January 2005 gives "01-05". The text is both the label shown and
// the key of the month table, so financialYearMonths and countInto must both build it here for
// dates to find their month.
QString monthLabel(int month, int year)
{
    return QStringLiteral("%1-%2")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year % 100, 2, 10, QLatin1Char('0'));
}

// A batch holds many vouchers of each day: each date text is read once.
void countInto(QHash<QString, Month> &months, QHash<QString, QString> &labels,
    const RowList &vouchers, bool credit)
{
    for (const Row &voucher : vouchers) {
        // The first key that is present wins, even when its value is empty; the later spellings
        // are tried only if the earlier ones are absent.
        static const QString dateKeys[] {
            QStringLiteral("voucher_date"), QStringLiteral("Date"), QStringLiteral("date")};
        QString text;
        for (const QString &key : dateKeys) {
            if (const auto found = voucher.constFind(key); found != voucher.cend()) {
                text = found->toString();
                break;
            }
        }
        auto label = labels.find(text);
        if (label == labels.end()) {
            const auto date = BusyDate::read(text);
            // A text that cannot be read as a date is remembered with an empty label, so it too is
            // parsed only once.
            label = labels.insert(text, date ? monthLabel(date->month(), date->year()) : QString());
        }
        // Uses find and not operator[], which would add a month. Vouchers with an unreadable date
        // or a date outside the financial year match no label and are left out of both the count
        // and the amounts.
        const auto month = months.find(*label);
        if (month == months.end())
            continue;
        ++month->vouchers;
        (credit ? month->credit : month->debit) += amountOf(voucher);
    }
}

} // namespace

// The kinds whose records share the one `vouchers` list and are told apart by their type. Credit
// and debit notes are not among them, because rowsFor takes those from lists of their own.
bool BusyReviewRows::isCashKind(const QString &kind)
{
    return kind == QLatin1String("Payment") || kind == QLatin1String("Receipt")
        || kind == QLatin1String("Journal") || kind == QLatin1String("Contra");
}

// Several kinds can lead to one list: the four cash kinds all give "vouchers". A kind that is not
// in the table, such as "Brokers" or "PeriodWise", gives an empty string, so callers have to allow
// for that.
QString BusyReviewRows::listOf(const QString &kind)
{
    static const QHash<QString, QString> lists {{QStringLiteral("Accounts"), "accounts"},
        {QStringLiteral("Group Accounts"), "groups"}, {QStringLiteral("Products"), "products"},
        {QStringLiteral("Material Centers"), "materialCenters"}, {QStringLiteral("Units"), "units"},
        {QStringLiteral("Bill Sundries"), "billSundries"}, {QStringLiteral("Sales"), "sales"},
        {QStringLiteral("Purchase"), "purchases"}, {QStringLiteral("Payment"), "vouchers"},
        {QStringLiteral("Receipt"), "vouchers"}, {QStringLiteral("Journal"), "vouchers"},
        {QStringLiteral("Contra"), "vouchers"}};
    return lists.value(kind);
}

// `kind` is matched exactly against the table names, and an unknown one gives an empty table. Only
// the options table uses `contraNumbers`, and only the period table uses `financialYear`.
RowList BusyReviewRows::rowsFor(const QString &kind, const BusyExport &records,
    const QStringList &contraNumbers, const std::optional<QString> &financialYear)
{
    if (kind == QLatin1String("PeriodWise"))
        return periodRows(records.sales, records.purchases, financialYear);
    if (kind == QLatin1String("Options"))
        return optionRows(records, contraNumbers);
    if (kind == QLatin1String("Accounts"))
        return accountRows(records.accounts);
    if (kind == QLatin1String("Group Accounts"))
        return groupRows(records.groups);
    if (kind == QLatin1String("Material Centers"))
        return materialCenterRows(records.materialCenters);
    if (kind == QLatin1String("Products"))
        return productRows(records.products);
    if (kind == QLatin1String("Brokers"))
        return brokerRows(records.brokers);
    if (kind == QLatin1String("Units"))
        return unitRows(records.units);
    if (kind == QLatin1String("Bill Sundries"))
        return billSundryRows(records.billSundries);
    if (kind == QLatin1String("Sales"))
        return BusyTradeRows::salesRows(records.sales);
    if (kind == QLatin1String("Purchase"))
        return BusyTradeRows::purchaseRows(records.purchases);
    if (kind == QLatin1String("Sales Return"))
        return BusyTradeRows::salesReturnRows(records.salesReturns);
    // The kind is passed on together with the full voucher list, since payments, receipts,
    // journals and contras all lie in it.
    if (isCashKind(kind))
        return BusyCashRows::rows(kind, records.vouchers);
    if (kind == QLatin1String("Credit Note"))
        return BusyCashRows::noteRows(kind, records.creditNotes);
    if (kind == QLatin1String("Debit Note"))
        return BusyCashRows::noteRows(kind, records.debitNotes);
    if (kind == QLatin1String("Stock Journal"))
        return stockJournalRows(records.stockJournals);
    return {};
}

RowList BusyReviewRows::optionRows(const BusyExport &records, const QStringList &contraNumbers)
{
    // A set, so that journal records sharing a voucher number count once: records numbered J1, J1
    // and J2 make two journals. Records without a number are not counted.
    QSet<QString> journals;
    for (const Row &voucher : records.vouchers) {
        const QString number = voucher.value(QStringLiteral("voucher_number")).toString();
        if (voucher.value(QStringLiteral("type")).toString() == QLatin1String("Journal")
            && !number.isEmpty())
            journals.insert(number);
    }
    const int payments = typed(records.vouchers, QStringLiteral("Payment"));
    const int receipts = typed(records.vouchers, QStringLiteral("Receipt"));
    const int contras = typed(records.vouchers, QStringLiteral("Contra"));
    const int debitNotes = typed(records.vouchers, QStringLiteral("Debit Note"));
    // For lists with one record per entry the size is the count, and a list that is not empty is
    // available.
    const auto masters = [](const QString &name, const RowList &list) {
        return optionRow(name, int(list.size()), !list.isEmpty());
    };
    return {masters(QStringLiteral("Groups"), records.groups),
        masters(QStringLiteral("Accounts"), records.accounts),
        masters(QStringLiteral("Products"), records.products),
        masters(QStringLiteral("Material Centers"), records.materialCenters),
        masters(QStringLiteral("Brokers"), records.brokers),
        masters(QStringLiteral("Sales"), records.sales),
        masters(QStringLiteral("Purchases"), records.purchases),
        optionRow(QStringLiteral("Payment Files"), payments, payments > 0),
        optionRow(QStringLiteral("Receipt Files"), receipts, receipts > 0),
        optionRow(QStringLiteral("Journal Files"), int(journals.size()),
            typed(records.vouchers, QStringLiteral("Journal")) > 0),
        optionRow(QStringLiteral("Contra Files"), int(contraNumbers.size()) + contras,
            !contraNumbers.isEmpty() || contras > 0),
        optionRow(QStringLiteral("Debit Note Files"), debitNotes, debitNotes > 0)};
}

// Gives the twelve month labels from April to March, in that order. Without a financial year the
// list is empty, and the period table then has no rows.
QStringList BusyReviewRows::financialYearMonths(const std::optional<QString> &financialYear)
{
    if (!financialYear)
        return {};
    // Busy writes the year as "2024" or "2024-25".
    static const QRegularExpression startYear(QStringLiteral("^(\\d{4})(?:\\D|$)"));
    // Four digits must stand at the start and be followed by a non-digit or the end, so "2024-25"
    // and "2024" both give 2024 while "202425" does not match. Text that does not match falls back
    // to the current calendar year.
    const QRegularExpressionMatch match = startYear.match(financialYear->trimmed());
    const int start = match.hasMatch() ? match.captured(1).toInt() : QDate::currentDate().year();
    QStringList out;
    for (int i = 0; i < 12; ++i) {
        // Shifts the calendar so that it starts in April: i = 0 gives 4, i = 8 gives 12 and i = 9
        // wraps round to 1. Months before April belong to the following year, so a start of 2024
        // runs from "04-24" to "12-24" and on from "01-25" to "03-25".
        const int month = (i + 3) % 12 + 1;
        out.append(monthLabel(month, month >= 4 ? start : start + 1));
    }
    return out;
}

RowList BusyReviewRows::periodRows(
    const RowList &sales, const RowList &purchases, const std::optional<QString> &financialYear)
{
    const QStringList labels = financialYearMonths(financialYear);
    QHash<QString, Month> months;
    // Every month is entered before counting, because countInto only fills months it finds. It
    // also gives a month without vouchers its row of zeros.
    for (const QString &label : labels)
        months.insert(label, {});
    // Shared by both calls below, so a date that occurs in sales and in purchases is still parsed
    // only once.
    QHash<QString, QString> monthOfDate;
    countInto(months, monthOfDate, sales, true);
    countInto(months, monthOfDate, purchases, false);
    RowList out;
    Money running;
    // Walks the label list and not the hash, which has no order; the running balance depends on
    // going from April to March.
    for (const QString &label : labels) {
        const Month &month = months[label];
        // Credit less debit, then carried forward: 500 against 200 in April gives 300 and a
        // running 300, and 250 against 100 in May adds 150 for a running 450.
        const Money balance = month.credit - month.debit;
        running += balance;
        out.append(Row {{QStringLiteral("period"), label},
            {QStringLiteral("totalVoucher"), QString::number(month.vouchers)},
            {QStringLiteral("creditAmount"), whole(month.credit)},
            {QStringLiteral("debitAmount"), whole(month.debit)},
            {QStringLiteral("balance"), whole(balance)},
            {QStringLiteral("runningBalance"), whole(running)}});
    }
    return out;
}

RowList BusyReviewRows::accountRows(const RowList &accounts)
{
    RowList out;
    Money running;
    for (const Row &account : accounts) {
        const Money balance = amountOf(account, QStringLiteral("balance"));
        // Adds up the accounts in list order, so balances of 1000 and 250 show running figures of
        // 1000 and 1250. Sorting the rows afterwards would leave this column out of step.
        running += balance;
        out.append(Row {{QStringLiteral("accountName"),
                            BusyRecord::text(account, {"accountName", "account_name", "itemName"},
                                QStringLiteral("N/A"))},
            {QStringLiteral("groupAccount"),
                BusyRecord::text(
                    account, {"groupAccount", "group_account"}, QStringLiteral("Primary"))},
            {QStringLiteral("entryCreated"), QStringLiteral("Busy Import")},
            {QStringLiteral("ledgerAmount"), whole(balance)},
            {QStringLiteral("gstNo"), BusyRecord::text(account, {"gstin", "gstNature"})},
            {QStringLiteral("address"), BusyRecord::text(account, {"addressLine1", "address"})},
            {QStringLiteral("runningBalance"), whole(running)}});
    }
    return out;
}

// The position stored in each row is the size of `out` before the row is added, which equals the
// index of the group in the list because no group is skipped. A filter added here would break that
// link. The parent text and the kInBooks flag keep the keys hasParent reads, so it accepts these
// rows as well as the records. Ledger and running amounts are fixed texts.
RowList BusyReviewRows::groupRows(const RowList &groups)
{
    RowList out;
    for (const Row &group : groups)
        out.append(Row {{kSourcePosition, int(out.size())},
            {QStringLiteral("groupName"),
                BusyRecord::text(group, {"groupName", "group_name"}, QStringLiteral("N/A"))},
            {QStringLiteral("parentGroup"),
                BusyRecord::text(group, {"parentGroup", "parentGroupName"}, kNoParent)},
            {QStringLiteral("entryCreated"), QStringLiteral("Busy Import")},
            {QStringLiteral("ledgerAmount"), QStringLiteral("₹0")},
            {QStringLiteral("gstNo"), QString()}, {QStringLiteral("address"), QString()},
            {QStringLiteral("runningBalance"), QStringLiteral("₹0")},
            {BusyAccountImport::kInBooks, group.value(BusyAccountImport::kInBooks).toBool()}});
    return out;
}

// Each column accepts two key names for its value and shows "N/A" when neither gives a text.
RowList BusyReviewRows::materialCenterRows(const RowList &centres)
{
    RowList out;
    const QString none = QStringLiteral("N/A");
    for (const Row &centre : centres)
        out.append(
            Row {{QStringLiteral("name"), BusyRecord::text(centre, {"name", "centerName"}, none)},
                {QStringLiteral("parentGroup"),
                    BusyRecord::text(centre, {"parentGroup", "group"}, none)},
                {QStringLiteral("tmpCode"), BusyRecord::text(centre, {"tmpCode", "code"}, none)},
                {QStringLiteral("purchaseAccount"),
                    BusyRecord::text(centre, {"purchaseAccount", "purchase_account"}, none)},
                {QStringLiteral("salesAccount"),
                    BusyRecord::text(centre, {"salesAccount", "sales_account"}, none)}});
    return out;
}

RowList BusyReviewRows::productRows(const RowList &products)
{
    RowList out;
    for (const Row &product : products) {
        const QString name = BusyRecord::text(product, {"name", "itemName"});
        const QString price = BusyRecord::text(product, {"price"});
        // The name is stored under both "itemName" and "productName", so either column key finds
        // it. The opening stock is a fixed text and is not taken from the record, and an empty HSN
        // code is shown as a dash.
        out.append(Row {{QStringLiteral("itemName"), name}, {QStringLiteral("productName"), name},
            {QStringLiteral("category"),
                BusyRecord::text(product, {"category"}, QStringLiteral("Auto Import"))},
            {QStringLiteral("unit"), BusyRecord::text(product, {"unit"}, QStringLiteral("Nos"))},
            {QStringLiteral("hsnCode"),
                BusyRecord::text(product, {"hsnCode"}).isEmpty()
                    ? QStringLiteral("-")
                    : BusyRecord::text(product, {"hsnCode"})},
            {QStringLiteral("openingStock"), QStringLiteral("0.00")},
            {QStringLiteral("rate"), NumberText::rupees(NumberText::read(price))}});
    }
    return out;
}

// Missing values show a dash. The phone column has three possible sources, "mobile", "telephone"
// and "whatsapp", and the other columns have two.
RowList BusyReviewRows::brokerRows(const RowList &brokers)
{
    RowList out;
    const QString none = QStringLiteral("-");
    for (const Row &broker : brokers)
        out.append(Row {
            {QStringLiteral("brokerName"), BusyRecord::text(broker, {"name", "printName"}, none)},
            {QStringLiteral("brokerCode"), BusyRecord::text(broker, {"tmpCode", "code"}, none)},
            {QStringLiteral("contactPerson"),
                BusyRecord::text(broker, {"contactPerson", "contact"}, none)},
            {QStringLiteral("phoneNumber"),
                BusyRecord::text(broker, {"mobile", "telephone", "whatsapp"}, none)},
            {QStringLiteral("address"),
                BusyRecord::text(broker, {"address", "addressLine1"}, none)},
            {QStringLiteral("commission"),
                BusyRecord::text(broker, {"commission", "commissionRate"}, none)},
            {QStringLiteral("gstNumber"), BusyRecord::text(broker, {"gstNumber", "gstin"}, none)}});
    return out;
}

// As in groupRows, the stored position equals the index in the list as long as no journal is
// skipped. The whole record travels in the row under kVoucher, so its other fields can be read
// from the row without going back to the batch.
RowList BusyReviewRows::stockJournalRows(const RowList &journals)
{
    RowList out;
    const QString none = QStringLiteral("N/A");
    for (const Row &journal : journals)
        out.append(Row {{kSourcePosition, int(out.size())}, {BusyCashRows::kVoucher, journal},
            {QStringLiteral("voucherNo"),
                BusyRecord::text(journal, {"voucher_number", "VchNo"}, none)},
            {QStringLiteral("date"), BusyRecord::text(journal, {"voucher_date", "Date"}, none)},
            {QStringLiteral("debitAccount"),
                BusyRecord::text(journal, {"store_name", "MasterName1"}, none)}});
    return out;
}

// Unlike in most builders here, each column has a single source key.
RowList BusyReviewRows::unitRows(const RowList &units)
{
    RowList out;
    const QString none = QStringLiteral("-");
    for (const Row &unit : units)
        out.append(Row {{QStringLiteral("unitName"), BusyRecord::text(unit, {"name"}, none)},
            {QStringLiteral("printName"), BusyRecord::text(unit, {"printName"}, none)},
            {QStringLiteral("uqc"), BusyRecord::text(unit, {"uqc"}, none)},
            {QStringLiteral("uqcEWayBill"), BusyRecord::text(unit, {"uqcEWayBill"}, none)},
            {QStringLiteral("uqcEInvoice"), BusyRecord::text(unit, {"uqcEInvoice"}, none)},
            {QStringLiteral("tmpCode"), BusyRecord::text(unit, {"tmpCode"}, none)}});
    return out;
}

// Each column accepts two spellings of its key, for example "BSNature" or "nature", so records
// using either naming fill the same table.
RowList BusyReviewRows::billSundryRows(const RowList &billSundries)
{
    RowList out;
    const QString none = QStringLiteral("-");
    for (const Row &sundry : billSundries)
        out.append(Row {{QStringLiteral("name"), BusyRecord::text(sundry, {"Name", "name"}, none)},
            {QStringLiteral("printName"),
                BusyRecord::text(sundry, {"PrintName", "printName"}, none)},
            {QStringLiteral("nature"), BusyRecord::text(sundry, {"BSNature", "nature"}, none)},
            {QStringLiteral("type"), BusyRecord::text(sundry, {"Type", "type"}, none)},
            {QStringLiteral("calculation"),
                BusyRecord::text(sundry, {"PointOfCalculation", "calculation"}, none)},
            {QStringLiteral("salesAccount"),
                BusyRecord::text(sundry, {"SalesAccName", "salesAccount"}, none)},
            {QStringLiteral("purchaseAccount"),
                BusyRecord::text(sundry, {"PurcAccName", "purchaseAccount"}, none)}});
    return out;
}

namespace {

// Distinct non-empty numbers of the vouchers `matches` takes.
int distinctNumbers(const RowList &records, const std::function<bool(const Row &)> &matches,
    std::initializer_list<const char *> keys, QSet<QString> numbers = {})
{
    // `numbers` is a copy that may start out filled, and its entries count too: starting from C1
    // and C2, vouchers numbered C2 and C3 give 3. The record must carry a number and be accepted
    // by `matches` to be added.
    for (const Row &record : records) {
        const QString number = BusyRecord::text(record, keys);
        if (!number.isEmpty() && matches(record))
            numbers.insert(number);
    }
    return int(numbers.size());
}

// Adds the amount of every record of the type, including those without a number or with a repeated
// one. On a preview card the amount can therefore cover more records than the distinct count
// beside it.
Money typedSum(const RowList &vouchers, const QString &type)
{
    Money sum;
    for (const Row &voucher : vouchers)
        if (voucher.value(QStringLiteral("type")).toString() == type)
            sum += amountOf(voucher);
    return sum;
}

// The value is a variant because the financial year is text while the other cards hold numbers.
// Credit and debit are left as plain doubles, not rupee text, and are zero unless given.
Row figureCard(const QString &title, const QVariant &value, Money credit = {}, Money debit = {})
{
    return Row {{QStringLiteral("title"), title}, {QStringLiteral("value"), value},
        {QStringLiteral("credit"), credit.toDouble()}, {QStringLiteral("debit"), debit.toDouble()}};
}

} // namespace

RowList BusyReviewRows::previewCards(const BusyExport &records, const QStringList &contraNumbers,
    int files, const std::optional<QString> &financialYear)
{
    const RowList &vouchers = records.vouchers;
    // Makes the filter that distinctNumbers expects. The inner lambda keeps only the pointer, so
    // `type` has to outlive it, as the string literals passed below do.
    const auto ofType = [](const char *type) {
        return [type](const Row &record) {
            return record.value(QStringLiteral("type")).toString() == QLatin1String(type);
        };
    };
    // Starting set for the Contra card, where it is merged with the numbers of the Contra
    // vouchers. Empty numbers are removed here because distinctNumbers checks only the records,
    // not the set it is given.
    QSet<QString> contras;
    for (const QString &number : contraNumbers)
        if (!number.isEmpty())
            contras.insert(number);
    Money sales;
    for (const Row &sale : records.sales)
        sales += amountOf(sale);
    Money purchases;
    for (const Row &purchase : records.purchases)
        purchases += amountOf(purchase);
    // Summed once and used for both the credit and the debit side of the Journal card.
    const Money journals = typedSum(vouchers, QStringLiteral("Journal"));
    const auto count = [](const RowList &list) { return int(list.size()); };
    // The cards appear in the order listed. Payments and purchases carry their sum as debit, sales
    // and receipts as credit. Sales are counted by record, whereas payments, receipts, journals,
    // purchases, contras and credit notes are counted by distinct number, so several records under
    // one number make one.
    return {figureCard(QStringLiteral("Files"), files),
        figureCard(
            QStringLiteral("Financial Year"), financialYear.value_or(QStringLiteral("Not Found"))),
        figureCard(QStringLiteral("Accounts"), count(records.accounts)),
        figureCard(QStringLiteral("Groups"), count(records.groups)),
        figureCard(QStringLiteral("Products"), count(records.products)),
        figureCard(QStringLiteral("Units"), count(records.units)),
        figureCard(QStringLiteral("Material Centers"), count(records.materialCenters)),
        figureCard(QStringLiteral("Brokers"), count(records.brokers)),
        figureCard(QStringLiteral("Stock Journals"), count(records.stockJournals)),
        figureCard(QStringLiteral("Payment"),
            distinctNumbers(vouchers, ofType("Payment"), {"voucher_no", "VchNo"}), {},
            typedSum(vouchers, QStringLiteral("Payment"))),
        figureCard(QStringLiteral("Sales"), count(records.sales), sales),
        figureCard(QStringLiteral("Sales Return"), count(records.salesReturns)),
        figureCard(QStringLiteral("Purchase"),
            distinctNumbers(
                records.purchases, [](const Row &) { return true; }, {"voucher_number", "VchNo"}),
            {}, purchases),
        figureCard(QStringLiteral("Purchase Return D"), 0),
        figureCard(QStringLiteral("Receipt"),
            distinctNumbers(vouchers, ofType("Receipt"), {"voucher_no", "VchNo"}),
            typedSum(vouchers, QStringLiteral("Receipt"))),
        figureCard(QStringLiteral("Journal"),
            distinctNumbers(vouchers, ofType("Journal"), {"voucher_no", "voucher_number"}),
            journals, journals),
        figureCard(QStringLiteral("Contra"),
            distinctNumbers(vouchers, ofType("Contra"), {"voucher_no", "VchNo"}, contras)),
        figureCard(QStringLiteral("Debit Note"), count(records.debitNotes)),
        figureCard(QStringLiteral("Credit Note"),
            distinctNumbers(
                records.creditNotes, [](const Row &) { return true; }, {"voucher_no", "VchNo"})),
        figureCard(QStringLiteral("Bill Sundry"), count(records.billSundries))};
}

bool BusyReviewRows::hasParent(const Row &group)
{
    // A group already in the books passes without a look at its parent text.
    if (group.value(BusyAccountImport::kInBooks).toBool())
        return true;
    // The second key is tried only when the first is null, as it is when the key is absent. A
    // first value that holds the placeholder text is kept and then rejected below.
    QVariant parent = group.value(QStringLiteral("parentGroup"));
    if (parent.isNull())
        parent = group.value(QStringLiteral("parentGroupName"));
    const QString text = parent.toString();
    // The import asks for the parent of a group under "Primary" or "Self", so the review does
    // not count those as chosen either.
    return !text.isEmpty() && text != kNoParent && text != QLatin1String("Primary")
        && text != QLatin1String("Self");
}

} // namespace torvane
