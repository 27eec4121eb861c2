#include "zamko_logger.h"

#include "app_paths.h"
#include "console.h"
#include "date_format.h"
#include "log_file_writer.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include <mutex>

namespace torvane {

namespace {

struct LoggerFiles
{
    std::mutex mutex;
    QString logFile;
    QString transferLog;
    LogFileWriter writer;
};

LoggerFiles &files()
{
    static LoggerFiles instance;
    return instance;
}

QString currentLogFile()
{
    std::lock_guard lock(files().mutex);
    return files().logFile;
}

} // namespace

void ZamkoLogger::init()
{
    files().writer.runAndWait([] {
        const QString folder = AppPaths::logs();
        if (!AppPaths::ensure(folder)) {
            qDebug().noquote() << "Failed to initialize logger: cannot create" << folder;
            return;
        }
        const QString path = QDir(folder).filePath(QStringLiteral("zamkoerror.log"));
        {
            std::lock_guard lock(files().mutex);
            files().logFile = path;
        }
        QFile file(path);
        if (file.exists() && !file.remove()) {
            qDebug().noquote() << "Failed to initialize logger:" << file.errorString();
            return;
        }
        if (!file.open(QIODevice::WriteOnly)) {
            qDebug().noquote() << "Failed to initialize logger:" << file.errorString();
            return;
        }
        qDebug().noquote() << "Logger initialized:" << path;
    });
}

void ZamkoLogger::debug(const QString &message, const QString &tag)
{
    write(LogLevel::Debug, message, tag, std::nullopt);
}

void ZamkoLogger::info(const QString &message, const QString &tag)
{
    write(LogLevel::Info, message, tag, std::nullopt);
}

void ZamkoLogger::warning(const QString &message, const QString &tag)
{
    write(LogLevel::Warning, message, tag, std::nullopt);
}

void ZamkoLogger::error(const QString &message, const QString &tag,
                        const std::optional<QString> &error)
{
    write(LogLevel::Error, message, tag, error);
}

bool ZamkoLogger::wanted()
{
    return Console::shown() || !currentLogFile().isEmpty();
}

void ZamkoLogger::flush()
{
    files().writer.flush();
}

QString ZamkoLogger::logFilePath()
{
    return currentLogFile();
}

QString ZamkoLogger::composeLine(const QDateTime &time, LogLevel level, const QString &tag,
                                 const QString &message, const std::optional<QString> &error)
{
    QString line = QStringLiteral("[%1] [%2] [%3] %4")
                       .arg(DateFormat::isoLocal(time), logLevelName(level), tag, message);
    if (error)
        line += QStringLiteral(" | Error: ") + *error;
    return line;
}

void ZamkoLogger::write(LogLevel level, const QString &message, const QString &tag,
                        const std::optional<QString> &error)
{
    // Nothing is composed for a line that goes nowhere: no log file yet and debug output off.
    const QString path = currentLogFile();
    const bool shown = Console::shown();
    if (path.isEmpty() && !shown)
        return;
    const QString line = composeLine(QDateTime::currentDateTime(), level, tag, message, error);
    if (shown)
        qDebug().noquote() << line;
    if (!path.isEmpty())
        files().writer.append(path, line);
}

QString ZamkoLogger::organizationId(const Row &organization)
{
    const QVariant id = organization.value(QStringLiteral("organizationId"));
    return id.isNull() ? QStringLiteral("unknown") : id.toString();
}

void ZamkoLogger::log(const QString &text, const QString &tag, const Row &organization)
{
    info(QStringLiteral("[%1] [%2] %3").arg(tag, organizationId(organization), text), tag);
}

void ZamkoLogger::logCreate(const QString &kind, const QString &name, const QString &tag,
                            const Row &organization)
{
    writeTransfer(QStringLiteral("CREATED"), kind, name, QStringLiteral("Successfully created"),
                  organization);
    log(QStringLiteral("Created %1: %2").arg(kind, name), tag, organization);
}

void ZamkoLogger::logSkip(const QString &kind, const QString &name, const QString &reason,
                          const Row &organization)
{
    writeTransfer(QStringLiteral("SKIPPED"), kind, name, reason, organization);
    log(QStringLiteral("Skipped %1: %2 - %3").arg(kind, name, reason), QStringLiteral("BusyImport"),
        organization);
}

void ZamkoLogger::logUpdate(const QString &name, const Row &organization)
{
    log(QStringLiteral("Updated group: ") + name, QStringLiteral("group_account_management"),
        organization);
}

void ZamkoLogger::logDelete(const QString &kind, const QString &name, const QString &tag,
                            const Row &organization)
{
    log(QStringLiteral("Deleted %1: %2").arg(kind, name), tag, organization);
}

void ZamkoLogger::logAction(const QString &action, const QString &tag, const Row &organization)
{
    log(QStringLiteral("User action: ") + action, tag, organization);
}

void ZamkoLogger::logFormSubmit(const Row &organization)
{
    log(QStringLiteral("Form submitted: create_group_form"),
        QStringLiteral("group_account_management"), organization);
}

void ZamkoLogger::logNavigation(const Row &organization)
{
    log(QStringLiteral("Navigation from dashboard to account_management"),
        QStringLiteral("navigation"), organization);
}

void ZamkoLogger::logDataLoad(const QString &what, const Row &organization,
                              std::optional<int> count)
{
    QString text = QStringLiteral("Loading ") + what;
    if (count)
        text += QStringLiteral(" (%1 items)").arg(*count);
    log(text, QStringLiteral("group_account_management"), organization);
}

void ZamkoLogger::logError(const QString &message, const Row &organization)
{
    log(QStringLiteral("ERROR: ") + message, QStringLiteral("group_account_management"),
        organization);
}

void ZamkoLogger::logScreenDispose(const QString &tag, const Row &organization)
{
    log(QStringLiteral("Screen disposed"), tag, organization);
}

void ZamkoLogger::initTransferLog()
{
    const QString folder = AppPaths::logs();
    const QString path = QDir(folder).filePath(QStringLiteral("zamko_transfer.txt"));
    QFile file(path);
    if (!AppPaths::ensure(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        Console::failure(QStringLiteral("Failed to initialize transfer log: ") + file.errorString());
        return;
    }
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
    if (transferLogPath().isEmpty())
        initTransferLog();
    const QString path = transferLogPath();
    if (path.isEmpty())
        return;
    const QString line = QStringLiteral("[%1] [%2] [%3] %4 - %5 [Org: %6]\n")
                             .arg(DateFormat::isoLocalNow(), status, kind, name, detail,
                                  organizationId(organization));
    QFile file(path);
    const QByteArray bytes = line.toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size())
        Console::failure(QStringLiteral("Failed to write transfer log: ") + file.errorString());
}

} // namespace torvane
