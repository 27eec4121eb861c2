/*
 * Runs the account statement screen against a small set of Cash vouchers, and once against a long
 * account. The fixture writes vouchers before, inside and at the edges of what the searches match,
 * and openMay opens Cash for May 2025. From there the tests follow the period, the filters, the
 * highlight, the refresh and the opening of a bill. Loads finish later than the call that starts
 * them, so a test that causes one waits before it reads the rows or labels.
 */
#include "ui/ledgers/window_account_ledger_screen.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/ledger_screen_window.h"
#include "support/screen_load.h"
#include "ui/ledgers/ledger_statement_model.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/trade/sales_purchase_invoice_panel.h"

#include <QTest>

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace torvane {
namespace {

// No accountName is given here, so most tests name the account in the constructor. The registry
// test adds the name to a copy of this map.
const Row kStatementOrganization {
    {"organizationId", "ORG-L"}, {"organizationName", "Asha Traders"}};

class StatementScreen : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        for (const char *name : {"Cash", "Sales", "Ravi", "Rent Expense"})
            ledgerAccount(name);
        // The March and April lines fall before May and come to 1000 - 250.5 = 749.5, the opening
        // balance expected by the May tests.
        ledgerVoucher("OB_Cash", "ADJUSTMENT", "2025-03-31T09:00:00.000", {{"Cash", 1000, 0}});
        ledgerVoucher("PV_1", "PAYMENT", "2025-04-20T10:00:00.000",
            {{"Cash", 0, 250.5}, {"Rent Expense", 250.5, 0}}, "April rent");
        // Three vouchers share this time, so their order in the statement cannot come from the
        // date alone. The amounts end in whole or half rupees, which a double holds exactly, and
        // this lets the balances be compared with EXPECT_EQ.
        ledgerVoucher("PV_2", "PAYMENT", "2025-05-05T10:00:00.000",
            {{"Cash", 0, 100}, {"Ravi", 100, 0}}, "Paid RENT deposit");
        ledgerVoucher(
            "RV_1001", "RECEIPT", "2025-05-05T10:00:00.000", {{"Cash", 50, 0}, {"Ravi", 0, 50}});
        ledgerVoucher("S_1", "SALE", "2025-05-05T10:00:00.000",
            {{"Cash", 123456.5, 0}, {"Sales", 0, 123456.5}});
        // The type is written as Sales where S_1 has SALE, so that one filter choice has to find
        // both spellings.
        ledgerVoucher(
            "S_2", "Sales", "2025-05-06T10:00:00.000", {{"Cash", 10, 0}, {"Rent Expense", 0, 10}});
        ledgerVoucher(
            "RD_1", "RENTAL_DEPOSIT", "2025-05-07T10:00:00.000", {{"Cash", 5, 0}, {"Ravi", 0, 5}});
    }
    static QString figure(QWidget *screen, const char *name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        // The missing label's name goes into the text, so a failed comparison says which one was
        // not found.
        return label ? label->text() : QStringLiteral("(missing %1)").arg(name);
    }
    static QStringList numbers(const RowList &rows)
    {
        QStringList out;
        for (const Row &row : rows)
            out.append(row.value("voucherNo").toString());
        return out;
    }
    // The period is closed at both ends, from the first minute of 1 May to 23:59 on 31 May.
    WindowAccountLedgerScreen *openMay()
    {
        return open(new WindowAccountLedgerScreen(kStatementOrganization, "Cash",
            QDateTime(QDate(2025, 5, 1), QTime(0, 0)),
            QDateTime(QDate(2025, 5, 31), QTime(23, 59))));
    }
};

