/*
 * Drives the analytics hub against a test cloud: closing it, its narrow layout, its balances, its
 * tabs and its entry in the screen registry. The fixture tests write their books first, because
 * open() waits for the hub to read them and the assertions then look at the figures or the labels.
 * Widgets are found by object name, so renaming one in the hub breaks these tests. The two tests
 * at the end need no cloud or window and check widgets that AnalyticsHubTabs builds from figures
 * handed to it.
 */
#include "ui/analytics/analytics_hub.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/reports/group_ledger_service.h"
#include "support/ledger_vouchers.h"
#include "support/sheet_window.h"
#include "support/shown_text.h"
#include "support/test_cloud.h"
#include "ui/analytics/analytics_hub_performance.h"
#include "ui/analytics/analytics_hub_tabs.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QCategoryAxis>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

const Row kHubOrganization {{"organizationId", "ORG-H"}, {"organizationName", "Asha Traders"}};

class AnalyticsHubScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("hub@example.in");
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
    }
    // Returns a hub whose first load is over. Books written after this call are not part of that
    // load.
    AdvancedAnalytics *open()
    {
        auto *hub = new AdvancedAnalytics(kHubOrganization);
        QSignalSpy loaded(hub, &AdvancedAnalytics::loaded);
        w.navigator->push(hub);
        // A load that ended during the push has already been caught by the spy. Waiting then would
        // look for a second signal and time out, so wait() runs when nothing has arrived yet.
        if (loaded.isEmpty()) {
            EXPECT_TRUE(loaded.wait(10000));
        }
        return hub;
    }
    // Collects the text of labels at any depth, hidden ones included. Finding a text here shows
    // that a label holds it, not that it can be seen.
    static QStringList texts(QWidget *root)
    {
        QStringList out;
        for (QLabel *label : root->findChildren<QLabel *>())
            out.append(label->text());
        return out;
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(AnalyticsHubScreen, EscapeClosesTheHubAndThenReachesThePageBeneath)
{
    int beneath = 0;
    // Registered before the hub opens, so the hub's own handling of Back has to come ahead of a
    // handler that already exists. The counter shows which of the two answered.
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, w.page, [&] { ++beneath; });
    AdvancedAnalytics *hub = open();
    QPointer<AdvancedAnalytics> alive(hub);
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    // Gives the closing page time on both the window's clock and the real event loop before the
    // current page is checked.
    w.clock.advance(1000);
    QTest::qWait(50);
    EXPECT_EQ(w.navigator->currentPage(), w.page);
    // The first Back must be used up by the hub. A count of 1 here would mean one key press had
    // reached both pages.
    EXPECT_EQ(beneath, 0);
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(beneath, 1);
}

TEST_F(AnalyticsHubScreen, TheLayoutTurnsNarrowBelow900Pixels)
{
    AdvancedAnalytics *hub = open();
    // 900 is the last wide width and 899 the first narrow one, so a comparison that is off by one
    // fails on one of the pair.
    for (const auto &[width, narrow] : {std::pair {900, false}, std::pair {899, true}}) {
        w.window.resize(width, 768);
        w.navigator->setGeometry(0, 0, width, 768);
        // The resize has to be handled before the frame is asked whether it is narrow.
        QCoreApplication::processEvents();
        EXPECT_EQ(hub->frame()->isNarrow(), narrow) << width;
    }
}

