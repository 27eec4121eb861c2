/*
 * Checks the date picker in both its forms, a single date and a period from one day to another.
 * The parsing of typed dates and the layout of the day grid are tested as plain functions, the
 * rest through an open sheet. Typing, cell taps and buttons change the selection, and an answer
 * arrives through the finished signal, which the helper structs collect in a list. Delays and the
 * current day come from the window's clock, which the tests advance by hand, so a wait is exact
 * and today is 5 January 2026.
 */
#include "ui/pickers/date_picker_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Opens the sheet for one date and gathers its answers. An empty list means still open, and an
// invalid answer means closed without a date.
struct DatePicker
{
    test::SheetWindow w;
    BottomSheet *sheet = nullptr;
    DatePickerBottomSheet *content = nullptr;
    QList<QVariant> answers;

    explicit DatePicker(const QDateTime &initial = QDateTime(QDate(2025, 3, 5), QTime(15, 42, 7)),
        const QString &title = QStringLiteral("Voucher Date"))
    {
        sheet = DatePickerBottomSheet::show(w.page, initial, title);
        // The lambda stores this, so the picker must not be moved or copied while the sheet is
        // open.
        QObject::connect(
            sheet, &BottomSheet::finished, [this](const QVariant &v) { answers << v; });
        content = w.sheetContent<DatePickerBottomSheet>();
    }
    QString text(const char *name) const { return content->findChild<QLabel *>(name)->text(); }
    void click(const char *name) { content->findChild<QPushButton *>(name)->click(); }
    // The field opens with the initial date in it, so the text is selected first and the typing
    // replaces it. Return submits the date.
    void type(const QString &text)
    {
        content->input()->setFocus();
        content->input()->selectAll();
        QTest::keyClicks(content->input(), text);
        QTest::keyClick(content->input(), Qt::Key_Return);
    }
    // Hidden leftovers would be counted too, so the sizes checked with this also show that a
    // change of view replaces the old cells.
    QStringList cells(const char *name) const
    {
        QStringList out;
        for (auto *b : content->findChildren<QPushButton *>(name))
            out << b->text();
        return out;
    }
};

// The day must be 1 to 31 and the month 1 to 12, but the day is not held to the length of the
// month. What is too much runs on: 31/02/2025 is three days past the 28th and becomes 3 March.
// Years 0 to 50 land in the 2000s, 51 to 99 in the 1900s, and from 100 on they are taken as
// written. Two different separators in one date make it unreadable, and so does a year too large
// for an int.
TEST(DatePickerBottomSheet, TypedDatesReadDayFirstWithAnyOneSeparator)
{
    struct Case
    {
        const char *typed;
        QDate expected; // invalid: unreadable
    } cases[] = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5-3-2024", QDate(2024, 3, 5)},
        {"5.3.24", QDate(2024, 3, 5)},
        {" 5 / 3 / 2024 ", QDate(2024, 3, 5)},
        {"+5/3/2024", QDate(2024, 3, 5)},
        {"5/3.2024", {}},
        {"5 3 2024", {}},
        {"2024/03", {}},
        {"32/1/2024", {}},
        {"0/1/2024", {}},
        {"1/13/2024", {}},
        {"1/x/2024", {}},
        {"", {}},
        {"29/02/2023", QDate(2023, 3, 1)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"31/02/2025", QDate(2025, 3, 3)},
        {"30/02/2024", QDate(2024, 3, 1)},
        {"1/1/0", QDate(2000, 1, 1)},
        {"1/1/50", QDate(2050, 1, 1)},
        {"1/1/51", QDate(1951, 1, 1)},
        {"1/1/99", QDate(1999, 1, 1)},
        {"1/1/100", QDate(100, 1, 1)},
        {"1/1/99999999999", {}},
    };
    for (const Case &c : cases) {
        const auto got = DatePickerBottomSheet::parseTypedDate(QString::fromUtf8(c.typed));
        // An invalid expected date stands for no result, so the two outcomes are checked apart.
        if (c.expected.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.expected) << c.typed;
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed;
        }
    }
}