TEST_F(StatementScreen, OpensOnTheGivenPeriodWithItsOpeningAndRunningBalance)
{
    WindowAccountLedgerScreen *screen = openMay();
    // S_1, RV_1001 and PV_2 have the same time and are expected in this order, the reverse of how
    // they were written. The running balances below hold only for this order.
    EXPECT_EQ(numbers(screen->filteredEntries()),
        (QStringList {"S_1", "RV_1001", "PV_2", "S_2", "RD_1"}));
    QList<double> balances;
    for (const Row &row : screen->filteredEntries())
        balances.append(row.value("balance").toDouble());
    // Each balance adds the debit and takes off the credit, starting from the opening: 749.5 +
    // 123456.5 = 124206, then + 50, - 100, + 10 and + 5 give 124171.
    EXPECT_EQ(balances, (QList<double> {124206, 124256, 124156, 124166, 124171}));
    EXPECT_EQ(figure(screen, "ledgerOpening"), "₹749.5");
    // The debits of May are 123456.5 + 50 + 10 + 5 = 123521.5. The opening is not part of them.
    EXPECT_EQ(figure(screen, "ledgerDebits"), "₹1,23,521.5");
    EXPECT_EQ(figure(screen, "ledgerCredits"), "₹100");
    EXPECT_EQ(figure(screen, "ledgerBalance"), "₹1,24,171");
    EXPECT_EQ(figure(screen, "ledgerSubtitle"), "Account Ledger - 5 transactions");
    EXPECT_EQ(screen->findChild<QPushButton *>("ledgerFromButton")->text(), "📅 01-05-2025");
    EXPECT_EQ(LedgerStatementModel::cellText(screen->filteredEntries().first(), 4), "₹1,23,456.5");
    EXPECT_EQ(LedgerStatementModel::cellText(screen->filteredEntries().first(), 2), "SALE");
    EXPECT_EQ(
        LedgerStatementModel::cellText(screen->filteredEntries().last(), 2), "RENTAL_DEPOSIT");

    // Without a period nothing lies before the statement, so the opening goes to zero and the
    // March and April vouchers join the five of May.
    screen->clearPeriod();
    test::LedgerScreenWindow::waitLoaded(screen);
    EXPECT_EQ(figure(screen, "ledgerOpening"), "₹0");
    EXPECT_EQ(screen->filteredEntries().size(), 7);
    EXPECT_EQ(screen->findChild<QPushButton *>("ledgerFromButton")->text(), "📅 From Date");
}

TEST_F(StatementScreen, ADefaultPeriodRunsFromTheYearStartToNowAndOneDateAloneIsIgnored)
{
    AppState::organization()->setCurrentFinancialYear({{"start_date", "01/04/2025"}});
    struct Case
    {
        std::optional<QDateTime> from;
        std::optional<QDateTime> to;
        QDate start;
    };
    const QDateTime may(QDate(2025, 5, 1), QTime(0, 0));
    // The second case gives a start without an end. It must fall back to the financial year's
    // start, 1 April, and not begin on 1 May.
    const Case cases[] = {{std::nullopt, std::nullopt, {2025, 4, 1}},
        {may, std::nullopt, {2025, 4, 1}}, {may, may.addDays(3), {2025, 5, 1}}};
    for (const Case &c : cases) {
        auto *screen
            = open(new WindowAccountLedgerScreen(kStatementOrganization, "Cash", c.from, c.to));
        EXPECT_EQ(screen->fromDate()->date(), c.start);
        if (!c.to) {
            // The default end is the current time when the screen works it out, and opening takes
            // a while, so up to a minute's difference is allowed.
            EXPECT_LE(qAbs(screen->toDate()->secsTo(QDateTime::currentDateTime())), 60);
        }
        // The page is taken off again so that the next case opens from the same starting point.
        w.navigator->pop();
    }
}

TEST_F(StatementScreen, SearchAndVoucherTypeNarrowTheRowsAndResetTheHighlight)
{
    WindowAccountLedgerScreen *screen = openMay();
    // The highlight is first moved off row 0. Otherwise the first case could not tell a reset from
    // a highlight that never moved.
    screen->moveDown();
    EXPECT_EQ(screen->selectedIndex(), 1);
    struct Case
    {
        const char *search;
        const char *type;
        QStringList numbers;
    };
    // The search ignores case and looks in the narration, the other account and the voucher
    // number. So rent finds PV_2 by its narration and S_2 by Rent Expense, but not RD_1, whose
    // only match would be its type RENTAL_DEPOSIT. A type choice matches across case and
    // underscores, as Rental Deposit does here.
    const Case cases[] = {
        {"rent", "All", {"PV_2", "S_2"}},
        {"rv_", "All", {"RV_1001"}},
        {"", "Sales", {"S_1", "S_2"}},
        {"", "Rental Deposit", {"RD_1"}},
        {"", "Payment", {"PV_2"}},
        {"nothing like it", "All", {}},
    };
    for (const Case &c : cases) {
        screen->setSearchText(c.search);
        screen->setVoucherType(c.type);
        EXPECT_EQ(numbers(screen->filteredEntries()), c.numbers) << c.search << c.type;
        // With no rows left there is nothing to highlight, and the index is -1 rather than 0.
        EXPECT_EQ(screen->selectedIndex(), c.numbers.isEmpty() ? -1 : 0);
    }
    EXPECT_EQ(figure(screen, "ledgerEmptyTitle"), "No transactions match your filters");
    // The filters change the rows and the number of transactions, while the debit total goes on
    // covering the whole period.
    EXPECT_EQ(figure(screen, "ledgerDebits"), "₹1,23,521.5");
    EXPECT_EQ(figure(screen, "ledgerSubtitle"), "Account Ledger - 0 transactions");
    // This row has no narration and its number does not match, so only particulars can satisfy the
    // search.
    EXPECT_EQ(numbers(WindowAccountLedgerScreen::filtered(
                  {{{"particulars", "Rent Expense"}, {"voucherNo", "X"}}}, "rent", "All")),
        QStringList {"X"});
}

