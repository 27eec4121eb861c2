#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// What the recent-activity screen shows of the trail's rows. An entry has the keys timestamp
// (QDateTime; invalid when the row's created_at cannot be read, so that row alone shows no
// time), type, time, message, user and screen.
class RecentActivityEntries
{
public:
    struct Counts
    {
        int total = 0;
        int created = 0;
        int updated = 0;
        int deleted = 0;
    };

    // Newest first; a row without created_at counts as written `now`.
    static RowList fromRows(const RowList &rows, const QDateTime &now);
    // Entries whose screen files under `category` ("All": every entry).
    static RowList ofCategory(const RowList &entries, const QString &category);
    static Counts countsOf(const RowList &entries);
    // The newest entry of the local log clean-up, if any.
    static std::optional<QDateTime> lastCleanup(const RowList &entries);
    // Whole days from the oldest entry with a time to `now`; 0 without entries.
    static int ageInDays(const RowList &entries, const QDateTime &now);
};

} // namespace torvane
