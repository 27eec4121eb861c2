#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/row_table.h"
#include "core/unit_quantities.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace torvane {

// One voucher as the sales or purchase list shows it: what it was saved with and the columns
// worked out from its item and bill-sundry rows. The columns are named as the table reads them,
// the derived ones under "derived." ("derived.amount").
struct TradeListRow
{
    // The map under which toRow() puts the derived columns; the columns name its keys
    // ("derived.amount").
    static inline const QString kDerived = QStringLiteral("derived");

    QVariant id;
    QVariant voucherDate;
    QVariant voucherNumber;
    QVariant party;
    qsizetype position = 0;
    QString items;
    QString quantity; // per unit: "2.5 m, 10.0 pcs"
    QString quantityExpressions;
    std::optional<double> price; // none when the items are in different units
    double amount = 0.0;
    double billSundry = 0.0;
    double totalAmount = 0.0;

    using Maker = std::function<TradeListRow(const Row &voucher, qsizetype position)>;

    // The quantity, price, amount, bill-sundry and total columns from the voucher's sums.
    void setFigures(const UnitQuantities &quantities, const Money &items, const Money &sundries);
    // The row as a map, the party under `partyKey` and the derived columns in a nested map.
    Row toRow(const QString &partyKey) const;
    // The list's rows as one table, a row for each voucher shown: no map per row, so a list of
    // ten thousand vouchers fills quickly.
    static RowTable table(const RowList &shown, const Maker &make, const QString &partyKey);
    // A totals row of `records` rows from its sums, the party column under `partyKey`, its
    // figures as the texts the table shows: money in grouped rupees ("₹24,000.00", as in the
    // rows above it), the quantities per unit, and a price per unit only when they share one.
    static Row totalsRow(qsizetype records, const QString &partyKey, const QString &partyText,
        const UnitQuantities &quantities, const Money &items, const Money &sundries);
    // What one voucher adds to the totals row.
    struct Sums
    {
        UnitQuantities quantities;
        Money items;
        Money sundries;
    };
    // The same over the vouchers shown, each adding the sums the kind reads of it.
    static Row totalsRow(const RowList &shown, const QString &partyKey, const QString &partyText,
        const std::function<Sums(const Row &voucher)> &sumsOf);
    // A voucher's quantity cell: each unit's quantity in short form ("2.5 m, 10.0 pcs"), "0.0"
    // without items.
    static QString quantityText(const UnitQuantities &quantities);
    // The items' amount per unit of quantity; 0 without quantity, none over mixed units.
    static std::optional<double> priceOf(const Money &amount, const UnitQuantities &quantities);
    // What a cell shows where a figure would mislead (a price over metres and pieces).
    static inline const QString kNoFigure = QStringLiteral("—");
    // "dd/MM/yyyy" of a date; "TOTAL" unchanged; anything else "Invalid Date".
    static QString formatDate(const QVariant &value);
};

} // namespace torvane
