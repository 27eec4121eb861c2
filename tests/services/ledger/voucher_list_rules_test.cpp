/*
 * Checks how saved vouchers are searched, ordered and shown in the lists of the voucher kinds, and
 * how one is turned into a record for viewing. Rows go in as stored, with dates and amounts under
 * varying keys and formats, and the traits of a kind decide how they are read. The tables run the
 * same data through different kinds, since their orders, fallbacks and placeholders differ. Some
 * results feed others: the blank entries and the "TOTAL" date of a totals row are inputs to the
 * cell tests too.
 */
#include "services/ledger/voucher_list_rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using ListKind = CashVoucherKind;

const CashVoucherTraits &listTraits(ListKind kind)
{
    return CashVoucherTraits::of(kind);
}

Row savedVoucher(const QString &number, const QString &date, const QString &narration = {})
{
    return Row {{"voucher_no", number}, {"transaction_date", date}, {"long_narration", narration}};
}

// Reduces rows to their numbers, so one comparison covers both which vouchers are shown and in
// what order.
QStringList numbersOf(const RowList &rows)
{
    QStringList numbers;
    for (const Row &row : rows)
        numbers << row.value("voucher_no").toString();
    return numbers;
}

TEST(VoucherListRules, SearchMatchesNumberOrNarrationAndEachKindKeepsItsOrder)
{
    // The dates are an ISO pair, one unreadable text and one written day first, which is enough to
    // tell the sorting rules apart.
    const RowList rows {savedVoucher("RV_1002", "2024-04-02T09:00:00", "Rent for April"),
        savedVoucher("RV_1001", "not a date"), savedVoucher("RV_1003", "2024-04-01T09:00:00"),
        savedVoucher("RV_2001", "15-03-2024")};
    const auto shown = [&](ListKind kind, const QString &query) {
        return numbersOf(VoucherListRules::filtered(listTraits(kind), rows, query));
    };
    // Matching ignores case and finds the query anywhere in the number or narration. The query is
    // not trimmed, so " rv" with its leading space finds nothing.
    EXPECT_EQ(shown(ListKind::Receipt, "rv_10"), QStringList({"RV_1002", "RV_1001", "RV_1003"}));
    EXPECT_EQ(shown(ListKind::Receipt, "APRIL"), QStringList({"RV_1002"}));
    EXPECT_EQ(shown(ListKind::Receipt, " rv"), QStringList());
    EXPECT_EQ(
        shown(ListKind::Contra, ""), QStringList({"RV_1002", "RV_1001", "RV_1003", "RV_2001"}));
    // Payments oldest first, undated last; journals newest first, unreadable dates leading.
    EXPECT_EQ(
        shown(ListKind::Payment, ""), QStringList({"RV_2001", "RV_1003", "RV_1002", "RV_1001"}));
    // RV_2001 comes ahead of the dated rows because the journal's sort does not read 15-03-2024;
    // if it did, March would put it last. Payments do read that form and start with it.
    EXPECT_EQ(
        shown(ListKind::Journal, ""), QStringList({"RV_1001", "RV_2001", "RV_1002", "RV_1003"}));
}

