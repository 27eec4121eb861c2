/*
 * Tests the accountant tools from choosing a client to the pages, dialogs and sidebar that follow.
 * A choice is confirmed at once, and 300 ms later on the manual clock the screen moves to the
 * financial tab. Until a client is chosen, the other tabs show only a request to choose one. Tabs
 * may be lazy pages, so helpers either turn to a tab as a user would or make its content without
 * turning. Pages are compared across clients by their label texts, leaving out the client's name.
 */
#include "ui/audit/ca_tools.h"

#include "support/sheet_window.h"
#include "ui/audit/ca_tool_cards.h"
#include "ui/foundation/lazy_page.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/showcase_frame.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// What a tab holds; a tab is made when it first shows, or now.
QWidget *madePage(const CATools *screen, int index)
{
    QWidget *page = screen->pages()->widget(index);
    auto *lazy = qobject_cast<LazyPage *>(page);
    // Asking for the content makes a lazy page without changing the current tab. A page that is
    // not lazy is returned as it is.
    return lazy ? lazy->content() : page;
}

// Holds one screen in a window and records what its sidebar callback receives. Its page and card
// lookups turn the tab, so a check of the current tab must come before them.
struct CAToolsWindow
{
    test::SheetWindow w;
    QList<bool> toggles;
    CATools *screen = nullptr;

    explicit CAToolsWindow(int width = 1366)
    {
        w.window.resize(width, 800);
        w.navigator->setGeometry(0, 0, width, 800);
        screen = new CATools(Row {{"organizationName", "Asha Textiles"}}, false,
            [this](bool value) { toggles << value; });
        w.navigator->push(screen);
        w.clock.advance(400);
        QApplication::processEvents();
    }
    // What a tab holds, turned to as a user would.
    QWidget *page(int index) const
    {
        screen->tabBar()->setCurrentIndex(index);
        return madePage(screen, index);
    }
    // Goes to the first tab, sets the client and emits activated by hand, since setCurrentIndex
    // does not emit it. The clock stays where it is, so the move to the financial tab is still
    // pending when this returns.
    void choose(const QString &client)
    {
        auto *field = page(0)->findChild<QComboBox *>("caClientField");
        const int index = field->findText(client);
        field->setCurrentIndex(index);
        emit field->activated(index);
        QApplication::processEvents();
    }
    QList<QPushButton *> toolCards(int index) const
    {
        return page(index)->findChildren<QPushButton *>("caToolCard");
    }
};

QString caText(QWidget *in, const char *name)
{
    const QLabel *label = in ? in->findChild<QLabel *>(name) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// Every label text of a page but the client's name, to compare pages across clients.
QStringList caFigures(QWidget *page)
{
    // Keeps the order in which the labels are found, so equal lists mean the same texts in the
    // same places.
    QStringList out;
    for (const QLabel *label : page->findChildren<QLabel *>())
        if (label->objectName() != QLatin1String("caClientName"))
            out << label->text();
    return out;
}

TEST(CATools, OpensFromTheRegistryWithEveryCategoryAskingForAClient)
{
    CATools::registerDestination();
    // The registry outlives the test, so the entry is removed on each way out, a failed ASSERT
    // included.
    const auto forget = qScopeGuard([] { DestinationRegistry::unregisterDestination("CATools"); });
    QList<bool> seen;
    DestinationArgs args;
    args.isCollapsed = true;
    args.onToggleSidebar = [&seen](bool value) { seen << value; };
    std::unique_ptr<QWidget> built(DestinationRegistry::build("CATools", "", args));
    auto *screen = qobject_cast<CATools *>(built.get());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->frame()->isSidebarCollapsed());
    screen->frame()->toggleSidebar(false);
    EXPECT_EQ(seen, QList<bool> {false});

    const QStringList titles = {"Client Selection", "Financial Analysis", "Compliance Tools",
        "Document Management", "Regulatory Tools", "Advanced Analytics"};
    ASSERT_EQ(screen->tabBar()->count(), titles.size());
    EXPECT_EQ(screen->tabBar()->currentIndex(), 0);
    // Must come before the loop below, whose madePage call makes this page and would fill it with
    // labels.
    EXPECT_TRUE(screen->pages()->widget(3)->findChildren<QLabel *>().isEmpty())
        << "a tab not shown yet is made";
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(screen->tabBar()->tabText(i), titles[i]);
        QWidget *page = madePage(screen, i);
        EXPECT_EQ(caText(page, "caNotSelectedLine"),
            i == 0 ? "<none>" : "Please select a client first to access " + titles[i])
            << i;
    }
    auto *field = screen->pages()->widget(0)->findChild<QComboBox *>("caClientField");
    // Nothing is preselected, which is why the combo box shows its placeholder.
    EXPECT_EQ(field->currentIndex(), -1);
    EXPECT_EQ(field->placeholderText(), "Choose a client...");
    EXPECT_EQ(field->count(), 5);
    EXPECT_EQ(caText(screen->pages()->widget(0), "caClientsNote"),
        "These firms are examples, not clients kept here");
}

