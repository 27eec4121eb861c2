#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace torvane {

// What the movements of one product name add up to. Quantities are held in millionths of a
// unit and values in paise, so a running sum and a sum taken afresh are the same number.
struct StockFigure
{
    QString productName;
    std::int64_t quantity = 0; // every movement, signed: stock on hand
    int inMovements = 0; // purchase, opening and return-in movements
    std::int64_t inQuantity = 0;
    Money inValue;
    Money openingValue;

    static StockFigure named(const QString &productName);

    double onHand() const;
    // inValue / inQuantity; 0 while nothing has come in at a cost.
    double averageCost() const;
    // `units` (millionths) at average cost, to the paisa.
    Money valueOf(std::int64_t units) const;
    Money stockValue() const { return valueOf(quantity); }
    bool isZero() const;

    bool operator==(const StockFigure &) const = default;
};

// The running figures of the signed-in owner's products in `stock_figures`, kept in step with
// the movements of `stock_transactions` by the stock service. Every function here joins the
// caller's all-or-nothing unit and raises on failure.
class StockFigures
{
public:
    static std::int64_t units(double quantity);

    // Adds the movements (`product_name`, `transaction_type`, `total_units_quantity`,
    // `total_units_value`) to their products' figures, or with `sign` -1 takes them out.
    // `stored` may hold the figures of those products as just read.
    static void apply(const QString &userId, const RowList &movements, int sign,
        const std::optional<QHash<QString, StockFigure>> &stored = std::nullopt);

    static std::optional<StockFigure> read(const QString &userId, const QString &productName);
    // The stored figures of these names, by name; a name without figures is absent. Inside
    // kept lookups (an import run) a name's figures are read once and kept while nothing else
    // writes the figures.
    static QHash<QString, StockFigure> read(const QString &userId, const QStringList &names);
    static QList<StockFigure> readAll(const QString &userId);
    // The figures summed afresh from the movements, of the given names or of every name.
    static QList<StockFigure> fromMovements(const QString &userId, const QStringList &names = {});
    // The figures of the signed-in owner's movements dated up to the end of `day`, summed by the
    // store (stock_movement_totals); inMovements counts the kinds of movement, not each one.
    static QList<StockFigure> upTo(const QDate &day);
    // The same as they stood the day before `from` and then at the end of each month from that
    // of `from` to that of `to` (at `to` itself for the last), from two reads: the movements up
    // to that day (stock_movement_totals) and those of the months (stock_monthly_totals). With
    // `since` before `from`, first as they stood the day before `since`: the movements are then
    // read up to that day, and those from it to `from` are added, rather than read again from
    // the start of the books.
    static QList<QList<StockFigure>> atMonthEnds(
        const QDate &from, const QDate &to, const QDate &since = {});
    // Rewrites the stored figures of the given names (every name when empty) from their
    // movements, after a change the running figures cannot follow (a rename, a product's
    // movements going with it).
    static void recalculate(const QString &userId, const QStringList &names = {});

private:
    static void write(const QString &userId, const QList<StockFigure> &figures);
};

} // namespace torvane