TEST_F(StatementScreen, ArrowKeysMoveTheHighlightOnlyInTheWideLayout)
{
    WindowAccountLedgerScreen *screen = openMay();
    // The highlight stops at both ends: Up on the first row stays at 0, and the seven presses of
    // Down stop at 4, the last of five rows.
    press(Qt::Key_Up);
    EXPECT_EQ(screen->selectedIndex(), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(screen->selectedIndex(), 2);
    for (int i = 0; i < 5; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(screen->selectedIndex(), 4);

    // The layout changes between 899 and 900. While it is narrow the arrow keys do nothing, and
    // the highlight keeps its place until the wide layout is back.
    resize(899);
    EXPECT_TRUE(screen->frame()->isNarrow());
    EXPECT_TRUE(screen->findChild<QToolButton *>("ledgerExportButton")->isVisibleTo(screen));
    press(Qt::Key_Up);
    EXPECT_EQ(screen->selectedIndex(), 4);
    resize(900);
    press(Qt::Key_Up);
    EXPECT_EQ(screen->selectedIndex(), 3);
}

TEST(WindowAccountLedgerScreen, KeepsTheHighlightedRowInViewAt55PixelsARow)
{
    struct Case
    {
        int index;
        int offset;
        std::optional<int> target;
    };
    // A row spans index * 55 to (index + 1) * 55 in a view 400 high. Row 8 ends at 495, so the
    // view moves to 495 - 400 = 95. Row 7 starts at 385, above an offset of 400, so the view goes
    // back to 385. Rows 3 and 6 end at 220 and 385, already in view, and need no move.
    const Case cases[] = {{8, 0, 95}, {7, 400, 385}, {3, 0, std::nullopt}, {6, 0, std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(WindowAccountLedgerScreen::scrollTarget(c.index, c.offset, 400), c.target)
            << c.index << " " << c.offset;
}

TEST_F(StatementScreen, TheRegisteredScreenReadsTheAccountFromTheOrganizationMap)
{
    ScreenCatalog::registerAll();
    Row organization = kStatementOrganization;
    // The registered builder is given no separate account, so this entry is what tells the screen
    // which one to open.
    organization.insert("accountName", "Cash");
    DestinationArgs args;
    args.organization = organization;
    auto *screen = qobject_cast<WindowAccountLedgerScreen *>(
        DestinationRegistry::build("WindowAccountLedgerScreen", "Account Ledger", args));
    ASSERT_NE(screen, nullptr);
    open(screen);
    EXPECT_EQ(figure(screen, "ledgerAccountName"), "👛 Cash");
}

TEST_F(StatementScreen, RefreshSaysSoOnlyAfterTheReloadWorked)
{
    WindowAccountLedgerScreen *screen = openMay();
    // The spy is made before the click so that it is already listening when the reload ends, and
    // the message is read only after that signal.
    QSignalSpy loaded(screen, &WindowAccountLedgerScreen::loaded);
    screen->findChild<QPushButton *>("ledgerRefreshButton")->click();
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(w.messages().join('|').contains("Ledger data refreshed successfully!"));
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST_F(StatementScreen, ASaleRowOpensItsBillInTheInvoicePanel)
{
    const Row sale = db().from("sales")
                         .insert(Row {{"voucher_number", "S-1"}, {"account", "Asha"}})
                         .select("id")
                         .single();
    // The sale's own number is S-1 and the transaction's is S_1, so sale_id is what ties them. It
    // is written before openMay because the statement reads its rows while opening.
    db().from("transactions")
        .update({{"sale_id", sale.value("id")}})
        .eq("voucher_no", "S_1")
        .execute();
    WindowAccountLedgerScreen *screen = openMay();
    // S_2, at index 3, is tried first while no sheet is open. After S_1 has opened its bill, a
    // count of zero could no longer show that S_2 did nothing.
    screen->openVoucher(screen->filteredEntries().at(3));
    QTest::qWait(50);
    EXPECT_EQ(w.openSheets(), 0) << "S_2 has no bill behind it";
    screen->openVoucher(screen->filteredEntries().first());
    // The bill is fetched before its sheet appears, so the test looks again every 20 ms, for up to
    // 2 seconds.
    for (int i = 0; i < 100 && w.openSheets() == 0; ++i)
        QTest::qWait(20);
    EXPECT_NE(w.sheetContent<SalesPurchaseInvoicePanel>(), nullptr);
}

TEST_F(StatementScreen, ALongStatementShowsItsFirstRowsAndReadsMoreAsTheTableScrolls)
{
    // Lines that carry their accounts' ids, as postings write them, thirty vouchers a day.
    const auto idOf = [](const QString &name) {
        return db().from("accounts").select("id").eq("account_name", name).single().value("id");
    };
    ledgerAccount("Petty Cash");
    const QVariant petty = idOf("Petty Cash");
    const QVariant sales = idOf("Sales");
    // At thirty a day the 450 vouchers run from 1 to 15 May, since 449 / 30 is 14, and so all lie
    // inside the period opened below.
    for (int i = 0; i < 450; ++i) {
        const QString date
            = QDate(2025, 5, 1).addDays(i / 30).toString(Qt::ISODate) + "T09:00:00.000";
        const QVariant id = db().from("transactions")
                                .insert(Row {{"voucher_no", QStringLiteral("PC-%1").arg(i)},
                                    {"voucher_type", "RECEIPT"}, {"transaction_date", date}})
                                .select("id")
                                .single()
                                .value("id");
        db().from("transaction_entries")
            .insert(RowList {{{"transaction_id", id}, {"account", "Petty Cash"},
                                 {"account_id", petty}, {"debit_amount", 10}, {"entry_order", 0}},
                {{"transaction_id", id}, {"account", "Sales"}, {"account_id", sales},
                    {"credit_amount", 10}, {"entry_order", 1}}})
            .execute();
    }
    auto *screen = open(new WindowAccountLedgerScreen(kStatementOrganization, "Petty Cash",
        QDateTime(QDate(2025, 5, 1), QTime(0, 0)), QDateTime(QDate(2025, 5, 31), QTime(23, 59))));
    auto *model = qobject_cast<LedgerStatementModel *>(screen->table()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), LedgerStatementModel::kPage);
    // Only the first page of rows is there, yet the count and totals already cover all 450
    // vouchers: 450 * 10 = 4,500.
    EXPECT_EQ(figure(screen, "ledgerSubtitle"), "Account Ledger - 450 transactions");
    EXPECT_EQ(figure(screen, "ledgerDebits"), "₹4,500");
    EXPECT_EQ(figure(screen, "ledgerBalance"), "₹4,500");
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), "PC-0");

    QScrollBar *bar = screen->table()->verticalScrollBar();
    // The steps of 400 and 450 fit a page of 200 rows: 200 at first, 400 after one more page, then
    // the last 50. They have to change if kPage does.
    for (const auto &[shown, balance] : {std::pair {400, "₹4,000"}, std::pair {450, "₹4,500"}}) {
        // The rows read so far laid out, the view asks for more at the end of its scroll.
        screen->table()->doItemsLayout();
        QCoreApplication::processEvents();
        // If the bar had no room left, setting it to its maximum would change nothing and the view
        // would not ask for more rows.
        ASSERT_GT(bar->maximum(), bar->value());
        QSignalSpy read(model, &LedgerStatementModel::pageRead);
        bar->setValue(bar->maximum());
        // A spy's wait counts only signals that arrive during the wait. If the page is already in,
        // waiting would time out, so it is skipped.
        if (model->rowCount() < shown) {
            ASSERT_TRUE(read.wait(10000)) << model->rowCount();
        }
        ASSERT_EQ(model->rowCount(), shown);
        // The running balance goes on from the page before.
        const int last = shown - 1;
        EXPECT_EQ(model->data(model->index(last, 1), Qt::DisplayRole).toString(),
            QStringLiteral("PC-%1").arg(last));
        // Row 399 is the 400th receipt of 10, so its balance is 4,000. A balance started anew on
        // the second page would show 2,000.
        EXPECT_EQ(model->data(model->index(last, 6), Qt::DisplayRole).toString(),
            QString::fromUtf8(balance));
    }
    EXPECT_FALSE(model->canFetchMore({}));

    // A search looks at every row, read for it.
    test::waitForLoad(screen, [screen] { screen->setSearchText("PC-449"); });
    EXPECT_EQ(numbers(screen->filteredEntries()), QStringList {"PC-449"});
    // The row keeps its balance from the full statement, 4,500, and not the 10 it would have if
    // the sum ran over the found rows alone.
    EXPECT_EQ(LedgerStatementModel::cellText(screen->filteredEntries().first(), 6), "₹4,500");
    EXPECT_EQ(figure(screen, "ledgerSubtitle"), "Account Ledger - 1 transactions");
}

} // namespace
} // namespace torvane