TEST(DatePickerBottomSheet, DayGridStartsOnMondayWithoutTrailingBlanks)
{
    struct Case
    {
        QDate month;
        int blanks;
        int days;
    } cases[] = {
        {QDate(2024, 1, 1), 0, 31}, // a Monday
        {QDate(2024, 9, 1), 6, 30}, // a Sunday
        {QDate(2024, 2, 1), 3, 29},
        {QDate(2025, 2, 1), 5, 28},
    };
    // A 0 in the list is a blank before the first day. September 2024 begins on a Sunday, the last
    // column, so it needs 6 blanks; February 2024 begins on a Thursday and needs 3. The last cell
    // being the last day rules out blanks at the end.
    for (const Case &c : cases) {
        const QList<int> cells = DatePickerBottomSheet::dayCells(c.month);
        EXPECT_EQ(cells.count(0), c.blanks) << c.month.toString().toStdString();
        EXPECT_EQ(cells.size() - c.blanks, c.days);
        EXPECT_EQ(cells.last(), c.days);
    }
    // The open sheet must draw the same grid: 29 day buttons and 3 empty cells for February 2024.
    DatePicker p(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    EXPECT_EQ(p.cells("dayCell").size(), 29);
    EXPECT_EQ(p.content->findChildren<QWidget *>("emptyCell").size(), 3);
}

TEST(DatePickerBottomSheet, OpensOnTheInitialDateAndConfirmsItUnchanged)
{
    const QDateTime initial(QDate(2025, 3, 5), QTime(15, 42, 7));
    DatePicker p(initial);
    EXPECT_EQ(p.text("datePickerTitle"), "Select Voucher Date");
    EXPECT_EQ(p.text("selectedDateText"), "Wed, 5 March 2025");
    EXPECT_EQ(p.content->input()->text(), "05/03/2025");
    EXPECT_TRUE(p.content->input()->hasFocus());
    EXPECT_EQ(p.content->findChild<QPushButton *>("monthButton")->text(), "March ▾");
    // Confirming without a change hands back the original value, 15:42:07 included. A day that is
    // typed or tapped comes back at midnight instead.
    p.click("confirmSelection");
    ASSERT_EQ(p.answers.size(), 1);
    EXPECT_EQ(p.answers[0].toDateTime(), initial); // time of day kept
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST(DatePickerBottomSheet, ReadableTypedDateConfirmsAHundredMillisecondsAfterReturn)
{
    DatePicker p;
    p.type("7.4.25");
    EXPECT_EQ(p.text("selectedDateText"), "Mon, 7 April 2025");
    EXPECT_EQ(p.content->input()->text(), "7.4.25"); // kept as typed
    // One step short of the delay and then the last millisecond, to pin the limit at exactly 100.
    // The date on display has already changed before that.
    p.w.clock.advance(99);
    EXPECT_TRUE(p.answers.isEmpty());
    p.w.clock.advance(1);
    ASSERT_EQ(p.answers.size(), 1);
    EXPECT_EQ(p.answers[0].toDateTime(), QDateTime(QDate(2025, 4, 7), QTime(0, 0)));
}

TEST(DatePickerBottomSheet, ClosingWithinTheDelayHandsBackNothing)
{
    DatePicker p;
    p.type("7/4/2025");
    // Popping the sheet answers with an invalid value. The clock then passes the 100 ms mark, and
    // the count of one shows that the pending confirmation did not add a second answer.
    p.w.navigator->pop();
    p.w.clock.advance(200);
    ASSERT_EQ(p.answers.size(), 1);
    EXPECT_FALSE(p.answers[0].isValid());
}

TEST(DatePickerBottomSheet, UnreadableDateShowsTheErrorAndResetsAfterTwoSeconds)
{
    DatePicker p;
    // Month 13 makes this unreadable. The selection stays at 5 March while the error is showing.
    p.type("31/13/2025");
    auto *error = p.content->findChild<QLabel *>("dateError");
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Invalid date format. Use DD/MM/YYYY");
    EXPECT_TRUE(p.content->hasError());
    p.w.clock.advance(500);
    EXPECT_TRUE(p.answers.isEmpty()); // Return on an unreadable date never confirms
    EXPECT_EQ(p.text("selectedDateText"), "Wed, 5 March 2025");
    QTest::keyClick(p.content->input(), Qt::Key_X);
    EXPECT_FALSE(p.content->hasError()); // typing clears it at once
    // Together with the 500 ms above this makes the two seconds. The keystroke cleared the error
    // but did not stop the reset, so the field returns to the selected date and the sheet stays
    // open.
    p.w.clock.advance(1500);
    EXPECT_EQ(p.content->input()->text(), "05/03/2025");
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(p.w.openSheets(), 1);
}

TEST(DatePickerBottomSheet, TwoTapsOnOneDayUnderHalfASecondConfirm)
{
    struct Case
    {
        int gapMs;
        const char *second;
        bool confirms;
    } cases[] = {{499, "12", true}, {500, "12", false}, {100, "13", false}};
    // Each case has its own sheet, so an earlier tap cannot count as the first of a pair. The
    // limit is exclusive: 499 ms confirms and 500 ms does not. A quick tap on another day just
    // moves the selection.
    for (const Case &c : cases) {
        DatePicker p;
        ASSERT_TRUE(p.content->tapCell("12"));
        EXPECT_EQ(p.content->input()->text(), "12/03/2025");
        p.w.clock.advance(c.gapMs);
        ASSERT_TRUE(p.content->tapCell(c.second));
        EXPECT_EQ(p.answers.size(), c.confirms ? 1 : 0) << c.gapMs << c.second;
        if (c.confirms) {
            EXPECT_EQ(p.answers[0].toDateTime(), QDateTime(QDate(2025, 3, 12), QTime(0, 0)));
        }
    }
}

TEST(DatePickerBottomSheet, MonthAndYearChoicesKeepTheDayByCalendarArithmetic)
{
    DatePicker jan(QDateTime(QDate(2025, 1, 31), QTime(8, 0)));
    jan.click("monthButton");
    EXPECT_EQ(jan.content->mode(), DatePickerBottomSheet::Mode::Months);
    EXPECT_EQ(jan.cells("monthCell").size(), 12);
    // 31 January moved to February would be 31 February, which runs on to 3 March. The grid stays
    // on February, the month that was picked, so the selected day is outside the displayed month.
    ASSERT_TRUE(jan.content->tapCell("Feb"));
    EXPECT_EQ(jan.content->selectedDate().date(), QDate(2025, 3, 3));
    EXPECT_EQ(jan.content->displayedMonth(), QDate(2025, 2, 1));
    EXPECT_EQ(jan.content->mode(), DatePickerBottomSheet::Mode::Days);
    EXPECT_EQ(jan.content->input()->text(), "03/03/2025");

    DatePicker leap(QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
    leap.click("yearButton");
    const QStringList years = leap.cells("yearCell");
    // The years are counted from the clock and not from the selected date: 2026 less 14 is 2012,
    // and 2026 plus 13 is 2039.
    ASSERT_EQ(years.size(), 28); // the clock reads 2026
    EXPECT_EQ(years.first(), "2012");
    EXPECT_EQ(years.last(), "2039");
    leap.click("monthButton"); // straight from years to months
    EXPECT_EQ(leap.content->mode(), DatePickerBottomSheet::Mode::Months);
    leap.click("yearButton");
    // 29 February does not exist in 2025, so the selection runs on to 1 March while February stays
    // on display.
    ASSERT_TRUE(leap.content->tapCell("2025"));
    EXPECT_EQ(leap.content->selectedDate().date(), QDate(2025, 3, 1));
    EXPECT_EQ(leap.content->displayedMonth(), QDate(2025, 2, 1));
}

TEST(DatePickerBottomSheet, MonthArrowsCrossTheYearWithoutChangingTheSelection)
{
    DatePicker p(QDateTime(QDate(2025, 1, 15), QTime(0, 0)));
    p.click("previousMonth");
    EXPECT_EQ(p.content->displayedMonth(), QDate(2024, 12, 1));
    EXPECT_EQ(p.content->findChild<QPushButton *>("yearButton")->text(), "2024 ▾");
    // Two steps forward from December 2024 lead through January to February 2025. The arrows move
    // the grid and leave the selected 15 January alone.
    p.click("nextMonth");
    p.click("nextMonth");
    EXPECT_EQ(p.content->displayedMonth(), QDate(2025, 2, 1));
    EXPECT_EQ(p.content->selectedDate().date(), QDate(2025, 1, 15));
}

TEST(DatePickerBottomSheet, MarksTheSelectedDayAndToday)
{
    DatePicker p(QDateTime(QDate(2026, 1, 20), QTime(0, 0))); // the clock reads 5 Jan 2026
    // The two marks are independent properties, and comparing them on every button also shows that
    // no other day carries one.
    for (auto *b : p.content->findChildren<QPushButton *>("dayCell")) {
        EXPECT_EQ(b->property("selected").toBool(), b->text() == "20") << b->text().toStdString();
        EXPECT_EQ(b->property("present").toBool(), b->text() == "5") << b->text().toStdString();
    }
}

// Looks in the displayed month only. A day without a cell there also gives false.
bool dayEnabled(DatePickerBottomSheet *content, const QString &day)
{
    for (auto *b : content->findChildren<QPushButton *>("dayCell"))
        if (b->text() == day)
            return b->isEnabled();
    return false;
}

TEST(DatePickerBottomSheet, DaysOutsideTheEarliestAndLatestCannotBeChosen)
{
    test::SheetWindow w; // the clock reads 5 Jan 2026
    // The initial date, 10 February, lies after the latest one, so the sheet opens on 5 January
    // and shows that month.
    DatePickerBottomSheet::show(w.page, QDateTime(QDate(2026, 2, 10), QTime(9, 0)), "Date",
        {.earliest = QDate(2025, 12, 20), .latest = QDate(2026, 1, 5)});
    auto *p = w.sheetContent<DatePickerBottomSheet>();
    EXPECT_EQ(p->selectedDate().date(), QDate(2026, 1, 5)); // moved inside
    EXPECT_EQ(p->displayedMonth(), QDate(2026, 1, 1));
    EXPECT_TRUE(dayEnabled(p, "5"));
    EXPECT_FALSE(dayEnabled(p, "6"));
    // February lies wholly past the latest day, so there is nothing to go forward to. December
    // stays reachable because its last days from the 20th on are allowed, and November is cut off
    // in the same way at the other end.
    EXPECT_FALSE(p->findChild<QPushButton *>("nextMonth")->isEnabled());
    p->findChild<QPushButton *>("previousMonth")->click();
    EXPECT_FALSE(dayEnabled(p, "19"));
    EXPECT_TRUE(dayEnabled(p, "20"));
    EXPECT_FALSE(p->findChild<QPushButton *>("previousMonth")->isEnabled());

    QList<QVariant> answers;
    // The sheet returned by the show call was not kept, so the one on top is taken from the
    // navigator.
    QObject::connect(w.navigator->openSheets().last(), &BottomSheet::finished,
        [&answers](const QVariant &v) { answers << v; });
    p->input()->selectAll();
    // The date can be read but is past the latest day. It gets its own message naming both bounds,
    // and the 200 ms that follow are twice the normal delay, so no confirmation was scheduled.
    QTest::keyClicks(p->input(), "10/01/2026");
    QTest::keyClick(p->input(), Qt::Key_Return);
    w.clock.advance(200);
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(
        p->findChild<QLabel *>("dateError")->text(), "Choose a date from 20/12/2025 to 05/01/2026");
}

// Opens the sheet for the period 1 to 5 January 2026. The bounds and the start of the financial
// year can be varied, as the quick choices depend on them.
struct RangePicker
{
    test::SheetWindow w; // the clock reads 5 Jan 2026
    DatePickerBottomSheet *content = nullptr;
    QList<QVariant> answers;

    explicit RangePicker(const DatePickerBottomSheet::Bounds &bounds = {},
        const QDate &yearStart = QDate(2024, 4, 1))
    {
        BottomSheet *sheet = DatePickerBottomSheet::showRange(
            w.page, {QDate(2026, 1, 1), QDate(2026, 1, 5)}, "Period", bounds, yearStart);
        QObject::connect(
            sheet, &BottomSheet::finished, [this](const QVariant &v) { answers << v; });
        content = w.sheetContent<DatePickerBottomSheet>();
    }
    void click(const char *name) { content->findChild<QPushButton *>(name)->click(); }
    // Closes the sheet, so use it once per picker. If no answer came, value(0) yields an invalid
    // variant and with it a default range, which then fails the comparison.
    DateRange confirmed()
    {
        click("confirmSelection");
        return answers.value(0).value<DateRange>();
    }
};

TEST(DatePickerBottomSheet, RangeTapsSetFromThenToAndAnEarlierToStartsThePeriod)
{
    RangePicker p;
    EXPECT_EQ(
        p.content->findChild<QLabel *>("selectedDateText")->text(), "01 Jan 2026 – 05 Jan 2026");
    // A sheet that has just opened is waiting for the From day, and the tap moves it on to To.
    ASSERT_TRUE(p.content->tapCell("12"));
    EXPECT_TRUE(p.content->isEditingTo());
    ASSERT_TRUE(p.content->tapCell("20"));
    EXPECT_EQ(p.content->selectedRange(), (DateRange {QDate(2026, 1, 12), QDate(2026, 1, 20)}));
    // The range mark covers the days strictly between the ends, here 13 to 19.
    for (auto *b : p.content->findChildren<QPushButton *>("dayCell"))
        EXPECT_EQ(b->property("inRange").toBool(), b->text().toInt() > 12 && b->text().toInt() < 20)
            << b->text().toStdString();
    ASSERT_TRUE(p.content->tapCell("15")); // From again
    // With From at 15, a To of 3 would run backwards, so the earlier day becomes the start and 15
    // the end.
    ASSERT_TRUE(p.content->tapCell("3")); // a To before it
    EXPECT_EQ(p.confirmed(), (DateRange {QDate(2026, 1, 3), QDate(2026, 1, 15)}));
    EXPECT_EQ(p.w.openSheets(), 0);
}

// Quarters are counted in steps of three months from the start of the financial year. From April,
// January 2026 falls in January to March; from February the steps are February, May, August and
// November, so it falls in November to January. A given year start is used even when that year is
// over, as with April 2024, and a period reaching past the latest day is cut off there.
TEST(DatePickerBottomSheet, QuickChoicesCountFromTheFinancialYearStartWithinTheBounds)
{
    const struct
    {
        const char *choice;
        QDate yearStart; // invalid: the sheet's default
        DatePickerBottomSheet::Bounds bounds;
        DateRange expected;
    } cases[] = {
        {"quickFinancialYear", QDate(2025, 4, 1), {}, {QDate(2025, 4, 1), QDate(2026, 3, 31)}},
        {"quickFinancialYear", {}, {}, {QDate(2025, 4, 1), QDate(2026, 3, 31)}},
        {"quickFinancialYear", QDate(2024, 4, 1), {}, {QDate(2024, 4, 1), QDate(2025, 3, 31)}},
        {"quickFinancialYear", QDate(2025, 4, 1), {.latest = QDate(2026, 1, 5)},
            {QDate(2025, 4, 1), QDate(2026, 1, 5)}},
        {"quickThisMonth", QDate(2025, 4, 1), {}, {QDate(2026, 1, 1), QDate(2026, 1, 31)}},
        {"quickLastMonth", QDate(2025, 4, 1), {}, {QDate(2025, 12, 1), QDate(2025, 12, 31)}},
        {"quickThisQuarter", QDate(2025, 4, 1), {}, {QDate(2026, 1, 1), QDate(2026, 3, 31)}},
        {"quickThisQuarter", QDate(2025, 2, 1), {}, {QDate(2025, 11, 1), QDate(2026, 1, 31)}},
    };
    for (const auto &c : cases) {
        // An invalid year start is passed on as it is and replaces this helper's own default, so
        // the sheet has to work out the year from the clock.
        RangePicker p(c.bounds, c.yearStart);
        p.click(c.choice);
        EXPECT_EQ(p.confirmed(), c.expected) << c.choice;
    }
    // January 2026 begins after the latest day, so no part of it is left to choose and the button
    // is disabled instead of giving an empty period.
    RangePicker early({.latest = QDate(2025, 11, 30)});
    EXPECT_FALSE(early.content->findChild<QPushButton *>("quickThisMonth")->isEnabled());
}

} // namespace
} // namespace torvane
