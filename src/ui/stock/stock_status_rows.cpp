/*
 * Turns analytics records into rows of one shape and derives from them what the stock status
 * screen shows: the filtered and sorted list, the totals row, the card figures, the picker options
 * and the colours. fromRecord comes first, since it settles the keys and fallbacks on which the
 * other functions rely. They keep no state between calls apart from the cached row shape. A
 * changed key has to be changed in the table's columns and the filter sheets too.
 */
#include "ui/stock/stock_status_rows.h"

#include "core/number_text.h"
#include "core/row_shape.h"
#include "ui/foundation/app_theme.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

// An absent value or a text that is no number counts as 0, so it adds nothing to a sum and meets
// the range filters as 0.
double numberOf(const Row &row, const QString &key)
{
    return row.value(key).toDouble();
}

// Absent and null values both give the fallback; an empty text or a 0 counts as given and is kept.
QVariant presentOr(const Row &record, const QString &key, const QVariant &fallback)
{
    const QVariant value = record.value(key);
    return value.isValid() && !value.isNull() ? value : fallback;
}

// Types outside this list, bool among them, are ranked and compared as texts.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// Settling the kind before the value keeps the order free of contradictions in a column that mixes
// numbers and texts, which the sort in visible depends on.
int rank(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    return isNumber(v) ? 1 : 2;
}

} // namespace

Row StockStatusRows::fromRecord(const Row &record)
{
    const QVariant name = presentOr(record, QStringLiteral("productName"), QString());
    const double avgPrice = presentOr(record, QStringLiteral("avgPrice"), 0.0).toDouble();
    // Falls back from the sale price to the average price and then to 0. The row shows avgPrice if
    // it is above 0, else this price: avgPrice 0 with avgSalePrice 120 shows 120, while avgPrice
    // 80 shows 80.
    const double finalPrice = presentOr(
        record, QStringLiteral("avgSalePrice"), presentOr(record, QStringLiteral("avgPrice"), 0.0))
                                  .toDouble();
    // Every row has these keys: each is made from one blank row rather than filled key by key.
    static const RowShape shape = RowShape::inOrder({QStringLiteral("id"), QStringLiteral("name"),
        QStringLiteral("materialCenter"), QStringLiteral("category"),
        QStringLiteral("openingStockBalance"), QStringLiteral("unit"), QStringLiteral("avgPrice"),
        QStringLiteral("stockValue"), QStringLiteral("finalPrice"), QStringLiteral("shownPrice"),
        QStringLiteral("imagePaths"), QStringLiteral("stockStatus")});
    // Values are matched to the shape's keys by position, so both lists must change together:
    // index 4, for example, puts currentStock under openingStockBalance. The product name serves
    // as both id and name.
    QVariant values[] = {name, name,
        presentOr(record, QStringLiteral("materialCenter"), QStringLiteral("Unassigned")),
        presentOr(record, QStringLiteral("category"), QStringLiteral("General")),
        presentOr(record, QStringLiteral("currentStock"), 0.0).toDouble(),
        presentOr(record, QStringLiteral("unit"), QString()).toString(), avgPrice,
        presentOr(record, QStringLiteral("stockValue"), 0.0).toDouble(), finalPrice,
        avgPrice > 0 ? avgPrice : finalPrice, QStringList(),
        presentOr(record, QStringLiteral("stockStatus"), QStringLiteral("Unknown"))};
    // The values are moved out, so the array must not be read after this call.
    return shape.make([&](int i) { return std::move(values[i]); });
}

// Without a productAnalytics list the result is empty rather than an error, and an entry that is
// not a map becomes a row made of the fallbacks.
RowList StockStatusRows::fromAnalytics(const Row &analytics)
{
    RowList rows;
    for (const QVariant &record : analytics.value(QStringLiteral("productAnalytics")).toList())
        rows.append(fromRecord(record.toMap()));
    return rows;
}

bool StockStatusRows::Filters::keeps(const Row &row) const
{
    if (center && row.value(QStringLiteral("materialCenter")).toString() != *center)
        return false;
    if (category && row.value(QStringLiteral("category")).toString() != *category)
        return false;
    const double stock = numberOf(row, QStringLiteral("openingStockBalance"));
    const double value = numberOf(row, QStringLiteral("stockValue"));
    // Both ends are inclusive, so a minimum of 10 keeps a stock of 10. A minimum above its maximum
    // keeps no row.
    return minStock <= stock && stock <= maxStock && minValue <= value && value <= maxValue;
}

