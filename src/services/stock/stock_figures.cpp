/*
 * Keeps one running stock figure per user and product name, made from the sums of that product's
 * movements. apply() books movements or takes them back by reading the current figure, changing it
 * and writing it whole, while recalculate() rebuilds figures from the movement table. write() and
 * the read() for several names share kept lookups, so a figure just written need not be fetched
 * again. upTo() and atMonthEnds() leave the stored figures alone and sum totals that the database
 * returns.
 */
#include "stock_figures.h"

#include "cloud/client/supabase_service.h"
#include "cloud/client/table_writes.h"
#include "core/date_format.h"
#include "core/models/stock_transaction_model.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"

#include <QHash>

#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

const QString kFigures = QStringLiteral("stock_figures");
const QString kMovementTable = QStringLiteral("stock_transactions");
// Quantities are held as whole millionths, so 2.5 is 2500000. Integer sums are exact: taking a
// movement back returns precisely to the earlier figure, which sums of doubles would not
// guarantee.
constexpr double kUnitsPerQuantity = 1e6;

// A stored figure from its row: a row map, or a record of a table read by column name.
template <typename Stored> StockFigure figureOf(const Stored &row)
{
    // The row's stock_value is not read back, since write() works it out anew from the other
    // fields.
    StockFigure f;
    f.productName = row.value(QStringLiteral("product_name")).toString();
    f.quantity = StockFigures::units(row.value(QStringLiteral("quantity")).toDouble());
    f.inMovements = row.value(QStringLiteral("in_movements")).toInt();
    f.inQuantity = StockFigures::units(row.value(QStringLiteral("in_quantity")).toDouble());
    f.inValue = RowValues::money(row.value(QStringLiteral("in_value")));
    f.openingValue = RowValues::money(row.value(QStringLiteral("opening_value")));
    return f;
}

// The quantity is added as stored for every type, so a movement out must carry a negative quantity
// to lower the stock. The in sums change only for stock-in types, which is why a sale alters the
// quantity on hand but not the average cost.
void add(StockFigure &f, const Row &movement, int sign)
{
    const std::int64_t quantity = sign
        * StockFigures::units(movement.value(QStringLiteral("total_units_quantity")).toDouble());
    const Money value = RowValues::money(movement.value(QStringLiteral("total_units_value")));
    const Money signedValue = sign < 0 ? -value : value;
    const StockTransactionType type = StockTransactionModel::parseType(
        movement.value(QStringLiteral("transaction_type")).toString());
    f.quantity += quantity;
    if (StockTransactionModel::isStockIn(type)) {
        f.inMovements += sign;
        f.inQuantity += quantity;
        f.inValue += signedValue;
    }
    if (type == StockTransactionType::opening)
        f.openingValue += signedValue;
}

QList<StockFigure> sumByName(const RowList &movements)
{
    QList<StockFigure> out;
    // Maps each name to its index in the result, giving one figure per name in order of first
    // appearance. Names must match exactly, case included.
    QHash<QString, qsizetype> slot;
    for (const Row &movement : movements) {
        const QString name = movement.value(QStringLiteral("product_name")).toString();
        auto it = slot.constFind(name);
        if (it == slot.constEnd()) {
            it = slot.insert(name, out.size());
            out.append(StockFigure::named(name));
        }
        add(out[*it], movement, 1);
    }
    return out;
}

// Movement totals as the store sums them, in the shape of movements.
RowList summedMovements(const RowList &totals)
{
    // With the columns renamed, sumByName() can treat a total like a single movement. The type has
    // to stay on each row because add() uses it to choose which sums change.
    RowList movements;
    for (const Row &row : totals)
        movements.append(
            {{QStringLiteral("product_name"), row.value(QStringLiteral("product_name"))},
                {QStringLiteral("transaction_type"), row.value(QStringLiteral("transaction_type"))},
                {QStringLiteral("total_units_quantity"), row.value(QStringLiteral("quantity"))},
                {QStringLiteral("total_units_value"), row.value(QStringLiteral("amount"))}});
    return movements;
}

QVariantList namesOf(const QStringList &names)
{
    return QVariantList(names.begin(), names.end());
}

// The user id is part of the key so that two users' products of the same name stay apart.
QString keptKey(const QString &userId, const QString &productName)
{
    return userId + QLatin1Char('/') + productName;
}

} // namespace

StockFigure StockFigure::named(const QString &productName)
{
    StockFigure figure;
    figure.productName = productName;
    return figure;
}

double StockFigure::onHand() const
{
    return double(quantity) / kUnitsPerQuantity;
}

double StockFigure::averageCost() const
{
    return inQuantity > 0 ? inValue.toDouble() / (double(inQuantity) / kUnitsPerQuantity) : 0.0;
}

