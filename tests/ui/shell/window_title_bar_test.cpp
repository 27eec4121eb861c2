/*
 * Drives the title bar through clicks on child widgets found by object name, and checks the
 * processor figure, the clock, the theme switch, the search field and the profile reset. Time
 * comes from a ManualClock, so a tick happens only when a test advances it. The reset test puts
 * the bar and a navigator in one window and follows the confirmation sheet from opening to answer.
 * It works on process-wide state, the multi-user profiles and the navigator root, and puts both
 * back at the end of each pass.
 */
#include "ui/shell/window_title_bar.h"

#include "core/theme_state.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include "support/manual_clock.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The date is fixed because the tests look only at the time of day.
QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 2, 1), QTime(h, m, s, ms));
}

TEST(WindowTitleBar, ProcessorIndicatorShowsAMeasuredShareInItsBand)
{
    // A limit belongs to the band above it: 0.30 is already orange and 0.70 already red. The text
    // cuts the fraction off instead of rounding, so 0.289 reads "28%" and stays green.
    struct Case
    {
        qreal share;
        const char *text;
        QColor color;
    } cases[] = {
        {0.15, "15%", QColor(0x4C, 0xAF, 0x50)},
        {0.37, "37%", QColor(0xFF, 0x98, 0x00)},
        {0.80, "80%", QColor(0xF4, 0x43, 0x36)},
        {0.30, "30%", QColor(0xFF, 0x98, 0x00)},
        {0.70, "70%", QColor(0xF4, 0x43, 0x36)},
        {0.0, "0%", QColor(0x4C, 0xAF, 0x50)},
        {0.289, "28%", QColor(0x4C, 0xAF, 0x50)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowTitleBar::performanceText(c.share), c.text) << c.share;
        EXPECT_EQ(WindowTitleBar::performanceColor(c.share), c.color) << c.share;
    }

    test::ManualClock clock;
    ThemeState theme;
    WindowTitleBar bar("T", &theme, &clock);
    bar.show();
    const QImage before = bar.findChild<QWidget *>("performanceIndicator")->grab().toImage();
    // The expected picture is filled with the grabbed picture's own corner pixel, so equality
    // means the whole indicator has one colour, whatever the background is.
    EXPECT_EQ(before, [&] {
        QImage blank(before.size(), before.format());
        blank.fill(before.pixel(0, 0));
        return blank;
    }()) << "no figure before the first measurement";
}

TEST(WindowTitleBar, ClockShowsNothingBeforeItsFirstTickThenHoursAndMinutes)
{
    // One second after 09:05:39 is 09:05:40, so the label must still read "09:05", with its
    // leading zero and without seconds.
    test::ManualClock clock(at(9, 5, 39));
    ThemeState theme;
    WindowTitleBar bar("T", &theme, &clock);
    bar.show();
    auto *label = bar.findChild<QLabel *>("titleBarClock");
    EXPECT_FALSE(label->isVisible());
    clock.advance(1000);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "09:05");
    // The last second of the day is not rounded up to the next minute.
    EXPECT_EQ(WindowTitleBar::clockText(at(23, 59, 59)), "23:59");
}

TEST(WindowTitleBar, ThemeButtonTogglesAndSearchTextSurvivesClosing)
{
    test::ManualClock clock;
    ThemeState theme;
    WindowTitleBar bar("T", &theme, &clock);
    bar.show();
    // The starting theme is not assumed; the click only has to change it.
    const bool wasDark = bar.isDark();
    QTest::mouseClick(bar.findChild<QAbstractButton *>("themeButton"), Qt::LeftButton);
    EXPECT_NE(bar.isDark(), wasDark);

    QTest::mouseClick(bar.findChild<QAbstractButton *>("searchButton"), Qt::LeftButton);
    auto *search = bar.findChild<QWidget *>("titleBarSearch");
    // The width is read right after the click with the clock standing still, so it has to jump to
    // 150 at once, and back to 46 on closing.
    EXPECT_EQ(search->width(), 150);
    auto *field = bar.findChild<QLineEdit *>("searchField");
    EXPECT_EQ(field->placeholderText(), "Search...");
    QTest::keyClicks(field, "gst");
    QTest::mouseClick(bar.findChild<QAbstractButton *>("searchClose"), Qt::LeftButton);
    EXPECT_EQ(search->width(), 46);
    QTest::mouseClick(bar.findChild<QAbstractButton *>("searchButton"), Qt::LeftButton);
    // This is the pointer taken before closing, so closing must neither delete the field nor empty
    // it.
    EXPECT_EQ(field->text(), "gst");
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST(WindowTitleBar, ResetRemovesEveryProfileOnlyAfterConfirmation)
{
    // The cancelled pass runs first, then the confirmed one, each with its own window and freshly
    // added profiles.
    for (const bool confirm : {false, true}) {
        test::ManualClock clock;
        ThemeState theme;
        QWidget window;
        auto *bar = new WindowTitleBar("T", &theme, &clock, &window);
        auto *navigator = new Navigator(&clock, &window);
        navigator->setGeometry(0, 32, 1000, 700);
        navigator->push(new QWidget);
        Navigator::setRoot(navigator);
        window.resize(1000, 732);
        window.show();
        MultiUserState *users = AppState::multiUser();
        for (const char *id : {"u-1", "u-2"}) {
            UserProfile p {id, QString(id) + "@firm.in", {}, {}, clock.now(),
                {{"email", QString(id) + "@firm.in"}, {"password", "session_based"}}};
            users->addProfile(p);
        }

        QTest::mouseClick(bar->findChild<QAbstractButton *>("resetButton"), Qt::LeftButton);
        // Time moves only through this clock, so it is advanced before the open sheets are read,
        // here and again after the answer.
        clock.advance(300);
        ASSERT_EQ(navigator->openSheets().size(), 1);
        BottomSheet *dialog = navigator->openSheets().first();
        const QString body = dialog->findChild<QLabel *>("resetBody")->text();
        // Both profiles carry the same time, and the one added last, u-2, is listed first.
        EXPECT_TRUE(body.startsWith("This will permanently delete:\n• 2 saved sign-in profiles on "
                                    "this computer (u-2@firm.in, u-1@firm.in)\n\n"))
            << body.toStdString();
        EXPECT_TRUE(body.contains("the theme")) << "it says what stays";
        // The sheet widget also covers the area around its visible panel, so a point near its
        // corner counts as outside.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(dialog->isFinished()) << "a click outside does not close it";
        QTest::mouseClick(
            dialog->findChild<QPushButton *>(confirm ? "resetConfirm" : "resetCancel"),
            Qt::LeftButton);
        clock.advance(300);
        EXPECT_TRUE(navigator->openSheets().isEmpty());
        EXPECT_EQ(users->profiles().size(), confirm ? 0 : 2);
        QStringList messages;
        for (QLabel *label : navigator->findChildren<QLabel *>("messageText"))
            messages << label->text();
        EXPECT_EQ(messages,
            confirm ? QStringList {"✅ All preferences reset successfully"} : QStringList {});
        // A cancelled pass leaves two profiles in the shared state; clearing them lets the next
        // pass start from none.
        users->clearAllPreferences();
        // The root is static while this navigator dies with the window at the end of the pass, so
        // the pointer must not stay behind.
        Navigator::setRoot(nullptr);
    }
}

} // namespace
} // namespace torvane
