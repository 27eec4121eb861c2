#pragma once

#include "core/app_paths.h"

#include <QDir>
#include <QSettings>
#include <QVariant>

namespace torvane::test {

// Writes one installation setting of the current case into its torvane.conf.
inline void setInstallationSetting(const QString &key, const QVariant &value)
{
    QSettings settings(
        QDir(AppPaths::appConfig()).filePath(QStringLiteral("torvane.conf")), QSettings::IniFormat);
    settings.setValue(key, value);
}

} // namespace torvane::test
