/*
 * Checks how ThemeState loads its mode from a stored text, and how toggling saves the new mode and
 * signals it, together with the PreferencesHelper store underneath. That store outlives each
 * ThemeState, so every case sets or removes the key before it constructs one.
 */
#include "core/theme_state.h"

#include "core/preferences_helper.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using torvane::PreferencesHelper;
using torvane::ThemeMode;
using torvane::ThemeState;

TEST(ThemeState, LoadsTheStoredModeAndWritesOnlyWhenNothingIsStored)
{
    struct Case
    {
        std::optional<QString> stored;
        ThemeMode mode;
        std::optional<QString> storedAfter;
    };
    // Missing and empty texts both load as Light and are replaced by "1". Unusable texts such as
    // "abc", "7" and "-1" load as Light too but stay stored as they were, so loading does not
    // overwrite a value it cannot interpret.
    const Case cases[] = {
        {std::nullopt, ThemeMode::Light, QStringLiteral("1")},
        {QString(), ThemeMode::Light, QStringLiteral("1")},
        {QStringLiteral("abc"), ThemeMode::Light, QStringLiteral("abc")},
        {QStringLiteral("0"), ThemeMode::System, QStringLiteral("0")},
        {QStringLiteral("2"), ThemeMode::Dark, QStringLiteral("2")},
        {QStringLiteral("7"), ThemeMode::Light, QStringLiteral("7")},
        {QStringLiteral("-1"), ThemeMode::Light, QStringLiteral("-1")},
    };
    for (const Case &c : cases) {
        const QString label = c.stored.value_or(QStringLiteral("<missing>"));
        if (c.stored) {
            ASSERT_TRUE(PreferencesHelper::setString(ThemeState::kPreferenceKey, *c.stored));
        } else {
            ASSERT_TRUE(PreferencesHelper::remove(ThemeState::kPreferenceKey));
        }
        ThemeState theme;
        theme.initialize();
        EXPECT_EQ(theme.mode(), c.mode) << label.toStdString();
        EXPECT_EQ(PreferencesHelper::getString(ThemeState::kPreferenceKey), c.storedAfter)
            << label.toStdString();
    }
}

TEST(ThemeState, TogglesBetweenLightAndDarkAndTellsListenersAtOnce)
{
    struct Case
    {
        const char *stored;
        ThemeMode first;
        ThemeMode second;
    };
    // Starting from "0", the system mode, two toggles give Light and then Dark; toggling does not
    // lead back to System.
    const Case cases[] = {
        {"1", ThemeMode::Dark, ThemeMode::Light},
        {"2", ThemeMode::Light, ThemeMode::Dark},
        {"0", ThemeMode::Light, ThemeMode::Dark},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(PreferencesHelper::setString(ThemeState::kPreferenceKey, c.stored));
        ThemeState theme;
        QSignalSpy spy(&theme, &ThemeState::changed);
        // No initialize() call comes first. The "2" case can reach Light only if the stored Dark
        // was read anyway, because starting from the Light default would give Dark.
        theme.toggleTheme();
        EXPECT_EQ(theme.mode(), c.first) << c.stored;
        // No event loop runs here, so a signal queued for later would still count as 0.
        EXPECT_EQ(spy.count(), 1);
        theme.toggleTheme();
        EXPECT_EQ(theme.mode(), c.second) << c.stored;
        // The mode is stored as the enum's integer in text form: ending on Dark leaves "2".
        EXPECT_EQ(PreferencesHelper::getString(ThemeState::kPreferenceKey),
            QString::number(static_cast<int>(c.second)));
    }
}

TEST(PreferencesHelper, KeepsTextsAndTheFirstLaunchFlag)
{
    // This holds only while the flag has never been set, so it needs a store in which no earlier
    // run left it true.
    EXPECT_FALSE(PreferencesHelper::getBool());
    EXPECT_TRUE(PreferencesHelper::setBool());
    EXPECT_TRUE(PreferencesHelper::getBool());

    EXPECT_EQ(PreferencesHelper::getString("zamko_user_profiles"), std::nullopt);
    // Quotes, commas, semicolons and equals signs have a meaning of their own in INI-style files,
    // so this text shows whether the store escapes them.
    const QString json = QStringLiteral("[{\"email\":\"a@b.in\",\"name\":\"A, B; C = D\"}]");
    EXPECT_TRUE(PreferencesHelper::setString("zamko_user_profiles", json));
    EXPECT_EQ(PreferencesHelper::getString("zamko_user_profiles"), json);
    EXPECT_TRUE(PreferencesHelper::remove("zamko_user_profiles"));
    EXPECT_EQ(PreferencesHelper::getString("zamko_user_profiles"), std::nullopt);
    EXPECT_TRUE(PreferencesHelper::storePath().startsWith(qEnvironmentVariable("HOME")));
}
