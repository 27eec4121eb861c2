/*
 * Checks the month-by-month summary of one account over a financial year, and the statement that
 * opens from a month. The fixture puts entries on the first and last months of several years, so a
 * wrong boundary moves a figure. Tests choose a year with showYear, then read the table by row and
 * column. Rows count from the year's first month, so with April first, row 0 is April, row 9
 * January and row 11 March, with the total in row 12.
 */
#include "ui/ledgers/window_account_monthly_ledger.h"

#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/ledger_screen_window.h"
#include "ui/ledgers/window_account_ledger_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace torvane {
namespace {

class MonthlyLedgerScreen : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        ledgerAccount("Cash");
        // This entry is in the evening of the last day before the 2025 year, and its 5000 must not
        // appear in that year's figures.
        ledgerVoucher("A", "JOURNAL", "2025-03-31T18:00:00.000", {{"Cash", 5000, 0}});
        ledgerVoucher("B", "JOURNAL", "2025-04-10T10:00:00.000", {{"Cash", 1000, 0}});
        ledgerVoucher("C", "JOURNAL", "2025-05-02T10:00:00.000", {{"Cash", 0, 300}});
        ledgerVoucher("D", "JOURNAL", "2026-01-15T10:00:00.000", {{"Cash", 40, 0}});
        ledgerVoucher("E", "JOURNAL", "2026-03-31T18:00:00.000", {{"Cash", 0, 40}});
        ledgerVoucher("F", "JOURNAL", "2024-02-29T18:00:00.000", {{"Cash", 7, 0}});
    }
    static QString cellOf(WindowAccountMonthlyLedger *screen, int row, int column)
    {
        QTableWidgetItem *item = screen->table()->item(row, column);
        return item ? item->text() : QString();
    }
    // Moves the shown year to the one beginning in `year`.
    static void showYear(WindowAccountMonthlyLedger *screen, int year)
    {
        // When the year is already shown there is no change to make, and so no load to wait for.
        if (screen->selectedYear() == year)
            return;
        screen->changeYear(year - screen->selectedYear());
        waitLoaded(screen);
    }
};

TEST_F(MonthlyLedgerScreen, StartsFromTheFinancialYearsFirstMonthOfTheYearHoldingToday)
{
    struct Case
    {
        const char *start;
        int month;
    };
    // The start date is read with the year first or the day first. Text that is not a date falls
    // back to April.
    const Case cases[] = {{"2024-10-01", 10}, {"01-04-2024", 4}, {"Not Set", 4}, {"no date", 4}};
    for (const Case &c : cases) {
        AppState::organization()->setCurrentFinancialYear({{"start_date", c.start}});
        auto *screen = open(new WindowAccountMonthlyLedger({}, "Cash"));
        EXPECT_EQ(screen->startMonth(), c.month) << c.start;
        const QDate today = QDate::currentDate();
        // Before the start month, today still belongs to the year that began in the last calendar
        // year. In June, an October start gives last year and an April start gives this one.
        EXPECT_EQ(
            screen->selectedYear(), today.month() >= c.month ? today.year() : today.year() - 1);
        w.navigator->pop();
    }
}

TEST_F(MonthlyLedgerScreen, SumsEachMonthAndRunsTheBalanceThroughTheYear)
{
    auto *screen = open(new WindowAccountMonthlyLedger({}, "Cash"));
    showYear(screen, 2025);
    EXPECT_EQ(cellOf(screen, 0, 0), "Apr 2025");
    // The balance starts from zero within the year: 1000 in April, then 1000 - 300 = 700 in May.
    // The 40 in January and the 40 out in March cancel, so the year also ends at 700.
    EXPECT_EQ(cellOf(screen, 0, 3), "₹1,000");
    EXPECT_EQ(cellOf(screen, 1, 3), "₹700");
    EXPECT_EQ(cellOf(screen, 9, 0), "Jan 2026");
    EXPECT_EQ(cellOf(screen, 9, 1), "₹40");
    EXPECT_EQ(cellOf(screen, 11, 2), "₹40");
    EXPECT_EQ(cellOf(screen, 11, 4), "1");
    EXPECT_EQ(cellOf(screen, 12, 0), "TOTAL");
    EXPECT_EQ(cellOf(screen, 12, 3), "₹700");
    EXPECT_EQ(screen->findChild<QLabel *>("monthlyBalance")->text(), "₹700");
    // April, May, January and March have entries, and the other eight months are not counted.
    EXPECT_EQ(screen->findChild<QLabel *>("monthlySubtitle")->text(),
        "Monthly Ledger Summary - 4 active months");
}

TEST_F(MonthlyLedgerScreen, AMonthOpensItsWholeStatementAndReloadsWhenItCloses)
{
    auto *screen = open(new WindowAccountMonthlyLedger({}, "Cash"));
    showYear(screen, 2023);
    // The index counts from April 2023, so 2 is June 2023 and 10 is February 2024, a leap month
    // that must end on the 29th.
    screen->openMonth(2);
    EXPECT_EQ(w.navigator->currentPage(), screen) << "June 2023 has no entries";
    screen->openMonth(10);
    auto *statement = qobject_cast<WindowAccountLedgerScreen *>(w.navigator->currentPage());
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->fromDate(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    EXPECT_EQ(statement->toDate()->date(), QDate(2024, 2, 29));
    waitLoaded(statement);
    EXPECT_EQ(statement->filteredEntries().size(), 1) << "18:00 on the last day is inside";

    // The spy is set up before the statement is popped, since closing it is what starts the
    // reload.
    QSignalSpy reloaded(screen, &WindowAccountMonthlyLedger::loaded);
    w.navigator->pop();
    EXPECT_TRUE(reloaded.wait(10000));
}

} // namespace
} // namespace torvane
