#pragma once

#include "core/row.h"
#include "core/unit_quantities.h"
#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QStringList>

#include <limits>
#include <optional>

namespace torvane {

// The rows of the stock status table, made from the stock analytics, and what the table, its
// filters, totals and summary cards work out from them.
class StockStatusRows
{
public:
    // The material centre, category and the two ranges a row must meet to show.
    struct Filters
    {
        std::optional<QString> center;
        std::optional<QString> category;
        double minStock = -std::numeric_limits<double>::infinity();
        double maxStock = std::numeric_limits<double>::infinity();
        double minValue = -std::numeric_limits<double>::infinity();
        double maxValue = std::numeric_limits<double>::infinity();

        bool keeps(const Row &row) const;
    };
    struct Summary
    {
        int products = 0;
        UnitQuantities stock;
        double value = 0.0;
        int categories = 0;
        int lowStock = 0; // below 10, none and negative stock included
    };

    // A product record of the analytics as a row: `name`, `materialCenter`, `category`,
    // `openingStockBalance` (the current stock), `unit`, `avgPrice`, `finalPrice`, `shownPrice`
    // (the price the row shows), `stockValue`, `stockStatus`, `imagePaths`.
    static Row fromRecord(const Row &record);
    static RowList fromAnalytics(const Row &analytics);

    // The rows the filters keep, ordered by `key`.
    static RowList visible(
        const RowList &rows, const Filters &filters, const QString &key, bool ascending);
    // A total order over cell values: absent first, then numbers by value, then texts by
    // character code.
    static int compare(const QVariant &a, const QVariant &b);

    // The totals row over the visible rows, under the table's column keys: the stock unit by
    // unit as text, and no mean price over products of different units.
    static Row totals(const RowList &visible);
    // The cards' figures over all rows; the stock is what the analytics summed unit by unit.
    static Summary summarize(const RowList &rows, const UnitQuantities &stock);
    // A stock figure per unit as the table and cards write it ("12.50 m, 3.00 pcs").
    static QString stockText(const UnitQuantities &stock);
    // Distinct texts in order of first appearance; a row without one gives `missing`.
    static QStringList options(const RowList &rows, const QString &key, const QString &missing);
    // A range field's text as a bound: a decimal number with an optional exponent, spaces
    // around allowed; anything else sets none.
    static std::optional<double> bound(const QString &text);

    static AppTheme::Role statusColor(const QString &status);
    // The colour of a Current Stock cell, none for the normal text colour.
    static std::optional<AppTheme::Role> stockColor(double stock);
};

} // namespace torvane
