/*
 * Sends log lines to the console and a log file, and import results to a separate transfer log.
 * The level methods and the named events end in write(), which composes a line once for both
 * targets. init() sets the log file's path; before that, lines can reach only the console.
 * Transfer lines bypass the file writer: the calling thread writes them itself, preparing their
 * file on first need.
 */
#include "zamko_logger.h"

#include "app_paths.h"
#include "console.h"
#include "date_format.h"
#include "log_file_writer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <mutex>

namespace torvane {

namespace {

// The mutex guards the two paths, not the writer. The writer is declared last and so destroyed
// first, while the mutex and paths that its work uses still exist.
struct LoggerFiles
{
    std::mutex mutex;
    QString logFile;
    QString transferLog;
    LogFileWriter writer;
};

// Made at the first call, so logging from another static object's constructor finds it ready; the
// language makes that first call thread-safe.
LoggerFiles &files()
{
    static LoggerFiles instance;
    return instance;
}

QString currentLogFile()
{
    // The path is returned as a copy, so callers hold no lock while they write.
    std::lock_guard lock(files().mutex);
    return files().logFile;
}

QtMsgType messageType(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return QtDebugMsg;
    case LogLevel::Info:
        return QtInfoMsg;
    case LogLevel::Warning:
        return QtWarningMsg;
    case LogLevel::Error:
        break;
    }
    return QtCriticalMsg;
}

} // namespace

void ZamkoLogger::init()
{
    // The setup is handed to the same writer that appends the lines. Its failures go straight to
    // Console, not through this class's own methods.
    files().writer.runAndWait([] {
        const QString folder = AppPaths::logs();
        if (!AppPaths::ensure(folder)) {
            Console::line(QtWarningMsg,
                QStringLiteral("Failed to initialize logger: cannot create ") + folder);
            return;
        }
        const QString path = QDir(folder).filePath(QStringLiteral("zamkoerror.log"));
        {
            // The path is set before the file is removed and reopened, so it stays set if one of
            // those steps fails. The lock covers the assignment alone: the mutex is not recursive,
            // and currentLogFile() must not be called while it is held.
            std::lock_guard lock(files().mutex);
            files().logFile = path;
        }
        QFile file(path);
        // Each successful init() starts an empty log; the lines of the one before are gone.
        if (file.exists() && !file.remove()) {
            Console::line(
                QtWarningMsg, QStringLiteral("Failed to initialize logger: ") + file.errorString());
            return;
        }
        if (!file.open(QIODevice::WriteOnly)) {
            Console::line(
                QtWarningMsg, QStringLiteral("Failed to initialize logger: ") + file.errorString());
            return;
        }
        Console::print(QStringLiteral("Logger initialized: ") + path);
    });
}

void ZamkoLogger::debug(const QString &message, const QString &tag, Where where)
{
    write(LogLevel::Debug, message, tag, std::nullopt, where);
}

void ZamkoLogger::info(const QString &message, const QString &tag, Where where)
{
    write(LogLevel::Info, message, tag, std::nullopt, where);
}

void ZamkoLogger::warning(const QString &message, const QString &tag, Where where)
{
    write(LogLevel::Warning, message, tag, std::nullopt, where);
}

void ZamkoLogger::error(
    const QString &message, const QString &tag, const std::optional<QString> &error, Where where)
{
    write(LogLevel::Error, message, tag, error, where);
}

bool ZamkoLogger::wanted(Where where)
{
    // Asks about the area without a level, while write() checks the area for the line's own type,
    // so a line may still be dropped after a true here.
    return Console::shown(where) || !currentLogFile().isEmpty();
}

void ZamkoLogger::flush()
{
    // Concerns the log file alone, since transfer lines do not pass through the writer.
    files().writer.flush();
}

QString ZamkoLogger::logFilePath()
{
    return currentLogFile();
}

QString ZamkoLogger::composeLine(const QDateTime &time, LogLevel level, const QString &tag,
    const QString &message, const std::optional<QString> &error)
{
    // This arg() fills all four places in one pass, so a "%1" inside a message or tag stays as
    // written.
    QString line = QStringLiteral("[%1] [%2] [%3] %4")
                       .arg(DateFormat::isoLocal(time), logLevelName(level), tag, message);
    // An error that is present but empty still adds the label.
    if (error)
        line += QStringLiteral(" | Error: ") + *error;
    return line;
}

void ZamkoLogger::write(LogLevel level, const QString &message, const QString &tag,
    const std::optional<QString> &error, const Where &where)
{
    // Nothing is composed for a line that goes nowhere: no log file yet and the area quiet.
    const QString path = currentLogFile();
    const QtMsgType type = messageType(level);
    const bool shown = Console::category(where).isEnabled(type);
    if (path.isEmpty() && !shown)
        return;
    // The time is taken here, on the calling thread, so console and file show the same one however
    // late the writer gets to the line.
    const QString line = composeLine(QDateTime::currentDateTime(), level, tag, message, error);
    if (shown)
        Console::line(type, line, where);
    if (!path.isEmpty())
        files().writer.append(path, line);
}

