/*
 * Counts how often each hook of a MasterScreenLifecycle fires and asks the shortcut manager which
 * keys currently have a handler. Most tests build a bare widget with screenWith and put it on the
 * navigator of a SheetWindow, then step the event loop and read the counters. The final test
 * builds screens by name through DestinationRegistry instead and checks the keys they claim and
 * give up. Key handlers are reached through static calls on ShortcutActionManager, so a claim that
 * outlived its screen would show up in the later checks.
 */
#include "ui/masters/master_screen_lifecycle.h"

#include "app/screen_catalog.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The hooks hold references into this struct, so it has to outlive the screen whose close hook
// still writes to it.
struct Counts
{
    int opened = 0;
    int afterFrame = 0;
    int resumed = 0;
    int saved = 0;
    int closed = 0;
};

// Returns a widget without a parent: the caller must hand it to the navigator or own it itself.
QWidget *screenWith(Counts &counts, bool save, bool back)
{
    auto *screen = new QWidget;
    MasterScreenHooks hooks;
    hooks.onOpen = {[&counts] { ++counts.opened; }};
    hooks.afterFirstFrame = {[&counts] { ++counts.afterFrame; }};
    hooks.onResume = {[&counts] { ++counts.resumed; }};
    // With save false the hook stays empty, and an empty onSave must leave the Save key unclaimed.
    if (save)
        hooks.onSave = [&counts] { ++counts.saved; };
    hooks.claimsBack = back;
    hooks.onClose = [&counts] { ++counts.closed; };
    // The open hook has already run when attach returns, so the hooks must be filled in before
    // this call.
    MasterScreenLifecycle::attach(screen, hooks);
    return screen;
}

TEST(MasterScreenLifecycle, LoadsAtOnceAndOnceMoreAfterTheFirstFrame)
{
    // Before the window: closing the screens at its end still counts.
    Counts counts;
    test::SheetWindow w;
    QWidget *screen = screenWith(counts, true, true);
    EXPECT_EQ(counts.opened, 1);
    // Running the loop while the widget is still hidden shows that the second load waits for the
    // screen to be shown, not merely for the next turn of the loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.afterFrame, 0) << "not shown yet";
    w.navigator->push(screen);
    QTRY_COMPARE(counts.afterFrame, 1);
    // A second show must not count as another first frame.
    screen->hide();
    screen->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(counts.afterFrame, 1);
    EXPECT_EQ(counts.opened, 1);
}

TEST(MasterScreenLifecycle, SaveAndBackKeysBelongToTheScreenUntilItCloses)
{
    Counts counts;
    test::SheetWindow w;
    int beneathBack = 0;
    // This handler sits on the page below the screen. It may run only once the screen has gone,
    // which is why its count is checked at the end.
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, w.page, [&] { ++beneathBack; });
    // The pointer turns null when the widget is destroyed, which is how the test sees that the
    // screen really closed.
    QPointer<QWidget> screen = screenWith(counts, true, true);
    w.navigator->push(screen);

    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    EXPECT_EQ(counts.saved, 1);
    auto *above = new QWidget;
    w.navigator->push(above);
    ShortcutActionManager::invoke(ShortcutIntent::Save);
    EXPECT_EQ(counts.saved, 1) << "covered by another page";
    ShortcutActionManager::invoke(ShortcutIntent::Back);
    // The screen has to be the current page again before the next Back, which is meant for the
    // screen itself.
    QTRY_COMPARE(w.navigator->currentPage(), screen.data());
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    QTRY_VERIFY(screen.isNull());
    EXPECT_EQ(w.navigator->depth(), 1);
    EXPECT_EQ(counts.closed, 1);

    // Save finds no handler any more, while Back falls through to the page below and is still
    // handled.
    EXPECT_FALSE(ShortcutActionManager::invoke(ShortcutIntent::Save));
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(beneathBack, 1);
    EXPECT_EQ(counts.saved, 1);
}

TEST(MasterScreenLifecycle, ClaimsOnlyTheKeysAskedFor)
{
    Counts counts;
    test::SheetWindow w;
    w.navigator->push(screenWith(counts, false, false));
    EXPECT_FALSE(ShortcutActionManager::hasHandler(ShortcutIntent::Save));
    EXPECT_FALSE(ShortcutActionManager::hasHandler(ShortcutIntent::Back));
}

TEST(MasterScreenLifecycle, BackOnTheOnlyPageDoesNothing)
{
    Counts counts;
    test::SheetWindow w;
    QWidget *screen = screenWith(counts, false, true);
    // Replacing instead of pushing leaves the screen as the sole page, so Back has nothing to
    // return to.
    w.navigator->replace(screen);
    ShortcutActionManager::invoke(ShortcutIntent::Back);
    // Gives a queued close the chance to run, so that the checks below would notice it.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.navigator->currentPage(), screen);
    EXPECT_EQ(counts.closed, 0);
}