TEST_F(AnalyticsHubScreen, BankCashAndReceivablesAreTheGroupBalances)
{
    // Each account sits in a group of its own, so a balance that strays into the wrong figure
    // changes an expected number.
    db().from("accounts")
        .insert(RowList {{{"account_name", "HDFC"}, {"group_account", "Bank Accounts"}},
            {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}},
            {{"account_name", "Asha"}, {"group_account", "Sundry Debtors"}},
            {{"account_name", "Sales"}, {"group_account", "Sales Accounts"}}})
        .execute();
    // Asha's balance is 8000 billed less 5000 paid into the bank and 700 paid in cash, which
    // leaves the 2300 expected as receivables. Her credit of 5000 comes before the bill, so the
    // order of the dates must not matter to the total.
    test::writeLedgerVoucher(
        "R-1", "RECEIPT", "2025-03-02", {{"HDFC", 5000, 0}, {"Asha", 0, 5000}});
    test::writeLedgerVoucher(
        "J-1", "JOURNAL", "2025-03-03", {{"Asha", 8000, 0}, {"Sales", 0, 8000}});
    test::writeLedgerVoucher("C-1", "RECEIPT", "2025-03-04", {{"Cash", 700, 0}, {"Asha", 0, 700}});
    AdvancedAnalytics *hub = open();
    const auto &f = hub->figures();
    // The hub's figure is compared with the group ledger's own total as well as with the number,
    // so the two ways of reading the balance cannot drift apart unnoticed.
    EXPECT_DOUBLE_EQ(f.bankBalance, GroupLedgerService::getGroupView("Bank Accounts").total);
    EXPECT_DOUBLE_EQ(f.bankBalance, 5000);
    EXPECT_DOUBLE_EQ(f.cashBalance, 700);
    EXPECT_DOUBLE_EQ(f.receivables, 2300);
    hub->tabBar()->setCurrentIndex(AdvancedAnalytics::kTabs.indexOf("Banking"));
    const QStringList shown = texts(hub->findChild<QWidget *>("hubBankingTab"));
    EXPECT_TRUE(shown.contains("₹5000.00"));
    EXPECT_TRUE(shown.contains("₹2300.00"));
    // The account in these books is called HDFC, so the longer name would be text that did not
    // come from them.
    EXPECT_FALSE(shown.join(' ').contains("HDFC Bank"));
}

TEST_F(AnalyticsHubScreen, ThePerformanceDropDownsAreLabelledAndTheEmptyChartNamesTheirChoice)
{
    AnalyticsHubPerformance *tab = open()->performance();
    // Both choices are made before the labels are read, since the expected message joins the
    // metric and the period in one sentence. There are no vouchers in this test, which is what
    // brings up the empty chart.
    tab->findChild<QComboBox *>("hubTimePeriod")->setCurrentText("Weekly");
    tab->findChild<QComboBox *>("hubMetric")->setCurrentText("Profit");
    const QStringList shown = texts(tab);
    EXPECT_TRUE(shown.join('|').contains("No data for Profit Chart - Weekly View"))
        << shown.join('|').toStdString();
    for (const char *label : {"Time Period", "Metric", "Transaction Type"})
        EXPECT_TRUE(shown.contains(label)) << label;
}

