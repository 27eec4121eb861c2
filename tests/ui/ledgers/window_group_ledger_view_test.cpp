/*
 * Checks the group view, which lists a group's sub-groups and accounts with their balances and
 * lets the keyboard move through them. The fixture builds a small tree under Current Assets, with
 * Till in Cash and Box one level deeper in Petty. Tests open the view on Current Assets, press
 * keys or set a filter, and read the table or the selected name. Enter leads on to another group
 * view or to an account's statement, depending on the line.
 */
#include "ui/ledgers/window_group_ledger_view.h"

#include "support/ledger_screen_window.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/ledgers/window_account_ledger_screen.h"

#include <QLabel>
#include <QTableWidget>

namespace torvane {
namespace {

class GroupViewScreen : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        ledgerGroup("Cash", "Current Assets");
        ledgerGroup("Petty", "Cash");
        ledgerGroup("Banks", "Current Assets");
        ledgerAccount("Till", "Cash");
        ledgerAccount("Box", "Petty");
        ledgerAccount("Loan Given", "Current Assets");
        ledgerAccount("Advance", "Current Assets");
        ledgerAccount("Deposit", "Current Assets");
        // Idle and Banks have no entries, so they get no line in the table, though Idle still
        // counts among the accounts.
        ledgerAccount("Idle", "Current Assets");
        ledgerVoucher("J1", "JOURNAL", "2025-05-01", {{"Till", 100, 0}});
        ledgerVoucher("J2", "JOURNAL", "2025-05-01", {{"Box", 50.5, 0}});
        ledgerVoucher("J3", "JOURNAL", "2025-05-01", {{"Loan Given", 0, 30}});
        ledgerVoucher("J4", "JOURNAL", "2025-05-01", {{"Advance", 20, 0}});
        ledgerVoucher("J5", "JOURNAL", "2025-05-01", {{"Deposit", 0, 5}});
    }
    WindowGroupLedgerView *openCurrentAssets()
    {
        return open(
            new WindowGroupLedgerView({}, "Current Assets", "Current Assets", "Current Assets"));
    }
    static QString selectedName(WindowGroupLedgerView *view)
    {
        const RowList shown = view->visibleRows();
        const int at = view->selectedIndex();
        // The index can be -1 or lie past the rows that a filter leaves, so both ends are checked
        // before the row is read.
        return at >= 0 && at < shown.size() ? shown.at(at).value("accountName").toString()
                                            : QString();
    }
};

TEST_F(GroupViewScreen, ShowsSubGroupsWithTheirSubTreesAndTheTotalOfEveryLine)
{
    WindowGroupLedgerView *view = openCurrentAssets();
    QTableWidget *table = view->table();
    EXPECT_EQ(table->rowCount(), 5) << "four lines with a balance and the total";
    EXPECT_EQ(table->item(0, 1)->text(), "📁 Cash");
    // The Cash line takes in its whole sub-tree, 100 from Till and 50.50 from Box in Petty.
    EXPECT_EQ(table->item(0, 2)->text(), "₹150.50");
    EXPECT_EQ(table->item(1, 3)->text(), "₹30.00");
    EXPECT_EQ(table->item(4, 1)->text(), "Total");
    // Credits are taken off: 150.50 - 30 + 20 - 5 = 135.50.
    EXPECT_EQ(table->item(4, 4)->text(), "₹135.50");
    // The six are Till, Box, Loan Given, Advance, Deposit and Idle, so accounts inside sub-groups
    // count too.
    EXPECT_EQ(view->findChild<QLabel *>("groupViewCount")->text(), "Accounts: 6");
    EXPECT_EQ(view->findChild<QLabel *>("groupViewTotal")->text(), "↗ Total: ₹135.50");
}

TEST_F(GroupViewScreen, ArrowsWrapAndSkipTheLinesTheFilterHides)
{
    WindowGroupLedgerView *view = openCurrentAssets();
    press(Qt::Key_Up);
    EXPECT_EQ(selectedName(view), "Advance");
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(view), "📁 Cash");
    // The selection stays at its position when the filter changes. Hiding Cash puts Loan Given at
    // position 0, so Down goes to position 1, Deposit. Among the credits Deposit is again at
    // position 1, now the last, and the next Down wraps to 0.
    view->applyFilter({.accountType = "Accounts"}, false, false);
    press(Qt::Key_Down);
    EXPECT_EQ(selectedName(view), "Deposit");
    view->applyFilter({.balanceType = "Credit"}, false, false);
    EXPECT_EQ(view->visibleRows().size(), 2);
    press(Qt::Key_Down);
    EXPECT_EQ(view->selectedIndex(), 0) << "the last wraps to the first";
    EXPECT_EQ(selectedName(view), "Loan Given");
    view->applyFilter({.balanceType = "Zero"}, false, false);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    // Enter must open nothing here, so the group view stays the current page.
    EXPECT_EQ(w.navigator->currentPage(), view);
}

TEST_F(GroupViewScreen, EnterOpensASubGroupAndItsKeysLeaveWithIt)
{
    WindowGroupLedgerView *view = openCurrentAssets();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    auto *cash = qobject_cast<WindowGroupLedgerView *>(w.navigator->currentPage());
    ASSERT_NE(cash, nullptr);
    waitLoaded(cash);
    EXPECT_EQ(cash->findChild<QLabel *>("groupViewTitle")->text(), "Cash");
    EXPECT_EQ(cash->findChild<QLabel *>("groupViewParent")->text(), "Parent Group: Current Assets");
    EXPECT_EQ(cash->table()->item(0, 1)->text(), "📁 Petty");

    press(Qt::Key_Escape);
    // A page closed with Escape may be waiting for deferred deletion. Carrying that out now makes
    // sure the next key is tested with the closed page and its shortcuts gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.navigator->currentPage(), view);
    press(Qt::Key_Down);
    // The first view kept its selection on Cash, so one Down reaches the line after it.
    EXPECT_EQ(selectedName(view), "Loan Given");
    press(Qt::Key_Return);
    EXPECT_NE(qobject_cast<WindowAccountLedgerScreen *>(w.navigator->currentPage()), nullptr);
}

TEST_F(GroupViewScreen, KeysWithNothingToDoSaySoPlainly)
{
    openCurrentAssets();
    press(Qt::Key_F2);
    press(Qt::Key_F6);
    const QString shown = w.messages().join('|');
    EXPECT_TRUE(shown.contains("Saving in the group ledger is not available; nothing was done."));
    EXPECT_FALSE(shown.contains("triggered"));
}

} // namespace
} // namespace torvane