int StockStatusRows::compare(const QVariant &a, const QVariant &b)
{
    const int ra = rank(a), rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    if (ra == 1) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Comparing by character code puts "Zinc" before "apple", since capitals have the lower codes.
    if (ra == 2)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return 0;
}

RowList StockStatusRows::visible(
    const RowList &rows, const Filters &filters, const QString &key, bool ascending)
{
    RowList out;
    for (const Row &row : rows)
        if (filters.keeps(row))
            out.append(row);
    // The stable sort leaves rows with equal cells in the order of the analytics, in both
    // directions.
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        const int order = compare(a.value(key), b.value(key));
        // Descending turns the test round instead of negating it: equal cells must give false
        // either way, as std::stable_sort requires. It also moves absent values to the end.
        return ascending ? order < 0 : order > 0;
    });
    return out;
}

Row StockStatusRows::totals(const RowList &visible)
{
    UnitQuantities stock;
    double price = 0, value = 0;
    for (const Row &row : visible) {
        stock.add(row.value(QStringLiteral("unit")).toString(),
            numberOf(row, QStringLiteral("openingStockBalance")));
        price += numberOf(row, QStringLiteral("shownPrice"));
        value += numberOf(row, QStringLiteral("stockValue"));
    }
    // A plain mean over rows, not weighted by stock: shown prices of 100 and 50 give 75 whatever
    // the quantities. The empty case is split off to avoid dividing by zero.
    QVariant meanPrice = visible.isEmpty() ? 0.0 : price / visible.size();
    // As a text, the dash passes through the column's formatter without a rupee sign.
    if (!stock.hasOneUnit())
        meanPrice = QStringLiteral("—");
    return {
        {QStringLiteral("image"), QStringLiteral("TOTAL")},
        {QStringLiteral("name"), QStringLiteral("%1 Products").arg(visible.size())},
        {QStringLiteral("openingStockBalance"), stockText(stock)},
        {QStringLiteral("stockStatus"), QString()},
        {QStringLiteral("shownPrice"), meanPrice},
        {QStringLiteral("stockValue"), value},
    };
}

StockStatusRows::Summary StockStatusRows::summarize(
    const RowList &rows, const UnitQuantities &stock)
{
    Summary s;
    s.products = int(rows.size());
    s.stock = stock;
    for (const Row &row : rows) {
        s.value += numberOf(row, QStringLiteral("stockValue"));
        // The limit matches stockColor, so the card counts the products whose stock cell gets a
        // colour: 9.99 and -4 count, 10 does not.
        if (numberOf(row, QStringLiteral("openingStockBalance")) < 10)
            ++s.lowStock;
    }
    // Counted through options, so the figure equals the number of categories the filter sheet
    // offers besides "All Categories".
    s.categories
        = int(options(rows, QStringLiteral("category"), QStringLiteral("Uncategorized")).size());
    return s;
}

QString StockStatusRows::stockText(const UnitQuantities &stock)
{
    return stock.text(
        [](double q) { return NumberText::heldDecimals(q, 2); }, QStringLiteral("0.00"));
}

// The set only answers whether a text was seen; the list keeps the order, which a QSet does not.
// "Pipes", "Rods", "Pipes" and an absent value give "Pipes", "Rods" and `missing`.
QStringList StockStatusRows::options(
    const RowList &rows, const QString &key, const QString &missing)
{
    QStringList out;
    QSet<QString> seen;
    for (const Row &row : rows) {
        const QVariant value = row.value(key);
        const QString text = value.isValid() && !value.isNull() ? value.toString() : missing;
        if (!seen.contains(text)) {
            seen.insert(text);
            out.append(text);
        }
    }
    return out;
}

std::optional<double> StockStatusRows::bound(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

// The match is exact and case-sensitive; other texts, including the fallback "Unknown", get the
// muted colour.
AppTheme::Role StockStatusRows::statusColor(const QString &status)
{
    using Role = AppTheme::Role;
    if (status == u"Out of Stock")
        return Role::Negative;
    if (status == u"Low Stock")
        return Role::Warning;
    if (status == u"In Stock")
        return Role::Positive;
    return Role::MutedText;
}

// The negative test has to come first, as negative figures are below 10 too: -1 gives Negative, 0
// and 9.5 give Warning, and 10 gives none.
std::optional<AppTheme::Role> StockStatusRows::stockColor(double stock)
{
    if (stock < 0)
        return AppTheme::Role::Negative;
    if (stock < 10)
        return AppTheme::Role::Warning;
    return std::nullopt;
}

} // namespace torvane
