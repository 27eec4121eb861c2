/*
 * Supplies the title texts and gives Qt the application name, which must be set before AppPaths
 * asks for the data and config folders.
 */
#include "app_info.h"

#include <QCoreApplication>

namespace torvane {

QString AppInfo::title()
{
    return QStringLiteral("Torvane - Greatest Accounting Software");
}

QString AppInfo::titleBarText()
{
    return title() + QStringLiteral(" |   ") + QString::fromLatin1(kVersion);
}

void AppInfo::applyTo(QCoreApplication &app)
{
    app.setApplicationName(QString::fromLatin1(kApplicationName));
    app.setApplicationVersion(QString::fromLatin1(kVersion));
}

} // namespace torvane
