/*
 * Resolves the folders the program writes to through QStandardPaths, creating them when asked for,
 * and looks for engines and helpers relative to the program folder. The data and config paths
 * contain the application name, so AppInfo::applyTo must run first.
 */
#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace torvane {

namespace {

// The path is returned even when the folder could not be made.
QString created(QStandardPaths::StandardLocation location)
{
    QString folder = QStandardPaths::writableLocation(location);
    AppPaths::ensure(folder);
    return folder;
}

QString programFolderOr(const QString &programFolder)
{
    return programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
}

// The installed folder `relative` to the program's when it exists, else the program's own.
QString installedOr(const QString &programFolder, const char *relative)
{
    const QString folder = programFolderOr(programFolder);
    const QString installed = QDir::cleanPath(folder + QLatin1Char('/') + QLatin1String(relative));
    return QFileInfo(installed).isDir() ? installed : folder;
}

} // namespace

QString AppPaths::documents()
{
    return created(QStandardPaths::DocumentsLocation);
}

// Only the documents folder is created here, not the log folder inside it.
QString AppPaths::logs()
{
    return QDir(documents()).filePath(QStringLiteral("zamko_logs"));
}

QString AppPaths::appData()
{
    return created(QStandardPaths::AppDataLocation);
}

QString AppPaths::appConfig()
{
    return created(QStandardPaths::AppConfigLocation);
}

QString AppPaths::temp()
{
    return created(QStandardPaths::TempLocation);
}

// mkpath() also succeeds for a folder that already exists, so repeated calls do no harm.
bool AppPaths::ensure(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder);
}

QString AppPaths::engines(const QString &programFolder)
{
    return installedOr(programFolder, TORVANE_INSTALLED_ENGINES);
}

QString AppPaths::helpers(const QString &programFolder)
{
    return installedOr(programFolder, TORVANE_INSTALLED_HELPERS);
}

// engines() falls back to the program's own folder when the installed one is missing, so a
// different result means an installed layout.
bool AppPaths::isInstalled(const QString &programFolder)
{
    return engines(programFolder) != programFolderOr(programFolder);
}

} // namespace torvane
