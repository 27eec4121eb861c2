/*
 * Locates an organization's activity log and removes its outdated lines. cleanUp() ties the steps
 * together: removeOlderThan() dates the lines through lineMicros() and replaces the file with
 * those it keeps, and after a removal appendCleanupRecord() adds a line that reports it. Read and
 * write failures leave as std::runtime_error through fail().
 */
#include "local_activity_log.h"

#include "core/app_paths.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "core/safe_folder_name.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

namespace torvane {

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

} // namespace

// The first key with a text wins, so organizationId goes before kbzId. Organizations with neither
// share the id "unknown" and thus one log.
QString LocalActivityLog::organizationIdOf(const Row &organization)
{
    for (const char *key : {"organizationId", "kbzId"})
        if (!RowValues::text(organization, key).isEmpty())
            return RowValues::text(organization, key);
    return QStringLiteral("unknown");
}

QString LocalActivityLog::folderFor(const Row &organization)
{
    return QDir(AppPaths::appData())
        .filePath(
            QStringLiteral("activity_logs/") + SafeFolderName::of(organizationIdOf(organization)));
}

QString LocalActivityLog::pathFor(const Row &organization)
{
    return QDir(folderFor(organization)).filePath(QStringLiteral("zamko_log.txt"));
}

QDateTime LocalActivityLog::cutoffFor(const QDateTime &now)
{
    return now.addSecs(-kKeepSeconds);
}

// Microseconds since the epoch, or nothing if the line is not a JSON object with a readable
// timestamp string.
std::optional<qint64> LocalActivityLog::lineMicros(const QByteArray &line)
{
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    const QJsonValue value = object.value(QStringLiteral("timestamp"));
    if (!value.isString())
        return std::nullopt;
    // Milliseconds are all a QDateTime holds; the rest of the fraction is read here.
    static const QRegularExpression parts(
        QStringLiteral(R"(^(.*\d\d:\d\d:\d\d)(?:\.(\d+))?(Z|[+-]\d\d:?\d\d)?$)"));
    const auto match = parts.match(value.toString().trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Parsed without its fraction, which is added once below and would otherwise count twice.
    const QDateTime base = DateFormat::parseIso(match.captured(1) + match.captured(3));
    if (!base.isValid())
        return std::nullopt;
    // Filled up or cut to six digits: "5" becomes 500000, "1234567" becomes 123456, and a missing
    // fraction 0.
    const qint64 fraction = (match.captured(2) + QStringLiteral("000000")).left(6).toLongLong();
    return base.toMSecsSinceEpoch() * 1000 + fraction;
}

int LocalActivityLog::removeOlderThan(
    const QString &path, const QDateTime &cutoff, bool rewriteAlways)
{
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Closed before the commit below replaces the file at this same path.
    file.close();
    // In microseconds, to compare with lineMicros().
    const qint64 cut = cutoff.toMSecsSinceEpoch() * 1000;
    QList<QByteArray> kept;
    int removed = 0;
    for (const QByteArray &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const auto micros = lineMicros(line);
        // A line exactly at the cutoff is removed. One that cannot be dated is kept, so unreadable
        // entries are not lost.
        if (micros && *micros <= cut)
            ++removed;
        else
            kept << line;
    }
    // With rewriteAlways the file is written even if no line is too old, which still drops its
    // blank lines.
    if (removed == 0 && !rewriteAlways)
        return 0;
    // QSaveFile writes beside the log and replaces it only on commit, so a failed write leaves the
    // old log in place.
    QSaveFile out(path);
    // join() puts no line break at the end; the one added below makes the next appended record
    // start on its own line.
    QByteArray text = kept.join('\n');
    if (!kept.isEmpty())
        text += '\n';
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        fail(QStringLiteral("%1 cannot be written: %2").arg(path, out.errorString()));
    return removed;
}

int LocalActivityLog::cleanUp(const Row &organization, const QDateTime &now)
{
    const int removed = removeOlderThan(pathFor(organization), cutoffFor(now), false);
    if (removed > 0) {
        // The "3 days" here and in the record are fixed words that do not follow kKeepSeconds, so
        // they must be changed along with it.
        Console::print(
            QStringLiteral("Zamko Log Cleanup: Deleted %1 logs older than 3 days").arg(removed));
        // Runs after the file has been replaced, so the record joins the kept lines. A cleanup
        // that removes nothing adds no record.
        appendCleanupRecord(organization, removed, now);
    }
    return removed;
}

void LocalActivityLog::appendCleanupRecord(
    const Row &organization, int removed, const QDateTime &now)
{
    if (!AppPaths::ensure(folderFor(organization)))
        fail(QStringLiteral("%1 cannot be made").arg(folderFor(organization)));
    QString name = RowValues::text(organization, "organizationName");
    if (name.isEmpty())
        name = QStringLiteral("Unknown Organization");
    QJsonObject record {
        {QStringLiteral("timestamp"), DateFormat::isoLocal(now)},
        {QStringLiteral("owner_name"), QStringLiteral("System")},
        {QStringLiteral("organization_name"), name},
        {QStringLiteral("message"),
            QStringLiteral(
                "SYSTEM: Automatic cleanup completed - Deleted %1 logs older than 3 days")
                .arg(removed)},
        {QStringLiteral("screen"), QStringLiteral("zamko_log_cleanup")},
        {QStringLiteral("created_at"), DateFormat::isoLocal(now)},
    };
    QFile file(pathFor(organization));
    // The compact form has no line breaks, which keeps one record to a line as removeOlderThan()
    // expects.
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    if (!file.open(QIODevice::Append) || file.write(line) != line.size())
        fail(QStringLiteral("%1 cannot be written: %2").arg(file.fileName(), file.errorString()));
}

} // namespace torvane
