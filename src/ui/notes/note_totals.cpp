/*
 * Works out a note in one pass: each line's two amounts are written back into the caller's list
 * while the sums grow, and rounding happens once, at the end.
 */
#include "ui/notes/note_totals.h"

#include <cmath>

namespace torvane {

NoteTotals NoteTotals::calculate(QList<NoteLine> &lines)
{
    NoteTotals t;
    for (NoteLine &line : lines) {
        // 3 at 33.50 is 100.50; 10% off leaves 90.45 taxable; 9% CGST and 9% SGST make 106.731.
        const double gross = line.quantity * line.rate;
        const double discount = line.discountPercent / 100 * gross;
        const double taxable = gross - discount;
        const double cgst = line.cgstPercent / 100 * taxable;
        const double sgst = line.sgstPercent / 100 * taxable;
        const double igst = line.igstPercent / 100 * taxable;
        line.taxableAmount = taxable;
        line.totalAmount = taxable + cgst + sgst + igst;
        t.subtotal += gross;
        t.discount += discount;
        t.taxableAmount += taxable;
        t.cgst += cgst;
        t.sgst += sgst;
        t.igst += igst;
    }
    t.totalTax = t.cgst + t.sgst + t.igst;
    const double unrounded = t.taxableAmount + t.totalTax;
    // Signed: 106.731 gives +0.269 and 107, while 118.47 gives -0.47 and 118.
    t.roundOff = std::round(unrounded) - unrounded;
    t.grandTotal = unrounded + t.roundOff;
    return t;
}

} // namespace torvane
