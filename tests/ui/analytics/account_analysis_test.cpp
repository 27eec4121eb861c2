/*
 * Tests the analysis of one account, Cash, from posted vouchers to the texts, charts and cards on
 * the screen. The fixture signs up an account, adds Cash and Sales and sets up a wide window; a
 * test then posts vouchers, opens the screen and reads its widgets by object name. Vouchers must
 * be posted before the screen opens, because it loads when it is shown. Charts plot thousands of
 * rupees, while labels show whole amounts.
 */
#include "ui/analytics/account_analysis.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/app_chart.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/placeholder_page.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplineSeries>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimeLine>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The load needs dataPath to be text; the failed-load test takes it out to make the load fail.
const Row kAnalysisOrganization {
    {"organizationId", "ORG-A"}, {"organizationName", "Asha Traders"}, {"dataPath", "ORG-A"}};

// A signed-in account with "Cash" and "Sales" and a window with a navigator.
class AccountAnalysisScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("analysis@example.in");
        db().from("accounts")
            .insert(RowList {{{"account_name", "Cash"}, {"balance", 0.0}},
                {{"account_name", "Sales"}, {"balance", 0.0}}})
            .execute();
        resize(1400);
    }
    void resize(int width)
    {
        // Window and navigator are sized together so that the pages get the width under test. Call
        // this before opening a screen whose layout depends on it.
        w.window.resize(width, 900);
        w.navigator->setGeometry(0, 0, width, 900);
    }
    // Cash is debited `debit` and credited `credit` on `day`, against Sales.
    static void cashVoucher(const QDate &day, double debit, double credit = 0)
    {
        // One of the two sides is expected to be zero, so the sum is simply the voucher's amount.
        // A debit of 5,000 gives Cash 5,000 debit and Sales 5,000 credit; a credit swaps the two.
        const double amount = debit + credit;
        const RowList lines {
            {{"account", "Cash"}, {"debitAmount", debit}, {"creditAmount", credit}},
            {{"account", "Sales"}, {"debitAmount", credit}, {"creditAmount", debit}}};
        const QDateTime at(day, QTime(10, 0));
        // The voucher type follows the side: money out of Cash is a payment, money in is a
        // receipt. The voucher tab's test relies on this to get one of each.
        if (credit > 0)
            TransactionService::createPayment(lines, "test", at, "P", amount, amount);
        else
            TransactionService::createReceipt(lines, "test", at, "R", amount, amount);
    }
    AccountAnalysis *openAnalysis(const Row &organization = kAnalysisOrganization)
    {
        auto *screen = new AccountAnalysis(organization, "Cash");
        // The spy is set up before the push so that a load ending during the push is still
        // counted. Waiting for a signal that has already come would run into the timeout, hence
        // the check below.
        QSignalSpy loaded(screen, &AccountAnalysis::loaded);
        w.navigator->push(screen);
        if (loaded.isEmpty()) {
            // EXPECT and not ASSERT, since an ASSERT cannot stand in a function that returns a
            // value. After a timeout the screen is returned all the same and the test is marked as
            // failed.
            EXPECT_TRUE(loaded.wait(10000));
        }
        w.clock.advance(400);
        return screen;
    }
    // Clicks the tab of that name, as a user does to see it.
    static void showTab(AccountAnalysis *screen, const QString &name)
    {
        // A name that matches no tab clicks nothing, and the check after the loop then reports the
        // tab still current.
        QTabBar *bar = screen->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i) == name)
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        EXPECT_EQ(bar->tabText(bar->currentIndex()), name);
    }
    template <typename T = QLabel> static QString textOf(QWidget *screen, const char *name)
    {
        // The search covers the whole subtree of the given widget, so a single card can be passed
        // to read just its own labels. A missing label fails the test and gives an empty text
        // instead of a crash.
        auto *label = screen->findChild<T *>(name);
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    static QStringList bottomLabels(AppChart *chart)
    {
        // Bar charts and curve charts name their months on different axis classes, so both are
        // handled. A chart without a horizontal axis gives an empty list; an axis that is not a
        // bar category axis must be a QCategoryAxis.
        const auto axes = chart->chart()->axes(Qt::Horizontal);
        if (axes.isEmpty())
            return {};
        if (auto *bars = qobject_cast<QBarCategoryAxis *>(axes.first()))
            return bars->categories();
        return qobject_cast<QCategoryAxis *>(axes.first())->categoriesLabels();
    }
    static QList<QPointF> curvePoints(AppChart *chart, int index = 0)
    {
        // The index counts spline series alone, so other series in the chart do not shift it. An
        // index past the last curve gives an empty list.
        QList<QSplineSeries *> curves;
        for (QAbstractSeries *series : chart->chart()->series())
            if (auto *curve = qobject_cast<QSplineSeries *>(series))
                curves.append(curve);
        return curves.value(index) ? curves.value(index)->points() : QList<QPointF>();
    }

    // Declared before the window, so it is built first and destroyed last.
    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(AccountAnalysisScreen, TheHeaderMarkSwingsOnlyWhileTheScreenIsOnShow)
{
    AccountAnalysis *screen = openAnalysis();
    auto *swing = screen->findChild<QTimeLine *>();
    ASSERT_NE(swing, nullptr);
    // The states are read straight after each step with no wait, so the swing has to start and
    // stop as part of the push, pop or window change itself. The checks for a stopped swing accept
    // either paused or not running.
    EXPECT_EQ(swing->state(), QTimeLine::Running);

    w.navigator->push(new PlaceholderPage("Account Ledger"));
    EXPECT_NE(swing->state(), QTimeLine::Running) << "covered by the page opened over it";
    w.navigator->pop();
    EXPECT_EQ(swing->state(), QTimeLine::Running) << "on show again";

    w.window.showMinimized();
    EXPECT_NE(swing->state(), QTimeLine::Running) << "its window minimised";
    w.window.showNormal();
    EXPECT_EQ(swing->state(), QTimeLine::Running);
}

TEST_F(AccountAnalysisScreen, WhileLoadingTheInsightsDescribeAnAccountWithNothingYet)
{
    cashVoucher(QDate(2024, 4, 5), 5000);
    // openAnalysis() is not used here because it waits for the load, and this test needs the state
    // before that.
    auto *screen = new AccountAnalysis(kAnalysisOrganization, "Cash");
    QSignalSpy loaded(screen, &AccountAnalysis::loaded);
    w.navigator->push(screen);
    // No event loop has run since the push, so the checks down to the wait see the screen before
    // its data arrives. Page 0 of the stack stands for loading and page 1 for the dashboard.
    EXPECT_TRUE(screen->isLoading());
    EXPECT_EQ(screen->findChild<QStackedWidget *>("analysisDashboard")->currentIndex(), 0);
    EXPECT_EQ(textOf(screen, "healthScoreValue"), "No Data");
    EXPECT_EQ(textOf(screen, "activityLevelValue"), "Inactive");
    EXPECT_EQ(textOf(screen, "balanceTrendValue"), "Neutral →");
    EXPECT_TRUE(textOf(screen, "smartRecommendation").startsWith("This account shows no activity"));
    EXPECT_TRUE(screen->findChild<AppChart *>("flowChart")->isEmpty());
    EXPECT_EQ(textOf(screen, "accountInsightsCaption"), "Rule-based, from this account's entries");

    // The same labels are read again after the load, which shows that they are filled anew from
    // the single receipt of 5,000.
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(screen->findChild<QStackedWidget *>("analysisDashboard")->currentIndex(), 1);
    EXPECT_EQ(textOf(screen, "healthScoreValue"), "Good");
    EXPECT_EQ(textOf(screen, "balanceTrendValue"), "Positive ↗");
    EXPECT_EQ(textOf(screen, "metricDebitsValue"), "₹5,000");
}

TEST_F(AccountAnalysisScreen, AFailedLoadShowsTheErrorOverEmptyTabs)
{
    // A real voucher is posted so that the zeros below come from the failed load and not from
    // empty books.
    cashVoucher(QDate(2024, 4, 5), 5000);
    Row withoutPath = kAnalysisOrganization;
    withoutPath.remove("dataPath");
    AccountAnalysis *screen = openAnalysis(withoutPath);
    EXPECT_TRUE(w.messages().join('|').contains(
        "Error loading analysis: the organization's dataPath is not text"));
    // The dashboard replaces the loading page even after a failure, and loaded is emitted too, or
    // openAnalysis() would have timed out.
    EXPECT_EQ(screen->findChild<QStackedWidget *>("analysisDashboard")->currentIndex(), 1);
    EXPECT_EQ(textOf(screen, "metricDebitsValue"), "₹0");
    EXPECT_EQ(textOf(screen, "metricBalanceChip"), "↗ +0.0%");
    // With no debits to compare there is no chip label at all, unlike the balance and transaction
    // chips, which show a zero change.
    EXPECT_EQ(screen->findChild<QLabel *>("metricDebitsChip"), nullptr);
    EXPECT_EQ(textOf(screen, "metricTransactionsChip"), "↗ +0/mo");
    EXPECT_EQ(textOf(screen, "noRecentActivity"), "No recent activity");
    showTab(screen, "Monthly");
    EXPECT_EQ(textOf(screen, "monthlyEmptyTitle"), "No Monthly Data Available");
    showTab(screen, "Vouchers");
    EXPECT_EQ(textOf(screen, "voucherEmptyTitle"), "No Voucher Data Available");
    EXPECT_EQ(textOf(screen, "healthDescription"), "Insufficient data to determine account health");
}

TEST_F(AccountAnalysisScreen, BelowNineHundredPixelsTheAccountNameHeadsABarWithTheSidebarDrawer)
{
    const struct
    {
        int width;
        // The two widths sit on either side of the limit: 899 is still narrow and 900 is already
        // wide.
        bool narrow;
    } cases[] = {{899, true}, {900, false}};
    for (const auto &c : cases) {
        resize(c.width);
        AccountAnalysis *screen = openAnalysis();
        auto *bar = screen->findChild<QWidget *>("screenAppBar");
        EXPECT_EQ(bar->isVisible(), c.narrow) << c.width;
        EXPECT_EQ(screen->findChild<WindowGlobalSidebar *>()->isVisible(), !c.narrow) << c.width;
        if (c.narrow) {
            EXPECT_EQ(textOf(screen, "screenAppBarTitle"), "Cash");
        }
        // The page is popped and the clock moved on before the next width, so that each width gets
        // a screen of its own.
        w.navigator->pop();
        w.clock.advance(1000);
    }
}

TEST_F(AccountAnalysisScreen, ChartsDrawTheNewestMonthsEachNamedByItsOwnMonth)
{
    // Fourteen months from January 2024, the net of each a thousand more than the one before.
    for (int i = 0; i < 14; ++i)
        cashVoucher(QDate(2024, 1, 5).addMonths(i), 1000.0 * (i + 1));
    // February 2025 now has 14,000 in and 500 out, a net of 13,500. It is also the one month with
    // two entries.
    cashVoucher(QDate(2025, 2, 20), 0, 500);
    AccountAnalysis *screen = openAnalysis();
    const QStringList newestTwelve {"Mar 24", "Apr 24", "May 24", "Jun 24", "Jul 24", "Aug 24",
        "Sep 24", "Oct 24", "Nov 24", "Dec 24", "Jan 25", "Feb 25"};
    showTab(screen, "Trends");
    for (const char *name : {"flowChart", "trendChart"}) {
        auto *chart = screen->findChild<AppChart *>(name);
        EXPECT_EQ(bottomLabels(chart), newestTwelve) << name;
        const QList<QPointF> points = curvePoints(chart);
        ASSERT_EQ(points.size(), 12) << name;
        // The oldest point shown is March 2024, the third month, with a net of 3,000. Its x is 0,
        // so positions count from the first month drawn and not from the first month in the books.
        EXPECT_EQ(points.first(), QPointF(0, 3)) << name;
        EXPECT_EQ(points.last(), QPointF(11, 13.5)) << name;
    }
    auto *overview = screen->findChild<AppChart *>("overviewTrendChart");
    // The overview draws half as many months, September to February, so February is at x = 5. Its
    // curves show debits and credits apart, not the net.
    EXPECT_EQ(bottomLabels(overview), newestTwelve.mid(6));
    EXPECT_EQ(curvePoints(overview, 0).last(), QPointF(5, 14)); // debits of February 2025
    EXPECT_EQ(curvePoints(overview, 1).last(), QPointF(5, 0.5)); // its credits

    // February's debits against January's: 14,000 against 13,000.
    EXPECT_EQ(textOf(screen, "metricDebitsChip"), "↗ +7.7%");
    // January has no credits to measure February's 500 against, so no percentage chip is made.
    EXPECT_EQ(screen->findChild<QLabel *>("metricCreditsChip"), nullptr);
    // February has two entries and January one.
    EXPECT_EQ(textOf(screen, "metricTransactionsChip"), "↗ +1/mo");
    // 15 entries moving ₹1,05,500 in all.
    EXPECT_EQ(textOf(screen, "avgTransactionValue"), "₹7,033");
    // This agrees with the net of February against January: 13,500 against 13,000 is 3.8% more.
    EXPECT_EQ(textOf(screen, "growthRateValue"), "3.8%");
}

TEST_F(AccountAnalysisScreen, MonthlyBarsTakeTheSixNewestAndAverageOverEveryMonth)
{
    // April to November get 1,000 each, except September with 40,000. The large month falls inside
    // the six that are drawn and sets the height of the axis.
    for (int i = 0; i < 8; ++i)
        cashVoucher(QDate(2024, 4, 10).addMonths(i), i == 5 ? 40000 : 1000);
    cashVoucher(QDate(2024, 11, 12), 0, 25000);
    AccountAnalysis *screen = openAnalysis();
    showTab(screen, "Monthly");
    auto *chart = screen->findChild<AppChart *>("monthlyChart");
    EXPECT_EQ(bottomLabels(chart),
        QStringList({"Jun 24", "Jul 24", "Aug 24", "Sep 24", "Oct 24", "Nov 24"}));
    auto *bars = qobject_cast<QBarSeries *>(chart->chart()->series().first());
    ASSERT_NE(bars, nullptr);
    // September is fourth of the six months from June, hence index 3; November is last, at 5. Set
    // 0 holds the debits and set 1 the credits.
    EXPECT_DOUBLE_EQ(bars->barSets().at(0)->at(3), 40); // September's debits, in thousands
    EXPECT_DOUBLE_EQ(bars->barSets().at(1)->at(5), 25); // November's credits
    auto *axis = qobject_cast<QCategoryAxis *>(chart->chart()->axes(Qt::Vertical).first());
    // The top of the axis is a fifth above the tallest bar, 40 × 1.2 = 48, while the last label
    // stays at 40.
    EXPECT_DOUBLE_EQ(axis->max(), 48);
    EXPECT_EQ(axis->categoriesLabels().last(), "₹40K");
    EXPECT_EQ(textOf(screen, "activeMonthsValue"), "8");
    // Debits of 47,000 over eight months give 5,875; the six drawn months alone would give 7,500.
    EXPECT_EQ(textOf(screen, "avgMonthlyDebitsValue"), "₹5,875");
    // Nine entries over eight months are 1.125, shown as a whole number.
    EXPECT_EQ(textOf(screen, "avgTransactionsValue"), "1");
    const auto cards = screen->findChildren<QLabel *>("monthCardKey");
    // The cards cover all eight months, oldest first, and are not cut to six as the bars are.
    ASSERT_EQ(cards.size(), 8);
    EXPECT_EQ(cards.first()->text(), "Apr 2024");
    const auto nets = screen->findChildren<QLabel *>("monthCardNet");
    // November took in 1,000 and paid out 25,000. A minus stands after the rupee sign, a plus
    // before it.
    EXPECT_EQ(nets.at(7)->text(), "₹-24,000");
    EXPECT_EQ(nets.at(0)->text(), "+₹1,000");
}

TEST_F(AccountAnalysisScreen, VoucherSharesNeverDivideByNothing)
{
    cashVoucher(QDate(2024, 4, 10), 3000);
    cashVoucher(QDate(2024, 4, 11), 0, 1000);
    AccountAnalysis *screen = openAnalysis();
    showTab(screen, "Vouchers");
    auto *pie = qobject_cast<QPieSeries *>(
        screen->findChild<AppChart *>("voucherPie")->chart()->series().first());
    ASSERT_EQ(pie->count(), 2);
    // Shares are of the money moved, debits and credits together: 3,000 of 4,000 is 75%.
    EXPECT_EQ(pie->slices().at(0)->label(), "75.0%");
    EXPECT_EQ(pie->slices().at(1)->label(), "25.0%");
    EXPECT_EQ(textOf(screen, "totalAmountValue"), "₹4,000");
    EXPECT_EQ(textOf(screen, "averageAmountValue"), "₹2,000");
    const auto types = screen->findChildren<QLabel *>("voucherCardType");
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types.at(0)->text(), "RECEIPT");
    EXPECT_EQ(types.at(1)->text(), "PAYMENT");
    // The payment card shows only its credit box.
    QWidget *payment = types.at(1)->parentWidget();
    // The search starts from the label's parent, so the receipt's boxes cannot be found by
    // mistake.
    EXPECT_EQ(payment->findChild<QWidget *>("voucherDebit"), nullptr);
    EXPECT_EQ(textOf(payment, "voucherCreditAmount"), "₹1,000");
}