TEST(MasterScreenLifecycle, ReloadsOnlyWhenTheApplicationComesBackToTheForeground)
{
    Counts counts;
    // No navigator takes this screen, so the test owns it and can destroy it at a chosen moment.
    std::unique_ptr<QWidget> screen(screenWith(counts, false, false));
    auto *lifecycle = screen->findChild<MasterScreenLifecycle *>();
    ASSERT_NE(lifecycle, nullptr);
    // Each number is the running total after that step. Inactive then Active gives 1, a repeated
    // Active adds nothing, and Hidden, Suspended, Active counts as one return and gives 2.
    const struct
    {
        Qt::ApplicationState state;
        int resumed;
    } steps[] = {
        {Qt::ApplicationInactive, 0},
        {Qt::ApplicationActive, 1},
        {Qt::ApplicationActive, 1},
        {Qt::ApplicationHidden, 1},
        {Qt::ApplicationSuspended, 1},
        {Qt::ApplicationActive, 2},
    };
    for (const auto &step : steps) {
        lifecycle->handleApplicationState(step.state);
        EXPECT_EQ(counts.resumed, step.resumed) << int(step.state);
    }
    // Destroying the widget directly, with no Back and no navigator, must run the close hook too.
    screen.reset();
    EXPECT_EQ(counts.closed, 1);
}

TEST(MasterScreenLifecycle, EveryMasterClaimsTheWholeKeyTableUntilItCloses)
{
    ScreenCatalog::registerAll();
    test::TestCloud cloud;
    cloud.signUp("owner@example.test");
    const Row organization {{"organizationId", "K1"}, {"organizationName", "Asha Textiles"}};
    using I = ShortcutIntent;
    // Doubles as the full list of keys to look for when checking what a screen does not claim.
    const QList<I> rowKeys {I::Add, I::Save, I::Edit, I::Delete, I::Refresh, I::Search, I::Back};
    struct Case
    {
        const char *destination;
        QList<I> keys;
    };
    const Case cases[] = {
        {"WindowAccountManagement", rowKeys},
        {"WindowGroupAccountManagement", rowKeys},
        {"WindowBillsundryManagement", rowKeys},
        {"WindowBrokerManagement", rowKeys},
        {"WindowTransportManagement", rowKeys},
        {"WindowProductManagement", rowKeys},
        {"WindowUnitsManagement", rowKeys},
        {"WindowCategoryManagement", rowKeys},
        {"WindowMaterialCenterManagement", rowKeys},
        {"WindowFinancialYearManagement", {I::Add, I::Save, I::Refresh, I::Back}},
    };
    for (const Case &c : cases) {
        test::SheetWindow w;
        w.window.resize(1400, 800);
        w.navigator->setGeometry(0, 0, 1400, 800);
        DestinationArgs args;
        args.organization = organization;
        QPointer<QWidget> screen = DestinationRegistry::build(c.destination, "", args);
        w.navigator->push(screen);
        for (I intent : c.keys)
            EXPECT_TRUE(ShortcutActionManager::hasHandler(intent))
                << c.destination << " " << ShortcutIntents::name(intent).toStdString();
        // The reverse check matters for the financial year screen, which must leave Edit, Delete
        // and Search alone.
        for (I intent : rowKeys)
            if (!c.keys.contains(intent)) {
                EXPECT_FALSE(ShortcutActionManager::hasHandler(intent))
                    << c.destination << " claims " << ShortcutIntents::name(intent).toStdString();
            }
        auto *tabs = screen->findChild<CentralizedTabBarView *>();
        ASSERT_NE(tabs, nullptr) << c.destination;
        if (c.keys.contains(I::Search)) {
            ShortcutActionManager::invoke(I::Search);
            EXPECT_EQ(tabs->currentIndex(), 1) << c.destination << ": F7 shows the list";
            EXPECT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget())) << c.destination;
        }
        // Where Search has just moved to tab 1, this also proves that Add switches back.
        ShortcutActionManager::invoke(I::Add);
        EXPECT_EQ(tabs->currentIndex(), 0) << c.destination << ": F1 shows the form";

        EXPECT_TRUE(ShortcutActionManager::invoke(I::Back));
        // The test clock has to be moved on for the closing to finish. Deferred deletes are then
        // delivered by hand, because the test never returns to an outer event loop that would run
        // them.
        w.clock.advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(screen.isNull()) << c.destination;
        for (I intent : rowKeys)
            EXPECT_FALSE(ShortcutActionManager::hasHandler(intent)) << c.destination;
    }
}

} // namespace
} // namespace torvane
