/*
 * Checks the greeting text of the dashboard by passing in hours, names and times, with no widget
 * or clock.
 */
#include "ui/dashboard/dashboard_greeting.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(DashboardGreeting, PartOfDayTurnsAtNoonFiveAndNine)
{
    struct Case
    {
        QTime time;
        const char *greeting;
    };
    // Each boundary is tested by the minute before it and the minute it starts. 02:00 shows that
    // the night greeting doesn't run through until dawn.
    const Case cases[] = {
        {QTime(11, 59), "Good Morning"},
        {QTime(12, 0), "Good Afternoon"},
        {QTime(16, 59), "Good Afternoon"},
        {QTime(17, 0), "Good Evening"},
        {QTime(20, 59), "Good Evening"},
        {QTime(21, 0), "Good Night"},
        {QTime(2, 0), "Good Morning"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.time.toString()));
        EXPECT_EQ(DashboardGreeting::partOfDay(c.time.hour()), c.greeting);
    }
}

TEST(DashboardGreeting, SentencesNameTheOwnerOrBossAndFollowTheMillisecond)
{
    // An empty owner name becomes "Boss".
    EXPECT_EQ(DashboardGreeting::sentence(3, "", QTime(22, 0)),
        "Hey Boss! 🌙 Your business dashboard is ready to go!");
    EXPECT_EQ(DashboardGreeting::sentence(1, "Ravi", QTime(14, 0)),
        "Hi Ravi! ☀️ Hope you're having a great afternoon!");
    // Only the milliseconds differ between these two calls, 5 and 9, and they alone select another
    // sentence.
    EXPECT_EQ(DashboardGreeting::forTime("Ravi", QTime(9, 0, 0, 5)),
        "Good Morning Ravi! 🌅 Ready to manage your business today?");
    EXPECT_EQ(DashboardGreeting::forTime("Ravi", QTime(9, 0, 0, 9)),
        "Welcome back Ravi! 🌅 Time to check your business insights!");
}

} // namespace
} // namespace torvane