TEST_F(AnalyticsHubScreen, RentalsAndLoansHaveTheirCardsTheirFilterAndTheirDescriptions)
{
    // Writes a voucher that debits `first` and credits Cash, whatever its type. The three calls
    // use different amounts, so a card that adds up the wrong type shows a wrong number.
    const auto voucher = [](const char *number, const char *type, double amount, const char *first,
                             const char *narration) {
        const qint64 id = test::writeLedgerVoucher(
            number, type, "2025-03-03", {{first, amount, 0}, {"Cash", 0, amount}}, narration);
        // The total is written to the transaction's own row as well, found by the id the helper
        // returned, because the helper is given amounts for the ledger lines alone.
        db().from("transactions").update({{"total_debit", amount}}).eq("id", id).execute();
    };
    voucher("RNTL-1", "RENTAL", 900, "Tenant", "Rental transaction for Tent - Tenant: Ravi");
    voucher("LN-1", "LOAN", 50000, "HDFC", "Loan LN-1 from Axis (Term Loan)");
    voucher("P-1", "PAYMENT", 300, "Rent", "Shop rent");
    AdvancedAnalytics *hub = open();
    AnalyticsHubPerformance *tab = hub->performance();
    // Finds a card's value through its title. The two labels share a stem in their object names:
    // dropping the five letters of \"Title\" and adding \"Value\" leads from one to the other. A
    // title that is not found gives a text no amount can equal, so the comparison fails with a
    // readable message.
    const auto card = [tab](const QString &title) {
        for (QLabel *label : tab->findChildren<QLabel *>())
            if (label->text() == title && label->objectName().endsWith("Title")) {
                const QString value = label->objectName().chopped(5) + "Value";
                return tab->findChild<QLabel *>(value)->text();
            }
        return QStringLiteral("(no card)");
    };
    EXPECT_EQ(card("Total Rentals"), "₹900.00");
    EXPECT_EQ(card("Total Loans"), "₹50000.00");
    EXPECT_EQ(card("Total Payments"), "₹300.00");

    auto *kind = tab->findChild<QComboBox *>("hubTransactionType");
    QStringList options;
    for (int i = 0; i < kind->count(); ++i)
        options << kind->itemText(i);
    // Compares order as well as content, so a new transaction type has to be added here in its
    // place.
    EXPECT_EQ(options,
        QStringList(
            {"All", "Sale", "Purchase", "Payment", "Receipt", "Journal", "Rental", "Loan"}));
    // Set up before the choice is made, so the wait is for the reload that the filter starts and
    // not for the hub's first load.
    QSignalSpy loaded(tab, &AnalyticsHubPerformance::loaded);
    kind->setCurrentText("Rental");
    ASSERT_TRUE(loaded.wait(10000));
    auto *table = tab->findChild<QTableWidget *>("hubTransactionsTable");
    ASSERT_EQ(table->columnCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(5)->text(), "Description");
    // Three vouchers are in the books and one is a rental. The row count is asserted first because
    // item(0, c) gives null for a row that is not there.
    ASSERT_EQ(table->rowCount(), 1);
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << table->item(0, c)->text();
    EXPECT_EQ(cells,
        QStringList({"Rental", "03 Mar 2025", "RNTL-1", "Tenant", "₹900.00",
            "Rental transaction for Tent - Tenant: Ravi"}));
}

// The figure tabs and the performance line are built as they come into view, each from the
// figures already read.
TEST_F(AnalyticsHubScreen, EveryTabShowsItsFiguresWhenChosen)
{
    db().from("sales")
        .insert(Row {{"voucher_number", "S-1"}, {"voucher_date", "2025-03-03"},
            {"total_amount", 1200}, {"account", "Asha"}})
        .execute();
    AdvancedAnalytics *hub = open();
    // The names must stand in the order of kTabs, since one index picks both the tab and the page
    // expected for it. The size check that follows catches a tab added to one list alone.
    const QStringList pages {"hubOverviewTab", "hubFinancialTab", "hubSalesTab", "hubInventoryTab",
        "hubBankingTab", "hubGstTab", "hubPerformanceTab"};
    ASSERT_EQ(pages.size(), AdvancedAnalytics::kTabs.size());
    // Opening the hub must not build the Performance page. This has to be asked before the loop,
    // which brings the page into being.
    EXPECT_EQ(hub->findChild<QWidget *>("hubPerformanceTab"), nullptr);
    // Runs backwards, so the first step is a jump to Performance, the page just shown not to exist
    // yet.
    for (int i = pages.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(pages.at(i).toStdString());
        hub->tabBar()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        auto *page = hub->findChild<QWidget *>(pages.at(i));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(texts(page).join('|').contains("Loading"));
    }
    EXPECT_TRUE(texts(hub->findChild<QWidget *>("hubSalesTab")).contains("₹1200.00"));
    EXPECT_TRUE(texts(hub->findChild<QWidget *>("hubPerformanceTab")).contains("₹1200.00"));
    // The loop ended on the first tab, so this returns to a page that was already built and checks
    // that its chart is in view again.
    hub->tabBar()->setCurrentIndex(AdvancedAnalytics::kTabs.indexOf("Performance"));
    QCoreApplication::processEvents();
    auto *line = hub->findChild<QWidget *>("hubPerformanceChart");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
}

