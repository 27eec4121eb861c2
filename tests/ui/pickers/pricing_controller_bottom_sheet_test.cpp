/*
 * Tests the rental pricing sheet, where a period, a rent and a count or date range give a total.
 * The arithmetic is checked first on plain Values through the static multiplier and total
 * functions. The other tests open the sheet with PricingSheet, tap its fields, work the pickers
 * that stack on top and read the result lines back. The test clock stands at 5 January 2026, which
 * fixes the default dates and the calendar range.
 */
#include "ui/pickers/pricing_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/pickers/rental_count_selection_bottom_sheet.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Values = PricingControllerBottomSheet::Values;

struct PricingSheet
{
    test::SheetWindow w;
    // One entry per save, holding period, rent, total, start and end in the order the callback
    // passes them.
    QList<QStringList> saved;
    PricingControllerBottomSheet *sheet = nullptr;

    PricingSheet(const QString &period, const QString &rent, std::optional<QString> start = {},
        std::optional<QString> end = {})
    {
        PricingControllerBottomSheet::show(
            w.page,
            [this](const QString &p, const QString &r, const QString &t, const QString &s,
                const QString &e) {
                saved << QStringList {p, r, t, s, e};
            },
            period, rent, start, end);
        sheet = w.sheetContent<PricingControllerBottomSheet>();
    }
    // Returns an empty text for a hidden label, so a test can check that a line is absent.
    // isVisibleTo asks about visibility within the sheet, so the result does not depend on the
    // window being on screen. The label itself must exist.
    QString line(const char *name) const
    {
        auto *l = sheet->findChild<QLabel *>(name);
        return l->isVisibleTo(sheet) ? l->text() : QString();
    }
    // Clicks the field's box if it has one, otherwise the widget around its editor. A picker this
    // opens becomes the last open sheet.
    void tap(const char *field)
    {
        auto *box = sheet->findChild<CentralizedTextField *>(field);
        QWidget *target = box->findChild<QWidget *>("fieldBox");
        QTest::mouseClick(target ? target : box->editor()->parentWidget(), Qt::LeftButton);
    }
    void save() { sheet->findChild<QPushButton *>("entrySheetSave")->click(); }
};

TEST(PricingControllerBottomSheet, TotalIsRentTimesPeriodsRoundedHalfAwayFromZero)
{
    struct Case
    {
        Values v;
        // Days are counted from start to end without the end day: 05/03 to 10/03 gives 5, the same
        // day gives 0, and an end two days earlier gives -2. 28/02/2024 to 01/03/2024 is 2 because
        // of the leap day. An unreadable date, an empty count or an unknown period such as Monthly
        // falls back to 1.
        int multiplier;
        // Halves round away from zero: 1000.50 × 3 = 3001.5 becomes 3002, and -0.5 × 3 = -1.5
        // becomes -2. Rent with a comma or a currency sign does not read as a number and counts as
        // 0, so the total is 0 whatever the multiplier.
        const char *total;
    } cases[] = {
        {{.period = "Per Month", .rentAmount = "1000.50", .months = "3"}, 3, "3002"},
        {{.period = "Per Day",
             .rentAmount = "200",
             .startDate = "05/03/2025",
             .endDate = "10/03/2025"},
            5, "1000"},
        {{.period = "Per Day",
             .rentAmount = "200",
             .startDate = "05/03/2025",
             .endDate = "05/03/2025"},
            0, "0"},
        {{.period = "Per Day",
             .rentAmount = "200",
             .startDate = "05/03/2025",
             .endDate = "03/03/2025"},
            -2, "-400"},
        {{.period = "Per Day",
             .rentAmount = "200",
             .startDate = "5-3-2025",
             .endDate = "10/03/2025"},
            1, "200"},
        {{.period = "Per Day",
             .rentAmount = "10",
             .startDate = "28/02/2024",
             .endDate = "01/03/2024"},
            2, "20"},
        {{.period = "Per Week", .rentAmount = "700", .weeks = ""}, 1, "700"},
        {{.period = "Per Hour", .rentAmount = "0.5", .hours = "3"}, 3, "2"},
        {{.period = "Per Hour", .rentAmount = "-0.5", .hours = "3"}, 3, "-2"},
        {{.period = "Per Year", .rentAmount = "1,000", .years = "2"}, 2, "0"},
        {{.period = "Per Year", .rentAmount = "₹100", .years = "2"}, 2, "0"},
        {{.period = "Monthly", .rentAmount = "450", .months = "6"}, 1, "450"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PricingControllerBottomSheet::multiplier(c.v), c.multiplier)
            << c.v.period.toStdString() << c.v.rentAmount.toStdString();
        EXPECT_EQ(PricingControllerBottomSheet::total(c.v), c.total)
            << c.v.period.toStdString() << c.v.rentAmount.toStdString();
    }
}

