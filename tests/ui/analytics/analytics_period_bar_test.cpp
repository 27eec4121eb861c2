/*
 * Checks the bar that chooses the period of an analytics screen, by clicking its switches and
 * typing into its date sheets. PeriodBarPage puts one bar on a page and records what its two
 * callbacks report, so a test can tell how often the bar reacted and with which values. The date
 * tests must tap Custom first, because the date fields are hidden until then.
 */
#include "ui/analytics/analytics_period_bar.h"

#include "support/sheet_window.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A cash-like bar on a page: every reaction is counted.
struct PeriodBarPage
{
    // Declared first, so the window exists before the constructor puts the bar on its page, and it
    // is destroyed last.
    test::SheetWindow w;
    QStringList timeframes;
    QList<std::pair<QDate, QDate>> periods;
    // Belongs to w.page, its parent, and is not deleted here.
    AnalyticsPeriodBar *bar;

    PeriodBarPage()
    {
        // Both callbacks hold `this`, so a PeriodBarPage must stay where it was built and not be
        // copied or moved.
        bar = new AnalyticsPeriodBar(AppTheme::Role::AnalyticsAccent,
            {.afterTimeframe = [this](const QString &t) { timeframes << t; },
                .afterCustomPeriod =
                    [this](QDate s, QDate e) {
                        periods.append({s, e});
                    }},
            w.page);
        auto *layout = new QVBoxLayout(w.page);
        layout->addWidget(bar);
        layout->addStretch(1);
        // Lets the layout settle, so the buttons have their places before the first click.
        QApplication::processEvents();
    }
    void tap(const char *name)
    {
        QTest::mouseClick(bar->findChild<QPushButton *>(name), Qt::LeftButton);
    }
    QString shown(const char *name) const { return bar->findChild<QLabel *>(name)->text(); }
    bool customShown() const
    {
        return bar->findChild<QWidget *>("customDateSelector")->isVisible();
    }
    // Opens the field's picker and types `date` into it, or dismisses it when `date` is empty.
    void pick(const char *field, const QString &date)
    {
        tap(field);
        auto *sheet = w.sheetContent<DatePickerBottomSheet>();
        // A failed ASSERT leaves pick() but not the test that called it, so further failures may
        // follow from the same cause.
        ASSERT_NE(sheet, nullptr);
        if (date.isEmpty()) {
            w.navigator->pop();
        } else {
            // The typed date has to replace what the input holds. Without the selection it would
            // be added to the existing text.
            sheet->input()->selectAll();
            QTest::keyClicks(sheet->input(), date);
            QTest::keyClick(sheet->input(), Qt::Key_Return);
        }
        w.clock.advance(400);
    }
};

TEST(AnalyticsPeriodBar, DatesReadDayMonthYearWithoutLeadingZeros)
{
    EXPECT_EQ(AnalyticsPeriodBar::dateText(QDate(2025, 3, 5)), "5/3/2025");
    EXPECT_EQ(AnalyticsPeriodBar::dateText(QDate(2024, 12, 25)), "25/12/2024");
    EXPECT_EQ(AnalyticsPeriodBar::dateText(std::nullopt), "Select date");
}

TEST(AnalyticsPeriodBar, CustomShowsTheDateFieldsAndKeepsThemWhileAnotherPeriodIsChosen)
{
    PeriodBarPage p;
    EXPECT_EQ(p.bar->timeframe(), "Monthly");
    EXPECT_FALSE(p.customShown());
    p.tap("periodCustom");
    EXPECT_TRUE(p.customShown());
    // The picked start date is looked for again after a detour through Yearly: hiding the fields
    // must not clear them.
    p.pick("startDateField", "5/3/2025");
    EXPECT_EQ(p.shown("startDateValue"), "5/3/2025");
    p.tap("periodYearly");
    p.tap("periodYearly"); // the chosen one again still reacts
    EXPECT_FALSE(p.customShown());
    p.tap("periodCustom");
    EXPECT_EQ(p.shown("startDateValue"), "5/3/2025");
    EXPECT_EQ(p.shown("endDateValue"), "Select date");
    // Four taps on the switches, four entries. Picking a date adds none, as that goes to the other
    // callback.
    EXPECT_EQ(p.timeframes, QStringList({"Custom", "Yearly", "Yearly", "Custom"}));
}

