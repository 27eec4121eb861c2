/*
 * Checks the month and financial-year labels offered for GST analytics and the dates read back
 * from them. Labels run newest first. A label that parses becomes a pair of first and last day,
 * and one that does not gives no value; such pairs are also what the steps to the month or year
 * before work on.
 */
#include "services/gst/gst_analytics_periods.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(GstAnalyticsPeriods, ListsTwelveMonthsAndSixYearsFromToday)
{
    const QStringList months = GstAnalyticsPeriods::months(QDate(2026, 12, 31));
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), "December 2026");
    EXPECT_EQ(months.last(), "January 2026");
    EXPECT_EQ(GstAnalyticsPeriods::months(QDate(2026, 2, 1)).at(2), "December 2025");
    struct Case
    {
        QDate today;
        QString first;
        QString last;
    };
    // The year turns on 1 April, so 31 March 2026 still belongs to 2025-26. The closing year keeps
    // two digits, which makes 2099 end in 00.
    const Case cases[] = {{QDate(2026, 5, 10), "FY 2026-27", "FY 2021-22"},
        {QDate(2026, 3, 31), "FY 2025-26", "FY 2020-21"},
        {QDate(2099, 4, 1), "FY 2099-00", "FY 2094-95"}};
    for (const Case &c : cases) {
        const QStringList years = GstAnalyticsPeriods::financialYears(c.today);
        ASSERT_EQ(years.size(), 6);
        EXPECT_EQ(years.first(), c.first);
        EXPECT_EQ(years.last(), c.last);
    }
}

TEST(GstAnalyticsPeriods, ReadsTheDaysALabelNames)
{
    using Days = GstAnalyticsPeriods::Days;
    EXPECT_EQ(
        GstAnalyticsPeriods::month("March 2025"), Days(QDate(2025, 3, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(
        GstAnalyticsPeriods::month("February 2024"), Days(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    // A misspelt month, a missing year, a letter among the digits or trailing text refuses the
    // whole label.
    for (const char *bad : {"Marc 2025", "March", "March 20x5", "March 2025 x"})
        EXPECT_EQ(GstAnalyticsPeriods::month(bad), std::nullopt) << bad;
    EXPECT_EQ(GstAnalyticsPeriods::financialYear("FY 2024-25"),
        Days(QDate(2024, 4, 1), QDate(2025, 3, 31)));
    EXPECT_EQ(GstAnalyticsPeriods::financialYear("2024-25"), std::nullopt);
    EXPECT_EQ(GstAnalyticsPeriods::monthBefore({QDate(2025, 3, 1), QDate(2025, 3, 31)}),
        Days(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    EXPECT_EQ(GstAnalyticsPeriods::yearBefore({QDate(2024, 4, 1), QDate(2025, 3, 31)}),
        Days(QDate(2023, 4, 1), QDate(2024, 3, 31)));
}

} // namespace
} // namespace torvane