TEST_F(AccountAnalysisScreen, RecentActivityListsTheNewestFirstAndViewAllOpensTheStatement)
{
    // Each day has its own amount, 100 to 700, so an amount tells which day a row shows. The
    // payment on the 8th makes eight entries, more than the five listed.
    for (int day = 1; day <= 7; ++day)
        cashVoucher(QDate(2024, 4, day), day * 100);
    cashVoucher(QDate(2024, 4, 8), 0, 50);
    QString opened;
    DestinationRegistry::registerDestination(
        "WindowAccountLedgerScreen", [&opened](const DestinationArgs &args) {
            opened = args.accountName;
            return new QWidget;
        });
    // The handler holds a reference to a local and the registry outlives the test, so it has to be
    // removed. The guard does so even when an ASSERT returns early, and runs before `opened` is
    // destroyed.
    const auto forget = qScopeGuard(
        [] { DestinationRegistry::unregisterDestination("WindowAccountLedgerScreen"); });
    AccountAnalysis *screen = openAnalysis();
    const auto dates = screen->findChildren<QLabel *>("activityDate");
    ASSERT_EQ(dates.size(), 5);
    EXPECT_EQ(dates.first()->text(), "Apr 08, 2024");
    // Five rows from the 8th down end at the 4th; the first three days are left out.
    EXPECT_EQ(dates.last()->text(), "Apr 04, 2024");
    const auto amounts = screen->findChildren<QLabel *>("activityAmount");
    EXPECT_EQ(amounts.first()->text(), "₹50");
    EXPECT_EQ(screen->findChildren<QLabel *>("activityBadge").first()->text(), "CR");
    EXPECT_EQ(amounts.at(1)->text(), "₹700");

    QTest::mouseClick(screen->findChild<QPushButton *>("viewAllActivity"), Qt::LeftButton);
    EXPECT_EQ(opened, "Cash");
    EXPECT_NE(w.navigator->currentPage(), screen);
}

} // namespace
} // namespace torvane
