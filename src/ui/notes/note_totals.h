#pragma once

#include "ui/notes/note_line.h"

#include <QList>

namespace torvane {

// The totals of a credit or debit note, in the note's currency. The note keeps nothing, so the
// figures stay plain doubles; the grand total is rounded to the whole unit, halves away from
// zero, and the round off is what that rounding added.
struct NoteTotals
{
    double subtotal = 0;
    double discount = 0;
    double taxableAmount = 0;
    double cgst = 0;
    double sgst = 0;
    double igst = 0;
    double totalTax = 0;
    double roundOff = 0;
    double grandTotal = 0;

    // Works out each line's taxable and total amount, then the note's totals.
    static NoteTotals calculate(QList<NoteLine> &lines);
};

} // namespace torvane
