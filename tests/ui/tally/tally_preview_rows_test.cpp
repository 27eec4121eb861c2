/*
 * Feeds small hand-written records to the code that prepares imported Tally data for display, and
 * checks the resulting texts column by column. The financial year tests fix the April boundary and
 * the date formats. The row tests follow vouchers and masters into table rows, with their
 * fallbacks, rounding and running balances. The data tests cover the step before that, in which
 * replies are merged into one row of lists, vouchers are sorted into categories and a single card
 * is refreshed. The last test covers the ledger search behind the details sheet.
 */
#include "ui/tally/tally_financial_year.h"
#include "ui/tally/tally_preview_data.h"
#include "ui/tally/tally_preview_rows.h"
#include "ui/tally/tally_sync_sheets.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Wraps the rows as a list of variants, the form in which the preview data stores its lists.
QVariantList tallyVoucherList(const RowList &rows)
{
    QVariantList out;
    for (const Row &row : rows)
        out.append(row);
    return out;
}

// Reads one key from the rows in order, as text. A missing key gives an empty string, so tests
// that must tell a missing key from an empty value ask contains() instead.
QStringList column(const RowList &rows, const char *key)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.value(QString::fromLatin1(key)).toString());
    return out;
}

TEST(TallyFinancialYear, StartsInAprilAndRunsToTheNextMarch)
{
    struct Case
    {
        QDate day;
        int startYear;
    };
    // January to March belong to the year that began the April before: 31 March 2026 gives 2025,
    // and one day later gives 2026.
    const Case cases[] {{{2026, 2, 15}, 2025}, {{2026, 4, 1}, 2026}, {{2026, 3, 31}, 2025},
        {{2026, 1, 1}, 2025}, {{2026, 12, 31}, 2026}};
    for (const Case &c : cases)
        EXPECT_EQ(TallyFinancialYear::startYearOf(c.day), c.startYear)
            << c.day.toString().toStdString();
    EXPECT_EQ(TallyFinancialYear::label(2025), "2025-26");
    // The second half of the label is the last two digits of the next year, kept at two places:
    // 2099 is followed by 2100, hence "00".
    EXPECT_EQ(TallyFinancialYear::label(2099), "2099-00");
    // Day and month carry no leading zero in this form, unlike the dates in the table rows.
    EXPECT_EQ(TallyFinancialYear::firstDay(2023), "1-4-2023");
    EXPECT_EQ(TallyFinancialYear::lastDay(2023), "31-3-2024");
}

TEST(TallyPreviewRows, TradeRowsPriceALineWithoutARateAtItsTotal)
{
    // The first line has no rate, the second has a rate that disagrees with its total, and the
    // third has numbers that cannot be parsed.
    const RowList sales {{{"total_amount", 1000.0}, {"quantity", 4.0}},
        {{"total_amount", "500"}, {"quantity", 2.0}, {"rate", 200.0},
            {"party_name", "Asha Traders"}, {"item_name", "Bolt"}, {"voucher_date", "20240415"},
            {"voucher_number", "S-2"}, {"sundry_amount", 18.5}},
        {{"total_amount", "abc"}, {"quantity", "many"}}};
    const RowList rows = TallyPreviewRows::tradeRows(sales, QStringLiteral("Sales"));
    ASSERT_EQ(rows.size(), 3);
    // Without a rate the price is the total divided by the quantity, 1000 / 4 = 250. A given rate
    // wins even though 500 / 2 would also be 250.
    EXPECT_EQ(column(rows, "price"), QStringList({"₹250.00", "₹200.00", "₹0.00"}));
    // The amount is price times quantity, 200 x 2 = 400 for the second line, while the final
    // amount keeps the voucher's own total of 500.
    EXPECT_EQ(column(rows, "amount"), QStringList({"₹1000.00", "₹400.00", "₹0.00"}));
    EXPECT_EQ(column(rows, "finalAmount"), QStringList({"₹1000.00", "₹500.00", "₹0.00"}));
    // The balance adds up the final amounts, not the amounts: 1000, then 1000 + 500, then nothing
    // more for the unreadable total.
    EXPECT_EQ(column(rows, "balance"), QStringList({"₹1000.00", "₹1500.00", "₹1500.00"}));
    // An unreadable quantity counts as 1, whereas an unreadable total counts as 0.
    EXPECT_EQ(column(rows, "quantity"), QStringList({"4", "2", "1"}));
    EXPECT_EQ(
        column(rows, "partyName"), QStringList({"Cash Customer", "Asha Traders", "Cash Customer"}));
    EXPECT_EQ(column(rows, "item"), QStringList({"General Item", "Bolt", "General Item"}));
    EXPECT_EQ(column(rows, "voucherDate"), QStringList({"N/A", "15-04-2024", "N/A"}));
    EXPECT_EQ(column(rows, "voucherNo"), QStringList({"N/A", "S-2", "N/A"}));
    EXPECT_EQ(column(rows, "sundry"), QStringList({"₹0.00", "₹18.50", "₹0.00"}));
    // The total is taken over the amount column, 1000 + 400 + 0, so it differs from the last
    // balance of 1500.
    EXPECT_EQ(TallyPreviewRows::amountTotal(RowTable::fromRows(rows)), 1400.0);
    EXPECT_EQ(TallyPreviewRows::quantityTotal(RowTable::fromRows(rows)), 7.0);
    // The kind passed in decides which party name stands in when the voucher has none.
    EXPECT_EQ(TallyPreviewRows::tradeRows(sales, QStringLiteral("Purchase"))[0].value("partyName"),
        "Cash Supplier");
}

