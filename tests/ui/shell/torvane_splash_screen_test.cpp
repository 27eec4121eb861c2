#include "ui/shell/torvane_splash_screen.h"

#include "core/preferences_helper.h"
#include "core/theme_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/navigator.h"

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
    s.clock.advance(2500 + 300 - 1);
    EXPECT_EQ(s.page(), "torvaneSplashScreen");
    EXPECT_FALSE(s.screen->isFirstTime());
    s.clock.advance(1);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
}

TEST(TorvaneSplashScreen, FirstLaunchWaitsForTheButtonAndRemembersIt)
{
    Splash s(false);
    s.clock.advance(60'000);
    EXPECT_EQ(s.page(), "torvaneSplashScreen");
    auto *button = s.screen->findChild<QPushButton *>("launchButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->text().startsWith("Launch Torvane"));
    EXPECT_FALSE(PreferencesHelper::getBool());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
    EXPECT_TRUE(PreferencesHelper::getBool());
}

TEST(TorvaneSplashScreen, TheButtonWorksBeforeItHasFadedIn)
{
    Splash s(false);
    s.clock.advance(100);
    QTest::mouseClick(s.screen->findChild<QPushButton *>("launchButton"), Qt::LeftButton);
    EXPECT_EQ(s.page(), "selectOrganizationScreen");
}

} // namespace
} // namespace torvane
