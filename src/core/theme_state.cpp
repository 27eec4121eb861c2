/*
 * Holds the chosen theme mode and keeps it in step with the stored preference. Construction and
 * initialize() both read it through load(), which writes Light back when nothing is stored.
 */
#include "theme_state.h"

#include "console.h"
#include "preferences_helper.h"

#include <exception>

namespace torvane {

ThemeState::ThemeState(QObject *parent)
    : QObject(parent)
{
    // Nothing can be connected to the object yet, so this changed() reaches no listener;
    // initialize() loads again and emits once there may be some.
    load();
}

void ThemeState::initialize()
{
    load();
}

QString ThemeState::modeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::System:
        return QStringLiteral("system");
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::Dark:
        break;
    }
    return QStringLiteral("dark");
}

void ThemeState::load()
{
    try {
        const auto text = PreferencesHelper::getString(kPreferenceKey);
        if (text && !text->isEmpty()) {
            bool ok = false;
            int number = text->toInt(&ok);
            if (!ok)
                number = 1;
            // Both text that is no number and a number outside 0 to 2 give Light, and the stored
            // text stays: "7" is read as Light and remains "7".
            m_mode = (number < 0 || number > 2) ? ThemeMode::Light : static_cast<ThemeMode>(number);
        } else {
            m_mode = ThemeMode::Light;
            save(m_mode);
        }
        Console::done(QStringLiteral("Theme loaded: ") + modeName(m_mode));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading theme preference: ") + error.what());
        m_mode = ThemeMode::Light;
    }
    emit changed();
}

void ThemeState::toggleTheme()
{
    // System goes to Light as well, so Dark is two calls away from there.
    m_mode = m_mode == ThemeMode::Light ? ThemeMode::Dark : ThemeMode::Light;
    // Listeners hear of the mode before it is saved; if saving fails, it still holds for this run.
    emit changed();
    save(m_mode);
}

void ThemeState::save(ThemeMode mode)
{
    try {
        if (PreferencesHelper::setString(kPreferenceKey, QString::number(static_cast<int>(mode))))
            Console::done(QStringLiteral("Theme saved: ") + modeName(mode));
        else
            Console::failure(QStringLiteral("Failed to save theme preference"));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving theme preference: ") + error.what());
    }
}

} // namespace torvane