TEST(TallyPreviewRows, CashRowsRunCreditLessDebitAndTotalWhatMoved)
{
    // The third voucher has credit as text, equal credit and debit, and a narration that is
    // present but empty.
    const RowList vouchers {{{"credit_amount", 500.0}, {"debit_amount", 0.0}},
        {{"credit_amount", 0.0}, {"debit_amount", 200.0}},
        {{"credit_amount", "100"}, {"debit_amount", 100.0}, {"narration", ""}}};
    const RowList payments = TallyPreviewRows::cashRows(vouchers, QStringLiteral("Payment"));
    // Credit is added and debit taken away: 0 + 500, then 500 - 200, then 300 + 100 - 100.
    EXPECT_EQ(column(payments, "balance"), QStringList({"₹500.00", "₹300.00", "₹300.00"}));
    EXPECT_EQ(column(payments, "narration"), QStringList({"Payment Entry", "Payment Entry", ""}));
    EXPECT_EQ(column(payments, "creditParty"), QStringList({"N/A", "N/A", "N/A"}));
    // Payments total the debit side, 0 + 200 + 100 = 300, and receipts the credit side, 500 + 0 +
    // 100 = 600, from the same vouchers.
    EXPECT_EQ(TallyPreviewRows::amountTotal(RowTable::fromRows(payments)), 300.0);
    const RowList receipts = TallyPreviewRows::cashRows(vouchers, QStringLiteral("Receipt"));
    EXPECT_EQ(TallyPreviewRows::amountTotal(RowTable::fromRows(receipts)), 600.0);
    EXPECT_EQ(column(receipts, "narration")[0], "Receipt Entry");
    // A kind that is neither a payment nor a receipt gets no amount key at all, rather than a
    // zero.
    EXPECT_FALSE(
        TallyPreviewRows::cashRows(vouchers, QStringLiteral("Journal"))[0].contains("amount"));
}