TEST(CATools, AChoiceIsConfirmedAndMovesToFinancialAnalysis300MsLater)
{
    CAToolsWindow t;
    const QString first = CATools::sampleClients()[1];
    t.choose(first);
    EXPECT_EQ(caText(t.page(0), "caClientConfirmation"),
        "Client \"" + first + "\" selected. Navigating to Financial Analysis...");
    // 299 ms leave the tab unchanged and one more reaches 300, which pins the delay exactly.
    t.w.clock.advance(299);
    EXPECT_EQ(t.screen->tabBar()->currentIndex(), 0);
    t.w.clock.advance(1);
    EXPECT_EQ(t.screen->tabBar()->currentIndex(), CATools::kFinancialTab);
    EXPECT_EQ(caText(t.page(1), "caClientName"), first);
    EXPECT_EQ(caText(t.page(1), "caNotSelectedLine"), "<none>");

    // Another client moves there again and changes the chip only.
    const QStringList before = caFigures(t.page(1));
    t.screen->tabBar()->setCurrentIndex(0);
    const QString second = CATools::sampleClients()[3];
    t.choose(second);
    t.w.clock.advance(300);
    EXPECT_EQ(t.screen->tabBar()->currentIndex(), CATools::kFinancialTab);
    EXPECT_EQ(caText(t.page(1), "caClientName"), second);
    // Compares all label texts except the client's name, so only the name may differ after the
    // second choice.
    EXPECT_EQ(caFigures(t.page(1)), before);
    EXPECT_EQ(t.page(0)->findChild<QComboBox *>("caClientField")->currentText(), second);
}

TEST(CATools, ClosingWithinTheHandOverChangesNothing)
{
    CAToolsWindow t;
    // The clock has not moved since this choice, so the move is still pending when the screen is
    // deleted.
    t.choose(CATools::sampleClients()[0]);
    delete t.screen;
    t.w.clock.advance(400); // must not reach the deleted screen
}

TEST(CATools, TheEditIconClearsTheChoiceAndSelectClientOnlyReturns)
{
    CAToolsWindow t;
    // Without a client, the button on a tool tab only leads back to the first tab and chooses
    // nothing.
    t.screen->tabBar()->setCurrentIndex(3);
    t.page(3)->findChild<QPushButton *>("caSelectClient")->click();
    EXPECT_EQ(t.screen->tabBar()->currentIndex(), 0);
    EXPECT_FALSE(t.screen->selectedClient().has_value());

    t.choose(CATools::sampleClients()[2]);
    t.w.clock.advance(300);
    // Stops here if the move failed, because the edit button is looked up on the financial tab.
    ASSERT_EQ(t.screen->tabBar()->currentIndex(), 1);
    t.page(1)->findChild<QPushButton *>("caEditClient")->click();
    QApplication::processEvents();
    EXPECT_FALSE(t.screen->selectedClient().has_value());
    EXPECT_EQ(t.screen->tabBar()->currentIndex(), 0);
    EXPECT_EQ(t.page(0)->findChild<QComboBox *>("caClientField")->currentIndex(), -1);
    EXPECT_EQ(caText(t.page(0), "caClientConfirmation"), "<none>");
    // Starts at 1 since the first tab has no such notice. The five others must all ask for a
    // client again, including those not shown since the choice.
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(caText(t.page(i), "caNotSelectedTitle"), "Client Not Selected") << i;
}

TEST(CATools, EveryToolCardOpensItsOwnDialogThatOnlyCloses)
{
    CAToolsWindow t;
    t.choose(CATools::sampleClients()[0]);
    t.w.clock.advance(300);
    const QList<CAToolCategory> catalogue = CAToolCategory::catalogue();
    // Expected cards per tab, in tab order. The catalogue is read with the same index, so its
    // entries must follow the tabs.
    const int cards[] = {0, 0, 6, 6, 4, 4};
    for (int i = 0; i < 6; ++i) {
        const QList<QPushButton *> found = t.toolCards(i);
        ASSERT_EQ(found.size(), cards[i]) << i;
        for (int k = 0; k < found.size(); ++k) {
            const CATool &tool = catalogue[i].tools[k];
            EXPECT_EQ(found[k]->property("tool").toString(), tool.title);
            found[k]->click();
            // The guarded pointer turns null when the dialog is deleted, which the end of the loop
            // checks.
            QPointer<QDialog> dialog = t.screen->findChild<QDialog *>("caToolDialog");
            ASSERT_TRUE(dialog);
            EXPECT_EQ(caText(dialog, "caDialogTitle"), tool.title);
            EXPECT_EQ(caText(dialog, "caDialogDescription"), tool.description);
            EXPECT_EQ(caText(dialog, "caDialogNotice"), "This feature will be implemented soon.");
            // Even cards close with the close button and odd ones with OK, so both ways out are
            // covered.
            dialog->findChild<QPushButton *>(k % 2 ? "caDialogOk" : "caDialogClose")->click();
            // Processing events does not always run deferred deletions, so they are sent
            // explicitly. Otherwise the next round could find the old dialog by its name.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(dialog.isNull()) << tool.title.toStdString();
        }
    }
    EXPECT_TRUE(t.screen->selectedClient().has_value());
}

