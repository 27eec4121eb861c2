/*
 * Tests the balance sheet from posted vouchers up to the pixels of its rows. Screen tests enter
 * accounts and vouchers, open the screen and read its sections, row texts, colours and navigation.
 * Plain tests below them feed hand-made figures to the statement, the sections and the analytics,
 * where signs, moves and limits are easier to pin down. Balances given directly follow one
 * convention, debit positive and credit negative, and the sections turn them into amounts that are
 * positive on their usual side.
 */
#include "ui/reports/balance_sheet_screen.h"

#include "core/preferences_helper.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/organization/default_system_data_service.h"
#include "services/preferences/user_preference_service.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/stock/product_draft.h"
#include "services/stock/product_service.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_screen_window.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/reports/balance_sheet_analytics.h"
#include "ui/reports/balance_sheet_look.h"
#include "ui/reports/balance_sheet_row_list.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace torvane {
namespace {

// What a row's amount is drawn in on screen, over white: of the colours at its right end, the one
// farthest from the row's background, which the text's fully covered pixels have.
QColor drawnAmount(BalanceSheetRow *row)
{
    // On screen, where the statement lays its lines out.
    row->window()->show();
    // The row needs its final size before it is rendered. Waiting for exposure and then delivering
    // the posted events lets pending layout requests take effect.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(row->window()));
    QCoreApplication::sendPostedEvents();
    QImage image(row->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Draws the child labels without the window background, so the white fill stays wherever the
    // row paints nothing itself.
    row->render(&image, {}, {}, QWidget::DrawChildren);
    // Taken near the left edge at half height and used as the row's background for measuring
    // distances.
    const QColor ground = image.pixelColor(2, image.height() / 2);
    const auto distance = [&ground](const QColor &c) {
        return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
            + std::abs(c.blue() - ground.blue());
    };
    QColor farthest = ground;
    // Scans the right third, where the amount stands. Pixels at the edges of letters are blends of
    // text and background and so lie nearer to the background than fully covered ones. If nothing
    // is drawn there, the background itself is returned.
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() * 2 / 3; x < image.width(); ++x)
            if (distance(image.pixelColor(x, y)) > distance(farthest))
                farthest = image.pixelColor(x, y);
    return farthest;
}

// The light look's green for an amount on its usual side; the constant below is the red for one
// against it.
const QColor kWithSide = AppTheme::color(AppTheme::Role::Emerald, false);
const QColor kAgainstSide = AppTheme::color(AppTheme::Role::ReportRed, false);

using SheetList = BalanceSheetSections::List;

// Adds balance sheet lookups to the shared ledger window: rows by list and name, rows and labels
// by object name, and a shortcut for accounts with an opening balance.
class BalanceSheetScreenTest : public test::LedgerScreenWindow
{
protected:
    // Tests read sections and rows straight from the result, so the screen has to be loaded by the
    // time this returns.
    BalanceSheetScreen *openSheet() { return open(new BalanceSheetScreen({})); }
    // Gives the names in the order shown. Rows hidden by the zero filter are absent here although
    // the sections still hold them.
    static QStringList sheetNames(BalanceSheetScreen *screen, SheetList list)
    {
        QStringList names;
        for (BalanceSheetRow *row : screen->rowList(list)->rows())
            names << row->label();
        return names;
    }
    // Finds the first row with this name in one list. A missing row is recorded as a failure but
    // does not stop the test, so the caller gets a null pointer.
    static BalanceSheetRow *sheetRow(
        BalanceSheetScreen *screen, SheetList list, const QString &name)
    {
        for (BalanceSheetRow *row : screen->rowList(list)->rows())
            if (row->label() == name)
                return row;
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }
    static BalanceSheetRow *namedRow(BalanceSheetScreen *screen, const char *objectName)
    {
        auto *row = screen->findChild<BalanceSheetRow *>(objectName);
        EXPECT_NE(row, nullptr) << objectName;
        return row;
    }
    static QString labelText(QWidget *screen, const char *objectName)
    {
        auto *label = screen->findChild<QLabel *>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }
    static void sheetAccount(const char *name, const char *group, const char *side, double opening)
    {
        AccountForm form;
        form.accountName = QString::fromLatin1(name);
        form.group = QString::fromLatin1(group);
        form.balanceType = QString::fromLatin1(side);
        form.openingAmount = Money::fromDouble(opening);
        // createAccount gives back something empty when it fails. An ASSERT inside a helper leaves
        // just the helper, so the test goes on with the failure recorded under the account's name.
        ASSERT_FALSE(AccountMasterService::createAccount(form).isEmpty()) << name;
    }
};

// Books kept by the posting services on the default chart: opening balances and stock, a
// purchase and a sale with GST, a receipt, a payment and an expense journal.
TEST_F(BalanceSheetScreenTest, RealBooksBalanceToThePaisaWithTheProfitOfTheProfitAndLoss)
{
    // Has to run first: the accounts below are filed under groups of the default chart, and the
    // expense journal uses a Rent Expenses account that is not created here.
    DefaultSystemDataService::insertDefaultSystemData();
    // The openings agree among themselves: 10000 of capital on the credit side against 9500 of
    // cash and 500 owed by the debtor.
    sheetAccount("Asha Capital", "Capital Account", "C", 10000);
    sheetAccount("Counter Cash", "Cash-in-hand", "D", 9500);
    sheetAccount("Mehta Traders", "Sundry Debtors", "D", 500);
    sheetAccount("Gupta Suppliers", "Sundry Creditors", "C", 0);
    ProductDraft rice;
    rice.productName = "Rice";
    // Ten units worth 200 together, so 20 each, the same price as the purchase below. The average
    // cost therefore stays at 20.
    rice.openingStock = "10";
    rice.openingStockValue = "200";
    ProductService::insertProduct(rice, {}, "");
    const QDateTime day(QDate(2026, 4, 10), QTime(11, 0));
    const auto item = [](double qty, double price) {
        return Row {
            {"product_name", "Rice"}, {"qty", qty}, {"price", price}, {"amount", qty * price}};
    };
    // Splits the tax into two equal halves: 2.50 twice is 5% of the purchase of 100, and 3.75
    // twice is 5% of the sale of 150.
    const auto gst = [](const char *side, double each) {
        return RowList {{{"label", QStringLiteral("CGST %1").arg(side)}, {"amount", each}},
            {{"label", QStringLiteral("SGST %1").arg(side)}, {"amount", each}}};
    };
    ASSERT_TRUE(PurchaseService::savePurchase(
        gst("Input", 2.5), {}, "GST", {item(5, 20)}, "Main", "", "Gupta Suppliers", "", day, "P-1")
                    .value("success")
                    .toBool());
    ASSERT_TRUE(SalesService::saveSale("Mehta Traders", gst("Output", 3.75), {}, {}, {}, "GST",
        {item(3, 50)}, "Main", "", {}, day, "S-1", std::nullopt)
                    .value("success")
                    .toBool());
    // Builds a two-line voucher with the debited account first and the credited one second, both
    // for the same amount, so it balances by construction.
    const auto lines = [](const char *debit, const char *credit, double amount) {
        return RowList {{{"account", debit}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", credit}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
    };
    // The receipt, payment and journal take the cash from 9500 to 9520: plus 100, minus 50, minus
    // 30.
    ASSERT_FALSE(TransactionService::createReceipt(
        lines("Counter Cash", "Mehta Traders", 100), "", day, "", 100, 100)
                     .isEmpty());
    ASSERT_FALSE(TransactionService::createPayment(
        lines("Gupta Suppliers", "Counter Cash", 50), "", day, "", 50, 50)
                     .isEmpty());
    ASSERT_FALSE(TransactionService::createJournal(
        lines("Rent Expenses", "Counter Cash", 30), "", day, "", 30, 30)
                     .isEmpty());

    BalanceSheetScreen *screen = openSheet();
    const BalanceSheetSections &sheet = screen->sections();
    EXPECT_TRUE(sheet.balanced());
    // Compared without a tolerance: a single paisa between the sides fails the test. A sheet that
    // balances also shows no difference label.
    EXPECT_EQ(sheet.totalLiabilities, sheet.totalAssets);
    EXPECT_EQ(labelText(screen, "bsSummaryLiabilities"), labelText(screen, "bsSummaryAssets"));
    EXPECT_EQ(screen->findChild<QLabel *>("bsDifference"), nullptr);
    // Sales 150 and closing stock 240 against opening stock 200, purchases 100 and rent 30.
    const double net = BalanceSheetService::getBalanceSheetData()
                           .value("plDetails")
                           .toMap()
                           .value("netProfit")
                           .toDouble();
    // 150 + 240 - 200 - 100 - 30 = 60. The service and the profit row on screen must reach the
    // same figure.
    EXPECT_DOUBLE_EQ(net, 60.0);
    ASSERT_NE(namedRow(screen, "bsProfitRow"), nullptr);
    EXPECT_EQ(namedRow(screen, "bsProfitRow")->amount(), "₹60.00");
    // Of 10 + 5 units 3 were sold, and the 12 left at 20 each are worth 240.
    EXPECT_EQ(sheetRow(screen, SheetList::CurrentAssets, "Stock-in-hand")->amount(), "₹240.00");
    // The 200 came in with the product and no account took its other side. Listing it among the
    // liabilities is what lets the two sides meet.
    EXPECT_EQ(sheetRow(screen, SheetList::OtherLiabilities, "Opening Stock")->amount(), "₹200.00");
    EXPECT_EQ(namedRow(screen, "bsCapitalRow")->amount(), "₹10000.00");
}

TEST_F(BalanceSheetScreenTest, ListsSeedStockAndCreditorsInNameOrderAndHideZerosWithoutLosingThem)
{
    // The screen lists Stock-in-hand by itself as well, so creating the group here checks that the
    // name does not appear twice.
    ledgerGroup("Stock-in-hand", "Current Assets");
    ledgerGroup("Zeta Bank", "Current Assets");
    ledgerAccount("alpha deposit", "Current Assets");
    ledgerAccount("Zeta Current", "Zeta Bank");
    ledgerAccount("Owner", "Capital Account");
    ledgerVoucher("J1", "JOURNAL", "2025-05-01", {{"Zeta Current", 700, 0}, {"Owner", 0, 700}});

    BalanceSheetScreen *screen = openSheet();
    // Capitals sort before small letters when names are compared by code unit, which puts "alpha
    // deposit" after "Zeta Bank".
    EXPECT_EQ(sheetNames(screen, SheetList::CurrentAssets),
        QStringList({"Stock-in-hand", "Zeta Bank", "alpha deposit"}))
        << "one Stock-in-hand, names in code-unit order";
    // No creditors group was created in this test, so this row comes from the seeding and not from
    // the books.
    EXPECT_EQ(sheetNames(screen, SheetList::CurrentLiabilities), QStringList {"Sundry Creditors"});
    EXPECT_TRUE(sheetNames(screen, SheetList::Loans).isEmpty());
    // The 700 posted to Zeta Current reaches the total through its group: the list shows Zeta Bank
    // and not the account inside it.
    EXPECT_EQ(namedRow(screen, "bsTotalCurrentAssets")->amount(), "₹700.00");

    QTest::mouseClick(screen->findChild<QToolButton *>("bsFilter"), Qt::LeftButton);
    auto *showZero = w.sheetContent<QCheckBox>();
    ASSERT_NE(showZero, nullptr);
    EXPECT_EQ(showZero->text(), "Show 0 Amount Groups");
    // Zero rows are shown to begin with, so one click turns them off.
    showZero->click();
    EXPECT_FALSE(screen->showsZeroAmounts());
    EXPECT_EQ(sheetNames(screen, SheetList::CurrentAssets), QStringList {"Zeta Bank"});
    // Hiding affects the rows alone: the total stays at 700 and the section keeps its three
    // entries.
    EXPECT_EQ(namedRow(screen, "bsTotalCurrentAssets")->amount(), "₹700.00");
    EXPECT_EQ(screen->sections().entries(SheetList::CurrentAssets).size(), 3);

    w.navigator->pop();
    // With zero rows back, positions on screen and in the section agree, which gives the move
    // below its meaning.
    screen->setShowZeroAmounts(true);
    // The target is a gap counted before the entry is taken out. Moving entry 0 to gap 2 puts it
    // between the second and third names, so it ends up at position 1.
    screen->moveEntry(SheetList::CurrentAssets, 0, 2);
    EXPECT_EQ(sheetNames(screen, SheetList::CurrentAssets),
        QStringList({"Zeta Bank", "Stock-in-hand", "alpha deposit"}));
    const auto saved = [] {
        return PreferencesHelper::getString(UserPreferenceService::kBalanceSheetKey)
            .value_or(QString());
    };
    // The new order is saved some time after the move, so the preference is read again and again
    // until it appears, for up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved().contains("Zeta Bank"); }, 5000));
    EXPECT_LT(saved().indexOf("Zeta Bank"), saved().indexOf("Stock-in-hand"));

    // Set up before the key press so that the end of the reload cannot be missed. The loading
    // state, in contrast, must be visible at once after F5.
    QSignalSpy loaded(screen, &BalanceSheetScreen::loaded);
    press(Qt::Key_F5);
    EXPECT_TRUE(screen->isLoading());
    EXPECT_FALSE(screen->findChild<QToolButton *>("bsRefresh")->isVisible())
        << "the progress indicator stands in its place";
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(screen->findChild<QToolButton *>("bsRefresh")->isVisible());
    EXPECT_EQ(sheetNames(screen, SheetList::CurrentAssets),
        QStringList({"Stock-in-hand", "Zeta Bank", "alpha deposit"}))
        << "a reload lists by name again";
}

// Four accounts, two of which stand against their list's usual side: a liability that was debited
// and an asset that was credited.
TEST_F(BalanceSheetScreenTest, AmountsReadByTheirSideAndColourCodingCanBeTurnedOff)
{
    ledgerAccount("Gupta Suppliers", "Current Liabilities");
    ledgerAccount("Advance Paid", "Current Liabilities");
    ledgerAccount("Overdrawn Till", "Current Assets");
    ledgerAccount("Term Loan", "Loans (Liability)");
    ledgerAccount("Cash", "Current Assets");
    ledgerVoucher(
        "J1", "JOURNAL", "2025-05-01", {{"Cash", 1200.5, 0}, {"Gupta Suppliers", 0, 1200.5}});
    ledgerVoucher("J2", "JOURNAL", "2025-05-01", {{"Advance Paid", 75, 0}, {"Cash", 0, 75}});
    ledgerVoucher("J3", "JOURNAL", "2025-05-01", {{"Cash", 40, 0}, {"Overdrawn Till", 0, 40}});
    ledgerVoucher("J4", "JOURNAL", "2025-05-01", {{"Cash", 40, 0}, {"Term Loan", 0, 40}});

    // The expected colours belong to the light look, so it is applied before a row is drawn.
    AppStyleSheet::apply(false);
    BalanceSheetScreen *screen = openSheet();
    struct Case
    {
        SheetList list;
        const char *name;
        const char *amount;
        QColor color;
    };
    const Case cases[] = {
        {SheetList::CurrentLiabilities, "Gupta Suppliers", "₹1200.50", kWithSide},
        {SheetList::CurrentLiabilities, "Advance Paid", "-₹75.00", kAgainstSide},
        {SheetList::CurrentAssets, "Overdrawn Till", "-₹40.00", kAgainstSide},
        {SheetList::Loans, "Term Loan", "₹40.00", kWithSide},
    };
    for (const Case &c : cases) {
        BalanceSheetRow *row = sheetRow(screen, c.list, c.name);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->amount(), QString::fromUtf8(c.amount)) << c.name;
        EXPECT_EQ(drawnAmount(row), c.color) << c.name;
    }
    // The debit of 75 lowers the liabilities: 1200.50 - 75 = 1125.50. The sub-total is still on
    // its own side and stays green.
    EXPECT_EQ(namedRow(screen, "bsTotalCurrentLiabilities")->amount(), "₹1125.50");
    EXPECT_EQ(drawnAmount(namedRow(screen, "bsTotalCurrentLiabilities")), kWithSide);
    // Both sides come to 1165.50: liabilities 1125.50 + 40, and assets 1205.50 of cash less the 40
    // overdrawn.
    EXPECT_EQ(labelText(screen, "bsSummaryLiabilities"), labelText(screen, "bsSummaryAssets"));

    screen->setShowColours(false);
    // Advance Paid was red a moment ago, so plain text colour here shows that the switch reaches
    // rows already on screen.
    EXPECT_EQ(drawnAmount(sheetRow(screen, SheetList::CurrentLiabilities, "Advance Paid")),
        AppTheme::color(AppTheme::Role::Text, false));
    EXPECT_EQ(drawnAmount(namedRow(screen, "bsTotalCurrentLiabilities")), kWithSide)
        << "sub-totals keep their colour";
}

// Cash ends at 1000 - 150 - 300 = 550. The loss of 150 and the adjustment of 300 bring the assets
// side up to the 1000 of capital.
TEST_F(BalanceSheetScreenTest, ALossAndADebitAdjustmentStandOnTheAssetsSide)
{
    ledgerGroup("Rent Paid", "Expenses");
    ledgerAccount("Rent", "Rent Paid");
    ledgerAccount("Cash", "Current Assets");
    ledgerAccount("Owner", "Capital Account");
    ledgerAccount("Adjustment Account", "Self");
    ledgerVoucher("J1", "JOURNAL", "2025-05-01", {{"Cash", 1000, 0}, {"Owner", 0, 1000}});
    ledgerVoucher("J2", "JOURNAL", "2025-05-01", {{"Rent", 150, 0}, {"Cash", 0, 150}});
    ledgerVoucher(
        "J3", "JOURNAL", "2025-05-01", {{"Adjustment Account", 300, 0}, {"Cash", 0, 300}});

    BalanceSheetScreen *screen = openSheet();
    EXPECT_TRUE(screen->sections().balanced());
    EXPECT_EQ(screen->findChild<BalanceSheetRow *>("bsProfitRow"), nullptr);
    // The searches below start from the assets card and not from the screen, so finding a row also
    // proves which side it stands on.
    auto *assets = screen->findChild<QWidget *>("bsAssetsCard");
    auto *loss = assets->findChild<BalanceSheetRow *>("bsLossRow");
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->amount(), "₹150.00");
    EXPECT_EQ(drawnAmount(loss), kAgainstSide);
    auto *adjustment = assets->findChild<BalanceSheetRow *>("bsAdjustmentRow");
    ASSERT_NE(adjustment, nullptr);
    EXPECT_EQ(adjustment->amount(), "-₹300.00");
    EXPECT_EQ(namedRow(screen, "bsCapitalRow")->amount(), "₹1000.00");
    EXPECT_EQ(labelText(screen, "bsSummaryAssets"), "₹1000.00");
}

TEST_F(BalanceSheetScreenTest, RowsOpenTheirPagesAndKeysWithoutAnActionSaySo)
{
    ledgerGroup("Sundry Debtors", "Current Assets");
    ledgerAccount("Mehta Traders", "Sundry Debtors");
    ledgerAccount("Petty Cash", "Current Assets");
    BalanceSheetScreen *screen = openSheet();

    // This name is a group and opens the group page; Petty Cash below is an account in the same
    // list and opens its ledger.
    QTest::mouseClick(sheetRow(screen, SheetList::CurrentAssets, "Sundry Debtors"), Qt::LeftButton);
    auto *group = qobject_cast<WindowGroupLedgerView *>(w.navigator->currentPage());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(labelText(group, "groupViewTitle"), "Sundry Debtors");
    EXPECT_EQ(labelText(group, "groupViewParent"), "Parent Group: Current Assets");
    waitLoaded(group);
    w.navigator->pop();
    // A popped page may be waiting for deleteLater, and these events are not delivered by ordinary
    // event processing at this level. Sending them here finishes the page off before the next one
    // opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(sheetRow(screen, SheetList::CurrentAssets, "Petty Cash"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<WindowAccountLedgerScreen *>(w.navigator->currentPage()), nullptr);
    w.navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QTest::mouseClick(screen->findChild<QToolButton *>("bsProfitLoss"), Qt::LeftButton);
    EXPECT_NE(w.navigator->currentPage(), screen) << "P/L opens the profit-and-loss page";
    w.navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    press(Qt::Key_F1);
    EXPECT_NE(w.navigator->currentPage(), screen) << "F1 opens the account master";
    w.navigator->pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // These two keys have no action behind them. They must say that nothing was done and not claim
    // to have been triggered.
    press(Qt::Key_F2);
    press(Qt::Key_F6);
    const QString shown = w.messages().join('|');
    EXPECT_TRUE(shown.contains("Saving the balance sheet is not available; nothing was done."));
    EXPECT_TRUE(shown.contains("Printing the balance sheet is not available; nothing was done."));
    EXPECT_FALSE(shown.contains("triggered"));

    auto *toggle = screen->findChild<QToolButton *>("bsViewToggle");
    // The tooltip names the view a click leads to, not the one in sight, so it changes along with
    // the view.
    EXPECT_EQ(toggle->toolTip(), "Flowchart View");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(screen->isAnalyticsView());
    EXPECT_EQ(toggle->toolTip(), "Table View");
    EXPECT_TRUE(screen->findChild<QWidget *>("bsAnalyticsView")->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget *>("bsSummaryCard")->isVisible());

    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After Escape and the deferred deletes the screen may be gone, so its pointer is compared but
    // no longer followed.
    EXPECT_NE(w.navigator->currentPage(), screen);
}

// Statement rows from a small chart, filed as the screen shows them.
Row sheetStatement(double capital, double income, double expenses, double adjustment)
{
    const RowList groups {{{"group_name", "Capital Account"}, {"parent_group", "Self"}},
        {{"group_name", "Sundry Debtors"}, {"parent_group", "Current Assets"}},
        {{"group_name", "Sale"}, {"parent_group", "Income"}},
        {{"group_name", "Rent Paid"}, {"parent_group", "Expenses"}}};
    const auto account = [](const char *name, const char *group) {
        return Row {{"account_name", name}, {"group_account", group}};
    };
    const RowList accounts {account("Owner", "Capital Account"), account("Mehta", "Sundry Debtors"),
        account("Sales", "Sale"), account("Rent", "Rent Paid"),
        account("Adjustment Account", "Self")};
    // The debtor takes up whatever the other four leave, so the balances add up to zero. For the
    // first case this is -(-500 - 800 + 300 + 0) = 1000. Without it the statement could not
    // balance.
    const double debtors = -(capital + income + expenses + adjustment);
    BalanceSheetFigures figures;
    figures.accounts = accounts;
    figures.groups = groups;
    for (const auto &[name, balance] :
        QList<std::pair<const char *, double>> {{"Owner", capital}, {"Mehta", debtors},
            {"Sales", income}, {"Rent", expenses}, {"Adjustment Account", adjustment}})
        figures.accountBalances.insert(name, Money::fromDouble(balance));
    // Income is a credit and so negative; turning the sum round makes a profit positive: -(-800 +
    // 300) = 500.
    figures.profitLoss = Money::fromDouble(-(income + expenses));
    return BalanceSheetStatement(figures).toRow();
}

TEST(BalanceSheetSections, FileCapitalProfitAndAdjustmentOnTheSideTheirSignGives)
{
    struct Case
    {
        double capital, income, expenses, adjustment;
        double profit, adjustmentFigure;
    };
    // The second case is a loss, -(-100 + 250) = -150. In the last two the adjustment changes sign
    // on its way into the sections: a credit of 300 gives 300 and a debit of 300 gives -300.
    const Case cases[] = {
        {-500, -800, 300, 0, 500, 0},
        {-500, -100, 250, 0, -150, 0},
        {-500, -800, 300, -300, 500, 300},
        {-500, -800, 300, 300, 500, -300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.adjustment);
        const BalanceSheetSections sheet(
            sheetStatement(c.capital, c.income, c.expenses, c.adjustment));
        EXPECT_EQ(sheet.capital, Money::fromDouble(500));
        EXPECT_EQ(sheet.profit, Money::fromDouble(c.profit));
        EXPECT_EQ(sheet.adjustment, Money::fromDouble(c.adjustmentFigure));
        EXPECT_TRUE(sheet.balanced());
        // These groups all have a place of their own, so nothing may fall through to the catch-all
        // list.
        EXPECT_TRUE(sheet.entries(SheetList::OtherLiabilities).isEmpty());
    }
    // Sides equal in size but opposite in sign do not balance.
    BalanceSheetFigures oppositeFigures;
    oppositeFigures.accounts = {{{"account_name", "Owner"}, {"group_account", "Capital Account"}},
        {{"account_name", "Mehta"}, {"group_account", "Current Assets"}}};
    // Two credits of 500, one of them on an asset account. The assets come out at -500 against
    // liabilities of 500, so a check on size alone would wrongly pass.
    oppositeFigures.accountBalances
        = {{"Owner", Money::fromDouble(-500)}, {"Mehta", Money::fromDouble(-500)}};
    const Row opposite = BalanceSheetStatement(oppositeFigures).toRow();
    const BalanceSheetSections off(opposite);
    EXPECT_EQ(off.totalLiabilities, Money::fromDouble(500));
    EXPECT_EQ(off.totalAssets, Money::fromDouble(-500));
    EXPECT_FALSE(off.balanced());
}

TEST(BalanceSheetSections, AMoveAmongShownEntriesKeepsTheHiddenOnesInPlace)
{
    BalanceSheetSections sheet;
    // A reference into the sheet, so names() sees the result of each move without fetching the
    // list again.
    auto &assets = sheet.entries(SheetList::CurrentAssets);
    for (const auto &[name, value] : QList<std::pair<const char *, double>> {
             {"Bank", 10}, {"Idle", 0}, {"Cash", 5}, {"Debtors", 7}})
        assets.append({name, "Current Assets", Money::fromDouble(value), true});
    const auto names = [&] {
        QStringList out;
        for (const auto &entry : assets)
            out << entry.name;
        return out.join(',');
    };
    // The last argument says whether zero entries are shown. With them shown, positions count the
    // whole list: Bank leaves position 0 and goes in before Cash.
    sheet.move(SheetList::CurrentAssets, 0, 2, true);
    EXPECT_EQ(names(), "Idle,Bank,Cash,Debtors");
    // Idle is zero and hidden now, so the shown entries are Bank, Cash and Debtors, numbered 0 to
    // 2. The move has to turn these into positions in the full list, where Idle keeps the first
    // place.
    sheet.move(SheetList::CurrentAssets, 2, 0, false); // Debtors, shown third, above Bank
    EXPECT_EQ(names(), "Idle,Debtors,Bank,Cash");
    // Three entries are shown, so 3 is the gap after the last of them.
    sheet.move(SheetList::CurrentAssets, 0, 3, false); // below the last shown
    EXPECT_EQ(names(), "Idle,Bank,Cash,Debtors");
    sheet.move(SheetList::CurrentAssets, 5, 0, false);
    EXPECT_EQ(names(), "Idle,Bank,Cash,Debtors") << "a position past the list moves nothing";
    // The order to be saved also contains the hidden Idle, so it keeps its place when zeros are
    // shown again.
    EXPECT_EQ(sheet.order().value("currentAssetsOrder").toStringList().join(','), names());
}

TEST(BalanceSheetAnalytics, RatiosTakeCurrentLiabilitiesAsTheAmountOwed)
{
    struct Case
    {
        double owed, held, capital;
        std::optional<double> liquidity;
        double debtToEquity, workingCapital;
        bool liquid, lowLeverage, positive;
    };
    // The limits are inclusive: a liquidity of exactly 1.0 is liquid, a debt to equity of exactly
    // 1.0 is low while 1.01 is not, and a working capital of 0 counts as positive. A debit balance
    // in the liabilities is taken by its size: 50 / 200 = 0.25. Without capital the debt ratio is
    // 0 and not a division by zero.
    const Case cases[] = {
        {400, 600, 200, 1.5, 2.0, 200, true, false, true},
        {-50, -150, 200, 3.0, 0.25, -100, true, true, false},
        {400, 400, 400, 1.0, 1.0, 0, true, true, true},
        {202, 100, 200, 100.0 / 202, 1.01, -102, false, false, false},
        {300, 0, 0, 0, 0, -300, false, true, false},
        {0, 500, 100, std::nullopt, 0, 500, false, true, true}, // nothing to divide by
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owed);
        BalanceSheetSections sheet;
        sheet.totalCurrentLiabilities = Money::fromDouble(c.owed);
        sheet.totalCurrentAssets = Money::fromDouble(c.held);
        sheet.capital = Money::fromDouble(c.capital);
        const BalanceSheetAnalytics a(sheet);
        // Has to hold before the value is read, since following an empty optional is undefined;
        // ASSERT ends the test here if the two disagree.
        ASSERT_EQ(a.liquidity.has_value(), c.liquidity.has_value());
        if (c.liquidity) {
            EXPECT_DOUBLE_EQ(*a.liquidity, *c.liquidity);
        }
        EXPECT_NEAR(a.debtToEquity, c.debtToEquity, 1e-12);
        EXPECT_DOUBLE_EQ(a.workingCapital, c.workingCapital);
        EXPECT_EQ(a.liquid(), c.liquid);
        EXPECT_EQ(a.lowLeverage(), c.lowLeverage);
        EXPECT_EQ(a.positiveWorkingCapital(), c.positive);
    }
    // A total of 0 gives a share of 0 in place of a division. Shares are not capped at 100, and a
    // negative part counts by its size: 40 / 200 is 20%.
    EXPECT_DOUBLE_EQ(BalanceSheetAnalytics::share(50, 0), 0.0);
    EXPECT_DOUBLE_EQ(BalanceSheetAnalytics::share(300, 200), 150.0);
    EXPECT_DOUBLE_EQ(BalanceSheetAnalytics::share(-40, 200), 20.0);
}

