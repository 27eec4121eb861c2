/*
 * Drives the system settings page through its widgets and compares what it shows with the four
 * stored preference strings. A SettingsPage opens the page in a test window; the tests then flip,
 * drag or save, wait for the message and read the store back. The test clock is moved by hand,
 * while loading and saving are awaited in the real event loop. The last test uses a root window
 * instead, to see the idle screen and shortcut keys react to saved values.
 */
#include "ui/housekeeping/system_settings.h"

#include "core/preferences_helper.h"
#include "support/root_window.h"
#include "support/sheet_window.h"
#include "ui/foundation/shortcut_key_service.h"
#include "ui/shell/activity_detector.h"
#include "ui/shell/idle_screen_overlay.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct SettingsPage
{
    test::SheetWindow ui;
    SystemSettings *page = new SystemSettings;

    SettingsPage()
    {
        // The 400 ms pass on the test clock, but the load ends in real time, so the event loop has
        // to spin until the page reports it is done.
        ui.navigator->push(page);
        ui.clock.advance(400);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    }
    // A missing name is reported without ending the test and null is returned, so the names used
    // here must match the page's object names.
    template <typename T> T *child(const char *name) const
    {
        T *found = page->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Waits until `count` messages are on show, then a little more for any stray one.
    QStringList messagesAfterSaving(int count) const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.messages().size() >= count; }));
        QTest::qWait(50);
        return ui.messages();
    }
};

// Keeps the order the expected lists rely on: timeout, idle screen, shortcuts, auto save. The
// marker tells a key that was never stored from one holding a value.
QStringList storedSettings()
{
    QStringList out;
    for (const char *key :
        {"idle_timeout", "enable_idle_screen", "enable_keyboard_shortcuts", "auto_save"})
        out << PreferencesHelper::getString(key).value_or("<absent>");
    return out;
}

TEST(SystemSettings, OpensOnTheDefaultsAndTheSaveButtonStoresExactlyThem)
{
    SettingsPage settings;
    EXPECT_EQ(settings.child<QLabel>("idleTimeoutSubtitle")->text(), "30 seconds");
    EXPECT_EQ(settings.child<QLabel>("idleTimeoutValue")->text(), "30 sec");
    for (const char *name : {"enableIdleScreenSwitch", "keyboardShortcutsSwitch", "autoSaveSwitch"})
        EXPECT_TRUE(settings.child<QCheckBox>(name)->isChecked()) << name;
    // Opening the page shows defaults without writing them; this needs a store with none of the
    // four keys in it.
    EXPECT_EQ(storedSettings().count("<absent>"), 4);

    settings.child<QToolButton>("systemSettingsSave")->click();
    EXPECT_EQ(settings.messagesAfterSaving(1), QStringList {"Settings saved successfully"});
    EXPECT_EQ(storedSettings(), (QStringList {"30", "true", "true", "true"}));
}

TEST(SystemSettings, EachSwitchFlipStoresAllFourValuesAndSaysSoOnce)
{
    struct Case
    {
        const char *name;
        QStringList stored;
    };
    const Case cases[] = {
        {"enableIdleScreenSwitch", {"30", "false", "true", "true"}},
        {"keyboardShortcutsSwitch", {"30", "true", "false", "true"}},
        {"autoSaveSwitch", {"30", "true", "true", "false"}},
    };
    // Auto Save has nothing to act on: its flip says so instead of claiming success.
    for (const Case &c : cases) {
        // Without clearing, the false stored by one case would still be there for the next, whose
        // list expects a single false.
        PreferencesHelper::remove("idle_timeout");
        PreferencesHelper::remove("enable_idle_screen");
        PreferencesHelper::remove("enable_keyboard_shortcuts");
        PreferencesHelper::remove("auto_save");
        SettingsPage settings;
        QTest::mouseClick(settings.child<QCheckBox>(c.name), Qt::LeftButton);
        EXPECT_EQ(settings.messagesAfterSaving(1),
            QStringList {QLatin1String(c.name) == QLatin1String("autoSaveSwitch")
                    ? SystemSettings::autoSaveNoEffectText
                    : QStringLiteral("Settings saved successfully")})
            << c.name;
        EXPECT_EQ(storedSettings(), c.stored) << c.name;
    }
}