TEST(CATools, PagesShowTheSameSampleFiguresForEveryClient)
{
    CAToolsWindow t;
    t.choose(CATools::sampleClients()[0]);
    // The list starts with tab 1, so tab i is at i - 1 and before[1] further down belongs to tab
    // 2.
    QList<QStringList> before;
    for (int i = 1; i < 6; ++i) {
        EXPECT_FALSE(t.page(i)->findChildren<QLabel *>("sampleBadge").isEmpty()) << i;
        before << caFigures(t.page(i));
    }
    // The clock is not advanced in this test, so neither choice moves the tab while the pages are
    // being read.
    t.choose(CATools::sampleClients()[1]);
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(caFigures(t.page(i)), before[i - 1]) << i;
        EXPECT_EQ(caText(t.page(i), "caClientName"), CATools::sampleClients()[1]) << i;
    }
    // Pressing a row that only shows the press changes nothing.
    for (QPushButton *row : t.page(2)->findChildren<QPushButton *>("caActionRow"))
        row->click();
    EXPECT_EQ(caFigures(t.page(2)), before[1]);
    EXPECT_TRUE(t.screen->findChildren<QDialog *>().isEmpty());
    EXPECT_EQ(caText(t.page(3), "caStatusPill"), "247 Documents");
}

TEST(CAToolCards, ProgressBarsFillToTheirShareAndChangesAreGreenOnlyWithAPlus)
{
    // The bar runs to 1000, ten steps per percent: "85%" gives 850. A text that is no number
    // leaves the bar empty.
    const struct
    {
        const char *text;
        int filled; // of 1000
    } bars[] = {{"100%", 1000}, {"40%", 400}, {"85%", 850}, {"0%", 0}, {"x", 0}};
    for (const auto &c : bars) {
        std::unique_ptr<QWidget> row(
            CAToolCards::progressItem("ROC Filing", c.text, CAToolCards::red()));
        EXPECT_EQ(row->findChild<QProgressBar *>("caProgress")->value(), c.filled) << c.text;
    }
    // The mark for a rise follows the plus sign: "0%" without one does not count as a rise.
    for (const auto &[change, rise] :
        {std::pair {"+12.5%", true}, {"-3.0%", false}, {"0%", false}}) {
        std::unique_ptr<QWidget> card(
            CAToolCards::kpiCard("ROE", "15.2%", change, "show_chart", CAToolCards::blue(), "x"));
        EXPECT_EQ(card->findChild<QLabel *>("caKpiChange")->property("rise").toBool(), rise)
            << change;
    }
}

TEST(CATools, IsNarrowBelowNineHundredWithTheSidebarAsADrawer)
{
    // 900 is the first wide width and 899 the last narrow one, where the sidebar takes no room on
    // the page.
    const struct
    {
        int width;
        bool narrow;
        int sidebarBox;
    } cases[] = {{900, false, 290}, {899, true, 0}};
    for (const auto &c : cases) {
        CAToolsWindow t(c.width);
        ShowcaseFrame *frame = t.screen->frame();
        EXPECT_EQ(frame->appBar()->isVisible(), c.narrow) << c.width;
        EXPECT_EQ(caText(frame->appBar(), "showcaseAppBarTitle"), "CA Tools");
        EXPECT_EQ(frame->sidebarBoxWidth(), c.sidebarBox) << c.width;
        // The drawer is made when first opened.
        const auto drawerShown
            = [frame] { return frame->drawer() && frame->drawer()->isVisible(); };
        EXPECT_FALSE(drawerShown());
        if (!c.narrow)
            continue;
        // The second round shows that the drawer opens again after the scrim closed it. The count
        // below must then still be two, so reopening adds no further sidebar.
        for (int round = 0; round < 2; ++round) {
            frame->appBar()->findChild<QToolButton *>("showcaseDrawerButton")->click();
            EXPECT_TRUE(drawerShown()) << round;
            // The drawer keeps the sidebar's width of 290 and covers the full height of the frame.
            EXPECT_EQ(frame->drawer()->geometry(), QRect(0, 0, 290, frame->height())) << round;
            frame->findChild<QPushButton *>("showcaseDrawerScrim")->click();
            EXPECT_FALSE(drawerShown()) << round;
        }
        EXPECT_EQ(frame->findChildren<WindowGlobalSidebar *>().size(), 2)
            << "the page's own sidebar and one drawer";
    }
    CAToolsWindow wide(1366);
    wide.screen->frame()->toggleSidebar(true);
    // 350 ms are enough for the sidebar to finish closing, after which its box has no width left.
    wide.w.clock.advance(350);
    EXPECT_EQ(wide.screen->frame()->sidebarBoxWidth(), 0);
    EXPECT_EQ(wide.toggles, QList<bool> {true});
}

} // namespace
} // namespace torvane
