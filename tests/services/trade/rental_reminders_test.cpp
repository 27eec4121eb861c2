/*
 * Checks how rental rows become reminders: which rows qualify, how their status and due text are
 * worded, and in what order they come. The current time is a fixed constant, so the offsets in the
 * rows give the same answer on each run.
 */
#include "services/trade/rental_reminders.h"

#include "services/trade/rental_calculator_service.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QDateTime kReminderNow(QDate(2026, 4, 10), QTime(12, 0));

Row rentalEndingIn(qint64 hours, const QString &status = "Active", double rent = 100)
{
    return {{"status", status}, {"rent_amount", rent}, {"product_name", "Hall"},
        {"rental_end_time",
            RentalCalculatorService::formatForDatabase(kReminderNow.addSecs(hours * 3600))}};
}

TEST(RentalReminders, StatusAndDueTextFollowTheWholeDaysLeft)
{
    struct Case
    {
        qint64 hours;
        const char *status;
        const char *due;
    };
    // Hours are cut to whole days towards zero: -10 hours is day 0 and still "Due today", while
    // -30 hours is one day overdue.
    const Case cases[] = {
        {3 * 24, "Due Soon", "Due in 3 days"},
        {7 * 24, "Upcoming", "Due in 7 days"},
        {-10, "Due Soon", "Due today"},
        {-30, "Overdue", "Overdue by 1 days"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hours);
        const auto reminders = RentalReminders::fromRows({rentalEndingIn(c.hours)}, kReminderNow);
        ASSERT_EQ(reminders.size(), 1);
        EXPECT_EQ(reminders.first().statusText(), c.status);
        EXPECT_EQ(reminders.first().dueText(), c.due);
    }
    // Eight days is too far ahead, a returned rental is finished, and a rent of 0 gives nothing to
    // remind of.
    EXPECT_TRUE(RentalReminders::fromRows(
        {rentalEndingIn(8 * 24), rentalEndingIn(1, "Returned"), rentalEndingIn(1, "Active", 0)},
        kReminderNow)
                    .isEmpty());
}

TEST(RentalReminders, DueMomentWithoutAnEndIsOnePeriodAfterTheStart)
{
    const QDateTime start = kReminderNow.addDays(-3);
    const Row weekly {{"status", "Active"}, {"rent_amount", 50}, {"rental_period", "Per Week"},
        {"rental_start_time", RentalCalculatorService::formatForDatabase(start)}};
    EXPECT_EQ(RentalReminders::dueMoment(weekly), start.addDays(7));

    const auto reminders = RentalReminders::fromRows({weekly, rentalEndingIn(1)}, kReminderNow);
    ASSERT_EQ(reminders.size(), 2);
    EXPECT_EQ(reminders.first().propertyName, "Hall"); // earliest due first
    EXPECT_EQ(reminders.last().tenantName, "Unknown Tenant");
    // Three of the seven days have passed since the start.
    EXPECT_NEAR(reminders.last().progress, 3.0 / 7.0, 1e-6);
}

} // namespace
} // namespace torvane