TEST(TallyPreviewRows, MonthsComeInTheOrderTheyFirstAppear)
{
    // The dates are deliberately out of order, with a second April voucher after the one from May,
    // and the last three are empty, missing and too short.
    const RowList vouchers {
        {{"voucher_date", "20240415"}, {"credit_amount", 100.0}, {"debit_amount", 40.0}},
        {{"voucher_date", "20240502"}, {"credit_amount", 50.0}},
        {{"voucher_date", "20240420"}, {"credit_amount", 25.0}},
        {{"voucher_date", ""}, {"credit_amount", 9.0}}, {{"credit_amount", 9.0}},
        {{"voucher_date", "2024"}, {"credit_amount", 1.0}}};
    const RowList rows = TallyPreviewRows::monthRows(vouchers);
    // April keeps its first place and takes in the later voucher. Vouchers with an empty or
    // missing date are left out, while "2024", which is present but too short to give a month,
    // goes under "Unknown".
    EXPECT_EQ(column(rows, "period"), QStringList({"04/2024", "05/2024", "Unknown"}));
    EXPECT_EQ(column(rows, "totalVoucher"), QStringList({"2", "1", "1"}));
    EXPECT_EQ(column(rows, "creditAmount"), QStringList({"₹125", "₹50", "₹1"}));
    EXPECT_EQ(column(rows, "debitAmount"), QStringList({"₹40", "₹0", "₹0"}));
    // The running balance adds up the credits alone: 125, then 125 + 50, then 175 + 1. April's
    // debit of 40 is not taken off, unlike in the cash rows.
    EXPECT_EQ(column(rows, "runningBalance"), QStringList({"₹125", "₹175", "₹176"}));
}

TEST(TallyPreviewRows, VoucherWiseKeepsOnlyTheExactTypeUnlessAll)
{
    // The second type differs in case and the third merely begins with the wanted word, so a loose
    // comparison would let more than one row through.
    const RowList vouchers {
        {{"voucher_type", "Payment"}, {"credit_amount", 10.0}, {"voucher_date", "20240401"}},
        {{"voucher_type", "payment"}, {"credit_amount", 20.0}},
        {{"voucher_type", "Payment Bank"}, {"credit_amount", 30.0}}, {{"credit_amount", 40.0}}};
    const RowList payments
        = TallyPreviewRows::voucherWiseRows(vouchers, QStringLiteral("Payment")).toRows();
    ASSERT_EQ(payments.size(), 1);
    EXPECT_EQ(payments[0].value("entryDate"), "01-04-2024");
    // The text "All" and an absent type must both mean no filter.
    for (const std::optional<QString> &all :
        {std::optional<QString>(QStringLiteral("All")), std::optional<QString>()}) {
        const RowList rows = TallyPreviewRows::voucherWiseRows(vouchers, all).toRows();
        EXPECT_EQ(column(rows, "runningBalance"), QStringList({"₹10", "₹30", "₹60", "₹100"}));
        // A voucher without a type is still listed, as "N/A", but its missing date is shown as an
        // empty text.
        EXPECT_EQ(column(rows, "voucherType").last(), "N/A");
        EXPECT_EQ(column(rows, "entryDate").last(), "");
    }
}

TEST(TallyPreviewRows, VoucherWiseRowsReadEachKeyOfTheirOwnRecord)
{
    // "voucher_time" is as long as "voucher_type" and "voucher_date" and starts alike.
    const RowList vouchers {
        {{"voucher_time", "10:00"}, {"voucher_type", "Sales"}, {"credit_amount", "1250.5"},
            {"debit_amount", 40}, {"credit_account", "Sales"}, {"debit_account", "Asha Traders"},
            {"voucher_date", "20240415"}, {"narration", "Counter sale"}},
        {{"credit_amount", QVariant()}, {"credit_account", QVariant()}, {"debit_account", ""},
            {"voucher_date", "202405020930"}},
        {{"voucher_type", "Journal"}, {"credit_amount", -250.4}, {"debit_amount", "abc"},
            {"voucher_date", "2024"}}};
    const RowList rows = TallyPreviewRows::voucherWiseRows(vouchers, std::nullopt).toRows();
    // A missing or null account becomes "N/A" while an empty one stays empty. A date is read from
    // its first eight digits, so "202405020930" gives 02-05-2024, and a shorter one is shown
    // unchanged. The running balance is rounded only for display: 1250.5 + 0 - 250.4 = 1000.1
    // shows as ₹1000, where adding the rounded texts would give 1001.
    const std::pair<const char *, QStringList> columns[] {{"balance", {"₹1251", "₹0", "₹-250"}},
        {"creditAmount", {"₹1251", "₹0", "₹-250"}}, {"creditAccount", {"Sales", "N/A", "N/A"}},
        {"debitAccount", {"Asha Traders", "", "N/A"}}, {"debitAmount", {"₹40", "₹0", "₹0"}},
        {"entryDate", {"15-04-2024", "02-05-2024", "2024"}},
        {"runningBalance", {"₹1251", "₹1251", "₹1000"}},
        {"voucherType", {"Sales", "N/A", "Journal"}}};
    for (const auto &[key, texts] : columns)
        EXPECT_EQ(column(rows, key), texts) << key;
}