// Cash of 600 against 400 owed and 200 of capital: 600 / 400 = 1.50 and 400 / 200 = 2.00, and of
// the 600 in all, capital is 33.3% and the creditors 66.7%.
TEST_F(BalanceSheetScreenTest, TheAnalyticsViewShowsTheRatiosOfTheSheet)
{
    ledgerAccount("Gupta Suppliers", "Current Liabilities");
    ledgerAccount("Cash", "Current Assets");
    ledgerAccount("Owner", "Capital Account");
    ledgerVoucher("J1", "JOURNAL", "2025-05-01", {{"Cash", 200, 0}, {"Owner", 0, 200}});
    ledgerVoucher("J2", "JOURNAL", "2025-05-01", {{"Cash", 400, 0}, {"Gupta Suppliers", 0, 400}});
    BalanceSheetScreen *screen = openSheet();
    screen->setAnalyticsView(true);
    struct Case
    {
        const char *objectName;
        const char *text;
    };
    const Case cases[] = {{"bsLiquidityRatio", "1.50"}, {"bsDebtToEquity", "2.00"},
        {"bsWorkingCapital", "₹200"}, {"bsTotalEquity", "₹200"},
        {"bsLiquidityVerdict", "Excellent"}, {"bsLeverageVerdict", "High Risk"},
        {"bsWorkingCapitalVerdict", "Positive"}, {"bsAnalyticsAssets", "₹600.00"},
        {"bsAnalyticsLiabilities", "₹600.00"}, {"bsShareCurrentAssets", "100.0%"},
        {"bsShareCapital", "33.3%"}, {"bsShareCurrentLiabilities", "66.7%"}};
    for (const Case &c : cases)
        EXPECT_EQ(labelText(screen, c.objectName), QString::fromUtf8(c.text)) << c.objectName;
    // The books hold neither income nor expenses, so neither a profit share nor a loss share may
    // be drawn.
    EXPECT_EQ(screen->findChild<QLabel *>("bsShareProfit"), nullptr);
    EXPECT_EQ(screen->findChild<QLabel *>("bsShareLoss"), nullptr);
}

// With nothing owed the ratio has no value, so the screen shows a dash and a verdict of its own
// instead of a zero that would read as poor liquidity. Working capital is still defined: 200 - 0 =
// 200.
TEST_F(BalanceSheetScreenTest, WithoutCurrentLiabilitiesTheLiquidityRatioHasNoDenominator)
{
    ledgerAccount("Cash", "Current Assets");
    ledgerAccount("Owner", "Capital Account");
    ledgerVoucher("J1", "JOURNAL", "2025-05-01", {{"Cash", 200, 0}, {"Owner", 0, 200}});
    BalanceSheetScreen *screen = openSheet();
    screen->setAnalyticsView(true);
    EXPECT_EQ(labelText(screen, "bsLiquidityRatio"), "—");
    EXPECT_EQ(labelText(screen, "bsLiquidityVerdict"), "No Current Liabilities");
    EXPECT_EQ(labelText(screen, "bsWorkingCapitalVerdict"), "Positive");
}

} // namespace
} // namespace torvane
