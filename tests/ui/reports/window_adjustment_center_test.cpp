/*
 * Drives the adjustment center window over a small set of books and checks its cards, its three
 * tables, the shared search, the refresh and the closing key. SetUp stores the accounts, vouchers
 * and products first, so a window opened inside a test loads the same figures. The tests read text
 * by label name or by tab and column, so they compare what the user sees, formatting included. The
 * voucher ids kept by the fixture link the ADJ numbers in the table back to the vouchers that made
 * them.
 */
#include "ui/reports/window_adjustment_center.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_screen_window.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>

namespace torvane {
namespace {

using Tab = AdjustmentCenterTables::Tab;

class AdjustmentCenterScreen : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the ledger helpers and db() used below come from it.
        LedgerScreenWindow::SetUp();
        ledgerAccount("Cash", "Opening Balances");
        ledgerAccount("Supplier", "Opening Balances");
        ledgerAccount("Idle", "Opening Balances");
        // The Adjustment Account gets 300 debit and 100 credit here and 500 credit in AC2, so its
        // balance is 300 - 600 = -300, the figure expected on the opening balance card. This date
        // also carries a time, which the table must leave out.
        m_both = ledgerVoucher("AC1", "JOURNAL", "2025-04-05T09:30:00",
            {{"Adjustment Account", 300, 0}, {"Cash", 500, 0}, {"Adjustment Account", 0, 100}},
            "Opening cash");
        m_credit = ledgerVoucher("AC2", "JOURNAL", "2025-04-06",
            {{"Supplier", 0, 200}, {"Adjustment Account", 0, 500}}, "Supplier dues");
        // The units add up to 12 + 3.5 = 15.5 and the values to 240 + 70.25 = 310.25. Gadget has
        // an empty unit on purpose, to reach the fallback texts of the stock table.
        for (const auto &[name, unit, units, value] :
            {std::tuple {"Widget", "Kg", 12.0, 240.0}, {"Gadget", "", 3.5, 70.25}})
            db().from("products")
                .insert(Row {{"product_name", name}, {"unit", unit}, {"opening_stock_units", units},
                    {"opening_stock_units_value", value}})
                .execute();
    }
    WindowAdjustmentCenter *openCenter() { return open(new WindowAdjustmentCenter({})); }
    static QString card(WindowAdjustmentCenter *center, const char *name)
    {
        return center->findChild<QLabel *>(name)->text();
    }
    // Sections count from 0 over the columns the user sees, so section 3 reads table column 4. The
    // loop runs over the rows the table holds at that moment, so after a search the list has just
    // the rows that were kept.
    static QStringList column(WindowAdjustmentCenter *center, Tab tab, int section)
    {
        CentralizedDataTable *table = center->table(tab);
        QStringList out;
        for (int row = 0; row < table->config().rows.size(); ++row)
            out << table->text(row, section + 1); // after the table's own hidden "#" column
        return out;
    }

    // Ids returned by ledgerVoucher, needed because the table shows them as "ADJ-<id>" instead of
    // the AC1 and AC2 numbers.
    qint64 m_both = 0;
    qint64 m_credit = 0;
};

TEST_F(AdjustmentCenterScreen, IsRegisteredUnderTheSidebarsName)
{
    WindowAdjustmentCenter::registerDestination();
    // The guard takes the entry out again when the test ends, even after a failed expectation, so
    // it does not leak into later tests.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("WindowAdjustmentCenter"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("WindowAdjustmentCenter"));
}

TEST_F(AdjustmentCenterScreen, AdjustmentRowsShowTheirVoucherItsDateAndTheDebitAccountRule)
{
    WindowAdjustmentCenter *center = openCenter();
    const QString both = QString("ADJ-%1").arg(m_both);
    const QString credit = QString("ADJ-%1").arg(m_credit);
    // Each line posted to the Adjustment Account makes one row: two from AC1 and one from AC2. The
    // Cash and Supplier lines make none.
    EXPECT_EQ(column(center, Tab::Adjustments, 0), QStringList({"1", "2", "3"}));
    QStringList vouchers = column(center, Tab::Adjustments, 1);
    vouchers.sort();
    EXPECT_EQ(vouchers, QStringList({both, both, credit}));
    const QStringList numbers = column(center, Tab::Adjustments, 1);
    const QStringList dates = column(center, Tab::Adjustments, 2);
    const QStringList debitAccounts = column(center, Tab::Adjustments, 3);
    const QStringList debits = column(center, Tab::Adjustments, 4);
    const QStringList credits = column(center, Tab::Adjustments, 5);
    // Rows are matched to their voucher by number, so these checks do not depend on row order. The
    // debit account belongs to the whole voucher: both AC1 rows name it, even the credit one,
    // while AC2 has no debit line and reads "Unknown".
    for (int i = 0; i < numbers.size(); ++i) {
        const bool first = numbers.at(i) == both;
        EXPECT_EQ(dates.at(i), first ? "5/4/2025" : "6/4/2025") << "the voucher's own date";
        EXPECT_EQ(debitAccounts.at(i), first ? "Adjustment Account" : "Unknown");
    }
    EXPECT_TRUE(debits.contains("₹300.00"));
    // The two dashes are the credit rows of 100 and 500; the third row holds the 300 debit.
    EXPECT_EQ(debits.count("-"), 2) << "no debit shows a dash";
    EXPECT_TRUE(credits.contains("₹500.00"));
    EXPECT_EQ(card(center, "adjustmentOpeningBalance"), "₹-300.00");
}