QString ZamkoLogger::organizationId(const Row &organization)
{
    // A missing key gives a null variant too, hence "unknown".
    const QVariant id = organization.value(QStringLiteral("organizationId"));
    return id.isNull() ? QStringLiteral("unknown") : id.toString();
}

void ZamkoLogger::log(const QString &text, const QString &tag, const Row &organization, Where where)
{
    // The tag goes into the message as well as into its own bracket, so a line reads "...
    // [BusyImport] [BusyImport] [unknown] Skipped ...".
    info(QStringLiteral("[%1] [%2] %3").arg(tag, organizationId(organization), text), tag, where);
}

void ZamkoLogger::logCreate(const QString &kind, const QString &name, const QString &tag,
    const Row &organization, Where where)
{
    // Creations and skips also go to the transfer log. That happens even when write() drops the
    // ordinary line, as writeTransfer() does not ask whether the area is shown.
    writeTransfer(QStringLiteral("CREATED"), kind, name, QStringLiteral("Successfully created"),
        organization);
    log(QStringLiteral("Created %1: %2").arg(kind, name), tag, organization, where);
}

void ZamkoLogger::logSkip(const QString &kind, const QString &name, const QString &reason,
    const Row &organization, Where where)
{
    writeTransfer(QStringLiteral("SKIPPED"), kind, name, reason, organization);
    log(QStringLiteral("Skipped %1: %2 - %3").arg(kind, name, reason), QStringLiteral("BusyImport"),
        organization, where);
}

void ZamkoLogger::logUpdate(const QString &name, const Row &organization, Where where)
{
    log(QStringLiteral("Updated group: ") + name, QStringLiteral("group_account_management"),
        organization, where);
}

void ZamkoLogger::logDelete(const QString &kind, const QString &name, const QString &tag,
    const Row &organization, Where where)
{
    log(QStringLiteral("Deleted %1: %2").arg(kind, name), tag, organization, where);
}

void ZamkoLogger::logAction(
    const QString &action, const QString &tag, const Row &organization, Where where)
{
    log(QStringLiteral("User action: ") + action, tag, organization, where);
}

void ZamkoLogger::logFormSubmit(const Row &organization, Where where)
{
    log(QStringLiteral("Form submitted: create_group_form"),
        QStringLiteral("group_account_management"), organization, where);
}

void ZamkoLogger::logNavigation(const Row &organization, Where where)
{
    log(QStringLiteral("Navigation from dashboard to account_management"),
        QStringLiteral("navigation"), organization, where);
}

void ZamkoLogger::logDataLoad(
    const QString &what, const Row &organization, std::optional<int> count, Where where)
{
    QString text = QStringLiteral("Loading ") + what;
    // A count of 0 is written as " (0 items)"; without a count the bracket is left out.
    if (count)
        text += QStringLiteral(" (%1 items)").arg(*count);
    log(text, QStringLiteral("group_account_management"), organization, where);
}

void ZamkoLogger::logError(const QString &message, const Row &organization, Where where)
{
    log(QStringLiteral("ERROR: ") + message, QStringLiteral("group_account_management"),
        organization, where);
}

void ZamkoLogger::logScreenDispose(const QString &tag, const Row &organization, Where where)
{
    log(QStringLiteral("Screen disposed"), tag, organization, where);
}

void ZamkoLogger::initTransferLog()
{
    const QString folder = AppPaths::logs();
    const QString path = QDir(folder).filePath(QStringLiteral("zamko_transfer.txt"));
    QFile file(path);
    // The folder has to exist before the open, so ensure() stands first. Append creates a missing
    // file and keeps earlier lines, unlike the log file in init().
    if (!AppPaths::ensure(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Console::failure(
            QStringLiteral("Failed to initialize transfer log: ") + file.errorString());
        return;
    }
    // Reached only after the file could be opened, so a path that is set has been opened for
    // writing at least once.
    std::lock_guard lock(files().mutex);
    files().transferLog = path;
}

QString ZamkoLogger::transferLogPath()
{
    std::lock_guard lock(files().mutex);
    return files().transferLog;
}

void ZamkoLogger::writeTransfer(const QString &status, const QString &kind, const QString &name,
    const QString &detail, const Row &organization)
{
    // A failed setup leaves the path empty, so the next transfer line tries again.
    // transferLogPath() locks for itself; calling it with the mutex held would deadlock.
    if (transferLogPath().isEmpty())
        initTransferLog();
    const QString path = transferLogPath();
    if (path.isEmpty())
        return;
    const QString line = QStringLiteral("[%1] [%2] [%3] %4 - %5 [Org: %6]\n")
                             .arg(DateFormat::isoLocalNow(), status, kind, name, detail,
                                 organizationId(organization));
    // Opened for each line and closed when the method returns, so no handle is kept between lines.
    // The result is compared with the UTF-8 byte count, which exceeds the character count for
    // names outside ASCII.
    QFile file(path);
    const QByteArray bytes = line.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
        Console::failure(QStringLiteral("Failed to write transfer log: ") + file.errorString());
}

} // namespace torvane
