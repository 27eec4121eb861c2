/*
 * Checks the text and ordering rules of the community chat by calling static functions directly,
 * with no screen or cloud. The tests that involve time pass in a fixed UTC "now", so their results
 * don't depend on the wall clock.
 */
#include "ui/community/community_chat_rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CommunityChatRules, AgesReadInWholeUnits)
{
    const QDateTime now(QDate(2026, 3, 3), QTime(14, 0), Qt::UTC);
    // Leftover time is dropped: 61 minutes reads as 1h and 25 hours as 1d. The negative entry lies
    // ten minutes ahead of now and must still read "Just now".
    const struct Case
    {
        qint64 secondsAgo;
        const char *text;
    } cases[] {{30, "Just now"}, {59 * 60, "59m ago"}, {61 * 60, "1h ago"}, {25 * 3600, "1d ago"},
        {-600, "Just now"}};
    for (const Case &c : cases)
        EXPECT_EQ(CommunityChatRules::formatTime(
                      now.addSecs(-c.secondsAgo).toString(Qt::ISODateWithMs), now),
            c.text)
            << c.secondsAgo;
    EXPECT_EQ(CommunityChatRules::formatTime("kal subah", now), "");
    EXPECT_EQ(CommunityChatRules::formatTime("", now), "");
}

TEST(CommunityChatRules, AnUnreadableTimeSortsAsNow)
{
    const QDateTime now(QDate(2026, 3, 3), QTime(14, 0), Qt::UTC);
    // The unreadable row counts as 14:00, which places it between 13:00 and 15:00.
    const RowList sorted = CommunityChatRules::sortedByTime(
        {Row {{"message", "future"}, {"timestamp", "2026-03-03T15:00:00.000Z"}},
            Row {{"message", "unreadable"}, {"timestamp", "?"}},
            Row {{"message", "past"}, {"timestamp", "2026-03-03T13:00:00.000Z"}}},
        now);
    QStringList order;
    for (const Row &message : sorted)
        order << message.value("message").toString();
    EXPECT_EQ(order, QStringList({"past", "unreadable", "future"}));
}

TEST(CommunityChatRules, MemberCountsShortenFromAThousand)
{
    // 1200 keeps one decimal, while 1000 drops its zero and 12345 loses its decimal.
    const struct Case
    {
        qint64 count;
        const char *text;
    } cases[] {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {1200, "1.2K"}, {12345, "12K"}, {3400000, "3.4M"}};
    for (const Case &c : cases)
        EXPECT_EQ(CommunityChatRules::compactCount(c.count), c.text) << c.count;
}

} // namespace
} // namespace torvane
