#pragma once

#include "cloud/local/local_values.h"
#include "core/money.h"
#include "core/unit_quantities.h"

#include <QString>

struct sqlite3_stmt;

namespace torvane::cloud {

// One sale or purchase as the embedded list procedures read it: its header's texts and what its
// item and bill-sundry lines add up to, each line read as the sales or purchase list reads it
// (amounts to paise, halves away from zero; quantities by unit; the first two items' names).
struct LocalTradeListVoucher
{
    // What a voucher's lines add up to, gathered line by line in the order of their ids.
    struct Lines
    {
        qint64 voucher = -1;
        Money items;
        double quantity = 0.0;
        UnitQuantities quantities;
        qsizetype count = 0;
        QString first; // the names of the first two items
        QString second;
        Money sundries;

        // An item of the current row of a read of (product_name, item, qty, unit, amount)
        // from column `at`; `unit` is its unit's text, read by the caller.
        void addItem(sqlite3_stmt *row, int at, const QString &unit, bool purchase);
        void addSundry(sqlite3_stmt *row, int at, bool purchase);
    };

    bool purchase = false;
    qint64 id = 0;
    SqlValue date; // null, or the stored text
    QString number;
    QString party;
    QString notes;
    QString gstNature;
    QString materialCentre;
    SqlValue stated; // sales: total_bs_amount; purchases: total_amount
    Lines lines;

    // The bill sundries as the list shows them: a sale's stated total when it has one; a
    // purchase's stated total less its items when that is above nothing; else their lines.
    Money sundries() const;
    Money total() const { return lines.items + sundries(); }
    // "No items", "A", "A, B" or "A, B +1 more".
    QString summary() const;
    // Each unit's quantity in short form ("2.5 m, 10.0 pcs"), "0.0" without items.
    QString quantityText() const;
    QString dateText() const;

    // What the voucher adds to the list's totals row.
    struct Figures
    {
        Money items;
        Money sundries;
        UnitQuantities quantities;
    };
    Figures figures() const { return {lines.items, sundries(), lines.quantities}; }

    static QString text(const SqlValue &value);
    // A cell's text as a row map gives it: empty for null.
    static QString textAt(sqlite3_stmt *row, int column);
    // A stored amount as the list reads it; a purchase also reads a number written as text.
    static double amountOf(const SqlValue &value, bool purchase);
};

} // namespace torvane::cloud