Money StockFigure::valueOf(std::int64_t units) const
{
    // Without a positive stock-in quantity there is no average cost to value the units at.
    if (inQuantity <= 0)
        return Money();
    // Exact to the paisa: units × value / quantity with the remainder rounded half away from 0.
    const __int128 product = static_cast<__int128>(units) * inValue.paise();
    // The product is 128 bits wide because scaled units times paise can exceed 64. With 1000 paise
    // over 3000000 units in, 2000000 units give 666 with remainder 2000000; twice that reaches
    // 3000000, so the result is 667.
    __int128 paise = product / inQuantity;
    const __int128 remainder = product % inQuantity;
    // Division truncates toward 0 and the remainder takes the product's sign, hence the absolute
    // value. The direction comes from the product because the quotient may itself be 0.
    if (2 * (remainder < 0 ? -remainder : remainder) >= inQuantity)
        paise += product < 0 ? -1 : 1;
    return Money::fromPaise(static_cast<std::int64_t>(paise));
}

// Nothing on hand is not enough: after buying 10 and selling 10 the in sums remain and still give
// an average cost.
bool StockFigure::isZero() const
{
    return quantity == 0 && inMovements == 0 && inQuantity == 0 && inValue.isZero()
        && openingValue.isZero();
}

std::int64_t StockFigures::units(double quantity)
{
    // llround has no defined result for NaN or infinity, so they are refused before the
    // conversion.
    if (!std::isfinite(quantity))
        throw std::invalid_argument("stock quantity is not a finite number");
    return std::llround(quantity * kUnitsPerQuantity);
}

// The upsert replaces the row of the same user and product name, so callers must pass complete
// figures, not changes.
void StockFigures::write(const QString &userId, const QList<StockFigure> &figures)
{
    if (figures.isEmpty())
        return;
    const QString now = DateFormat::isoLocalNow();
    RowList rows;
    for (const StockFigure &f : figures) {
        rows.append({
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("product_name"), f.productName},
            {QStringLiteral("quantity"), f.onHand()},
            {QStringLiteral("in_movements"), f.inMovements},
            {QStringLiteral("in_quantity"), double(f.inQuantity) / kUnitsPerQuantity},
            {QStringLiteral("in_value"), f.inValue.toDouble()},
            {QStringLiteral("opening_value"), f.openingValue.toDouble()},
            {QStringLiteral("stock_value"), f.stockValue().toDouble()},
            {QStringLiteral("updated_at"), now},
        });
    }
    // Read ahead of the upsert, because keepAfterWrite() needs the table's generation as it stood
    // before this write.
    const quint64 before = cloud::TableWrites::generation(kFigures);
    db().from(kFigures).upsert(rows, QStringLiteral("user_id,product_name")).execute();
    // The figures as now stored: an import's next bill of any product it has seen reads none.
    QHash<QString, QVariant> written;
    for (const StockFigure &f : figures)
        written.insert(keptKey(userId, f.productName), QVariant::fromValue(f));
    KeptLookups::keepAfterWrite(kFigures, before, written);
}

// A sign of 1 books the movements and -1 takes them back. A given `stored` replaces the read, so
// it must hold the current figure of every product moved that has one: a missing name starts from
// zero and its row is then overwritten.
void StockFigures::apply(const QString &userId, const RowList &movements, int sign,
    const std::optional<QHash<QString, StockFigure>> &stored)
{
    if (movements.isEmpty())
        return;
    QList<StockFigure> changes = sumByName(movements);
    QStringList names;
    for (const StockFigure &f : changes)
        names.append(f.productName);
    const QHash<QString, StockFigure> current = stored ? *stored : read(userId, names);
    for (StockFigure &change : changes) {
        StockFigure f = current.value(change.productName, StockFigure::named(change.productName));
        // Taking back a sale stored as -4 from 10 on hand gives 10 + (-1 × -4) = 14.
        f.quantity += sign * change.quantity;
        f.inMovements += sign * change.inMovements;
        f.inQuantity += sign * change.inQuantity;
        f.inValue += sign < 0 ? -change.inValue : change.inValue;
        f.openingValue += sign < 0 ? -change.openingValue : change.openingValue;
        // The slot now holds the full new figure instead of the change, which is what write()
        // expects.
        change = f;
    }
    write(userId, changes);
}

QHash<QString, StockFigure> StockFigures::read(const QString &userId, const QStringList &names)
{
    QHash<QString, StockFigure> out;
    QStringList unknown;
    for (const QString &name : names) {
        // A kept null means the product is known to have no row, so it is left out of the result
        // without asking again. Only a name with no kept entry goes to the database.
        if (const auto kept = KeptLookups::find(kFigures, keptKey(userId, name))) {
            if (!kept->isNull())
                out.insert(name, kept->value<StockFigure>());
        } else {
            unknown.append(name);
        }
    }
    if (unknown.isEmpty())
        return out;
    QHash<QString, StockFigure> stored;
    for (const Row &row : SignedInOwner::from(kFigures, userId)
                              .select(QStringLiteral("*"))
                              .in(QStringLiteral("product_name"), namesOf(unknown))
                              .execute())
        stored.insert(row.value(QStringLiteral("product_name")).toString(), figureOf(row));
    // Names without a row are kept as null, so the next read can skip them too.
    for (const QString &name : unknown)
        KeptLookups::keep(kFigures, keptKey(userId, name),
            stored.contains(name) ? QVariant::fromValue(stored.value(name)) : QVariant());
    out.insert(stored);
    return out;
}

