/*
 * Runs stored activity rows through fromRows and checks the display entries that come back, then
 * hands such entries to the counting, filtering and dating helpers. The current time is passed in
 * as a fixed value, so ages and filled-in times do not depend on the clock. Entries come back
 * newest first, and the helpers work on that list alone, without returning to the stored rows.
 */
#include "services/activity/recent_activity_entries.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Entries = RecentActivityEntries;

const QDateTime kEntriesNow(QDate(2026, 1, 5), QTime(10, 0));

TEST(RecentActivityEntries, JoinsTheActivityAndAccountAndFillsTheGaps)
{
    const RowList entries = Entries::fromRows(
        {Row {{"activity_type", "ACCOUNT_CREATED"}, {"account_name", "Cash"},
             {"change_type", "CREATE"}, {"owner_name", "Asha"},
             {"screen_name", "Account Management"}, {"created_at", "2026-01-05T09:00:00.000"}},
            Row {{"activity_type", "Journal"}, {"created_at", "2026-01-04T09:00:00"}}},
        kEntriesNow);
    ASSERT_EQ(entries.size(), 2);
    // The two texts are joined with no separator between them.
    EXPECT_EQ(entries[0].value("message").toString(), "ACCOUNT_CREATEDCash");
    EXPECT_EQ(entries[0].value("user").toString(), "Asha");
    EXPECT_EQ(entries[1].value("type").toString(), "Action");
    EXPECT_EQ(entries[1].value("user").toString(), "System");
    EXPECT_EQ(entries[1].value("screen").toString(), "");
    const auto counts = Entries::countsOf(entries);
    EXPECT_EQ(counts.total, 2);
    // The second row has no change_type, reads as Action and counts only in the total, so the
    // three kinds need not add up to it.
    EXPECT_EQ(counts.created, 1);
    EXPECT_EQ(counts.updated + counts.deleted, 0);
}

TEST(RecentActivityEntries, AnUnreadableTimeEmptiesOnlyItsOwnRow)
{
    const RowList entries = Entries::fromRows(
        {Row {{"account_name", "bad"}, {"created_at", "not a time"}},
            Row {{"account_name", "older"}, {"created_at", "2026-01-01T09:00:00"}},
            Row {{"account_name", "missing"}},
            Row {{"account_name", "newer"}, {"created_at", "2026-01-03T09:00:00"}}},
        kEntriesNow);
    QStringList order;
    for (const Row &entry : entries)
        order << entry.value("message").toString();
    // A row without created_at takes the passed-in time and so leads the list, while unreadable
    // text leaves an invalid time that sorts last.
    EXPECT_EQ(order, QStringList({"missing", "newer", "older", "bad"}));
    EXPECT_FALSE(entries.last().value("timestamp").toDateTime().isValid());
    EXPECT_EQ(entries.first().value("timestamp").toDateTime(), kEntriesNow);
    EXPECT_EQ(Entries::ageInDays(entries, kEntriesNow), 4); // the bad row has no age
}

TEST(RecentActivityEntries, FilesEntriesByTheirScreenAndDatesTheCleanUp)
{
    const RowList entries = Entries::fromRows(
        {Row {{"screen_name", "Somewhere else"}, {"created_at", "2026-01-05T08:00:00"}},
            Row {{"screen_name", "Account Management"}, {"created_at", "2026-01-04T08:00:00"}},
            Row {{"screen_name", "Dud - Transport Management"},
                {"created_at", "2026-01-03T08:00:00"}},
            Row {{"screen_name", "zamko_log_cleanup"}, {"created_at", "2026-01-02T09:00:00"}}},
        kEntriesNow);
    // The three named filters match one row each out of four, so at least one row belongs to none
    // of them.
    EXPECT_EQ(Entries::ofCategory(entries, "All").size(), 4);
    EXPECT_EQ(Entries::ofCategory(entries, "System").size(), 1);
    EXPECT_EQ(Entries::ofCategory(entries, "Account").size(), 1);
    EXPECT_EQ(Entries::ofCategory(entries, "Settings").size(), 1);
    EXPECT_EQ(Entries::lastCleanup(entries), QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    EXPECT_EQ(Entries::ageInDays(entries, kEntriesNow), 3); // 3 days and 1 hour
    // With no entries the age is 0, but the clean-up time is an empty optional rather than some
    // default date.
    EXPECT_EQ(Entries::ageInDays({}, kEntriesNow), 0);
    EXPECT_FALSE(Entries::lastCleanup({}).has_value());
}

} // namespace
} // namespace torvane