TEST(TallyPreviewRows, MastersShowTheirFallbacksAndCountAccountsByExactGroup)
{
    const RowList ledgers {
        {{"accountName", "Asha"}, {"groupAccount", "Sundry Debtors"}, {"balance", 1500.0}},
        {{"accountName", "Ravi"}, {"groupAccount", "sundry debtors"}, {"balance", "x"}},
        {{"accountName", "Cash"}, {"groupAccount", ""}}};
    const RowList accounts = TallyPreviewRows::accountRows(ledgers);
    // An empty group is shown as "Primary", and the spelling of a filled one is kept.
    EXPECT_EQ(column(accounts, "groupAccount"),
        QStringList({"Sundry Debtors", "sundry debtors", "Primary"}));
    // The balance runs over the accounts, and an unreadable or missing balance adds nothing.
    EXPECT_EQ(column(accounts, "runningBalance"), QStringList({"₹1500", "₹1500", "₹1500"}));
    EXPECT_EQ(column(accounts, "gstNo"), QStringList({"N/A", "N/A", "N/A"}));
    // When the ledger has no group key at all the row has none either; the "Primary" text above is
    // for a key that is present and empty.
    EXPECT_FALSE(
        TallyPreviewRows::accountRows({{{"accountName", "x"}}})[0].contains("groupAccount"));

    const RowList groups = TallyPreviewRows::groupRows(
        {{{"groupName", "Sundry Debtors"}}, {{"groupName", "Primary"}, {"parentGroup", "Top"}}, {}},
        ledgers);
    // Ledgers are counted by their stored group in exact case, so "sundry debtors" does not count.
    // "Primary" gets 0 although Cash is shown under it, because the stored group of Cash is empty.
    EXPECT_EQ(column(groups, "accountInGroup"), QStringList({"1", "0", "0"}));
    EXPECT_EQ(column(groups, "parentGroup"), QStringList({"Primary", "Top", "Primary"}));
    EXPECT_EQ(column(groups, "groupName").last(), "N/A");

    const Row blank;
    struct Case
    {
        RowList rows;
        const char *key;
        const char *fallback;
    };
    // Most cases start from a row without keys, so the text is purely the fallback. The one filled
    // item checks the derived value, rate times opening stock: 12.5 x 4 = 50, with the stock given
    // as text.
    const Case cases[] {{TallyPreviewRows::itemRows({blank}), "unit", "Nos"},
        {TallyPreviewRows::itemRows({blank}), "openingStock", "0.00"},
        {TallyPreviewRows::itemRows({{{"rate", 12.5}, {"openingStock", "4"}}}), "value", "₹50.00"},
        {TallyPreviewRows::unitRows({blank}), "unitType", "Simple"},
        {TallyPreviewRows::unitRows({blank}), "decimalPlaces", "2"},
        {TallyPreviewRows::employeeRows({blank}), "salary", "₹0"},
        {TallyPreviewRows::godownRows({blank}), "godownType", "Warehouse"},
        {TallyPreviewRows::costCenterRows({blank}), "status", "Inactive"},
        {TallyPreviewRows::payrollRows({blank}), "status", "Processed"},
        {TallyPreviewRows::attendanceRows({blank}), "hoursWorked", "8.0 hrs"},
        {TallyPreviewRows::attendanceRows({blank}), "overtime", "0.0 hrs"}};
    for (const Case &c : cases)
        EXPECT_EQ(
            c.rows[0].value(QString::fromLatin1(c.key)).toString(), QString::fromUtf8(c.fallback))
            << c.key;
}

