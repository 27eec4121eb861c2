#pragma once

#include "cloud/local/local_values.h"
#include "core/money.h"
#include "core/unit_quantities.h"

#include <QString>

namespace torvane::cloud {

// One sale or purchase as the embedded list procedures read it: its header's texts and what its
// item and bill-sundry lines add up to, each line read as the sales or purchase list reads it
// (amounts to paise, halves away from zero; quantities by unit; the first two items' names).
struct LocalTradeListVoucher
{
    bool purchase = false;
    qint64 id = 0;
    SqlValue date; // null, or the stored text
    QString number;
    QString party;
    QString notes;
    QString gstNature;
    QString materialCentre;
    SqlValue stated; // sales: total_bs_amount; purchases: total_amount
    Money items;
    double quantity = 0.0;
    UnitQuantities quantities;
    qsizetype lines = 0;
    QString first; // the names of the first two items
    QString second;
    Money sundryLines;

    void addItem(const SqlValue &productName, const SqlValue &item, const SqlValue &qty,
        const SqlValue &unit, const SqlValue &amount);
    void addSundry(const SqlValue &amount);

    // The bill sundries as the list shows them: a sale's stated total when it has one; a
    // purchase's stated total less its items when that is above nothing; else their lines.
    Money sundries() const;
    Money total() const { return items + sundries(); }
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
    Figures figures() const { return {items, sundries(), quantities}; }

    static QString text(const SqlValue &value);
    // A stored amount as the list reads it; a purchase also reads a number written as text.
    double amountOf(const SqlValue &value) const;
};

} // namespace torvane::cloud