TEST(AnalyticsPeriodBar, OnlyDaysFromTwentyTwentyToTodayCanBePicked)
{
    PeriodBarPage p; // the window's clock reads 5 January 2026
    p.tap("periodCustom");
    p.tap("endDateField");
    auto *sheet = p.w.sheetContent<DatePickerBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedDate().date(), QDate(2026, 1, 5)); // opens on today
    // Both limits are tested from either side: the first allowed day and the one before it, then
    // today and the one after it.
    EXPECT_FALSE(sheet->isSelectable(QDate(2019, 12, 31)));
    EXPECT_TRUE(sheet->isSelectable(QDate(2020, 1, 1)));
    EXPECT_TRUE(sheet->isSelectable(QDate(2026, 1, 5)));
    EXPECT_FALSE(sheet->isSelectable(QDate(2026, 1, 6)));
}

TEST(AnalyticsPeriodBar, TheDateReactionWaitsForBothDatesAndCancellingChangesNothing)
{
    PeriodBarPage p;
    p.tap("periodCustom");
    p.pick("endDateField", "");
    EXPECT_EQ(p.shown("endDateValue"), "Select date");
    p.pick("endDateField", "10/2/2025");
    // One date of two is set, so nothing may be reported yet.
    EXPECT_TRUE(p.periods.isEmpty());
    p.pick("startDateField", "20/2/2025"); // after the end: kept as picked
    ASSERT_EQ(p.periods.size(), 1);
    EXPECT_EQ(p.periods.last(), std::pair(QDate(2025, 2, 20), QDate(2025, 2, 10)));
    p.pick("startDateField", "");
    // Dismissing the sheet leaves the date as it was and reports nothing, although both dates are
    // set by now.
    EXPECT_EQ(p.periods.size(), 1);
    EXPECT_EQ(p.bar->startDate(), QDate(2025, 2, 20));
    p.pick("startDateField", "1/1/2025");
    // Once both dates are there, each further pick reports again, even if the other date has not
    // changed.
    EXPECT_EQ(p.periods.size(), 2);
}

TEST(AnalyticsPeriodBar, PeriodsAreThisMonthThisFinancialYearOrTheTwoDatesInOrder)
{
    PeriodBarPage p;
    struct Case
    {
        QDate today;
        const char *tap;
        DateRange expected;
    };
    // The financial year runs from April to March. 10 February 2026 therefore lies in the year
    // that began in April 2025, while 1 April 2026 is the first day of the next one.
    const Case cases[] = {
        {{2026, 2, 10}, "periodMonthly", {{2026, 2, 1}, {2026, 2, 28}}},
        {{2026, 2, 10}, "periodYearly", {{2025, 4, 1}, {2026, 3, 31}}},
        {{2026, 4, 1}, "periodYearly", {{2026, 4, 1}, {2027, 3, 31}}},
    };
    for (const Case &c : cases) {
        p.tap(c.tap);
        EXPECT_EQ(p.bar->periodOn(c.today), c.expected)
            << c.tap << " " << c.today.toString().toStdString();
    }
    p.tap("periodCustom");
    // Custom without its dates has no period at all, which callers have to allow for.
    EXPECT_FALSE(p.bar->period().has_value());
    p.pick("startDateField", "20/2/2025");
    p.pick("endDateField", "10/2/2025");
    // The dates were picked the wrong way round. The callback passes them on as picked, but
    // period() puts the earlier one first, so the range is usable as it stands.
    EXPECT_EQ(p.bar->period(), (DateRange {{2025, 2, 10}, {2025, 2, 20}}));
}

} // namespace
} // namespace torvane