TEST_F(AdjustmentCenterScreen, CardsSumTheOpeningUnitsAndValueOfTheProducts)
{
    WindowAdjustmentCenter *center = openCenter();
    EXPECT_EQ(card(center, "adjustmentStockUnits"), "15.50 Units");
    EXPECT_EQ(card(center, "adjustmentStockValue"), "₹310.25");
    EXPECT_EQ(column(center, Tab::Stock, 1), QStringList({"Gadget", "Widget"})) << "by name";
    // A product without a unit reads "Units" after its quantity but shows a dash in the unit
    // column.
    EXPECT_EQ(column(center, Tab::Stock, 4), QStringList({"3.50 Units", "12.00 Kg"}));
    EXPECT_EQ(column(center, Tab::Stock, 3), QStringList({"-", "Kg"}));
}

TEST_F(AdjustmentCenterScreen, ADebitBalanceIsBadgedDebitAndAnyOtherCredit)
{
    WindowAdjustmentCenter *center = openCenter();
    EXPECT_EQ(column(center, Tab::Accounts, 1), QStringList({"Cash", "Idle", "Supplier"}))
        << "read without the organization map's data path";
    // Balances are debit minus credit, so Supplier with 200 credit reads -200. Idle has no
    // postings and still gets a row. Its zero balance is badged Credit, so a balance must be above
    // zero to count as Debit.
    EXPECT_EQ(column(center, Tab::Accounts, 3), QStringList({"₹500.00", "₹0.00", "₹-200.00"}));
    EXPECT_EQ(column(center, Tab::Accounts, 4), QStringList({"Debit", "Credit", "Credit"}));
}

TEST_F(AdjustmentCenterScreen, OneSearchFiltersAllThreeTabsAndTheCardsKeepTheirTotals)
{
    WindowAdjustmentCenter *center = openCenter();
    auto *search = center->findChild<QLineEdit *>("adjustmentSearch");
    // The search ignores case, and a text that matches just a product empties the other two
    // tables. The units card still counts the hidden Gadget.
    search->setText("WIDG");
    EXPECT_EQ(column(center, Tab::Stock, 1), QStringList({"Widget"}));
    EXPECT_TRUE(center->table(Tab::Adjustments)->config().rows.isEmpty());
    EXPECT_TRUE(center->table(Tab::Accounts)->config().rows.isEmpty());
    EXPECT_EQ(card(center, "adjustmentStockUnits"), "15.50 Units");

    search->setText("supplier DUES");
    EXPECT_EQ(column(center, Tab::Adjustments, 1), QStringList({QString("ADJ-%1").arg(m_credit)}))
        << "found by narration";
    search->setText("supp");
    EXPECT_EQ(column(center, Tab::Accounts, 1), QStringList({"Supplier"}));
    // Supplier is third in the full list, but the serial numbers start again at 1 over the kept
    // rows.
    EXPECT_EQ(column(center, Tab::Accounts, 0), QStringList({"1"})) << "numbered as shown";
    search->setText(QString("adj-%1").arg(m_both));
    EXPECT_EQ(column(center, Tab::Adjustments, 1).size(), 2) << "found by voucher number";
    EXPECT_EQ(card(center, "adjustmentOpeningBalance"), "₹-300.00");
}

TEST_F(AdjustmentCenterScreen, ATabFirstShownAfterASearchShowsTheRowsTheSearchKeeps)
{
    WindowAdjustmentCenter *center = openCenter();
    QTabWidget *tabs = center->tabs();
    // The center's table() returns a table even for a tab not shown yet, so the check uses
    // findChild to see that opening the window put none there.
    EXPECT_FALSE(tabs->widget(Tab::Stock)->findChild<CentralizedDataTable *>());
    EXPECT_FALSE(tabs->widget(Tab::Accounts)->findChild<CentralizedDataTable *>());
    // The search is typed before the accounts table is on its tab, so the filter has to be applied
    // when that tab is first shown.
    center->findChild<QLineEdit *>("adjustmentSearch")->setText("supp");
    tabs->setCurrentIndex(Tab::Accounts);
    const auto *shown = tabs->currentWidget()->findChild<CentralizedDataTable *>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, center->table(Tab::Accounts));
    EXPECT_EQ(column(center, Tab::Accounts, 1), QStringList({"Supplier"}));
    EXPECT_EQ(column(center, Tab::Accounts, 3), QStringList({QStringLiteral("₹-200.00")}));
}

TEST_F(AdjustmentCenterScreen, RefreshReloadsAndSaysSoAndEscapeCloses)
{
    WindowAdjustmentCenter *center = openCenter();
    center->tabs()->setCurrentIndex(2);
    // Posted after the window has loaded, so the card can move from -300 to -300 + 50 = -250
    // through a reload alone.
    ledgerVoucher("AC3", "JOURNAL", "2025-04-07", {{"Adjustment Account", 50, 0}});
    // The spy must exist before the key press, or a signal sent at once would be missed and the
    // wait would time out.
    QSignalSpy loaded(center, &WindowAdjustmentCenter::loaded);
    press(Qt::Key_F5);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(card(center, "adjustmentOpeningBalance"), "₹-250.00");
    EXPECT_TRUE(w.messages().contains("Data refreshed successfully"));
    EXPECT_EQ(center->tabs()->currentIndex(), 2) << "the tab stays";
    press(Qt::Key_Escape);
    w.clock.advance(400);
    EXPECT_NE(w.navigator->currentPage(), center);
}

} // namespace
} // namespace torvane
