/*
 * Checks the note arithmetic without widgets. Calculate takes a list of lines, writes the taxable
 * and total amount back into each line, and returns the sums with the rounded grand total.
 */
#include "ui/notes/note_totals.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

NoteLine noteTotalsLine(double quantity, double rate, double discount = 0, double cgst = 0,
    double sgst = 0, double igst = 0)
{
    NoteLine line;
    line.quantity = quantity;
    line.rate = rate;
    line.discountPercent = discount;
    line.cgstPercent = cgst;
    line.sgstPercent = sgst;
    line.igstPercent = igst;
    return line;
}

TEST(NoteTotals, WorksOutLinesTaxesAndTheRoundedGrandTotal)
{
    struct Case
    {
        NoteLine line;
        double taxable, lineTotal, subtotal, discount, tax, roundOff, grand;
    };
    // The negative case shows that halves round away from zero: -100.5 becomes -101, with a
    // round-off of -0.5.
    const Case cases[] = {
        {noteTotalsLine(2, 1000, 10, 9, 9), 1800, 2124, 2000, 200, 324, 0, 2124},
        {noteTotalsLine(1, 100.5), 100.5, 100.5, 100.5, 0, 0, 0.5, 101},
        {noteTotalsLine(1, 100.4), 100.4, 100.4, 100.4, 0, 0, -0.4, 100},
        {noteTotalsLine(-1, 100.5), -100.5, -100.5, -100.5, 0, 0, -0.5, -101},
        {noteTotalsLine(1, 1000, 0, 0, 0, 18), 1000, 1180, 1000, 0, 180, 0, 1180},
    };
    for (const Case &c : cases) {
        QList<NoteLine> lines {c.line};
        const NoteTotals t = NoteTotals::calculate(lines);
        EXPECT_DOUBLE_EQ(lines.first().taxableAmount, c.taxable);
        EXPECT_DOUBLE_EQ(lines.first().totalAmount, c.lineTotal);
        EXPECT_DOUBLE_EQ(t.subtotal, c.subtotal);
        EXPECT_DOUBLE_EQ(t.discount, c.discount);
        EXPECT_DOUBLE_EQ(t.taxableAmount, c.taxable);
        EXPECT_DOUBLE_EQ(t.totalTax, c.tax);
        // Needs a tolerance, because 100 - 100.4 is not exactly -0.4 in binary floating point.
        EXPECT_NEAR(t.roundOff, c.roundOff, 1e-9);
        EXPECT_DOUBLE_EQ(t.grandTotal, c.grand);
    }
}

TEST(NoteTotals, AddsEveryLineAndKeepsEachTaxApart)
{
    QList<NoteLine> lines {noteTotalsLine(2, 1000, 10, 9, 9), noteTotalsLine(1, 500, 0, 0, 0, 18)};
    const NoteTotals t = NoteTotals::calculate(lines);
    // Subtotals are 2000 + 500. After the 200 discount 2300 is taxable, and 162 + 162 + 90 in tax
    // makes 2714.
    EXPECT_DOUBLE_EQ(t.subtotal, 2500);
    EXPECT_DOUBLE_EQ(t.cgst, 162);
    EXPECT_DOUBLE_EQ(t.sgst, 162);
    EXPECT_DOUBLE_EQ(t.igst, 90);
    EXPECT_DOUBLE_EQ(t.grandTotal, 2714);
}

} // namespace
} // namespace torvane