// Asks the table directly, neither consulting nor filling the kept lookups.
std::optional<StockFigure> StockFigures::read(const QString &userId, const QString &productName)
{
    const auto row = SignedInOwner::from(kFigures, userId)
                         .select(QStringLiteral("*"))
                         .eq(QStringLiteral("product_name"), productName)
                         .maybeSingle();
    if (!row)
        return std::nullopt;
    return figureOf(*row);
}

// The selected columns are those figureOf() reads; a field added there must be added to this list
// as well.
QList<StockFigure> StockFigures::readAll(const QString &userId)
{
    // Every product's figures: read as a table, with no map for each.
    const RowTable rows = SignedInOwner::from(kFigures, userId)
                              .select(QStringLiteral("product_name, quantity, in_movements, "
                                                     "in_quantity, in_value, opening_value"))
                              .order(QStringLiteral("product_name"), cloud::Order::Asc)
                              .executeTable();
    QList<StockFigure> out;
    out.reserve(rows.size());
    for (const RowTable::Record row : rows)
        out.append(figureOf(row));
    return out;
}

QList<StockFigure> StockFigures::fromMovements(const QString &userId, const QStringList &names)
{
    auto query
        = SignedInOwner::from(kMovementTable, userId)
              .select(QStringLiteral(
                  "product_name, transaction_type, total_units_quantity, total_units_value"));
    // An empty list means every product, not none.
    if (!names.isEmpty())
        query.in(QStringLiteral("product_name"), namesOf(names));
    QList<StockFigure> out = sumByName(query.execute());
    std::stable_sort(out.begin(), out.end(),
        [](const StockFigure &a, const StockFigure &b) { return a.productName < b.productName; });
    return out;
}

QList<StockFigure> StockFigures::upTo(const QDate &day)
{
    return sumByName(summedMovements(db().rpcRows(QStringLiteral("stock_movement_totals"),
        {{QStringLiteral("p_to"), day.toString(Qt::ISODate)}})));
}

QList<QList<StockFigure>> StockFigures::atMonthEnds(
    const QDate &from, const QDate &to, const QDate &since)
{
    // A `since` that is invalid or not before `from` is ignored, and the first figures then stand
    // at the day before `from`.
    const bool earlier = since.isValid() && since < from;
    RowList movements = summedMovements(db().rpcRows(QStringLiteral("stock_movement_totals"),
        {{QStringLiteral("p_to"), (earlier ? since : from).addDays(-1).toString(Qt::ISODate)}}));
    // The list opens with the starting balance. For 1 April to 15 June with `since` 1 January it
    // holds five entries: 31 December, 31 March, then April, May and June, the last only up to the
    // 15th.
    QList<QList<StockFigure>> out {sumByName(movements)};
    const auto monthsOf = [](const QDate &first, const QDate &last) {
        return db().rpcRows(QStringLiteral("stock_monthly_totals"),
            {{QStringLiteral("p_from"), first.toString(Qt::ISODate)},
                {QStringLiteral("p_to"), last.toString(Qt::ISODate)}});
    };
    if (earlier) {
        for (const Row &row : monthsOf(since, from.addDays(-1)))
            movements += summedMovements({row});
        out.append(sumByName(movements));
    }
    QHash<QString, RowList> byMonth;
    for (const Row &row : monthsOf(from, to))
        byMonth[row.value(QStringLiteral("month")).toString()] += summedMovements({row});
    // Starting on the first of the month keeps the steps even: from 31 January, adding a month
    // would land at the end of February and miss that month when `to` is 15 February.
    for (QDate month(from.year(), from.month(), 1); month <= to; month = month.addMonths(1)) {
        // The movements pile up and are never reset, so each entry is a balance, not one month's
        // change. A month without rows adds nothing and repeats the figures before it.
        movements += byMonth.value(month.toString(QStringLiteral("yyyy-MM")));
        out.append(sumByName(movements));
    }
    return out;
}

void StockFigures::recalculate(const QString &userId, const QStringList &names)
{
    // Summed before anything is removed, so a failed read leaves the stored figures in place.
    const QList<StockFigure> figures = fromMovements(userId, names);
    // Removal is needed because write() touches only products that still have movements; one whose
    // last movement is gone would otherwise keep its old row.
    auto stale = SignedInOwner::from(kFigures, userId).remove();
    if (!names.isEmpty())
        stale.in(QStringLiteral("product_name"), namesOf(names));
    stale.execute();
    write(userId, figures);
}

} // namespace torvane
