/*
 * Turns stored activity rows into display entries and derives filters, counts and dates from them.
 * fromRows builds the entries and sorts them newest first. The remaining methods work on such a
 * list: lastCleanup scans from the front and ageInDays from the back, so both give right answers
 * only while that order holds. Nothing is stored between calls.
 */
#include "recent_activity_entries.h"

#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/activity_screens.h"

#include <algorithm>

namespace torvane {

namespace {

QDateTime timeOf(const Row &entry)
{
    return entry.value(QStringLiteral("timestamp")).toDateTime();
}

} // namespace

RowList RecentActivityEntries::fromRows(const RowList &rows, const QDateTime &now)
{
    RowList entries;
    for (const Row &row : rows) {
        const QVariant created = row.value(QStringLiteral("created_at"));
        // A null created_at still gets `now` as its timestamp, so it sorts as recent, but its
        // `time` text stays empty.
        const QString time = created.isNull() ? QString() : created.toString();
        entries.append(Row {
            {QStringLiteral("timestamp"), created.isNull() ? now : DateFormat::parseIso(time)},
            {QStringLiteral("type"), RowValues::text(row, "change_type", QStringLiteral("Action"))},
            {QStringLiteral("time"), time},
            {QStringLiteral("message"),
                RowValues::text(row, "activity_type", {})
                    + RowValues::text(row, "account_name", {})},
            {QStringLiteral("user"), RowValues::text(row, "owner_name", QStringLiteral("System"))},
            {QStringLiteral("screen"), RowValues::text(row, "screen_name", {})},
        });
    }
    // Entries without a readable time go last, in the order they came.
    std::stable_sort(entries.begin(), entries.end(), [](const Row &a, const Row &b) {
        const QDateTime ta = timeOf(a), tb = timeOf(b);
        // When just one side has a time, that side goes first. Two entries without a time compare
        // as equal, which keeps the ordering strict, as stable_sort requires.
        if (ta.isValid() != tb.isValid())
            return ta.isValid();
        return ta.isValid() && ta > tb;
    });
    return entries;
}

RowList RecentActivityEntries::ofCategory(const RowList &entries, const QString &category)
{
    if (category == QLatin1String("All"))
        return entries;
    RowList out;
    for (const Row &entry : entries)
        if (ActivityScreens::categoryOf(entry.value(QStringLiteral("screen")).toString())
            == category)
            out.append(entry);
    return out;
}

RecentActivityEntries::Counts RecentActivityEntries::countsOf(const RowList &entries)
{
    Counts counts;
    counts.total = int(entries.size());
    for (const Row &entry : entries) {
        const QString type = entry.value(QStringLiteral("type")).toString();
        // Each comparison adds 0 or 1. Any other type, such as the "Action" default, counts in
        // `total` alone, so the three need not add up to it.
        counts.created += type == QLatin1String("CREATE");
        counts.updated += type == QLatin1String("UPDATE");
        counts.deleted += type == QLatin1String("DELETE");
    }
    return counts;
}

std::optional<QDateTime> RecentActivityEntries::lastCleanup(const RowList &entries)
{
    // The first match is the newest because the list is sorted. If that entry has no readable
    // time, the result is an invalid QDateTime and not nullopt.
    for (const Row &entry : entries)
        if (entry.value(QStringLiteral("screen"))
                .toString()
                .contains(QLatin1String("zamko_log_cleanup")))
            return timeOf(entry);
    return std::nullopt;
}

int RecentActivityEntries::ageInDays(const RowList &entries, const QDateTime &now)
{
    // Entries without a time sit at the end, so they are stepped over. The division drops part
    // days: 172799 seconds give 1 day, 172800 give 2.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (timeOf(*it).isValid())
            return int(timeOf(*it).secsTo(now) / 86400);
    return 0;
}

} // namespace torvane
