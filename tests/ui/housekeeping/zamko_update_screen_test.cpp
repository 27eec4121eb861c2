/*
 * Publishes releases to a test cloud and checks how the update screen and the history screen
 * present them. A test publishes first and then calls open(), which pushes a screen and waits
 * until it has stopped loading, so the labels can be read straight afterwards. The rest goes
 * through widgets found by object name and real mouse clicks, which makes those names part of what
 * the tests depend on. sectionRows() turns the section cards of either screen into short texts
 * that can be compared.
 */
#include "ui/housekeeping/zamko_update_screen.h"

#include "support/release_publisher.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/housekeeping/update_bottom_sheet.h"
#include "ui/housekeeping/update_history_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Release = test::ReleasePublisher;

class UpdateScreens : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("updates@example.in"); }

    void publishSpringRelease()
    {
        // The February date makes this release newer than the January one that the history test
        // publishes under the same version.
        publisher.release({{"version", "1.1.4"}, {"update_message", "Spring"},
                              {"update_level", "Major"}, {"created_at", "2026-02-01T09:00:00"}},
            {Release::note(1, "Added", "Day book", "a new report"),
                Release::note(2, "Improved", "", "Faster lists"),
                Release::note(3, "Security", "Keys", "rotated")});
    }
    template <typename Screen> Screen *open(Screen *screen)
    {
        w.navigator->push(screen);
        w.clock.advance(400);
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        // If the wait fails, the screen is still returned and the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 10000));
        return screen;
    }
    // The words of the section cards, one text per row: "Added+Improved".
    static QStringList sectionRows(const QWidget *root)
    {
        QStringList rows;
        for (auto *row : root->findChildren<QWidget *>("updateSectionRow")) {
            QStringList words;
            // QLabel is a QFrame too, so this search also finds plain labels; the name prefix
            // picks out the cards. The prefix "updateSection:" is 14 characters long, so mid(14)
            // leaves the section's word, such as "Added".
            for (auto *card : row->findChildren<QFrame *>())
                if (card->objectName().startsWith("updateSection:"))
                    words << card->objectName().mid(14);
            rows << words.join('+');
        }
        return rows;
    }

    // The publisher is built from the cloud, so the cloud has to be declared before it. The window
    // comes last and is therefore destroyed first, while the cloud still exists.
    test::TestCloud cloud;
    Release publisher {cloud};
    test::SheetWindow w;
};

TEST_F(UpdateScreens, TheUpdateScreenPairsAddedWithImprovedAndGivesSecurityItsOwnRow)
{
    publishSpringRelease();
    auto *screen = open(new ZamkoUpdateScreen({}, false, [](bool) {}));
    EXPECT_EQ(sectionRows(screen), QStringList({"Added+Improved", "Security"}));
    EXPECT_EQ(screen->findChild<QLabel *>("updateVersion")->text(), "v1.1.4");
    EXPECT_EQ(screen->findChild<QLabel *>("updateTitle")->text(), "Spring");
    // "Day book: a new report" opens to its description; a line without ": " does not.
    QStringList expandable;
    for (auto *title : screen->findChildren<QToolButton *>("updateItemTitle"))
        if (title->isCheckable())
            expandable << title->text();
    EXPECT_EQ(expandable, QStringList({"● Day book  ▾", "● Keys  ▾"}));

    // Even the running version is offered, through the verified update sheet.
    QTest::mouseClick(screen->findChild<QPushButton *>("updateScreenNow"), Qt::LeftButton);
    ASSERT_EQ(w.openSheets(), 1);
    EXPECT_NE(w.sheetContent<UpdateBottomSheet>(), nullptr);
}

TEST_F(UpdateScreens, TheUpdateScreenSaysSoWhenNoReleaseIsActive)
{
    auto *screen = open(new ZamkoUpdateScreen({}, false, [](bool) {}));
    // Nothing was published in this test, so the load ends without a release.
    auto *title = screen->findChild<QLabel *>("updateNoneTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), "No Updates Available");
}

TEST_F(UpdateScreens, TheHistoryShowsOnlyThePairsAndTheNewerOfTwoEqualVersions)
{
    publisher.release(
        {{"version", "1.1.4"}, {"update_message", "Older"}, {"created_at", "2026-01-01T09:00:00"}});
    publishSpringRelease();
    auto *screen = open(new ZamkoUpdateScreen({}, false, [](bool) {}));
    QTest::mouseClick(screen->findChild<QPushButton *>("updateMoreButton"), Qt::LeftButton);
    QTest::mouseClick(
        w.navigator->openSheets().last()->findChild<QPushButton *>("updateHistoryEntry"),
        Qt::LeftButton);
    // The click opened this page, not open(), so the clock step and the wait for loading are
    // repeated here.
    w.clock.advance(400);
    auto *history = qobject_cast<UpdateHistoryScreen *>(w.navigator->currentPage());
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([history] { return !history->isLoading(); }, 10000));
    // Both releases are counted although they share the version 1.1.4.
    EXPECT_EQ(history->findChild<QLabel *>("updateSelectorCount")->text(),
        "Tap to choose version (2 available)  ▾");
    QTest::mouseClick(history->findChild<QPushButton *>("updateVersionSelector"), Qt::LeftButton);
    QTest::mouseClick(w.navigator->openSheets().last()->findChild<QPushButton *>("updateRelease:1"),
        Qt::LeftButton);
    // The selection is held as the version text, which both releases carry; the title shown for it
    // is "Spring", that of the newer one.
    EXPECT_EQ(history->selectedVersion(), "1.1.4");
    EXPECT_EQ(history->findChild<QLabel *>("updateHistoryTitle")->text(), "Spring");
    // The same release gave a "Security" row on the update screen; the history leaves it out.
    EXPECT_EQ(sectionRows(history), QStringList({"Added+Improved"}));
    QTest::mouseClick(history->findChild<QPushButton *>("updateHistoryBack"), Qt::LeftButton);
    // Going back empties the selection; it does not keep the last version chosen.
    EXPECT_FALSE(history->selectedVersion().has_value());
}

TEST_F(UpdateScreens, AnEmptyHistorySaysSoOnTheSelectorAndWhenTapped)
{
    auto *history = open(new UpdateHistoryScreen({}, false, [](bool) {}));
    EXPECT_EQ(
        history->findChild<QLabel *>("updateSelectorCount")->text(), "No update history available");
    QTest::mouseClick(history->findChild<QPushButton *>("updateVersionSelector"), Qt::LeftButton);
    EXPECT_TRUE(w.messages().contains("No update history available"));
    // With nothing to choose from, the tap gives a message in place of a sheet.
    EXPECT_EQ(w.openSheets(), 0);
}

} // namespace
} // namespace torvane
