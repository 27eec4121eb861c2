/*
 * Drives the profit and loss screen against a small set of posted vouchers and compares the text
 * it shows with sums worked out by hand. The fixture writes groups, accounts, vouchers and one
 * stock movement before a test opens the screen, so the first load already sees the whole books.
 * Tests then find rows, totals and labels by object name and, for rows, by the rowName property.
 * Vouchers posted after opening reach the screen through F5 and a wait for the load. The last two
 * tests leave the screen out and feed the analytics view and the amount formatter directly.
 */
#include "ui/reports/balancesheet_profit_loss.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "support/ledger_screen_window.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/navigation/destination_registry.h"
#include "ui/reports/profit_loss_analytics_view.h"
#include "ui/reports/profit_loss_look.h"
#include "ui/reports/profit_loss_main_view.h"
#include "ui/stock/stock_transactions.h"

#include <QAbstractSeries>
#include <QChart>
#include <QLabel>
#include <QPieSeries>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A trading firm's books: sales 10,000 and purchases 6,000 with goods still worth 1,500 at
// cost, commission received 400 and rent, wages and power paid 300, 100 and 100.
class BalancesheetProfitLossTest : public test::LedgerScreenWindow
{
protected:
    // The base window is set up before anything is written through its helpers. Groups come before
    // the accounts that name them, and accounts before the vouchers that post to them.
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        for (const auto &[group, parent] : QList<std::pair<const char *, const char *>> {
                 {"Sale", "Income"}, {"Purchase", "Expenses"}, {"Income (Indirect)", "Income"},
                 {"Rent Paid", "Expenses"}, {"Staff", "Expenses"}, {"Utilities", "Expenses"},
                 {"Cash-in-hand", "Current Assets"}})
            ledgerGroup(group, parent);
        for (const auto &[account, group] : QList<std::pair<const char *, const char *>> {
                 {"Sales", "Sale"}, {"Purchase", "Purchase"}, {"Commission", "Income (Indirect)"},
                 {"Rent", "Rent Paid"}, {"Wages", "Staff"}, {"Power", "Utilities"},
                 {"Cash", "Cash-in-hand"}})
            ledgerAccount(account, group);
        const QString day = QStringLiteral("2026-06-01T10:00:00.000");
        // Each voucher balances, with the debit before the credit on every line. Over all four,
        // Cash ends at 10000 - 6000 + 400 - 500 = 3900.
        ledgerVoucher("S-1", "SALE", day, {{"Cash", 10000, 0}, {"Sales", 0, 10000}});
        ledgerVoucher("P-1", "PURCHASE", day, {{"Purchase", 6000, 0}, {"Cash", 0, 6000}});
        ledgerVoucher("R-1", "RECEIPT", day, {{"Cash", 400, 0}, {"Commission", 0, 400}});
        ledgerVoucher("J-1", "JOURNAL", day,
            {{"Rent", 300, 0}, {"Wages", 100, 0}, {"Power", 100, 0}, {"Cash", 0, 500}});
        db().from("products").insert(Row {{"product_name", "Rice"}}).execute();
        // The purchase voucher moves money but no goods, so stock is entered on its own: 15 units
        // for 1500, or 100 each. No movement takes any out, so the whole 1500 stands as closing
        // stock.
        StockTransactionModel rice;
        rice.productId = rice.productName = "Rice";
        rice.transactionType = StockTransactionType::purchase;
        rice.quantity = 15;
        rice.amount = 1500;
        rice.transactionDate = QDateTime(QDate(2026, 6, 1), QTime(10, 0));
        CentralizedStockService::addStockTransaction(rice);
    }

    BalancesheetProfitLoss *openProfitLoss() { return open(new BalancesheetProfitLoss({})); }

    // Rows share one object name and are told apart by the rowName property. The result is null
    // when no row matches, which the statement test uses to prove a row absent, so a test that
    // clicks a row must name one that exists.
    static QPushButton *rowNamed(QWidget *view, const QString &name)
    {
        for (QPushButton *row : view->findChildren<QPushButton *>("plRow"))
            if (row->property("rowName").toString() == name)
                return row;
        return nullptr;
    }
    static QString amountOf(QWidget *view, const QString &name)
    {
        QPushButton *row = rowNamed(view, name);
        return row ? row->findChild<QLabel *>("plRowAmount")->text() : QStringLiteral("<none>");
    }
    // Totals carry a different object name from ordinary rows, so rowNamed() does not find them.
    static QString totalOf(QWidget *view, const QString &name)
    {
        for (QPushButton *row : view->findChildren<QPushButton *>("plTotalRow"))
            if (row->property("rowName").toString() == name)
                return row->findChild<QLabel *>("plRowAmount")->text();
        return QStringLiteral("<none>");
    }
    // What the application's sheet draws a label in, in the light look.
    static QColor drawnIn(QWidget *view, const char *name)
    {
        // The sheet has to be applied before the label is polished, because polishing is what
        // carries the sheet's colour into the palette read below.
        AppStyleSheet::apply(false);
        auto *label = view->findChild<QLabel *>(QLatin1String(name));
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText);
    }

    static QString textOf(QWidget *view, const char *name)
    {
        auto *label = view->findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(BalancesheetProfitLossTest, IsRegisteredUnderTheNameTheBalanceSheetOpens)
{
    BalancesheetProfitLoss::registerDestination();
    // The registry is shared by the whole process, so the entry is taken out again when the test
    // ends. The guard needs a name: an unnamed temporary would run at once and undo the
    // registration before the check.
    const auto forget
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("BalancesheetProfitLoss"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("BalancesheetProfitLoss"));
}

TEST_F(BalancesheetProfitLossTest, StatementShowsTradingLinesRowsAndTheNetOfTheBooks)
{
    auto *s = openProfitLoss();
    QWidget *v = s->mainView();
    struct Case
    {
        const char *row, *amount;
    };
    const Case rows[] = {{"Opening Stock", "₹0.00"}, {"Purchase", "₹6000.00"},
        {"Closing Stock", "₹1500.00"}, {"Sales", "₹10000.00"}, {"Income (Indirect)", "₹400.00"},
        {"Rent Paid", "₹300.00"}, {"Staff", "₹100.00"}, {"Utilities", "₹100.00"}};
    for (const Case &c : rows)
        EXPECT_EQ(amountOf(v, c.row), c.amount) << c.row;
    // The trading groups stand in the trading lines only, and no rental row is invented.
    EXPECT_EQ(rowNamed(v, "Sale"), nullptr);
    EXPECT_EQ(rowNamed(v, "Rental Income"), nullptr);
    // Closing stock is added to the sales side, so Total Sales is 10000 + 1500 = 11500. Total
    // Expenses is 300 + 100 + 100 = 500 and leaves the purchases out, as they are already counted
    // in the trading lines.
    const Case totals[] = {{"Total Purchase", "₹6000.00"}, {"Total Sales", "₹11500.00"},
        {"Total Expenses", "₹500.00"}, {"Total Income", "₹400.00"}};
    for (const Case &c : totals)
        EXPECT_EQ(totalOf(v, c.row), c.amount) << c.row;
    // Gross profit is 11500 - 6000 = 5500. Adding the 400 of other income and taking off the 500
    // of expenses gives the net of 5400.
    EXPECT_EQ(textOf(v, "plGrossProfit"), "₹5500.00");
    EXPECT_EQ(textOf(v, "plNetProfitCaption"), "Net Profit");
    EXPECT_EQ(textOf(v, "plNetProfit"), "₹5400.00");
    EXPECT_EQ(drawnIn(v, "plNetProfit"), AppTheme::color(AppTheme::Role::ResultGreen, false));
}

TEST_F(BalancesheetProfitLossTest, RefreshKeyReloadsAndTheOtherKeysSayNothingWasDone)
{
    auto *s = openProfitLoss();
    // Posted after the screen has loaded, so the new figures can appear only if F5 reads the books
    // again.
    ledgerVoucher(
        "J-2", "JOURNAL", "2026-06-02T10:00:00.000", {{"Rent", 9000, 0}, {"Cash", 0, 9000}});
    press(Qt::Key_F5);
    waitLoaded(s);
    EXPECT_EQ(textOf(s->mainView(), "plNetProfitCaption"), "Net Loss");
    // The extra rent turns 5400 into 5400 - 9000 = -3600, which changes the caption and the colour
    // as well as the amount.
    EXPECT_EQ(textOf(s->mainView(), "plNetProfit"), "₹-3600.00");
    EXPECT_EQ(
        drawnIn(s->mainView(), "plNetProfit"), AppTheme::color(AppTheme::Role::ResultRed, false));

    press(Qt::Key_F1);
    EXPECT_TRUE(w.messages().contains("Adding an account is not available; nothing was done."));
    // After Escape the screen pointer is only compared, not dereferenced, since the page has left
    // the navigator.
    press(Qt::Key_Escape);
    EXPECT_NE(w.navigator->currentPage(), s);
}

TEST_F(BalancesheetProfitLossTest, RowsOpenTheGroupDrillDownAndTheClosingStockItsMovements)
{
    auto *s = openProfitLoss();
    QTest::mouseClick(rowNamed(s->mainView(), "Rent Paid"), Qt::LeftButton);
    auto *group = qobject_cast<WindowGroupLedgerView *>(w.navigator->currentPage());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->findChild<QLabel *>("groupViewParent")->text(), "Parent Group: Expenses");
    // Going back uncovers the same statement page, so s can still be used for the second click.
    w.navigator->pop();
    w.clock.advance(400);
    QTest::mouseClick(rowNamed(s->mainView(), "Closing Stock"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<StockTransactions *>(w.navigator->currentPage()), nullptr);
}

TEST_F(BalancesheetProfitLossTest, AdvancedViewShowsMarginsSharesAndHealthOfTheBooks)
{
    auto *s = openProfitLoss();
    QTest::mouseClick(s->findChild<QPushButton *>("plAdvancedViewButton"), Qt::LeftButton);
    ASSERT_TRUE(s->isAdvancedView());
    QWidget *v = s->analyticsView();
    struct Case
    {
        const char *label, *text;
    };
    // Revenue 10,400; gross 5,500; net 5,400; so costs 5,000.
    const Case cases[] = {{"plGrossMargin", "52.9%"}, {"plNetMargin", "51.9%"},
        {"plExpenseRatio", "48.1%"}, {"plRevenue", "₹10400.00"}, {"plExpenses", "₹5000.00"},
        {"plHighestExpense", "Rent Paid"}, {"plLowestExpense", "Utilities"},
        {"plAverageExpense", "₹166.67"}, {"plExpenseTotal", "₹500.00"},
        {"plHealthProfitability", "Good"}, {"plHealthRevenue", "Positive"},
        {"plHealthExpenses", "Controlled"}};
    // Margins divide by revenue: 5500 / 10400 = 52.9%, 5400 / 10400 = 51.9% and 5000 / 10400 =
    // 48.1%. plExpenses includes the cost of goods, while plExpenseTotal covers just the three
    // expense groups, whose average is 500 / 3 = 166.67. Staff and Utilities tie at 100, and the
    // tie is expected to go to Utilities.
    for (const Case &c : cases)
        EXPECT_EQ(textOf(v, c.label), c.text) << c.label;
    // Shares are taken of the 500 of expenses, largest first: 300 / 500 = 60%, then 100 / 500 =
    // 20% twice.
    QStringList shares;
    for (QLabel *share : v->findChildren<QLabel *>("plCategoryShare"))
        shares << share->text();
    EXPECT_EQ(shares, (QStringList {"60.0% of total", "20.0% of total", "20.0% of total"}));
    // value(0) gives null when the chart has no series, and the assertion stops the test before
    // ring is used.
    auto *ring
        = qobject_cast<QPieSeries *>(s->analyticsView()->expenseRing()->chart()->series().value(0));
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->count(), 3);
    EXPECT_FALSE(s->analyticsView()->trendChart()->isEmpty());
}

