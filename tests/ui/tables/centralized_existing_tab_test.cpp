/*
 * Checks the tab that wraps a title, a search field, buttons and a table, and the tab bar view
 * that builds pages from factories. For the first, callbacks in the config decide which buttons
 * appear and receive what the user does. For the second, counters inside the factories show when a
 * page is built under each of the three page modes: built again on each showing, all built up
 * front, or built at the first showing and then kept. Pages are compared through currentPage(),
 * and kept ones also by pointer and typed text.
 */
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// isVisibleTo asks whether a button would show along with the tab, so one hidden by the tab is
// left out whatever the state of the window. The texts come in the order of the child widgets, and
// the test compares that order too.
QStringList visibleButtons(QWidget *tab)
{
    QStringList out;
    for (auto *b : tab->findChildren<QPushButton *>())
        if (b->isVisibleTo(tab))
            out << b->text();
    return out;
}

TEST(CentralizedExistingTab, ShowsOnlyTheButtonsWhoseCallbacksAreGiven)
{
    int exports = 0;
    ExistingTabConfig c;
    c.title = "Sales Management";
    c.columns = {{"Name", "name", 3}};
    ExistingTabConfig withExport = c;
    withExport.onExport = [&] { ++exports; };
    ExistingTabConfig withFilter = c;
    withFilter.onFilter = [] {};
    struct Case
    {
        ExistingTabConfig config;
        // Refresh appears in each case, even without a callback. A single onExport brings both
        // Share and Export.
        QStringList buttons;
    } cases[] = {{c, {"Refresh"}}, {withExport, {"Share", "Export", "Refresh"}},
        {withFilter, {"Filter", "Refresh"}}};
    for (const Case &k : cases) {
        CentralizedExistingTab tab(k.config);
        tab.show();
        EXPECT_EQ(visibleButtons(&tab), k.buttons);
    }
    CentralizedExistingTab tab(withExport);
    tab.findChild<QPushButton *>("existingShare")->click();
    tab.findChild<QPushButton *>("existingExport")->click();
    tab.findChild<QPushButton *>("existingRefresh")->click(); // inert without onRefresh
    // Share and Export each run onExport, which makes 2; the Refresh click adds nothing.
    EXPECT_EQ(exports, 2);
}

// Three edits give three calls, each with the full text and not just the typed letter. The list is
// checked without waiting, so the callback has to run at once.
TEST(CentralizedExistingTab, SearchReportsTheWholeTextOnEveryChange)
{
    QStringList seen;
    ExistingTabConfig c;
    c.onSearch = [&](const QString &t) { seen << t; };
    CentralizedExistingTab tab(c);
    tab.show();
    QTest::keyClicks(tab.searchField(), "ab");
    QTest::keyClick(tab.searchField(), Qt::Key_Backspace);
    EXPECT_EQ(seen, QStringList({"a", "ab", "a"}));
}

TEST(CentralizedExistingTab, EmptyListShowsDefaultViewButLoadingShowsPlaceholders)
{
    ExistingTabConfig c;
    c.columns = {{"Name", "name", 3}, {"Amount", "amount", 2, true}};
    CentralizedExistingTab tab(c);
    tab.resize(800, 600);
    tab.show();
    QWidget *empty = tab.findChild<QWidget *>("existingDefaultEmpty");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(empty->findChildren<QLabel *>().size() >= 3);
    // Loading takes precedence over the empty view, although there are still no rows.
    c.isLoading = true;
    tab.setConfig(c);
    EXPECT_TRUE(tab.table()->view()->isVisible());
    // The config sets no number of placeholder rows, so 8 is what the tab uses by default.
    EXPECT_EQ(tab.table()->view()->model()->rowCount(), 8);
}

// The page mode is left to its default here, in which leaving a tab gives up its page.
TEST(CentralizedTabBarView, StartsOnTheFirstTabAndRebuildsAPageWhenShownAgain)
{
    int built[3] = {0, 0, 0};
    QList<TabConfig> tabs;
    for (int i = 0; i < 3; ++i)
        tabs << TabConfig {QString("Tab %1").arg(i), {}, [&built, i] {
                               ++built[i];
                               return new QLabel(QString("Page %1").arg(i));
                           }};
    CentralizedTabBarView view(tabs);
    view.show();
    EXPECT_EQ(view.currentIndex(), 0);
    EXPECT_EQ(qobject_cast<QLabel *>(view.currentPage())->text(), "Page 0");
    // One change goes through the tab bar and the next ones through the view, since both ways must
    // lead to the same page.
    view.tabBar()->setCurrentIndex(2);
    EXPECT_EQ(qobject_cast<QLabel *>(view.currentPage())->text(), "Page 2");
    view.setCurrentIndex(1);
    view.setCurrentIndex(2);
    // The path is 0, 2, 1, 2: page 2 is shown twice and built twice, page 1 once.
    EXPECT_EQ(built[2], 2);
    EXPECT_EQ(built[1], 1);
}