TEST_F(AnalyticsHubScreen, TheSidebarNamesOpenTheAnalyticsScreens)
{
    // The names are unknown to the registry until the catalog has filled it in, so this comes
    // before the lookups.
    ScreenCatalog::registerAll();
    for (const char *name : {"ExpensesAnalytics", "TransactionsAnalytics", "AdvancedAnalytics"})
        EXPECT_TRUE(DestinationRegistry::isRegistered(name)) << name;
    // The built page has no parent to delete it, so the test owns it. The cast then checks the
    // real type, as a different page built under the same name would also be non-null.
    std::unique_ptr<QWidget> page(DestinationRegistry::build("AdvancedAnalytics", "Hub", {}));
    EXPECT_NE(qobject_cast<AdvancedAnalytics *>(page.get()), nullptr);
}

// At most five days are named, evenly spaced from the first. Five days are all named. Twelve days
// are named three apart, at days 1, 4, 7 and 10, and the next step would be day 13, past the end.
TEST(AnalyticsHubTabsText, TheRevenueChartNamesAFifthOfItsDaysFromTheFirst)
{
    struct Case
    {
        int days;
        QStringList named;
    };
    const Case cases[] = {{1, {"Apr 01"}}, {5, {"Apr 01", "Apr 02", "Apr 03", "Apr 04", "Apr 05"}},
        {12, {"Apr 01", "Apr 04", "Apr 07", "Apr 10"}}};
    for (const Case &c : cases) {
        QList<QPair<QDate, double>> days;
        // The amounts rise by 100 a day and are never zero, so the chart has figures to draw and
        // does not fall back to the \"none\" text.
        for (int i = 0; i < c.days; ++i)
            days.append({QDate(2024, 4, 1).addDays(i), 100.0 * (i + 1)});
        std::unique_ptr<QWidget> widget(AnalyticsHubTabs::dayChart("revenue", days, "none"));
        auto *chart = qobject_cast<AppChart *>(widget.get());
        ASSERT_NE(chart, nullptr) << c.days;
        const QList<QAbstractAxis *> axes = chart->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axes.size(), 1) << c.days;
        auto *axis = qobject_cast<QCategoryAxis *>(axes.first());
        ASSERT_NE(axis, nullptr) << c.days;
        EXPECT_EQ(axis->categoriesLabels(), c.named) << c.days;
    }
}

// Names that look like HTML must reach the screen letter for letter. A label that took them as
// markup would swallow the tags, and \"5<6\" checks a lone bracket that belongs to no tag.
TEST(AnalyticsHubTabsText, NamesFromTheBooksShowAsTyped)
{
    AnalyticsHubFigures figures;
    figures.bankAccounts = {{{"accountName", "<b>HDFC</b> & Sons"}, {"balance", 10.0}}};
    figures.stock = Row {{"productAnalytics",
        QVariantList {Row {{"productName", "<i>Bolt</i> 5<6"}, {"currentStock", 3}}}}};
    const struct
    {
        // A function rather than a widget, so each tab is built in its own turn of the loop and
        // deleted at the end of it.
        std::function<QWidget *()> tab;
        const char *line;
        const char *shown;
    } cases[] {
        {[&] { return AnalyticsHubTabs::banking(figures); }, "hubBankLineTitle",
            "<b>HDFC</b> & Sons\nAccount Balance"},
        {[&] { return AnalyticsHubTabs::inventory(figures); }, "hubStockLineTitle",
            "<i>Bolt</i> 5<6\nStock: 3"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<QWidget> tab(c.tab());
        auto *title = tab->findChild<QLabel *>(c.line);
        ASSERT_NE(title, nullptr) << c.line;
        // A line break in rich text can come back as Unicode's line separator, so it is turned
        // into a plain newline before the comparison.
        EXPECT_EQ(test::shownText(title).replace(QChar::LineSeparator, u'\n'),
            QString::fromUtf8(c.shown));
    }
}

} // namespace
} // namespace torvane
