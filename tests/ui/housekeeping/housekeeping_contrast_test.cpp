/*
 * Looks for text that is hard to read against its background on the housekeeping screens, in the
 * light and the dark look. Each screen is opened in a window of its own after the look is applied,
 * brought to a settled state, and then searched for poor texts, which are reported with their
 * colours and ratio. The system information page is handled apart, because its own look is
 * independent of the application's and both have to be combined. The application look is global,
 * so each test puts the light one back at the end.
 */
#include "ui/foundation/app_style_sheet.h"
#include "ui/housekeeping/brelmor.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/software_info_snack_bar.h"
#include "ui/housekeeping/system_settings.h"
#include "ui/housekeeping/transaction_synchronization.h"
#include "ui/housekeeping/update_bottom_sheet.h"

#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"

#include <QPushButton>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A mandatory release with two groups of notes, so that the update sheet has a title, a level and
// both added and removed lines to draw.
Row contrastRelease()
{
    const QVariantList groups {
        Row {{"type", "Added"}, {"lines", QStringList {"Day book: a new report"}}},
        Row {{"type", "Removed"}, {"lines", QStringList {"Old export"}}},
    };
    return Row {{"version", "2.0.0"}, {"title", "Spring release"}, {"level", "Major"},
        {"is_mandatory", true}, {"updates", groups}};
}

// Emoji draw in their own colours, and the working screens' shared header is not of this area.
bool housekeepingWords(const test::PoorText &poor)
{
    // One letter or digit anywhere keeps the whole text: a lone "🌙" is skipped, while "✓ Logs: 0d
    // old" is checked.
    return !poor.objectName.startsWith("header")
        && std::any_of(
            poor.text.begin(), poor.text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

void reportPoorTexts(QWidget *root, const char *name, bool dark)
{
    // ADD_FAILURE does not stop the test, so a single run lists the poor texts of every screen
    // instead of ending at the first.
    for (const test::PoorText &poor : test::poorTexts(root))
        if (housekeepingWords(poor))
            ADD_FAILURE() << name << (dark ? " (dark): " : " (light): ") << poor.text.toStdString()
                          << " (" << poor.objectName.toStdString() << ") at " << poor.ratio
                          << ":1, " << poor.drawn.ink.name().toStdString() << " on "
                          << poor.drawn.background.name().toStdString();
}

TEST(HousekeepingContrast, EveryTextOfTheHousekeepingScreensReadsInTheLightAndTheDarkLook)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> make;
        const char *tab = nullptr; // a button pressed before the texts are read
    } cases[] = {
        {"about the maker", [] { return new Brelmor(Row {}, false, {}); }},
        {"about the maker, technology", [] { return new Brelmor(Row {}, false, {}); },
            "brelmorTabTechnology"},
        {"about the maker, contact", [] { return new Brelmor(Row {}, false, {}); },
            "brelmorTabContact"},
        {"system settings", [] { return new SystemSettings; }},
        {"transaction synchronization", [] { return new TransactionSynchronization(Row {}); }},
    };
    for (bool dark : {false, true}) {
        for (const Case &c : cases) {
            // The look is applied before the window and the screen are built, so their widgets are
            // created under the look being tested.
            AppStyleSheet::apply(dark);
            test::SheetWindow w;
            w.window.resize(1400, 900);
            w.navigator->setGeometry(0, 0, 1400, 900);
            QWidget *screen = c.make();
            w.navigator->push(screen);
            w.clock.advance(400);
            if (auto *settings = qobject_cast<SystemSettings *>(screen)) {
                EXPECT_TRUE(QTest::qWaitFor([settings] { return !settings->isLoading(); }));
            }
            if (c.tab) {
                auto *tab = screen->findChild<QPushButton *>(c.tab);
                ASSERT_NE(tab, nullptr) << c.tab;
                QTest::mouseClick(tab, Qt::LeftButton);
                // Widgets that the tab switch handed to deleteLater would still be children of the
                // screen and could be read as its texts; this removes them first.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            reportPoorTexts(screen, c.name, dark);
        }
        AppStyleSheet::apply(dark);
        test::SheetWindow w;
        showUpdateBottomSheet(w.page, contrastRelease(), "Torvane", {});
        w.clock.advance(400);
        const auto sheets = w.navigator->openSheets();
        ASSERT_FALSE(sheets.isEmpty());
        reportPoorTexts(sheets.last(), "update sheet", dark);
    }
    AppStyleSheet::apply(false);
}

// The page keeps a light and a dark look of its own: each tab reads in both, whichever look the
// application is in around it.
TEST(HousekeepingContrast, EveryTabOfTheSystemInformationPageReadsInItsOwnLooksInEitherAppLook)
{
    test::TestCloud cloud;
    cloud.signUp("info-look@example.in");
    for (bool appDark : {false, true}) {
        AppStyleSheet::apply(appDark);
        test::SheetWindow w;
        // 1300 is above the page's 1200 limit, so the tabs are read in the wide layout.
        w.window.resize(1300, 2400);
        w.navigator->setGeometry(0, 0, 1300, 2400);
        SoftwareInfoScreen::Hooks hooks;
        hooks.isConnected = [] { return true; };
        auto *page = new SoftwareInfoScreen(Row {{"organizationName", "Meera Foods"}}, hooks);
        w.navigator->push(page);
        w.clock.advance(1500);
        // The update check's two messages float over the bottom of every tab: the first is
        // timed before the page is in the window, the last on the window's clock.
        auto *messages = page->findChild<SoftwareInfoSnackBar *>();
        // Both conditions are needed: two messages may be recorded with another still queued, and
        // the queue is also empty before anything has been said.
        EXPECT_TRUE(QTest::qWaitFor(
            [page, messages] {
                return page->messagesShown().size() >= 2 && messages->waiting().isEmpty();
            },
            10000));
        w.clock.advance(SoftwareInfoSnackBar::kShowMs);
        // Each of the page's looks in turn on the one page, as its switch is used.
        for (bool pageDark : {true, false}) {
            // The page opens in its light look, so starting with the dark one makes the first pass
            // a real change.
            page->setDarkMode(pageDark);
            for (const QString &tab : SoftwareInfoScreen::tabIds()) {
                page->selectTab(tab);
                // An idle thread pool means that a tab's background work has ended, but its
                // results may still be queued for the widgets. The short wait after it runs the
                // event loop so that they arrive before the texts are read.
                EXPECT_TRUE(QTest::qWaitFor(
                    [] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
                QTest::qWait(50);
                const std::string name = "system information, " + tab.toStdString()
                    + (pageDark ? " on its dark look" : " on its light look");
                // The name carries the page's look and the flag the application's, so a failure
                // may begin "system information, help on its dark look (light)".
                reportPoorTexts(page, name.c_str(), appDark);
            }
        }
    }
    AppStyleSheet::apply(false);
}

} // namespace
} // namespace torvane
