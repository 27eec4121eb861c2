/*
 * Checks the rows behind the import review: monthly totals, account balances, master lists and the
 * option counts. Small hand-made batches go into BusyReviewRows and the resulting display texts
 * are compared. Amounts are rounded to whole rupees in the period and account rows, so several
 * figures are chosen to show whether rounding happens before or after adding up.
 */
#include "ui/imports/busy_review_rows.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Reads one column as text in row order, so a whole column can be compared at once. A row without
// the key adds an empty string, which keeps the positions aligned.
QStringList reviewColumn(const RowList &rows, const char *key)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value(key).toString();
    return out;
}

Row reviewVoucher(const char *date, const char *amount)
{
    return {{"voucher_date", date}, {"total_amount", amount}};
}

TEST(BusyReviewRows, SumsSalesAsCreditsAndPurchasesAsDebitsByTheMonthsOfTheYear)
{
    // Three date layouts are accepted across the two lists. March 2024 lies before the year and 31
    // February is no date, so the 5 and the 7 must reach no total.
    const RowList sales {reviewVoucher("15-04-2024", "1000.50"), reviewVoucher("20240420", "200"),
        reviewVoucher("10-03-2025", "99.5"), reviewVoucher("15-03-2024", "5"),
        reviewVoucher("31-02-2025", "7"), reviewVoucher("01-05-2024", "abc")};
    const RowList purchases {reviewVoucher("2024-05-02", "50")};
    const RowList rows = BusyReviewRows::periodRows(sales, purchases, QString("2024"));

    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(reviewColumn(rows, "period").first(), "04-24");
    EXPECT_EQ(reviewColumn(rows, "period").last(), "03-25");
    EXPECT_EQ(rows[0].value("totalVoucher").toString(), "2");
    EXPECT_EQ(rows[0].value("creditAmount").toString(), "₹1201");
    EXPECT_EQ(rows[0].value("runningBalance").toString(), "₹1201");
    EXPECT_EQ(rows[1].value("totalVoucher").toString(), "2") << "an unreadable amount still counts";
    EXPECT_EQ(rows[1].value("debitAmount").toString(), "₹50");
    EXPECT_EQ(rows[1].value("balance").toString(), "₹-50");
    // The running balance adds exact amounts and rounds only for display: 1200.5 - 50 = 1150.5
    // shows as 1151, and adding March's 99.5 gives 1250. Adding the rounded month figures would
    // end at 1251.
    EXPECT_EQ(rows[10].value("runningBalance").toString(), "₹1151");
    EXPECT_EQ(rows[11].value("creditAmount").toString(), "₹100");
    EXPECT_EQ(rows[11].value("runningBalance").toString(), "₹1250");
}

TEST(BusyReviewRows, TakesTheStartYearOfTheFinancialYearText)
{
    EXPECT_TRUE(BusyReviewRows::financialYearMonths(std::nullopt).isEmpty());
    EXPECT_EQ(BusyReviewRows::financialYearMonths(QString("2024-25")).first(), "04-24");
    // Text without a year falls back to the current calendar year, even in January to March, when
    // the financial year began a year earlier. The padding keeps two digits, so 2005 would give
    // 05.
    const int thisYear = QDate::currentDate().year();
    EXPECT_EQ(BusyReviewRows::financialYearMonths(QString("FY")).first(),
        QString("04-%1").arg(thisYear % 100, 2, 10, QLatin1Char('0')));
}

TEST(BusyReviewRows, ShowsAccountBalancesWithTheirRunningTotal)
{
    const RowList rows = BusyReviewRows::accountRows(
        {{{"accountName", "A"}, {"balance", "100.4"}}, {{"accountName", "B"}, {"balance", -50}},
            {{"accountName", "C"}, {"balance", "abc"}}, {{"itemName", "D"}}});
    // Balances may arrive as text or as numbers, and an unreadable or missing one counts as zero.
    // The running total is 100.4, then 50.4 for the remaining rows, rounded for display.
    EXPECT_EQ(reviewColumn(rows, "ledgerAmount"), QStringList({"₹100", "₹-50", "₹0", "₹0"}));
    EXPECT_EQ(reviewColumn(rows, "runningBalance"), QStringList({"₹100", "₹50", "₹50", "₹50"}));
    // With no accountName, the row takes its name from itemName.
    EXPECT_EQ(rows[3].value("accountName").toString(), "D");
    EXPECT_EQ(rows[3].value("groupAccount").toString(), "Primary");
    EXPECT_EQ(rows[3].value("gstNo").toString(), "");
}

TEST(BusyReviewRows, FillsMasterRowsWithTheirFallbacks)
{
    const Row product = BusyReviewRows::productRows({{{"name", "Rice"}}}).first();
    EXPECT_EQ(product.value("rate").toString(), "₹0.00");
    EXPECT_EQ(product.value("hsnCode").toString(), "-");
    EXPECT_EQ(product.value("openingStock").toString(), "0.00");
    const Row broker
        = BusyReviewRows::brokerRows({{{"name", "Mehta"}, {"mobile", ""}, {"telephone", "22"}}})
              .first();
    EXPECT_EQ(broker.value("phoneNumber").toString(), "") << "an empty mobile counts as present";
    // Both key spellings must give identical rows, so later code need not know which reader
    // supplied the sundry.
    EXPECT_EQ(
        BusyReviewRows::billSundryRows({{{"name", "Freight"}, {"nature", "Additive"}}}).first(),
        BusyReviewRows::billSundryRows({{{"Name", "Freight"}, {"BSNature", "Additive"}}}).first());
    const RowList groups = BusyReviewRows::groupRows(
        {{{"groupName", "X"}}, {{"groupName", "Y"}, {"parentGroup", ""}}});
    EXPECT_EQ(groups[0].value("parentGroup").toString(), "Select Parent Group");
    // A parentGroup that is present decides the answer even when it is empty or holds the
    // placeholder; parentGroupName counts only when parentGroup is absent. That is why Assets is a
    // parent below while A is not.
    EXPECT_FALSE(BusyReviewRows::hasParent({{"groupName", "Y"}, {"parentGroup", ""}}));
    EXPECT_FALSE(BusyReviewRows::hasParent(
        {{"parentGroup", "Select Parent Group"}, {"parentGroupName", "A"}}));
    EXPECT_TRUE(BusyReviewRows::hasParent({{"parentGroupName", "Assets"}}));
    EXPECT_FALSE(BusyReviewRows::hasParent({{"parentGroup", "Self"}})) << "the import asks for it";
}

TEST(BusyReviewRows, CountsTwelveOptionsEvenForAnEmptyBatch)
{
    RowList rows = BusyReviewRows::optionRows(BusyExport(), {});
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(reviewColumn(rows, "status"), QStringList(12, "Not Found"));
    BusyExport batch;
    // Two journals share the number J-1, so row 9 counts one of them.
    batch.vouchers = {{{"type", "Journal"}, {"voucher_number", "J-1"}},
        {{"type", "Journal"}, {"voucher_number", "J-1"}}, {{"type", "Contra"}}};
    rows = BusyReviewRows::optionRows(batch, {"C-1", ""});
    EXPECT_EQ(rows[9].value("count").toString(), "1") << "journal numbers count once";
    EXPECT_EQ(rows[10].value("count").toString(), "3");
    EXPECT_EQ(rows[10].value("status").toString(), "Available");
}

} // namespace
} // namespace torvane
