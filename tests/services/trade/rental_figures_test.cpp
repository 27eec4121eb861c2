/*
 * Checks the figures and texts shown for rentals: voucher numbers, amounts, time left, deposits,
 * overdue charges and stored numbers. Many cases sit on either side of a limit, where a rounding
 * or fallback rule decides the result. Periods, quantity and rent depend on one another, so some
 * tests feed one function's result into the next.
 */
#include "services/trade/rental_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

constexpr qint64 kRentalHour = 3'600'000;
constexpr qint64 kRentalDay = 24 * kRentalHour;

TEST(RentalFigures, VoucherNumbersCountOnNumerically)
{
    struct Case
    {
        QStringList stored;
        const char *next;
    };
    // The greatest number is taken by value, so 09 and 1 lead to 10, and 100 beats 99. "RNTL-100x"
    // and "RNTL-" do not count, nor does another prefix; with nothing to count the series starts
    // at 01.
    const Case cases[] = {{{}, "RNTL-01"}, {{"RNTL-09", "RNTL-1"}, "RNTL-10"},
        {{"RNTL-99", "RNTL-100x"}, "RNTL-100"}, {{"RNTL-100", "RNTL-99"}, "RNTL-101"},
        {{"INV-500", "RNTL-"}, "RNTL-01"}};
    for (const Case &c : cases)
        EXPECT_EQ(
            RentalFigures::voucherNumber(RentalFigures::greatestNumber(c.stored) + 1), c.next);
}

TEST(RentalFigures, FinalAmountKeepsThePeriodsWhenTheQuantityChanges)
{
    const int periods = RentalFigures::periodsOf(1000, 1, 3000);
    EXPECT_EQ(RentalFigures::rupees(RentalFigures::finalAmount(1000, periods, 2)), "₹6000");
    // The total is divided by rent times quantity: 6000 / (1000 x 2) = 3. Dividing by the rent
    // alone would give 6 periods, and a third unit would then double the bill to 18000.
    const int kept = RentalFigures::periodsOf(1000, 2, 6000);
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(RentalFigures::rupees(RentalFigures::finalAmount(1000, kept, 3)), "₹9000");
    // The quantity does not stretch the term.
    EXPECT_EQ(RentalFigures::periodsOf(500, 2, 5000), 5);
    // A rent of 0 cannot be divided by and counts as one period.
    EXPECT_EQ(RentalFigures::periodsOf(0, 2, 5000), 1);
}