TEST(VoucherListRules, AccountCellsFollowTheKind)
{
    // Two debits show whether a kind joins names or takes the first. The entry without a name must
    // not leave a stray comma, and Sales mixes both spellings of the amount keys.
    const QVariantList twoDebits {
        Row {{"account", "Cash"}, {"debit_amount", 600.0}, {"credit_amount", 0}},
        Row {{"account", "Bank"}, {"debit_amount", 400.0}, {"credit_amount", 0}},
        Row {{"account", ""}, {"debit_amount", 5.0}},
        Row {{"account", "Sales"}, {"debitAmount", 0}, {"credit_amount", 1000.0}},
    };
    // An empty list and an empty string are different inputs here. For receipts the list gives
    // dashes while the string gives blank cells; payments show dashes for both.
    const struct
    {
        ListKind kind;
        QVariant entries;
        const char *debit, *credit;
    } cases[] = {
        {ListKind::Receipt, twoDebits, "Cash, Bank", "Sales"},
        {ListKind::Payment, twoDebits, "Cash, Bank", "Sales"},
        {ListKind::Journal, twoDebits, "Cash", "Sales"},
        {ListKind::Contra, twoDebits, "Cash", "Sales"},
        {ListKind::Receipt, QVariantList {}, "-", "-"},
        {ListKind::Contra, QVariantList {}, "No Debit Account", "No Credit Account"},
        {ListKind::Receipt, QString(), "", ""}, // the totals row
        {ListKind::Payment, QString(), "-", "-"},
        {ListKind::Journal,
            QVariantList {Row {{"account", "Rent"}, {"debitAmount", 50}, {"credit_amount", 0}}},
            "Rent", "-"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(
            VoucherListRules::accountCell(listTraits(c.kind), c.entries, DCOption::Debit), c.debit);
        EXPECT_EQ(VoucherListRules::accountCell(listTraits(c.kind), c.entries, DCOption::Credit),
            c.credit);
    }
}

TEST(VoucherListRules, DatesReadAsEachKindReadsThem)
{
    // A date that cannot be read is shown as stored, which is how "TOTAL" gets through the date
    // column unchanged. Contras also leave the day-first form with dashes as it is, where journals
    // and payments rewrite it with slashes.
    const struct
    {
        ListKind kind;
        const char *stored, *cell;
    } cases[] = {
        {ListKind::Receipt, "2024-04-15T10:30:00", "15/04/2024"},
        {ListKind::Receipt, "2024-04-15T10:30:00.000", "15/04/2024"},
        {ListKind::Journal, "15-04-2024", "15/04/2024"},
        {ListKind::Payment, "15-4-2024", "15/04/2024"},
        {ListKind::Contra, "15-04-2024", "15-04-2024"},
        {ListKind::Receipt, "", ""},
        {ListKind::Payment, "TOTAL", "TOTAL"},
        {ListKind::Receipt, "someday", "someday"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoucherListRules::dateCell(listTraits(c.kind), QString(c.stored)), c.cell)
            << c.stored;

    const QDate today = QDate::currentDate();
    EXPECT_EQ(
        VoucherListRules::editDate(listTraits(ListKind::Receipt), savedVoucher("R", "15/04/2024"))
            .date(),
        QDate(2024, 4, 15));
    // The edit form of a journal cannot read a day-first date with dashes, although its list cell
    // can, and falls back to the current day.
    EXPECT_EQ(
        VoucherListRules::editDate(listTraits(ListKind::Journal), savedVoucher("J", "15-04-2024"))
            .date(),
        today);
    // With no transaction_date in the row, the payment's own payment_date key is used.
    EXPECT_EQ(VoucherListRules::editDate(
                  listTraits(ListKind::Payment), Row {{"payment_date", "2024-04-15T00:00:00"}})
                  .date(),
        QDate(2024, 4, 15));
}

TEST(VoucherListRules, TotalsRowSumsTheShownRows)
{
    // The third row has no amounts, so it adds nothing to the sums but still counts towards "3
    // Records".
    const RowList shown {Row {{"total_debit", 0.1}, {"total_credit", 0.1}},
        Row {{"total_debit", 0.2}, {"total_credit", 0.2}}, Row {{"voucher_no", "no amounts"}}};
    const Row receipt = VoucherListRules::totalsRecord(listTraits(ListKind::Receipt), shown);
    EXPECT_EQ(receipt.value("voucher_no"), "Total");
    EXPECT_DOUBLE_EQ(receipt.value("total_debit").toDouble(), 0.3);
    // An empty string rather than an empty list, so that the receipt's account cells stay blank on
    // the totals row instead of showing dashes.
    EXPECT_EQ(receipt.value("entries"), "");

    const Row payment = VoucherListRules::totalsRecord(listTraits(ListKind::Payment), shown);
    EXPECT_EQ(payment.value("voucher_no"), "3 Records");
    EXPECT_EQ(payment.value("transaction_date"), "TOTAL");
    const Row none = VoucherListRules::totalsRecord(listTraits(ListKind::Payment), {});
    EXPECT_EQ(none.value("voucher_no"), "0 Records");
    EXPECT_DOUBLE_EQ(none.value("total_credit").toDouble(), 0);
}

TEST(VoucherListRules, ViewRecordNamesTheKind)
{
    Row saved = savedVoucher("CV_1001", {}, "moved");
    // The helper puts the key in even for an empty date, so it is removed here to make the record
    // rely on contra_date.
    saved.remove("transaction_date");
    saved.insert("contra_date", "2024-05-01");
    saved.insert("total_debit", 500.0);
    saved.insert("id", 9);
    const Row view = VoucherListRules::viewRecord(listTraits(ListKind::Contra), saved);
    EXPECT_EQ(view.value("voucherType"), "Contra");
    EXPECT_EQ(view.value("particulars"), "Contra Transaction");
    EXPECT_EQ(view.value("date"), "2024-05-01");
    // The balance is the debit total of 500 less a credit total that is absent and reads as 0.
    EXPECT_DOUBLE_EQ(view.value("balance").toDouble(), 500);
    EXPECT_DOUBLE_EQ(view.value("credit").toDouble(), 0);
    EXPECT_EQ(view.value("transactionId").toInt(), 9);
    EXPECT_TRUE(view.value("entries").toList().isEmpty());
}

} // namespace
} // namespace torvane
