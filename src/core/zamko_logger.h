#pragma once

#include "call_site.h"
#include "log_level.h"
#include "row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// The application's log file (<Documents>/zamko_logs/zamkoerror.log, recreated by every init and
// emptied once it grows past 5 MiB), the one-line activity helpers, and the ever-growing import
// transfer log beside it. Level calls return at once; the disk work happens on a writer thread.
// Every line reaches the file; on the console a line goes out through its caller's area
// category (Console), at its own level, an ERROR line as a critical message.
// Never pass a password, key or token to any of these.
class ZamkoLogger
{
public:
    using Where = CallSite;

    static void init();
    static void debug(const QString &message, const QString &tag = QStringLiteral("App"),
        Where where = Where::current());
    static void info(const QString &message, const QString &tag = QStringLiteral("App"),
        Where where = Where::current());
    static void warning(const QString &message, const QString &tag = QStringLiteral("App"),
        Where where = Where::current());
    static void error(const QString &message, const QString &tag = QStringLiteral("App"),
        const std::optional<QString> &error = std::nullopt, Where where = Where::current());

    // Whether a level call writes anywhere: a log file is open or the caller's area shows
    // debug lines.
    static bool wanted(Where where = Where::current());
    // Waits until every line queued so far is on disk.
    static void flush();
    // The log file remembered by init, or empty before the first init.
    static QString logFilePath();
    static QString composeLine(const QDateTime &time, LogLevel level, const QString &tag,
        const QString &message, const std::optional<QString> &error);

    // Activity helpers; `organization` is the open organization's map.
    static void log(const QString &text, const QString &tag, const Row &organization,
        Where where = Where::current());
    static void logCreate(const QString &kind, const QString &name, const QString &tag,
        const Row &organization, Where where = Where::current());
    static void logSkip(const QString &kind, const QString &name, const QString &reason,
        const Row &organization, Where where = Where::current());
    static void logUpdate(
        const QString &name, const Row &organization, Where where = Where::current());
    static void logDelete(const QString &kind, const QString &name, const QString &tag,
        const Row &organization, Where where = Where::current());
    static void logAction(const QString &action, const QString &tag, const Row &organization,
        Where where = Where::current());
    static void logFormSubmit(const Row &organization, Where where = Where::current());
    static void logNavigation(const Row &organization, Where where = Where::current());
    static void logDataLoad(const QString &what, const Row &organization,
        std::optional<int> count = std::nullopt, Where where = Where::current());
    static void logError(
        const QString &message, const Row &organization, Where where = Where::current());
    static void logScreenDispose(
        const QString &tag, const Row &organization, Where where = Where::current());

    static void initTransferLog();
    static QString transferLogPath(); // empty until the transfer log is opened

private:
    static void write(LogLevel level, const QString &message, const QString &tag,
        const std::optional<QString> &error, const Where &where);
    static void writeTransfer(const QString &status, const QString &kind, const QString &name,
        const QString &detail, const Row &organization);
    static QString organizationId(const Row &organization);
};

} // namespace torvane
