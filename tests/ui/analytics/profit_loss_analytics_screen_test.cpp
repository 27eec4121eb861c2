/*
 * Checks the two profit and loss screens, the analytics view and the raw view, mostly against one
 * set of trading books. The fixture posts the books and sizes the window; open() pushes a screen,
 * waits for its loaded signal and moves the window clock on, and the tests then read labels by
 * object name. Periods follow the window clock, so a test that needs another date has to set it
 * before opening the screen. Two tests outside the fixture cover empty books and building the
 * screens by name.
 */
#include "ui/analytics/profit_loss_analytics_screen.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/profit_loss_raw_analysis_screen.h"
#include "ui/analytics/profit_loss_raw_cards.h"
#include "ui/analytics/profit_loss_section_row.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

const Row kProfitLossOrganization {
    {"organizationId", "ORG-P"}, {"organizationName", "Meera Foods"}};

// The trading books posted on the window clock's day, 5 January 2026, and a window to open the
// screens in.
class ProfitLossScreens : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("pl-screens@example.in");
        test::postTradingBooks(QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
    }
    // Works for either screen, as both have a loaded signal. The load has to end later, from the
    // event loop, since wait() does not count a signal sent during the push. The clock then moves
    // by 400 ms to run what the push put on it.
    template <typename Screen> Screen *open(Screen *screen)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.wait(20000));
        w.clock.advance(400);
        return screen;
    }
    // Waits for the load a tap started.
    template <typename Screen> void tapAndWait(Screen *screen, const char *button)
    {
        QSignalSpy loaded(screen, &Screen::loaded);
        QTest::mouseClick(screen->template findChild<QPushButton *>(button), Qt::LeftButton);
        EXPECT_TRUE(loaded.wait(20000));
    }
    // A missing label is reported by name and gives an empty text, so a loop over many labels
    // still checks the rest.
    static QString shown(const QWidget *screen, const QString &name)
    {
        const auto *label = screen->findChild<QLabel *>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    // For names that repeat, as on the rows of a section. An unknown name gives an empty list and
    // no failure of its own.
    static QStringList allShown(const QWidget *screen, const QString &name)
    {
        QStringList texts;
        for (const QLabel *label : screen->findChildren<QLabel *>(name))
            texts << label->text();
        return texts;
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(ProfitLossScreens, ShowTheMonthsFiguresFromTheBooksWithSignsThatFollowTheValues)
{
    if (HasFatalFailure())
        return;
    auto *screen = open(new ProfitLossAnalyticsScreen(kProfitLossOrganization));
    EXPECT_EQ(screen->figures().period, (DateRange {{2026, 1, 1}, {2026, 1, 31}}));
    // The expected texts hang together: gross profit is 150 - 60 = 90, a margin of 90 / 150 = 60%,
    // and net profit is 90 + 700 - 250 = 540. The net cards set 150 of sales against 100 of
    // purchases, which leaves 50, and 700 of other income against 250 of expenses, which leaves
    // 450. Purchases exceed the cost of goods because that cost covers just what was sold.
    struct Case
    {
        const char *label;
        QString text;
    };
    // Sales 150, goods at cost 60, rent received 700 and paid 250.
    const Case cases[] = {
        {"metricRevenueValue", "₹150.00"},
        {"metricGrossProfitValue", "₹90.00"},
        {"metricGrossProfitChange", "60.0% margin"},
        {"metricNetProfitValue", "₹540.00"},
        {"metricRevenueChange", "—"},
        {"salesSectionTotal", "₹150.00"},
        {"salesSectionPill", "1 Sales"},
        {"purchaseSectionTotal", "₹100.00"},
        {"receivableSectionLeft", "₹0.00"}, // sold today: not due for 30 days
        {"receivableSectionRight", "0 parties"},
        {"payableSectionRight", "0 parties"},
        {"netAmountCardLabel", "Sales Ahead"},
        {"netAmountCardAmount", "₹50"},
        {"netOtherIncomeCardLabel", "Net Gain"},
        {"netOtherIncomeCardAmount", "₹450"},
        {"netGstCardLabel", "GST Refund"}, // no tax either way: nothing to pay
        {"netGstCardAmount", "₹0"},
        {"netWorthCardLabel", "Positive Worth"},
        {"netWorthCardAmount", "₹51K"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown(screen, c.label), c.text) << c.label;
    // Revenue has no earlier month to compare with: a dash is shown and no arrow is built.
    EXPECT_EQ(screen->findChild<QLabel *>("metricRevenueArrow"), nullptr);
    EXPECT_TRUE(allShown(screen, "sectionRowName").contains("Rao Stores"));
    EXPECT_TRUE(allShown(screen, "sectionRowName").contains("Kumar Mills"));
    const QStringList statement = allShown(screen, "statementAmount");
    EXPECT_EQ(statement.value(0), "₹150.00");
    EXPECT_EQ(statement.value(1), "₹60.00");
    EXPECT_EQ(statement.last(), "₹540.00");
    EXPECT_TRUE(shown(screen, "profitLossInsightsCaption").contains("Rule-based"));
    EXPECT_TRUE(allShown(screen, "insightTag").contains("Strong Performance"));
    w.window.resize(1920, 1080);
    w.navigator->setGeometry(0, 0, 1920, 1080);
    QCoreApplication::processEvents();
}

// A section's lines draw their detail and amount themselves: the texts are the books', in the
// section's colour in either look.
TEST_F(ProfitLossScreens, SectionLinesShowTheirDetailAndAmountInTheSectionsColour)
{
    if (HasFatalFailure())
        return;
    auto *screen = open(new ProfitLossAnalyticsScreen(kProfitLossOrganization));
    auto *section = screen->findChild<QWidget *>("receivableSection");
    ASSERT_NE(section, nullptr);
    const ProfitLossSectionRow *rao = nullptr;
    for (const auto *row : section->findChildren<ProfitLossSectionRow *>())
        if (row->findChild<QLabel *>("sectionRowName")->text() == "Rao Stores")
            rao = row;
    ASSERT_NE(rao, nullptr);
    EXPECT_EQ(rao->detail(), "Sundry Debtors");
    EXPECT_EQ(rao->amount(), "₹150.00");
    // The colour is asked again after the look changes, so a row that kept its first colour would
    // fail.
    for (const bool dark : {false, true}) {
        AppStyleSheet::apply(dark);
        EXPECT_EQ(rao->amountColor(), AppTheme::color(AppTheme::Role::Positive, dark)) << dark;
    }
}

// The key figures come first, the detail sections next and the charts after them, however the
// load hands its parts in.
TEST_F(ProfitLossScreens, TheSectionsSitBetweenTheKeyFiguresAndTheCharts)
{
    if (HasFatalFailure())
        return;
    // A second expense, so that the expenses make a list to scroll.
    const RowList advert {
        {{"account", "Advertisement & Publicity"}, {"debitAmount", 100.0}, {"creditAmount", 0.0}},
        {{"account", "Till"}, {"debitAmount", 0.0}, {"creditAmount", 100.0}}};
    // An empty result means that the journal was not created. Both sides come to 100, as the two
    // totals passed in say.
    ASSERT_FALSE(TransactionService::createJournal(
        advert, "", QDateTime(QDate(2026, 1, 5), QTime(11, 0)), "", 100.0, 100.0)
                     .isEmpty());
    auto *screen = open(new ProfitLossAnalyticsScreen(kProfitLossOrganization));
    const auto top = [&](const char *name) {
        const auto *widget = screen->findChild<QWidget *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget ? widget->mapTo(screen, QPoint()).y() : 0;
    };
    EXPECT_LT(top("metricRow"), top("signBadge"));
    EXPECT_LT(top("signBadge"), top("purchaseSection"));
    EXPECT_LT(top("netWorthCard"), top("trendLines"));
    EXPECT_EQ(screen->findChildren<QWidget *>("profitLossSections").size(), 1);
    // The Tab key runs through them in the same order: the expense list before the statement.
    const auto stop = [&](const char *name) {
        const auto *part = screen->findChild<QWidget *>(name);
        int at = 0;
        // Follows the focus chain from the screen and counts the steps to the first widget that is
        // the part, or lies inside it, and takes the Tab key. The chain is a ring, so coming back
        // to the screen ends the search; the cap of 10,000 ends it should the screen not be met
        // again.
        for (QWidget *w = screen->nextInFocusChain(); part && w != screen && at < 10000;
             w = w->nextInFocusChain(), ++at)
            if ((w == part || part->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus))
                return at;
        return -1;
    };
    // Needed before the comparison: a list that is not found gives -1, which would pass as lying
    // before the statement.
    ASSERT_GE(stop("expensesSectionList"), 0);
    EXPECT_LT(stop("expensesSectionList"), stop("profitLossStatement"));
}

// The dues are aged last, after the sections are drawn: their overdue parts still reach them.
TEST_F(ProfitLossScreens, PartiesPastTheirCreditDaysShowAsOverdue)
{
    if (HasFatalFailure())
        return;
    // Set before the screen opens, as the period and the dues are worked out from this clock. With
    // 30 days of credit the bills are 10 days overdue.
    w.clock.setNow(QDateTime(QDate(2026, 2, 14), QTime(10, 0))); // 40 days after the bills
    auto *screen = open(new ProfitLossAnalyticsScreen(kProfitLossOrganization));
    EXPECT_EQ(screen->figures().period, (DateRange {{2026, 2, 1}, {2026, 2, 28}}));
    // The period is February and the sale was in January: what is owed is a balance and does not
    // depend on the period. The overdue part equals the total, as the single bill is past its
    // date.
    EXPECT_EQ(shown(screen, "receivableSectionTotal"), "₹150.00");
    EXPECT_EQ(shown(screen, "receivableSectionLeft"), "₹150.00");
    EXPECT_EQ(shown(screen, "receivableSectionRight"), "1 party");
    EXPECT_EQ(shown(screen, "payableSectionLeft"), shown(screen, "payableSectionTotal"));
    EXPECT_EQ(shown(screen, "payableSectionRight"), "1 party");
}

TEST_F(ProfitLossScreens, EveryPeriodReloadsAndOnlyTheLastStartedLoadIsShown)
{
    if (HasFatalFailure())
        return;
    auto *screen = open(new ProfitLossAnalyticsScreen(kProfitLossOrganization));
    tapAndWait(screen, "periodYearly");
    // The year runs from April to March, so 5 January 2026 falls in the one begun in April 2025.
    EXPECT_EQ(screen->figures().period, (DateRange {{2025, 4, 1}, {2026, 3, 31}}));
    EXPECT_EQ(shown(screen, "metricRevenueValue"), "₹150.00");

    // A custom period without sales: nothing to divide by, and nothing before to compare with.
    QTest::mouseClick(screen->findChild<QPushButton *>("periodCustom"), Qt::LeftButton);
    EXPECT_EQ(screen->figures().period.from, QDate(2025, 4, 1)); // waits for both dates

    // Two loads in a row: whichever finishes last, the second is what stays.
    QTest::mouseClick(screen->findChild<QPushButton *>("periodYearly"), Qt::LeftButton);
    QTest::mouseClick(screen->findChild<QPushButton *>("periodMonthly"), Qt::LeftButton);
    // No spy here, since either load may end first. The pool runs dry, then two event passes
    // deliver the results; a yearly load drawn last would leave the period at April to March.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->isLoading());
    EXPECT_EQ(screen->figures().period, (DateRange {{2026, 1, 1}, {2026, 1, 31}}));
}

TEST_F(ProfitLossScreens, RawViewCoversTwelveMonthsWritesSignsByValueAndCloses)
{
    if (HasFatalFailure())
        return;
    auto *screen = open(new ProfitLossRawAnalysisScreen);
    // Twelve months ending today: the start is one day after the same date a year earlier, so 5
    // January is not in it twice.
    EXPECT_EQ(screen->figures().period, (DateRange {{2025, 1, 6}, {2026, 1, 5}}));
    EXPECT_EQ(shown(screen, "summaryRevenueValue"), "₹150");
    EXPECT_EQ(shown(screen, "summaryRevenueChip"), "—");
    EXPECT_EQ(shown(screen, "summaryGrossMarginNote"), "Healthy");
    // Sales, cost, gross profit, other income, expenses and net profit, with the sign before the
    // currency mark: 150 - 60 = 90, then 90 + 700 - 250 = 540.
    EXPECT_EQ(allShown(screen, "flowAmount"),
        (QStringList {"+₹150", "-₹60", "+₹90", "+₹700", "-₹250", "+₹540"}));
    EXPECT_EQ(shown(screen, "healthScoreRating"), "Excellent");
    EXPECT_TRUE(allShown(screen, "insightText").value(1).startsWith("COGS represents 40.0%"));
    EXPECT_EQ(ProfitLossRawCards::signedMoney(Money::fromDouble(-5000)), "-₹5000");

    QTest::mouseClick(screen->findChild<QPushButton *>("rawClose"), Qt::LeftButton);
    w.clock.advance(400);
    EXPECT_EQ(w.navigator->currentPage(), w.page);
}

TEST(ProfitLossRawView, SaysSoWhenThereIsNoRevenueToDivideBy)
{
    // Set up without the fixture, which would post the trading books: this account has to stay
    // empty. The cloud is declared first, so it outlives the window.
    test::TestCloud cloud;
    cloud.signUp("pl-empty@example.in");
    test::SheetWindow w;
    auto *screen = new ProfitLossRawAnalysisScreen;
    QSignalSpy loaded(screen, &ProfitLossRawAnalysisScreen::loaded);
    w.navigator->push(screen);
    ASSERT_TRUE(loaded.wait(20000));
    QStringList insights;
    for (const QLabel *label : screen->findChildren<QLabel *>("insightText"))
        insights << label->text();
    // Cost over revenue is 0 / 0 here, which as a plain floating-point division would print nan; a
    // dash has to stand in its place.
    EXPECT_TRUE(insights.value(1).startsWith("COGS represents — of revenue"));
    EXPECT_FALSE(insights.join(' ').contains("nan"));
    EXPECT_FALSE(insights.join(' ').contains("inf"));
    EXPECT_EQ(screen->findChild<QLabel *>("breakEvenValue")->text(), "—");
}

TEST(ProfitLossRegistry, OpensBothScreensUnderTheSidebarsNames)
{
    ScreenCatalog::registerAll();
    const DestinationArgs args {.organization = kProfitLossOrganization};
    // Each page is owned by a temporary and destroyed at the end of its check, as no navigator
    // takes it.
    const auto built = [&](const char *name) {
        return std::unique_ptr<QWidget>(DestinationRegistry::build(name, name, args));
    };
    EXPECT_NE(qobject_cast<ProfitLossAnalyticsScreen *>(built("ProfitLossAnalyticsScreen").get()),
        nullptr);
    EXPECT_NE(
        qobject_cast<ProfitLossRawAnalysisScreen *>(built("ProfitLossRawAnalysisScreen").get()),
        nullptr);
}

} // namespace
} // namespace torvane
