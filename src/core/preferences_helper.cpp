/*
 * Reads and writes an INI file through a QSettings object opened afresh in each call, so nothing
 * is cached here between calls. Writers return whether the store reported no error.
 */
#include "preferences_helper.h"

#include "app_paths.h"

#include <QDir>
#include <QSettings>

namespace torvane {

namespace {

const QString kLaunchedKey = QStringLiteral("has_launched_before");

bool synced(QSettings &store)
{
    // Forces the change out before the status is read; a write left to QSettings' own later sync
    // could fail after the caller was told it succeeded.
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace

QString PreferencesHelper::storePath()
{
    return QDir(AppPaths::appConfig()).filePath(QStringLiteral("preferences.ini"));
}

std::optional<QString> PreferencesHelper::getString(const QString &key)
{
    QSettings store(storePath(), QSettings::IniFormat);
    const QVariant value = store.value(key);
    // Only an absent key gives nothing; a key stored with an empty text comes back as an empty
    // string.
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool PreferencesHelper::setString(const QString &key, const QString &value)
{
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(key, value);
    return synced(store);
}

bool PreferencesHelper::remove(const QString &key)
{
    QSettings store(storePath(), QSettings::IniFormat);
    store.remove(key);
    return synced(store);
}

bool PreferencesHelper::getBool()
{
    QSettings store(storePath(), QSettings::IniFormat);
    return store.value(kLaunchedKey, false).toBool();
}

bool PreferencesHelper::setBool()
{
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(kLaunchedKey, true);
    return synced(store);
}

} // namespace torvane