TEST_F(BalancesheetProfitLossTest, AdvancedViewShowsTheLatestStatementLoadedBeforeOrWhileItShows)
{
    auto *s = openProfitLoss();
    // This reload happens while the advanced view is still hidden, so opening it must pick up the
    // newer statement: 5000 + 9000 = 14000.
    ledgerVoucher(
        "J-2", "JOURNAL", "2026-06-02T10:00:00.000", {{"Rent", 9000, 0}, {"Cash", 0, 9000}});
    press(Qt::Key_F5);
    waitLoaded(s);
    QTest::mouseClick(s->findChild<QPushButton *>("plAdvancedViewButton"), Qt::LeftButton);
    EXPECT_EQ(textOf(s->analyticsView(), "plExpenses"), "₹14000.00");
    // This time the view is already showing and has to follow the reload by itself: 14000 + 1000 =
    // 15000. Against revenue of 10400 that is a loss of 4600, hence the poor health text.
    ledgerVoucher(
        "J-3", "JOURNAL", "2026-06-03T10:00:00.000", {{"Rent", 1000, 0}, {"Cash", 0, 1000}});
    press(Qt::Key_F5);
    waitLoaded(s);
    EXPECT_EQ(textOf(s->analyticsView(), "plExpenses"), "₹15000.00");
    EXPECT_EQ(textOf(s->analyticsView(), "plHealthProfitability"), "Needs Attention");
}

