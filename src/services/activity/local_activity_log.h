#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// The organization's local activity log: one JSON object per line, each with an ISO-8601
// `timestamp`, in <app data>/activity_logs/<organization>/zamko_log.txt. Lines older than three
// days are removed; a line that is not JSON or has no readable time is kept. Nothing outside the
// organization's folder is ever touched, whatever its id holds.
class LocalActivityLog
{
public:
    static constexpr qint64 kKeepSeconds = 259200; // 3 days

    // organizationId, else kbzId, else "unknown".
    static QString organizationIdOf(const Row &organization);
    static QString folderFor(const Row &organization);
    static QString pathFor(const Row &organization);

    // The cut-off for `now`: a line at or before it is old.
    static QDateTime cutoffFor(const QDateTime &now);
    // Rewrites the file without the lines at or before `cutoff` and returns how many went; a
    // missing file gives 0 and stays missing. With `rewriteAlways` clear the file is left
    // untouched when nothing is old. Raises when the file cannot be read or written.
    static int removeOlderThan(const QString &path, const QDateTime &cutoff, bool rewriteAlways);
    // The automatic clean-up: old lines removed and, when any went, the clean-up record appended.
    static int cleanUp(const Row &organization, const QDateTime &now);
    static void appendCleanupRecord(const Row &organization, int removed, const QDateTime &now);

    // A line's time to the microsecond since the epoch; nothing when it has none.
    static std::optional<qint64> lineMicros(const QByteArray &line);
};

} // namespace torvane
