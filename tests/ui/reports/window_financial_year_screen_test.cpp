/*
 * Checks the financial year screen: its default period, its summary line, short amounts, the
 * report type choice and the analytics figures. The date and amount rules are static functions,
 * tested from tables of cases without opening a window. Tests that read the screen go through
 * openReport, which pushes it and waits for the analytics to finish loading. The figures arrive
 * with a signal, so a test that changes the period has to wait again before it reads a label.
 */
#include "ui/reports/window_financial_year_screen.h"

#include "core/number_text.h"
#include "support/ledger_screen_window.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/navigation/destination_registry.h"
#include "ui/reports/financial_year_analytics_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace torvane {
namespace {

class FinancialYearScreen : public test::LedgerScreenWindow
{
protected:
    WindowFinancialYearScreen *openReport()
    {
        auto *screen = new WindowFinancialYearScreen({});
        w.navigator->push(screen);
        waitForFigures(screen);
        return screen;
    }
    static void waitForFigures(WindowFinancialYearScreen *screen)
    {
        // The spy is made before the loading check so that no signal slips in between. When
        // loading is already over no further signal is due, and waiting would run the full ten
        // seconds and fail, hence the condition.
        QSignalSpy loaded(screen->analytics(), &FinancialYearAnalyticsView::loaded);
        if (screen->analytics()->isLoading()) {
            EXPECT_TRUE(loaded.wait(10000));
        }
    }
    static QString labelText(QWidget *root, const char *name)
    {
        auto *label = root->findChild<QLabel *>(name);
        // A missing label gives a text such as "<no historyCount>", so the comparison fails with
        // the name in its message instead of stopping the run on a null pointer.
        return label ? label->text() : QString("<no %1>").arg(name);
    }
};

TEST_F(FinancialYearScreen, IsRegisteredUnderTheSidebarsName)
{
    WindowFinancialYearScreen::registerDestination();
    const auto forget = qScopeGuard(
        [] { DestinationRegistry::unregisterDestination("WindowFinancialYearScreen"); });
    EXPECT_TRUE(DestinationRegistry::isRegistered("WindowFinancialYearScreen"));
}

TEST_F(FinancialYearScreen, TheDefaultPeriodIsTheYearFromAprilThatHoldsToday)
{
    // The year turns on 1 April: 15 March 2026 still belongs to the year begun in April 2025,
    // while 1 April 2026 opens the next one. The January and December cases catch a rule that
    // follows the calendar year.
    struct Case
    {
        QDate today;
        QDate from;
        QDate to;
    } const cases[] = {
        {{2026, 3, 15}, {2025, 4, 1}, {2026, 3, 31}},
        {{2026, 1, 1}, {2025, 4, 1}, {2026, 3, 31}},
        {{2026, 4, 1}, {2026, 4, 1}, {2027, 3, 31}},
        {{2026, 12, 31}, {2026, 4, 1}, {2027, 3, 31}},
    };
    for (const Case &c : cases) {
        const DateRange period = WindowFinancialYearScreen::defaultPeriod(c.today);
        EXPECT_EQ(period.from, c.from) << c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(period.to, c.to) << c.today.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(FinancialYearScreen, ThePeriodSummaryCountsBothEndsInDaysAndMonths)
{
    // Both end days count: 1 April 2025 and 31 March 2026 lie 364 days apart, which gives 365, and
    // the second case gains 29 February 2024. Reversed dates are not refused: from 10 June back to
    // 1 June is -9 + 1 = -8 days, with 0 months.
    struct Case
    {
        QDate start;
        QDate end;
        const char *text;
    } const cases[] = {
        {{2025, 4, 1}, {2026, 3, 31},
            "Period: 365 days (12 months) • From 01 Apr 2025 to 31 Mar 2026"},
        {{2023, 4, 1}, {2024, 3, 31},
            "Period: 366 days (12 months) • From 01 Apr 2023 to 31 Mar 2024"},
        {{2025, 6, 9}, {2025, 6, 9}, "Period: 1 days (0 months) • From 09 Jun 2025 to 09 Jun 2025"},
        {{2025, 6, 10}, {2025, 6, 1},
            "Period: -8 days (0 months) • From 10 Jun 2025 to 01 Jun 2025"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowFinancialYearScreen::periodSummary(c.start, c.end), c.text);
}

TEST_F(FinancialYearScreen, AmountsReadInThousandsLakhsAndCrores)
{
    // The suffix changes at 1,000, 1,00,000 and 1,00,00,000. It is chosen before rounding, so
    // 99999 is 99.999 thousand and reads "100.0K", not "1.0L". Negative amounts get no suffix
    // whatever their size, and amounts below 1,000 are rounded to a whole number.
    struct Case
    {
        double amount;
        const char *text;
    } const cases[] = {{999, "999"}, {1000, "1.0K"}, {99999, "100.0K"}, {1e5, "1.0L"},
        {9999999, "100.0L"}, {1e7, "1.0Cr"}, {-5000, "-5000"}, {0, "0"}, {499.5, "500"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::compact(c.amount), c.text) << c.amount;
}

TEST_F(FinancialYearScreen, GeneratingSaysThatNoReportWasMadeAndStaysOnItsTab)
{
    WindowFinancialYearScreen *screen = openReport();
    // A fixed period keeps the dates in the expected message independent of the day the test runs.
    screen->setPeriod({QDate(2025, 4, 1), QDate(2026, 3, 31)});
    QTest::mouseClick(screen->findChild<QPushButton *>("generateReportButton"), Qt::LeftButton);
    // The messages are joined so that one search covers them all, both for the text that must
    // appear and for the success text that must not.
    const QString shown = w.messages().join('|');
    EXPECT_TRUE(shown.contains("No Annual Report was made for 01 Apr 2025 to 31 Mar 2026"))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("Generated Successfully"));
    EXPECT_EQ(screen->tabs()->currentIndex(), 0);
    EXPECT_EQ(labelText(screen, "historyCount"), "Total Reports: 0");
}

TEST_F(FinancialYearScreen, TheReportTypeChangesTheDescriptionAndTheButtonButNotTheDates)
{
    WindowFinancialYearScreen *screen = openReport();
    // Taken before the choice, because picking a quarterly report must leave the dates alone even
    // though its description speaks of three months.
    const DateRange before = screen->period();
    screen->findChild<QComboBox *>("reportTypeChoice")->setCurrentText("Quarterly Report");
    EXPECT_EQ(labelText(screen, "reportTypeDescription"),
        "Financial summary for a 3-month period with key performance indicators and trend "
        "analysis.");
    EXPECT_EQ(screen->findChild<QPushButton *>("generateReportButton")->text(),
        "Generate Quarterly Report");
    EXPECT_EQ(screen->period(), before);
    // A type without a description of its own falls back to the prompt.
    EXPECT_EQ(WindowFinancialYearScreen::describe("Weekly"),
        "Select a report type to see its description.");
}

TEST_F(FinancialYearScreen, AnalyticsShowTheBooksFiguresOfThePickedPeriod)
{
    ledgerGroup("Sale", "Income");
    ledgerAccount("Cash", "Current Assets");
    ledgerAccount("Sales", "Sale");
    ledgerAccount("Wages", "Expenses");
    ledgerAccount("Bank Loan", "Loans (Liability)");
    // Cash ends at 250,000 + 1,500,000 - 1,700,000 = 50,000, which is the assets figure. With a
    // loan of 250,000 the net worth is -200,000. Sales of 1,500,000 less wages of 1,700,000 give a
    // loss of the same size.
    ledgerVoucher("FS1", "RECEIPT", "2024-06-01", {{"Cash", 250000, 0}, {"Bank Loan", 0, 250000}});
    ledgerVoucher("FS2", "SALE", "2024-07-01", {{"Cash", 1500000, 0}, {"Sales", 0, 1500000}});
    ledgerVoucher("FS3", "PAYMENT", "2024-08-01", {{"Wages", 1700000, 0}, {"Cash", 0, 1700000}});
    WindowFinancialYearScreen *screen = openReport();
    screen->findChild<QPushButton *>("startDateField")->click();
    BottomSheet *sheet = w.navigator->openSheets().value(0);
    ASSERT_NE(sheet, nullptr) << "the start date opens the date picker";
    // Finishing the sheet with a date stands in for the user's pick in the calendar.
    sheet->finish(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    w.clock.advance(400);
    // Just the end is set here. The start is carried over from the screen, so the later check on
    // it proves that the picked date was taken.
    screen->setPeriod({screen->period().from, QDate(2025, 3, 31)});
    // The new period needs its own load; without this wait the labels could still show the figures
    // of the former one.
    waitForFigures(screen);
    EXPECT_EQ(screen->period().from, QDate(2024, 4, 1));
    FinancialYearAnalyticsView *analytics = screen->analytics();
    EXPECT_EQ(labelText(analytics, "analyticsRevenue"), "₹15.0L");
    EXPECT_EQ(labelText(analytics, "analyticsExpenses"), "₹17.0L");
    EXPECT_EQ(labelText(analytics, "analyticsNetProfit"), "₹-200000") << "a loss has no suffix";
    AppStyleSheet::apply(false);
    QLabel *net = analytics->findChild<QLabel *>("analyticsNetProfit");
    // A style sheet reaches a widget's palette when the widget is polished, so the colour is read
    // after forcing that. Both the sheet and the expected colour use the same false argument,
    // which keeps them on one theme.
    net->ensurePolished();
    EXPECT_EQ(net->palette().color(QPalette::WindowText),
        AppTheme::color(AppTheme::Role::Negative, false))
        << "a loss reads in the negative tone";
    EXPECT_EQ(labelText(analytics, "analyticsAssets"), "₹50.0K");
    EXPECT_EQ(labelText(analytics, "analyticsLiabilities"), "₹2.5L");
    EXPECT_EQ(labelText(analytics, "analyticsNetWorth"), "₹-200000");
}

TEST_F(FinancialYearScreen, WithoutFiguresTheAnalyticsSayNoReportWasGenerated)
{
    // Signing out before the screen opens leaves the analytics without figures, so its stack must
    // show the plain text page.
    SupabaseService::signOut();
    WindowFinancialYearScreen *screen = openReport();
    auto *pages = screen->analytics()->findChild<QStackedWidget *>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(pages->currentWidget())->text(), "No report generated");
}

} // namespace
} // namespace torvane