TEST(PricingControllerBottomSheet, PerDayStartsTodayAndTomorrowAndSavesTheFiveTexts)
{
    PricingSheet s("Per Day", "500"); // the clock reads 5 Jan 2026
    EXPECT_EQ(s.sheet->startDate().text(), "05/01/2026");
    EXPECT_EQ(s.sheet->endDate().text(), "06/01/2026");
    EXPECT_EQ(s.line("selectedDays"), "Selected: 1 day");
    EXPECT_EQ(s.line("rateLine"), "Rate: ₹500 per day");
    // With a single day there is no duration line, while the selected days and the rate are still
    // shown.
    EXPECT_EQ(s.line("durationLine"), "");
    s.save();
    EXPECT_EQ(s.saved, QList<QStringList>({{"Per Day", "500", "500", "05/01/2026", "06/01/2026"}}));
    EXPECT_EQ(s.w.openSheets(), 0);
}

TEST(PricingControllerBottomSheet, ShowsDurationAndTotalAsTheDatesChange)
{
    PricingSheet s("Per Day", "200", QString("05/03/2026"), QString("10/03/2026"));
    EXPECT_EQ(s.line("selectedDays"), "Selected: 5 days");
    EXPECT_EQ(s.line("durationLine"), "Duration: 5 days");
    EXPECT_EQ(s.line("totalLine"), "Total Amount: ₹1000");
    s.tap("endDate");
    auto *calendar = s.w.sheetContent<QCalendarWidget>();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 1, 6)); // tomorrow, whatever the field holds
    // Dates run from today to the same day next year. 12 March 2026, set below, lies inside; the
    // calendar would move a date outside the range to its nearest end.
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 1, 5));
    EXPECT_EQ(calendar->maximumDate(), QDate(2027, 1, 5));
    calendar->setSelectedDate(QDate(2026, 3, 12));
    // The field takes the date on OK. From 05/03 to 12/03 is 7 days, so the duration line must
    // follow.
    s.w.navigator->openSheets().last()->findChild<QPushButton *>("rentalDateOk")->click();
    EXPECT_EQ(s.sheet->endDate().text(), "12/03/2026");
    EXPECT_EQ(s.line("durationLine"), "Duration: 7 days");
    // Cancel must leave the start date as it was.
    s.tap("startDate");
    s.w.navigator->openSheets().last()->findChild<QPushButton *>("rentalDateCancel")->click();
    EXPECT_EQ(s.sheet->startDate().text(), "05/03/2026");
}

TEST(PricingControllerBottomSheet, PeriodAndCountPickersRedrawAtOnce)
{
    PricingSheet s("Per Day", "1000");
    s.tap("rentalPeriod");
    auto *period = s.w.navigator->openSheets().last();
    const auto radios = period->findChildren<QRadioButton *>("rentalPeriodRadio");
    ASSERT_EQ(radios.size(), 5);
    EXPECT_TRUE(radios[1]->isChecked());
    // One click both chooses the period and closes the picker, with no OK step. The one sheet left
    // is the pricing sheet, which now hides the date fields.
    radios[3]->click(); // Per Month
    EXPECT_EQ(s.sheet->period().text(), "Per Month");
    EXPECT_EQ(s.w.openSheets(), 1);
    EXPECT_FALSE(s.sheet->findChild<QWidget *>("startDate")->isVisibleTo(s.sheet));
    s.tap("monthCount");
    auto *months = s.w.sheetContent<RentalCountSelectionBottomSheet>();
    ASSERT_TRUE(months);
    const auto tiles = months->findChildren<QPushButton *>("rentalCountTile");
    ASSERT_EQ(tiles.size(), 12);
    // The count starts at 1, so the first tile is marked. The third tile sets 3 months, and 3 ×
    // 1000 gives the total of 3000.
    EXPECT_TRUE(tiles[0]->property("chosen").toBool());
    tiles[2]->click();
    EXPECT_EQ(s.line("durationLine"), "Duration: 3 months");
    EXPECT_EQ(s.line("totalLine"), "Total Amount: ₹3000");
    // The rate line repeats the rent as typed, but the total needs a number, and the comma turns
    // it into 0.
    s.sheet->rentAmount().setText("1,000");
    EXPECT_EQ(s.line("rateLine"), "Rate: ₹1,000 per month");
    EXPECT_EQ(s.line("totalLine"), "Total Amount: ₹0");
    // Without a rent the whole calculation box is hidden, not shown with a zero.
    s.sheet->rentAmount().setText("");
    EXPECT_FALSE(s.sheet->findChild<QWidget *>("finalCalculation")->isVisibleTo(s.sheet));
}

TEST(PricingControllerBottomSheet, WeeksTakeDigitsOnlyAndCancelSavesNothing)
{
    PricingSheet s("Per Week", "100");
    QLineEdit *weeks = s.sheet->findChild<CentralizedTextField *>("weekCount")->lineEdit();
    // Typed keys are added to the text already there, so the field is emptied first. The x is
    // refused, which leaves 4 weeks and a total of 4 × 100 = 400.
    weeks->clear();
    QTest::keyClicks(weeks, "4x");
    EXPECT_EQ(s.sheet->weeks().text(), "4");
    EXPECT_EQ(s.line("totalLine"), "Total Amount: ₹400");
    // Cancel closes the sheet without calling the save callback, even after an edit.
    s.sheet->findChild<QPushButton *>("entrySheetCancel")->click();
    EXPECT_TRUE(s.saved.isEmpty());
    EXPECT_EQ(s.w.openSheets(), 0);
}

} // namespace
} // namespace torvane