TEST(TallyPreviewRows, MixedSummaryReadsTheClientsOwnKeys)
{
    RowList groups, vouchers;
    // Seven groups are supplied so that the limit shows: five of them reach the summary.
    for (int i = 0; i < 7; ++i)
        groups.append({{"groupName", QStringLiteral("G%1").arg(i)}, {"parentGroup", "Primary"}});
    vouchers.append({{"voucher_number", "S-1"}, {"voucher_type", "Sales"}, {"total_amount", 1500.0},
        {"voucher_date", "20240401"}});
    const Row data {{"groups", tallyVoucherList(groups)},
        {"ledgers",
            tallyVoucherList({{{"accountName", "Asha"}, {"groupAccount", "Sundry Debtors"},
                {"balance", 250.0}}})},
        {"vouchers", tallyVoucherList(vouchers)},
        {"items",
            tallyVoucherList({{{"itemName", "Bolt"}, {"category", "Hardware"}, {"rate", 12.0},
                {"unit", "Nos"}}})}};
    const RowList rows = TallyPreviewRows::rowsFor(QStringLiteral("Options"), std::nullopt, data);
    // Five groups, one ledger, one voucher and one item, in that order, which is why the checks
    // below start at index 5.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(column(rows, "type"),
        QStringList({"Group", "Group", "Group", "Group", "Group", "Ledger", "Voucher", "Item"}));
    EXPECT_EQ(rows[5].value("name"), "Asha");
    EXPECT_EQ(rows[5].value("category"), "Sundry Debtors");
    // Amounts in this summary have neither a rupee sign nor decimals.
    EXPECT_EQ(rows[5].value("amount"), "250");
    EXPECT_EQ(rows[6].value("name"), "S-1");
    EXPECT_EQ(rows[6].value("category"), "Sales");
    EXPECT_EQ(rows[6].value("amount"), "1500");
    // The details depend on the kind of record: the date for a voucher, the unit for an item.
    EXPECT_EQ(rows[6].value("details"), "01-04-2024");
    EXPECT_EQ(rows[7].value("details"), "Nos");
}

TEST(TallyPreviewData, SortsVouchersIntoEveryCategoryTheirTypeNames)
{
    // One type names two categories, "Sale" stops short of "Sales", and the last voucher has no
    // type.
    const RowList vouchers {{{"voucher_type", "Purchase Order"}}, {{"voucher_type", "Sale"}},
        {{"voucher_type", "Sales Payment"}}, {{"voucher_type", "Debit Note"}},
        {{"voucher_number", "X"}}};
    const Row categories = TallyPreviewData::categorised(tallyVoucherList(vouchers));
    const auto types = [&categories](const char *key) {
        return column(
            TallyPreviewRows::listOf(categories, QString::fromLatin1(key)), "voucher_type");
    };
    EXPECT_EQ(types("purchases"), QStringList({"Purchase Order"}));
    // A voucher belongs to a category when its type contains the category's word, so "Sale" is not
    // among the sales, while "Sales Payment" is in both sales and payments.
    EXPECT_EQ(types("sales"), QStringList({"Sales Payment"}));
    EXPECT_EQ(types("payments"), QStringList({"Sales Payment"}));
    EXPECT_EQ(types("debitNotes"), QStringList({"Debit Note"}));
    EXPECT_TRUE(types("creditNotes").isEmpty());
    EXPECT_EQ(categories.size(), 8);

    // Nine replies are passed, of which one succeeded, one failed and seven are empty rows.
    QList<Row> masters(9);
    masters[2] = {{"success", false}, {"error", "no items"}};
    masters[1] = {{"success", true}, {"ledgers", tallyVoucherList({{{"accountName", "Asha"}}})}};
    const Row data
        = TallyPreviewData::assemble(masters, {{"vouchers", tallyVoucherList(vouchers)}});
    // Nine masters, the voucher list and the eight categories make 18 entries, so a master that
    // failed or gave nothing still has its place.
    EXPECT_EQ(data.size(), 18);
    EXPECT_EQ(TallyPreviewData::count(data, "items"), 0);
    EXPECT_EQ(TallyPreviewData::count(data, "ledgers"), 1);
    EXPECT_EQ(TallyPreviewData::count(data, "vouchers"), 5);
}