TEST(RentalFigures, TimeStatusAndColourFollowTheEndTime)
{
    const QDateTime now = QDateTime::currentDateTime();
    const auto end = [&](qint64 ms) {
        return Row {{"status", "Active"},
            {"rental_end_time", now.addMSecs(ms).toUTC().toString(Qt::ISODateWithMs)}};
    };
    struct Case
    {
        Row rental;
        const char *text;
        quint32 colour;
    };
    // Time left is cut to whole units, so 30 minutes show as 0h, and hours turn into days from 24
    // on. A completed rental ignores its end time, whatever the case of its status. A missing or
    // unreadable end time falls back to "Active".
    const Case cases[] = {{end(30 * 60'000), "0h remaining", 0xFFFF9800},
        {end(kRentalDay - 60'000), "23h remaining", 0xFFFF9800},
        {end(kRentalDay + 1000), "1d remaining", 0xFF4CAF50},
        {end(-30 * 60'000), "Overdue by 0h", 0xFFF44336},
        {end(-25 * kRentalHour), "Overdue by 1d", 0xFFF44336},
        {Row {{"status", "COMPLETED"}, {"rental_end_time", "junk"}}, "Completed", 0xFF2196F3},
        {Row {{"status", "Active"}}, "Active", 0xFF4CAF50}, {Row {}, "Active", 0xFF4CAF50},
        {Row {{"status", "Active"}, {"rental_end_time", "junk"}}, "Active", 0xFF4CAF50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RentalFigures::timeStatus(c.rental, now), c.text);
        EXPECT_EQ(RentalFigures::timeStatusColor(c.rental, now), c.colour);
    }
}

TEST(RentalFigures, DatesShowAsWrittenOrFallBack)
{
    EXPECT_EQ(RentalFigures::displayDate(QVariant()), "Unknown");
    EXPECT_EQ(RentalFigures::displayDate(""), "Invalid Date");
    EXPECT_EQ(RentalFigures::displayDate("2025-03-04"), "04/03/2025");
    // The day is taken as written. Converting 23:30 UTC to a zone ahead of it would show
    // 05/03/2025.
    EXPECT_EQ(RentalFigures::displayDate("2025-03-04T23:30:00.000Z"), "04/03/2025");
    EXPECT_EQ(RentalFigures::displayDate("soon"), "soon");
    EXPECT_EQ(RentalFigures::displayDate(QDate(2025, 1, 9)), "09/01/2025");
}

TEST(RentalFigures, DepositCountsOnlyWhereOneWasTaken)
{
    EXPECT_DOUBLE_EQ(
        RentalFigures::deposit({{"deposit_expanded", true}, {"credit_amount", "1000"}}), 1000);
    EXPECT_DOUBLE_EQ(
        RentalFigures::deposit({{"deposit_expanded", false}, {"credit_amount", 1000.0}}), 0);
    EXPECT_DOUBLE_EQ(RentalFigures::deposit({{"deposit_expanded", true}, {"credit_amount", 0}}), 0);
    // 3000 - 1000 + 150 = 2150. A deposit larger than the amount gives a negative result, which is
    // kept rather than raised to 0.
    EXPECT_DOUBLE_EQ(RentalFigures::returnAmount(3000, 1000, 150, 0), 2150);
    EXPECT_DOUBLE_EQ(RentalFigures::returnAmount(900, 1000, 0, 0), -100);
}

TEST(RentalFigures, OverdueUnitsByPeriod)
{
    struct Case
    {
        const char *period;
        qint64 overdueMs;
        qint64 units;
        const char *text;
    };
    // Days and hours are cut down, so 2 h 59 min are 2 hours. Weeks, months and years are rounded
    // up once begun: a month counts as 30 days, so day 31 already makes 2.
    const Case cases[]
        = {{"Per Day", 5 * kRentalHour, 0, "0 Days"}, {"Per Month", 30 * kRentalDay, 1, "1 Months"},
            {"Per Month", 31 * kRentalDay, 2, "2 Months"},
            {"Per Week", 7 * kRentalDay, 1, "1 Weeks"}, {"Per Week", 8 * kRentalDay, 2, "2 Weeks"},
            {"Per Hour", 2 * kRentalHour + 59 * 60'000, 2, "2 Hours"},
            {"Per Year", 366 * kRentalDay, 2, "2 Years"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RentalFigures::overdueUnits(c.period, c.overdueMs), c.units);
        EXPECT_EQ(RentalFigures::overdueTimeText(c.period, c.overdueMs), c.text);
    }
}

TEST(RentalFigures, ReturnTextsSpellTheCalculation)
{
    EXPECT_EQ(RentalFigures::overdueChargeCalculation("Per Day", 3 * kRentalDay, 100, 1000),
        "Overdue Day 3 x RNT AMT 100 = 300 | Vch Amount 1000 = 1300/-");
    // 250 / 100 = 2.5 is shown as 3 periods, yet the total stays the stored 250. With no rent the
    // count is left out.
    EXPECT_EQ(
        RentalFigures::rentalPeriodCalculation("Per Day", 100, 250), "Per Day 3 x ₹100 = ₹250");
    EXPECT_EQ(RentalFigures::rentalPeriodCalculation("Per Day", 0, 250), "Per Day - ₹250");
    EXPECT_EQ(RentalFigures::countdownText(59 * 60'000 + 30'000), "00:59:30");
    EXPECT_EQ(RentalFigures::countdownText(kRentalHour), "01:00:00");
    // Hours run on past 99 instead of turning into days.
    EXPECT_EQ(RentalFigures::countdownText(100 * kRentalHour), "100:00:00");
    EXPECT_EQ(RentalFigures::countdownText(-1), "OVERDUE");
}

TEST(RentalFigures, StoredNumbersKeepTheirWrittenForm)
{
    // The type decides the form: a whole int has no decimals, while a double keeps ".0".
    EXPECT_EQ(RentalFigures::storedNumber(1200), "1200");
    EXPECT_EQ(RentalFigures::storedNumber(1200.0), "1200.0");
    EXPECT_EQ(RentalFigures::storedNumber(1200.5), "1200.5");
}

} // namespace
} // namespace torvane
