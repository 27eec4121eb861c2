/*
 * Covers the opening screen and its hand-over to the organization choice, which comes by itself on
 * later launches and waits for a button on the first. The fixture sets the stored launch flag,
 * then pushes the screen onto a navigator driven by the same manual clock. Tests tell the two
 * sides apart by the object name of the current page.
 */
#include "ui/shell/torvane_splash_screen.h"

#include "core/preferences_helper.h"
#include "core/theme_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/navigator.h"

#include "support/logo_pixels.h"
#include "support/manual_clock.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct Splash
{
    test::ManualClock clock;
    MultiUserState users;
    ThemeState theme;
    Navigator navigator {&clock};
    TorvaneSplashScreen *screen;

    explicit Splash(bool launchedBefore)
    {
        // Both branches write the flag, since an earlier test may have left it set by pressing the
        // launch button.
        if (launchedBefore)
            PreferencesHelper::setBool();
        else
            PreferencesHelper::remove("has_launched_before");
        screen = new TorvaneSplashScreen(&clock, &users, &theme);
        navigator.resize(1000, 700);
        navigator.push(screen);
        navigator.show();
    }
    QString page() const { return navigator.currentPage()->objectName(); }
};

TEST(TorvaneSplashScreen, HandsOver300MillisecondsAfterTheOpeningOnLaterLaunches)
{
    Splash s(true);
    // The hand-over is due at 2500 + 300 = 2800 ms; this stops at 2799.
    s.clock.advance(2500 + 300 - 1);
    EXPECT_EQ(s.page(), "torvaneSplashScreen");
    EXPECT_FALSE(s.screen->isFirstTime());
    s.clock.advance(1);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
}

TEST(TorvaneSplashScreen, TheLogoFadesInOnItsDiscAboveTheName)
{
    Splash s(false);
    // A 160 pixel square from (420, 190), centred 80 pixels above the middle of the 1000 by 700
    // window.
    const QRect disc(1000 / 2 - 80, 700 / 2 - 80 - 80, 160, 160);
    s.clock.advance(1400);
    EXPECT_EQ(test::logoPixels(s.screen->grab().toImage(), disc), 0) << "before the fade-in";
    s.clock.advance(1100);
    EXPECT_GT(test::logoPixels(s.screen->grab().toImage(), disc), 2000);
}

TEST(TorvaneSplashScreen, FirstLaunchWaitsForTheButtonAndRemembersIt)
{
    Splash s(false);
    s.clock.advance(60'000);
    EXPECT_EQ(s.page(), "torvaneSplashScreen");
    auto *button = s.screen->findChild<QPushButton *>("launchButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->text().startsWith("Launch Torvane"));
    // Waiting does not record the launch; the flag changes with the click.
    EXPECT_FALSE(PreferencesHelper::getBool());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
    EXPECT_TRUE(PreferencesHelper::getBool());
}

TEST(TorvaneSplashScreen, TheButtonWorksBeforeItHasFadedIn)
{
    Splash s(false);
    s.clock.advance(100);
    // At 100 ms the button has not faded in but already has to take clicks.
    QTest::mouseClick(s.screen->findChild<QPushButton *>("launchButton"), Qt::LeftButton);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
}

} // namespace
} // namespace torvane
