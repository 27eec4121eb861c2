/*
 * Checks the arithmetic behind rentals: how many periods a total covers, when a rental ends, how
 * far along it is, and how times are stored. Times are passed in rather than read from the clock,
 * so the results do not depend on when the tests run.
 */
#include "services/trade/rental_calculator_service.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

QDateTime local(int y, int m, int d, int h = 10)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

TEST(RentalCalculatorService, MultiplierRoundsAndStaysWithinOneToAThousand)
{
    struct Case
    {
        double rent, total;
        int periods;
    };
    // 1000 / 300 = 3.33 gives 3 and 500 / 200 = 2.5 rounds up to 3. 100 / 300 would round to 0 and
    // is raised to 1, a rent of 0 also gives 1, and 5000 is capped at 1000.
    const Case cases[]
        = {{300, 1000, 3}, {300, 100, 1}, {0, 500, 1}, {1, 5000, 1000}, {200, 500, 3}};
    for (const Case &c : cases)
        EXPECT_EQ(RentalCalculatorService::calculateMultiplier(c.rent, c.total), c.periods)
            << c.rent << " " << c.total;
}

TEST(RentalCalculatorService, EndDatesFollowThePeriod)
{
    struct Case
    {
        QDateTime start;
        const char *period;
        int n;
        QDateTime end;
    };
    // Months and years overflow into the next month: 31 January 2025 plus one month is 31
    // February, hence 3 March. They also end at midnight, while weeks and hours keep the time of
    // day.
    const Case cases[] = {
        {local(2026, 3, 16), "Per Week", 2, local(2026, 3, 30)},
        {local(2026, 3, 15), "Per Month", 1, local(2026, 4, 15, 0)},
        {local(2025, 1, 31), "Per Month", 1, local(2025, 3, 3, 0)},
        {local(2024, 1, 31), "Per Month", 1, local(2024, 3, 2, 0)},
        {local(2025, 11, 30), "Per Month", 3, local(2026, 3, 2, 0)},
        {local(2024, 2, 29), "Per Year", 1, local(2025, 3, 1, 0)},
        {local(2026, 3, 15), "Per Hour", 5, local(2026, 3, 15, 15)},
        {local(2026, 3, 15), "Per Fortnight", 5, local(2026, 4, 14)},
        {local(2026, 3, 15), "Per Day", 0, local(2026, 3, 15)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RentalCalculatorService::calculateEndDate(c.start, c.period, c.n), c.end)
            << c.period << " " << c.start.toString(Qt::ISODate).toStdString();
}

TEST(RentalCalculatorService, ProgressStatusAndText)
{
    const QDateTime now = local(2026, 5, 10);
    struct Case
    {
        qint64 remainingMinutes;
        const char *status, *text;
    };
    const Case cases[] = {{24 * 60, "Active", "1 days left"},
        {23 * 60 + 59, "Due Soon", "23 hours left"}, {30, "Due Soon", "30 minutes left"},
        {-5 * 60, "Overdue", "Overdue by 5 hours"}, {-50 * 60, "Overdue", "Overdue by 2 days"}};
    for (const Case &c : cases) {
        const Row p = RentalCalculatorService::calculateProgress(
            now.addDays(-3), now.addSecs(c.remainingMinutes * 60), now);
        EXPECT_EQ(p.value("status").toString(), c.status) << c.remainingMinutes;
        EXPECT_EQ(p.value("statusText").toString(), c.text) << c.remainingMinutes;
        EXPECT_EQ(p.value("isOverdue").toBool(), c.remainingMinutes < 0);
    }
    // A rental that ends as it starts has no length to divide by, and its progress is 0.
    EXPECT_DOUBLE_EQ(
        RentalCalculatorService::calculateProgress(now, now, now).value("progress").toDouble(), 0);

    // Stored times are in UTC, so reading one back has to return the same local moment.
    const QString stored = RentalCalculatorService::formatForDatabase(local(2026, 5, 10));
    EXPECT_TRUE(stored.endsWith("Z"));
    EXPECT_EQ(RentalCalculatorService::parseToLocal(stored), local(2026, 5, 10));
}

} // namespace
} // namespace torvane
