/*
 * Seeds a small set of ledger accounts and vouchers, opens the account list screen over them, and
 * checks the rows, figures, balances, focus and navigation it gives. The fixture writes the books
 * in SetUp, before a test opens the screen, so the list reads finished data. Search text and the
 * two show switches act at once on rows already loaded, while a change of group or a reset is
 * followed by waitLoaded before the rows are checked. The badge test needs neither books nor
 * window, because it calls a static function.
 */
#include "ui/ledgers/window_ledgers_account_list.h"

#include "support/ledger_screen_window.h"
#include "ui/ledgers/window_account_monthly_ledger.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace torvane {
namespace {

class AccountListScreen : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        ledgerAccount("Asha Traders", "Sundry Debtors");
        ledgerAccount("Even Co", "Sundry Debtors");
        ledgerAccount("Idle Co", "Sundry Creditors");
        ledgerAccount("Kisan Mills", "Sundry Creditors");
        // The group differs from "Sundry Debtors" by case alone. This account has an entry of 10
        // and still appears in none of the expected lists, which pins the group match as
        // case-sensitive.
        ledgerAccount("Lower Case", "sundry debtors");
        ledgerAccount("Cash", "Cash-in-hand");
        // Each entry reads account, debit, credit, and the two sides of a voucher are equal.
        ledgerVoucher("S1", "SALE", "2025-05-01", {{"Asha Traders", 1250, 0}, {"Cash", 0, 1250}});
        ledgerVoucher("S2", "SALE", "2025-05-02", {{"Even Co", 100, 0}, {"Cash", 0, 100}});
        // Cancels the sale of 100 above, leaving Even Co with entries but a balance of zero, a
        // different case from Idle Co, which has no entries at all.
        ledgerVoucher("R2", "RECEIPT", "2025-05-03", {{"Even Co", 0, 100}, {"Cash", 100, 0}});
        ledgerVoucher(
            "P1", "PURCHASE", "2025-05-04", {{"Kisan Mills", 0, 250.5}, {"Cash", 250.5, 0}});
        ledgerVoucher("S3", "SALE", "2025-05-05", {{"Lower Case", 10, 0}, {"Cash", 0, 10}});
    }
    static QStringList names(const RowList &rows)
    {
        QStringList out;
        for (const Row &row : rows)
            out.append(row.value("accountName").toString());
        return out;
    }
    // A missing label gives an empty string, so a wrong object name fails the comparison instead
    // of dereferencing null.
    static QString figure(QWidget *screen, const char *name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QString();
    }
};

TEST_F(AccountListScreen, StartsWithThePartyAccountsThatHaveEntriesAndSumsTheirSides)
{
    auto *list = open(new WindowLedgersAccountList({}));
    EXPECT_EQ(
        names(list->shownAccounts()), (QStringList {"Asha Traders", "Even Co", "Kisan Mills"}));
    EXPECT_EQ(figure(list, "accountListCount"), "3");
    // The figures add net balances, not gross entries. Even Co's 100 on each side cancels out;
    // gross sums would be 1,350.00 and 350.50.
    EXPECT_EQ(figure(list, "accountListDebit"), "₹1,250.00");
    EXPECT_EQ(figure(list, "accountListCredit"), "₹250.50");
    EXPECT_EQ(list->table()->text(0, 3), "₹1,250.00");
    EXPECT_EQ(list->table()->text(2, 4), "₹250.50");

    list->setShowWithoutEntries(true);
    list->setShowZeroBalances(true);
    EXPECT_EQ(names(list->shownAccounts()),
        (QStringList {"Asha Traders", "Even Co", "Idle Co", "Kisan Mills"}));
    list->setSearchText("nobody");
    // The count in brackets is of the accounts loaded for the group, not of the rows left by the
    // search, which are none.
    EXPECT_EQ(figure(list, "accountListEmptyText"),
        "No accounts match your search and filters (4 total accounts)");

    list->chooseGroup("Cash-in-hand");
    waitLoaded(list);
    // The search text outlives the change of group, so "nobody" has to be cleared before Cash can
    // show.
    list->setSearchText("");
    EXPECT_EQ(names(list->shownAccounts()), QStringList {"Cash"});
    list->resetFilters();
    waitLoaded(list);
    EXPECT_EQ(list->selectedGroup(), "All");
    // accounts() holds what was loaded, Idle Co included, though the opening filters hide that
    // account from shownAccounts(). Cash is not among the four: "All" covers the party groups.
    EXPECT_EQ(list->accounts().size(), 4);
}

TEST_F(AccountListScreen, BalancesSayTheirSideAndTypingFiltersAtOnce)
{
    // QApplication::focusWidget() gives null while no window of the application is active, so the
    // focus check below depends on this.
    QApplication::setActiveWindow(&w.window);
    auto *list = open(new WindowLedgersAccountList({}));
    EXPECT_EQ(list->table()->text(0, 5), "₹1,250.00 Dr");
    EXPECT_EQ(list->table()->text(2, 5), "₹250.50 Cr");
    // A zero balance carries neither Dr nor Cr.
    EXPECT_EQ(list->table()->text(1, 5), "₹0.00");

    // The list opens ready for the name: what is typed narrows it at once.
    auto *search = list->findChild<QLineEdit *>("accountListSearch");
    ASSERT_EQ(QApplication::focusWidget(), search);
    QTest::keyClicks(search, "kis");
    EXPECT_EQ(names(list->shownAccounts()), QStringList {"Kisan Mills"});
    EXPECT_EQ(list->table()->rowCount(), 1);
}

// The name cell is painted: the table still says each row's name, in the list's order.
TEST_F(AccountListScreen, NameCellsSayTheAccountNames)
{
    auto *list = open(new WindowLedgersAccountList({}));
    // Asserted rather than expected, because the loop below reads rows 0 to 2.
    ASSERT_EQ(list->table()->rowCount(), 3);
    const QStringList expected {"Asha Traders", "Even Co", "Kisan Mills"};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->table()->text(row, 1), expected[row]);
}

TEST_F(AccountListScreen, ARowOpensTheMonthlyLedgerAndEscapeClosesTheList)
{
    auto *list = open(new WindowLedgersAccountList({}));
    list->openLedger("Asha Traders");
    EXPECT_NE(qobject_cast<WindowAccountMonthlyLedger *>(w.navigator->currentPage()), nullptr);
    w.navigator->pop();
    // Control does not return to an event loop between the pop and the next check, so pending
    // deferred deletes are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.navigator->currentPage(), list);
    press(Qt::Key_Escape);
    EXPECT_NE(w.navigator->currentPage(), list);
}

TEST(WindowLedgersAccountList, BadgesFollowTheFirstWordTheNameHolds)
{
    struct Case
    {
        const char *name;
        const char *glyph;
    };
    // Some names hold more than one telling word, which fixes the precedence: "Bank Loan" gets the
    // bank glyph, while "Unsecured Loans" gets the card.
    const Case cases[] = {{"Cash Sales", "👛"}, {"Salesman Expense", "📈"}, {"Bank Loan", "🏦"},
        {"Unsecured Loans", "💳"}, {"Fixed Assets", "🏢"}, {"Metro Traders", "👤"}};
    for (const Case &c : cases)
        EXPECT_EQ(WindowLedgersAccountList::badgeGlyph(c.name), QString::fromUtf8(c.glyph))
            << c.name;
}

} // namespace
} // namespace torvane
