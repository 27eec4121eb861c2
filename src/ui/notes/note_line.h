#pragma once

#include <QString>

namespace torvane {

// One line of a credit or debit note's item table, as typed; the two amounts are worked out by
// NoteTotals.
struct NoteLine
{
    QString itemCode;
    QString description;
    QString hsnSac;
    QString unit = QStringLiteral("PCS");
    double quantity = 0;
    double rate = 0;
    double discountPercent = 0;
    double cgstPercent = 0;
    double sgstPercent = 0;
    double igstPercent = 0;
    double taxableAmount = 0;
    double totalAmount = 0;
};

// The two notes' item rows have the same fields, so one record serves both forms.
using CreditNoteItem = NoteLine;
using DebitNoteItem = NoteLine;

} // namespace torvane
