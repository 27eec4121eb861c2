/*
 * Keeps the settings as text, one key each: the timeout in decimal digits, the switches as "true"
 * or "false". Loading starts from the struct's defaults and replaces what the stored text can
 * supply, so the result is always a complete set. Saving writes the keys one by one, and nothing
 * here undoes the earlier writes when a later one fails.
 */
#include "services/preferences/system_preferences.h"

#include "core/preferences_helper.h"

#include <QString>

#include <algorithm>

namespace torvane {

namespace {

const QString kIdleTimeout = QStringLiteral("idle_timeout");
const QString kEnableIdleScreen = QStringLiteral("enable_idle_screen");
const QString kEnableKeyboardShortcuts = QStringLiteral("enable_keyboard_shortcuts");
const QString kAutoSave = QStringLiteral("auto_save");

// Only the exact lowercase words count; an absent key or other text such as "TRUE" or "1" gives
// the fallback.
bool flag(const QString &key, bool fallback)
{
    const auto text = PreferencesHelper::getString(key);
    if (text == QStringLiteral("true"))
        return true;
    if (text == QStringLiteral("false"))
        return false;
    return fallback;
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

SystemPreferences SystemPreferences::load()
{
    SystemPreferences preferences;
    bool ok = false;
    // An absent key becomes an empty string, which toInt rejects just as it does "abc", so the
    // default of 30 stays. A stored "5" is raised to 10 and "900" lowered to 300.
    const int timeout = PreferencesHelper::getString(kIdleTimeout).value_or(QString()).toInt(&ok);
    if (ok)
        preferences.idleTimeout = std::clamp(timeout, kMinIdleTimeout, kMaxIdleTimeout);
    preferences.enableIdleScreen = flag(kEnableIdleScreen, true);
    preferences.enableKeyboardShortcuts = flag(kEnableKeyboardShortcuts, true);
    preferences.autoSave = flag(kAutoSave, true);
    return preferences;
}

bool SystemPreferences::save() const
{
    // Each write goes on only after the one before it succeeded.
    return PreferencesHelper::setString(kIdleTimeout, QString::number(idleTimeout))
        && PreferencesHelper::setString(kEnableIdleScreen, flagText(enableIdleScreen))
        && PreferencesHelper::setString(kEnableKeyboardShortcuts, flagText(enableKeyboardShortcuts))
        && PreferencesHelper::setString(kAutoSave, flagText(autoSave));
}

} // namespace torvane
