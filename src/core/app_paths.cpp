#include "app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace torvane {

namespace {

QString created(QStandardPaths::StandardLocation location)
{
    QString folder = QStandardPaths::writableLocation(location);
    AppPaths::ensure(folder);
    return folder;
}

} // namespace

QString AppPaths::documents()
{
    return created(QStandardPaths::DocumentsLocation);
}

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

bool AppPaths::ensure(const QString &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder);
}

} // namespace torvane
