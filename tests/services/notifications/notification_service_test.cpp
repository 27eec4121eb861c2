/*
 * Tests daily reminders sent as desktop notifications over D-Bus, using a private fake bus and a
 * clock moved by hand. A service must be initialized and its answer awaited before it is ready;
 * scheduling then arms timers on the clock, and each advance fires those that fall due. The fake
 * bus records the calls, which the tests compare by order and content.
 */
#include "services/notifications/notification_service.h"

#include "support/fake_notification_bus.h"
#include "support/manual_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QDateTime at(int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute, second, ms));
}

// Waits for an answer over the bus; the limit only keeps a broken test from hanging.
bool waitUntil(const std::function<bool()> &done)
{
    // Answers arrive through the event loop, so this loop has to keep processing events; sleeping
    // instead would block the very answer it waits for.
    QDeadlineTimer limit(10'000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// At exactly 9:00 the wait is 0, so the reminder is due at once; one millisecond later it is a
// full day less that millisecond. From 10:30 to 9 the hour has passed, giving 22.5 hours to the
// next morning.
TEST(NotificationService, WaitsUntilTheNextFullHourOfTheReminder)
{
    struct Case
    {
        QDateTime now;
        int hour;
        qint64 expected;
    } cases[] = {
        {at(10, 30), 14, 3'600'000LL * 3 + 1'800'000},
        {at(10, 30), 9, 3'600'000LL * 22 + 1'800'000},
        {at(9, 0), 9, 0},
        {at(9, 0, 0, 1), 9, 86'400'000LL - 1},
        {at(22, 0), 21, 3'600'000LL * 23},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationService::millisecondsUntil(c.now, c.hour), c.expected)
            << c.now.toString(Qt::ISODate).toStdString() << " -> " << c.hour;
}

TEST(NotificationService, SendsTheNextReminderOnceWithTheServiceCallShape)
{
    test::FakeNotificationBus bus;
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon is needed for this test";
    test::ManualClock clock(at(10, 30));
    NotificationService service(bus.clientBus(), &clock);
    service.initialize();
    ASSERT_TRUE(waitUntil([&] { return service.isReady(); }));

    service.scheduleRedodivuReminder();
    service.scheduleRedodivuReminder(); // a second start must not double the reminders
    // The steps stop one millisecond before 14:00, land on it, then go on to 18:00. Two calls in
    // total, afternoon and evening, show that the repeated scheduling added none.
    clock.advance(3'600'000LL * 3 + 1'800'000 - 1);
    clock.advance(1);
    clock.advance(3'600'000LL * 4);
    ASSERT_TRUE(bus.waitForCalls(2));
    ASSERT_EQ(bus.calls().size(), 2);

    const auto &first = bus.calls().at(0);
    EXPECT_EQ(first.appName, "Zamko Duroriro");
    // Zero replaces no earlier notification, so a reminder does not overwrite the one before it;
    // the expiry of -1 below leaves the display time to the notification server.
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.icon, "");
    EXPECT_EQ(first.summary, QStringLiteral("Afternoon Check! ☀️"));
    EXPECT_EQ(first.body, "Review your transactions and accounts");
    EXPECT_TRUE(first.actions.isEmpty());
    EXPECT_TRUE(first.hints.isEmpty());
    EXPECT_EQ(first.expiry, -1);
    EXPECT_EQ(bus.calls().at(1).summary, QStringLiteral("Evening Update! 🌆"));
}

TEST(NotificationService, RepeatsEachReminderEveryDay)
{
    test::FakeNotificationBus bus;
    ASSERT_TRUE(bus.isRunning());
    // 22:00 is past all four reminders, so nothing is due before the next morning.
    test::ManualClock clock(at(22, 0));
    NotificationService service(bus.clientBus(), &clock);
    service.initialize();
    ASSERT_TRUE(waitUntil([&] { return service.isReady(); }));
    service.scheduleRedodivuReminder();

    clock.advance(3'600'000LL * 11); // next day 9:00
    // One jump over a whole day has to fire the three remaining reminders and then the morning one
    // again, in time order. With the first morning that makes five calls.
    clock.advance(86'400'000LL); // the day after, 9:00
    ASSERT_TRUE(bus.waitForCalls(5));
    QStringList summaries;
    for (const auto &call : bus.calls())
        summaries << call.summary;
    EXPECT_EQ(summaries,
        (QStringList {QStringLiteral("Good Morning! 🌅"), QStringLiteral("Afternoon Check! ☀️"),
            QStringLiteral("Evening Update! 🌆"), QStringLiteral("Day Summary! 🌙"),
            QStringLiteral("Good Morning! 🌅")}));
}

TEST(NotificationService, WithoutABusTheRemindersTickAndShowNothing)
{
    test::ManualClock clock(at(8, 0));
    NotificationService service(QDBusConnection(QStringLiteral("no-bus-here")), &clock);
    service.initialize();
    EXPECT_FALSE(service.isReady());
    service.scheduleRedodivuReminder();
    // One timer waits per reminder. The count must be four again after the morning one fires,
    // which shows that it re-arms itself even when nothing can be displayed.
    EXPECT_EQ(clock.pending(), 4);
    clock.advance(3'600'000LL * 2); // 9:00 fired and re-armed for tomorrow
    EXPECT_EQ(clock.pending(), 4);
}

} // namespace
} // namespace torvane
