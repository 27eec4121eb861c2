/*
 * Looks a setting up by name in the environment and then in two copies of torvane.conf, stopping
 * at the first text that is not empty. Nothing is cached: each call reads the sources again.
 */
#include "installation_settings.h"

#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace torvane {

namespace {

QString fromFile(const QString &path, const QString &name)
{
    if (!QFileInfo::exists(path))
        return QString();
    QSettings file(path, QSettings::IniFormat);
    return file.value(name).toString();
}

} // namespace

QString InstallationSettings::environmentName(const QString &name)
{
    return QStringLiteral("TORVANE_") + name.toUpper();
}

QString InstallationSettings::value(const QString &name, const QString &fallback)
{
    const QString fromEnvironment = qEnvironmentVariable(environmentName(name).toLatin1());
    // A variable set to an empty string counts as not set, so it cannot be used to blank out a
    // value from a file.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString conf = QStringLiteral("torvane.conf");
    for (const QString &folder : {AppPaths::appConfig(), QCoreApplication::applicationDirPath()}) {
        const QString found = fromFile(QDir(folder).filePath(conf), name);
        // An empty entry likewise lets the search go on to the next folder.
        if (!found.isEmpty())
            return found;
    }
    return fallback;
}

} // namespace torvane
