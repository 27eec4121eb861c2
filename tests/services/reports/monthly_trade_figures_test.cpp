/*
 * Checks the monthly sales, purchases and profit of a business year. Bills are written straight to
 * the tables at the edges of months and of the year, and the service sorts them into twelve months
 * counted from the start date it is given. The last test needs no data: it works out which year
 * holds a day and how that year is named.
 */
#include "services/reports/monthly_trade_figures.h"

#include "cloud/client/supabase_service.h"
#include "support/insert_id.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Splits the GST into two halves and adds it to total_amount only, so a figure read from the wrong
// column shows: 1180 in place of 1000 for the June sale.
void monthlyBill(const char *table, const QString &date, double total, double gst = 0)
{
    test::insertId(table,
        {{"voucher_date", date}, {"total_item_amount", total}, {"cgst_amount", gst / 2},
            {"sgst_amount", gst / 2}, {"total_amount", total + gst}});
}

TEST(MonthlyTradeFigures, EachBillFallsInTheOneMonthItsDateIsIn)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // The last evening of April and the first moment of May must land in different months, and the
    // last minute of March 2026 still belongs to this year.
    monthlyBill("sales", "2025-04-30T18:00:00", 100);
    monthlyBill("sales", "2025-05-01T00:00:00", 40);
    monthlyBill("purchases", "2026-03-31T23:59:00", 30);
    monthlyBill("sales", "2026-04-01T00:00:00", 999); // next year

    const auto months = MonthlyTradeFigures::forYear(QDate(2025, 4, 1));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first().label(), "04-2025");
    EXPECT_EQ(months.first().sales, Money::fromDouble(100));
    EXPECT_EQ(months[1].sales, Money::fromDouble(40));
    EXPECT_EQ(months.last().label(), "03-2026");
    EXPECT_EQ(months.last().purchases, Money::fromDouble(30));
    EXPECT_EQ(months.last().profit(), Money::fromDouble(-30));
}

TEST(MonthlyTradeFigures, BillsCountWithoutTheirGst)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    monthlyBill("sales", "2025-06-10T10:00:00", 1000, 180);
    monthlyBill("purchases", "2025-06-11T10:00:00", 600, 30);

    // Counted from April, index 2 is June.
    const auto june = MonthlyTradeFigures::forYear(QDate(2025, 4, 1)).at(2);
    EXPECT_EQ(june.sales, Money::fromDouble(1000));
    EXPECT_EQ(june.purchases, Money::fromDouble(600));
    EXPECT_EQ(june.profit(), Money::fromDouble(400));
}

TEST(MonthlyTradeFigures, TheYearFollowsTheOrganizationsFirstMonth)
{
    struct Case
    {
        QDate day;
        QDate organizationStart;
        QDate yearStart;
        const char *name;
    };
    // From the organization's start date only the place in the calendar matters, not its year. An
    // invalid date falls back to April, so February 2026 belongs to the year begun in 2025. A year
    // that starts in January lies in one calendar year and is named by it alone.
    const Case cases[] = {
        {QDate(2025, 12, 15), QDate(2024, 4, 1), QDate(2025, 4, 1), "2025-26"},
        {QDate(2026, 2, 1), QDate(), QDate(2025, 4, 1), "2025-26"},
        {QDate(2026, 2, 1), QDate(2020, 1, 1), QDate(2026, 1, 1), "2026"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.day.toString(Qt::ISODate)));
        const QDate start = MonthlyTradeFigures::yearStartHolding(c.day, c.organizationStart);
        EXPECT_EQ(start, c.yearStart);
        EXPECT_EQ(MonthlyTradeFigures::yearName(start), c.name);
    }
}

} // namespace
} // namespace torvane