TEST(TallyPreviewData, RefreshingOneCardReplacesOnlyItsLists)
{
    // The tests below look at counts, so the types are what matters and the amount is the same
    // throughout.
    const auto listOfTypes = [](const QStringList &types) {
        RowList out;
        for (const QString &type : types)
            out.append({{"voucher_type", type}, {"total_amount", "100"}});
        return tallyVoucherList(out);
    };
    const Row before {{"vouchers", listOfTypes({"Sales"})}, {"sales", listOfTypes({"Sales"})},
        {"purchases", listOfTypes({})}, {"payments", listOfTypes({})},
        {"ledgers", listOfTypes({"L"})}};
    // The reply holds one voucher for each of four types, more than any single card asks for, to
    // show which lists are taken from it.
    const Row reply {
        {"success", true}, {"vouchers", listOfTypes({"Payment", "Sales", "Purchase", "Journal"})}};

    // The Payment card replaces the voucher list and also fills the journals, which were absent
    // before. The purchases stay at 0 although the reply contains one, and the ledgers are kept.
    const Row payment = TallyPreviewData::refreshed(before, QStringLiteral("Payment"), reply);
    EXPECT_EQ(TallyPreviewData::count(payment, "vouchers"), 4);
    EXPECT_EQ(TallyPreviewData::count(payment, "payments"), 1);
    EXPECT_EQ(TallyPreviewData::count(payment, "journals"), 1);
    EXPECT_EQ(TallyPreviewData::count(payment, "sales"), 1);
    EXPECT_EQ(TallyPreviewData::count(payment, "purchases"), 0);
    EXPECT_EQ(TallyPreviewData::count(payment, "ledgers"), 1);

    // The Sales card takes the purchases along but leaves the voucher list and the payments as
    // they were.
    const Row sales = TallyPreviewData::refreshed(before, QStringLiteral("Sales"), reply);
    EXPECT_EQ(TallyPreviewData::count(sales, "vouchers"), 1);
    EXPECT_EQ(TallyPreviewData::count(sales, "purchases"), 1);
    EXPECT_EQ(TallyPreviewData::count(sales, "payments"), 0);

    // A successful reply without its list empties that card instead of keeping the old records.
    const Row ledgers
        = TallyPreviewData::refreshed(before, QStringLiteral("Ledgers"), {{"success", true}});
    EXPECT_EQ(TallyPreviewData::count(ledgers, "ledgers"), 0);
    EXPECT_EQ(TallyPreviewData::count(ledgers, "vouchers"), 1);

    // Numbers and numeric texts add up, but a text with a thousands separator counts as 0: 1500 +
    // 2500.75 + 0 = 4000.75.
    const Row journals {{"journals",
        tallyVoucherList({{{"total_amount", "1500"}}, {{"total_amount", 2500.75}},
            {{"total_amount", "1,000"}}})}};
    EXPECT_DOUBLE_EQ(TallyPreviewData::sum(journals, "journals"), 4000.75);
}

TEST(TallySyncSheets, LedgerDetailsFindTheNameInTheGroupOrTheLedgerInAnyCase)
{
    const RowList ledgers {{{"accountName", "Asha"}, {"groupAccount", "Sundry Debtors"}},
        {{"accountName", "Petty Cash"}, {"groupAccount", "Cash-in-Hand"}},
        {{"accountName", "Sundry Expenses"}, {"groupAccount", "Indirect Expenses"}},
        {{"accountName", "Ravi"}}};
    // Asha is found through her group and Sundry Expenses through its own name, so either field is
    // enough.
    EXPECT_EQ(column(TallySyncSheets::matchingLedgers("sundry", ledgers), "accountName"),
        QStringList({"Asha", "Sundry Expenses"}));
    EXPECT_EQ(column(TallySyncSheets::matchingLedgers("CASH", ledgers), "accountName"),
        QStringList({"Petty Cash"}));
    // Ravi has no group. The "N/A" that tables show for missing values must not find him.
    EXPECT_TRUE(TallySyncSheets::matchingLedgers("N/A", ledgers).isEmpty());
}

} // namespace
} // namespace torvane