TEST_F(BalancesheetProfitLossTest, EmptyBooksDrawNoScaleAndReadNoRevenue)
{
    // The view stands alone and gets an empty statement, so the books written by the fixture play
    // no part in these figures.
    ProfitLossAnalyticsView view;
    view.setStatement({}, "Jun");
    EXPECT_TRUE(view.trendChart()->isEmpty());
    EXPECT_TRUE(view.trendChart()->chart()->series().isEmpty());
    struct Case
    {
        const char *label, *text;
    };
    // With zero revenue and no expense groups, the margin and the average must come out as zero
    // rather than as a failed division. Expense health still reads High here, although the expense
    // total is zero.
    const Case cases[]
        = {{"plGrossMargin", "0.0%"}, {"plHighestExpense", "N/A"}, {"plAverageExpense", "₹0.00"},
            {"plExpenseTotal", "₹0.00"}, {"plHealthProfitability", "Needs Attention"},
            {"plHealthRevenue", "No Revenue"}, {"plHealthExpenses", "High"}};
    for (const Case &c : cases)
        EXPECT_EQ(textOf(&view, c.label), c.text) << c.label;
}

TEST(ProfitLossLookTexts, WriteThePlainAndTheSignedForms)
{
    struct Case
    {
        double amount;
        const char *plain, *signedForm;
    };
    // The two forms differ only for negative amounts, in whether the minus stands after or before
    // the rupee sign. Neither groups thousands, as 2000 shows.
    const Case cases[]
        = {{-12.5, "₹-12.50", "-₹12.50"}, {0, "₹0.00", "₹0.00"}, {2000, "₹2000.00", "₹2000.00"}};
    for (const Case &c : cases) {
        EXPECT_EQ(ProfitLossLook::plain(Money::fromDouble(c.amount)), c.plain);
        EXPECT_EQ(ProfitLossLook::signedForm(Money::fromDouble(c.amount)), c.signedForm);
    }
}

} // namespace
} // namespace torvane