TEST(SystemSettings, StoredValuesComeBackAndATimeoutOutOfRangeIsBroughtIntoIt)
{
    // 900 is above the upper limit, so 300 is shown. The idle screen key is left out on purpose
    // and falls back to on.
    PreferencesHelper::setString("idle_timeout", "900");
    PreferencesHelper::setString("auto_save", "false");
    SettingsPage settings;
    EXPECT_EQ(settings.child<QLabel>("idleTimeoutSubtitle")->text(), "300 seconds");
    EXPECT_FALSE(settings.child<QCheckBox>("autoSaveSwitch")->isChecked());
    EXPECT_TRUE(settings.child<QCheckBox>("enableIdleScreenSwitch")->isChecked());
}

TEST(SystemSettings, DraggingTheSliderSavesOnlyWhenItIsLetGo)
{
    SettingsPage settings;
    auto *slider = settings.child<QSlider>("idleTimeoutSlider");
    // Holding the slider down makes the value changes part of one drag. The last one, 118, is
    // shown as 120, the nearest ten.
    slider->setSliderDown(true);
    for (int value : {47, 83, 118})
        slider->setValue(value);
    EXPECT_EQ(settings.child<QLabel>("idleTimeoutSubtitle")->text(), "120 seconds");
    EXPECT_EQ(settings.child<QLabel>("idleTimeoutValue")->text(), "120 sec");
    QTest::qWait(50);
    EXPECT_TRUE(settings.ui.messages().isEmpty());
    EXPECT_FALSE(PreferencesHelper::getString("idle_timeout").has_value());

    slider->setSliderDown(false);
    EXPECT_EQ(settings.messagesAfterSaving(1), QStringList {"Settings saved successfully"});
    EXPECT_EQ(storedSettings(), (QStringList {"120", "true", "true", "true"}));

    // A key press is a whole change of its own.
    slider->setFocus();
    // One press moves the saved 120 by a step of ten to 130 and adds a second message.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(settings.messagesAfterSaving(2).size(), 2);
    EXPECT_EQ(PreferencesHelper::getString("idle_timeout"), "130");
}

TEST(SystemSettings, TheIdleScreenAndTheShortcutKeysFollowTheSettings)
{
    // Has to be stored before the root window exists, because the detector takes its timeout at
    // start: 60 seconds become 60'000 ms.
    PreferencesHelper::setString("idle_timeout", "60");
    test::RootWindow root(false);
    ActivityDetector *idle = root.window->idleOverlay()->detector();
    EXPECT_EQ(idle->idleMs(), 60'000) << "read when the window starts";
    auto *page = new SystemSettings;
    root.window->navigator()->push(page);
    root.clock.advance(400);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    const auto flip = [&](const char *name) {
        // The spy is attached before the click so that a quick save cannot be missed.
        QSignalSpy saved(page, &SystemSettings::saved);
        QTest::mouseClick(page->findChild<QCheckBox *>(name), Qt::LeftButton);
        ASSERT_TRUE(saved.wait(5000)) << name;
    };

    flip("enableIdleScreenSwitch");
    // Twice the 60 second timeout passes, so a detector still at work would have shown the idle
    // screen.
    root.clock.advance(120'000);
    EXPECT_FALSE(root.window->idleOverlay()->isIdleScreenVisible());
    flip("enableIdleScreenSwitch");
    // One second past the timeout is enough once the switch is on again.
    root.clock.advance(61'000);
    EXPECT_TRUE(root.window->idleOverlay()->isIdleScreenVisible());
    root.window->idleOverlay()->hideIdleScreen();

    EXPECT_TRUE(root.window->shortcuts()->isEnabled());
    flip("keyboardShortcutsSwitch");
    EXPECT_FALSE(root.window->shortcuts()->isEnabled());
}

} // namespace
} // namespace torvane
