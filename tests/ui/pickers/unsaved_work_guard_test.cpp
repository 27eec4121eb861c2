/*
 * Checks that leaving an entry form with Escape asks first once something has been typed. Each of
 * seven forms is opened twice in the same window: untouched, it closes at once; with an entry, it
 * stays until the user confirms that the entry may go. The helpers wait for a form to finish
 * loading before it is used, and the fixture's escape and answer flush pending deletions so that
 * one round leaves nothing behind for the next.
 */
#include "ui/pickers/unsaved_work_guard.h"

#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/assets/window_assets_management.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/shortcut_key_service.h"
#include "ui/masters/window_account_management.h"
#include "ui/masters/window_product_management.h"
#include "ui/masters/window_transport_management.h"
#include "ui/purchase/window_purchase_management.h"
#include "ui/sales/window_sales_management.h"
#include "ui/vouchers/window_receipt_management.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace torvane {
namespace {

const Row kGuardedOrganization {{"organizationId", "K1"}, {"state", "Maharashtra"}};

// Runs the event loop until `done` holds, for at most five seconds.
bool settledWhen(const std::function<bool()> &done)
{
    return QTest::qWaitFor(done, 5000);
}

// An entry form, opened and loaded, and one entry a user would make in it.
struct EntryForm
{
    const char *name;
    std::function<QWidget *(test::SheetWindow &)> open;
    std::function<void(QWidget *)> enter;
};

// Waits twice, because the clock step after the first load may make the screen busy again. The
// checks are EXPECT and not ASSERT, since a fatal check needs a function that returns void.
QWidget *pushTrade(test::SheetWindow &w, TradeVoucherScreen *screen)
{
    w.navigator->push(screen);
    EXPECT_TRUE(settledWhen([screen] { return !screen->isBusy(); }));
    w.clock.advance(600); // the opening GST step
    EXPECT_TRUE(settledWhen([screen] { return !screen->isBusy(); }));
    return screen;
}

template <typename Screen, typename Signal>
QWidget *pushLoaded(test::SheetWindow &w, Screen *screen, Signal loaded)
{
    // wait counts only the signals that come while it runs, so the screen has to report its
    // loading after push has returned, not during it.
    QSignalSpy spy(screen, loaded);
    w.navigator->push(screen);
    EXPECT_TRUE(spy.wait(5000));
    QCoreApplication::processEvents();
    return screen;
}

void typeInto(QWidget *page, const char *field, const QString &text)
{
    QWidget *editor = page->findChild<CentralizedTextField *>(field)->editor();
    // escape sends its key to the focused widget, so the focus makes it start from the field just
    // edited, as it would for a user.
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

class UnsavedWork : public test::LedgerBooks
{
protected:
    // Escape, as the user leaves the screen.
    void escape()
    {
        QWidget *target = QApplication::focusWidget();
        QTest::keyClick(target ? target : &w.window, Qt::Key_Escape);
        w.clock.advance(0);
        QCoreApplication::processEvents();
        // processEvents does not by itself ensure that objects given to deleteLater are gone, so
        // their deletion is forced here. Otherwise a closed page or sheet could still be found by
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void answer(const char *button)
    {
        // Finds the button by name anywhere under the navigator, so an earlier question must
        // already be deleted or its button could be found instead. A failed ASSERT leaves only
        // this helper; the calling test goes on.
        auto *choice = w.navigator->findChild<QPushButton *>(button);
        ASSERT_TRUE(choice) << button;
        choice->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // New for each test but shared by all seven forms within the loop, so each round has to end
    // back on w.page.
    test::SheetWindow w;
};

TEST_F(UnsavedWork, EveryEntryFormAsksBeforeItsTypedEntriesAreDropped)
{
    ShortcutKeyService keys(&w.window, w.navigator);
    const EntryForm forms[] = {
        {"sales",
            [](test::SheetWindow &w) {
                return pushTrade(w, new WindowSalesManagement(kGuardedOrganization));
            },
            [](QWidget *page) { typeInto(page, "voucherNumberField", "S-4"); }},
        {"purchase",
            [](test::SheetWindow &w) {
                return pushTrade(w, new WindowPurchaseManagement(kGuardedOrganization));
            },
            [](QWidget *page) { typeInto(page, "notesField", "Half a bale short"); }},
        {"receipt",
            [](test::SheetWindow &w) {
                auto *screen = new WindowReceiptManagement(kGuardedOrganization);
                return pushLoaded(w, screen, &VoucherScreen::accountsChanged);
            },
            [](QWidget *page) {
                // This field is a plain text editor and not a CentralizedTextField, so typeInto
                // cannot reach it.
                auto *narration = page->findChild<QPlainTextEdit *>("voucherNarrationField");
                narration->setFocus();
                QTest::keyClicks(narration, "Advance from Mehta");
            }},
        {"asset",
            [](test::SheetWindow &w) {
                auto *screen = new WindowAssetsManagement(kGuardedOrganization);
                return pushLoaded(w, screen, &WindowAssetsManagement::assetsLoaded);
            },
            [](QWidget *page) { typeInto(page, "assetNameField", "Loom 4"); }},
        {"account master",
            [](test::SheetWindow &w) {
                auto *screen = new WindowAccountManagement(kGuardedOrganization);
                return pushLoaded(w, screen, &WindowAccountManagement::accountsLoaded);
            },
            [](QWidget *page) { typeInto(page, "accountNameField", "Mehta Cloth House"); }},
        {"product master",
            [](test::SheetWindow &w) {
                auto *screen = new WindowProductManagement(kGuardedOrganization);
                w.navigator->push(screen);
                // No loaded signal is used here: the test clock is moved on first, then the screen
                // is watched until it is no longer busy.
                w.clock.advance(400);
                EXPECT_TRUE(settledWhen([screen] { return !screen->isBusy(); }));
                return static_cast<QWidget *>(screen);
            },
            [](QWidget *page) { typeInto(page, "productName", "Cotton Yarn"); }},
        {"transport master",
            [](test::SheetWindow &w) {
                auto *screen = new WindowTransportManagement(kGuardedOrganization);
                return pushLoaded(w, screen, &WindowTransportManagement::transportsLoaded);
            },
            [](QWidget *page) { typeInto(page, "transportNameField", "Sharma Roadways"); }},
    };
    for (const EntryForm &form : forms) {
        QWidget *page = form.open(w);
        escape();
        EXPECT_EQ(w.navigator->currentPage(), w.page) << form.name << ": untouched, it just goes";
        EXPECT_EQ(w.openSheets(), 0) << form.name;

        // The untouched page has just been closed, so the second round needs a new one.
        page = form.open(w);
        form.enter(page);
        escape();
        // Fatal, because without the page there would be no question to answer below.
        ASSERT_EQ(w.navigator->currentPage(), page) << form.name;
        EXPECT_TRUE(w.sheetTexts().contains("Discard Unsaved Entries?")) << form.name;
        answer("confirmationCancel");
        EXPECT_EQ(w.navigator->currentPage(), page) << form.name << ": kept with its entries";
        // Keeping the entries must not count as leave to go: the same page asks again on the next
        // Escape.
        escape();
        answer("confirmationConfirm");
        EXPECT_EQ(w.navigator->currentPage(), w.page) << form.name << ": gone once discarded";
    }
}

} // namespace
} // namespace torvane