TEST(CentralizedTabBarView, KeptPagesAreBuiltOnceAndKeepWhatWasTyped)
{
    int built[2] = {0, 0};
    QLineEdit *name = nullptr;
    CentralizedTabBarView view({{"Add New", {},
                                    [&] {
                                        ++built[0];
                                        return name = new QLineEdit;
                                    }},
                                   {"All", {},
                                       [&] {
                                           ++built[1];
                                           return new QLabel("List");
                                       }}},
        CentralizedTabBarView::Pages::Kept);
    view.show();
    // The second page is built although its tab has not been chosen yet. In this mode all
    // factories run up front.
    EXPECT_EQ(built[1], 1);
    name->setText("Half typed");
    view.setCurrentIndex(1);
    EXPECT_EQ(qobject_cast<QLabel *>(view.currentPage())->text(), "List");
    EXPECT_FALSE(name->isVisible());
    view.setCurrentIndex(0);
    // The same pointer, not merely an equal page, so the typed text survives by the widget being
    // kept.
    EXPECT_EQ(view.currentPage(), name);
    EXPECT_EQ(name->text(), "Half typed");
    EXPECT_EQ(built[0], 1);
    EXPECT_EQ(built[1], 1);
}

// A screen opened straight on its list never builds its form; a page once built is kept.
TEST(CentralizedTabBarView, PagesKeptOnceShownAreBuiltOnlyWhenTheirTabIsFirstShown)
{
    // The second round changes tab right after show() and before events run. Tab 0 is current for
    // that moment, yet its page must not be built.
    for (const bool turned : {false, true}) {
        int built[2] = {0, 0};
        QLineEdit *name = nullptr;
        QWidget window;
        auto *view = new CentralizedTabBarView({{"Add New", {},
                                                    [&] {
                                                        ++built[0];
                                                        return name = new QLineEdit;
                                                    }},
                                                   {"All", {},
                                                       [&] {
                                                           ++built[1];
                                                           return new QLabel("List");
                                                       }}},
            CentralizedTabBarView::Pages::KeptOnceShown);
        QList<int> announced;
        // Connected after the constructor, so the first page can be announced here only because it
        // is built later than that.
        QObject::connect(
            view, &CentralizedTabBarView::pageBuilt, view, [&](int index) { announced << index; });
        (new QVBoxLayout(&window))->addWidget(view);
        window.show();
        if (turned)
            view->setCurrentIndex(1);
        QApplication::processEvents();
        EXPECT_EQ(built[0], turned ? 0 : 1);
        EXPECT_EQ(built[1], turned ? 1 : 0);
        EXPECT_EQ(announced, QList<int> {turned ? 1 : 0});
        EXPECT_TRUE(view->currentPage()->isVisible());

        // Both rounds end on tab 0 with both pages built. When turned, the second call repeats the
        // current index and must change nothing; otherwise the path is 1, then 0.
        view->setCurrentIndex(turned ? 0 : 1);
        view->setCurrentIndex(0);
        ASSERT_EQ(view->currentPage(), name);
        EXPECT_TRUE(name->isVisible());
        name->setText("Half typed");
        view->setCurrentIndex(1);
        EXPECT_EQ(qobject_cast<QLabel *>(view->currentPage())->text(), "List");
        EXPECT_FALSE(name->isVisible());
        view->setCurrentIndex(0);
        EXPECT_EQ(name->text(), "Half typed");
        EXPECT_EQ(built[0], 1);
        EXPECT_EQ(built[1], 1);
        // One announcement for each build, in the order of first showing. Later returns to a kept
        // page add none.
        EXPECT_EQ(announced, (turned ? QList<int> {1, 0} : QList<int> {0, 1}));
    }
}

TEST(CentralizedTabBarView, TheTabChosenBeforeTheViewFirstShowsIsTheOneShown)
{
    using Pages = CentralizedTabBarView::Pages;
    struct Case
    {
        Pages pages;
        int chosen;
    };
    const Case cases[] = {{Pages::Kept, 0}, {Pages::Kept, 2}, {Pages::RebuiltOnShow, 0},
        {Pages::RebuiltOnShow, 1}, {Pages::KeptOnceShown, 2}};
    for (const Case &c : cases) {
        // QPointer becomes null when its page is deleted, so the loop below can skip pages that
        // the view has already discarded.
        QList<QPointer<QLabel>> made;
        QList<TabConfig> tabs;
        for (int i = 0; i < 3; ++i)
            tabs << TabConfig {QString("Tab %1").arg(i), {}, [&made, i] {
                                   made << new QLabel(QString("Page %1").arg(i));
                                   return made.last();
                               }};
        QWidget window;
        auto *view = new CentralizedTabBarView(tabs, c.pages);
        view->setCurrentIndex(c.chosen);
        const QString wanted = QString("Page %1").arg(c.chosen);
        // The chosen page is available even before the view is shown.
        EXPECT_EQ(qobject_cast<QLabel *>(view->currentPage())->text(), wanted);
        (new QVBoxLayout(&window))->addWidget(view);
        window.show();
        QApplication::processEvents();
        // Checked again after the first show, which must not fall back to tab 0 or swap in another
        // page.
        ASSERT_EQ(qobject_cast<QLabel *>(view->currentPage())->text(), wanted);
        EXPECT_TRUE(view->currentPage()->isVisible()) << c.chosen;
        // Pages built but not chosen must stay hidden, or they would be seen along with the
        // current one.
        for (const QPointer<QLabel> &page : made)
            if (page && page != view->currentPage())
                EXPECT_FALSE(page->isVisible()) << page->text().toStdString();
        // The remainder keeps the index in range: from tab 2 it goes to 0. No events are run
        // before the check, so the page has to be visible as soon as the call returns.
        view->setCurrentIndex((c.chosen + 1) % 3);
        EXPECT_TRUE(view->currentPage()->isVisible()) << "a later choice shows at once";
    }
}

} // namespace
} // namespace torvane
