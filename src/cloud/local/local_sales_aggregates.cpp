#include "cloud/local/local_sales_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_movement_sums.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_table.h"

#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvane::cloud {

namespace {

// Stock-in and sale movements per product in date order, from the owner-product-date index
// alone: product, day, quantity, value in paise, type and the row.
QString movements()
{
    return QStringLiteral("SELECT product_name, transaction_date, %1, %2, transaction_type, rowid "
                          "FROM stock_transactions WHERE user_id = ")
        .arg(QLatin1String(LocalMovementSums::quantity), QLatin1String(LocalMovementSums::paise));
}
// Kinds other than in and sale are passed over as they come: the type's kind is worked out
// once a row, not again in the statement.
const char *const kMovementsTail = " ORDER BY product_name, transaction_date";

// The sale a movement's sale_id names: only the text a sale's id is written as, as
// `sale_id = s.id::text` matches it (no plus sign, blank or leading zero).
std::optional<qint64> saleIdOf(sqlite3_stmt *row, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    const int size = sqlite3_column_bytes(row, column);
    if (!text || size == 0)
        return std::nullopt;
    const int digits = text[0] == '-' ? 1 : 0;
    if (size == digits || (text[digits] == '0' && size > digits + 1) || (digits && text[1] == '0'))
        return std::nullopt;
    qint64 id = 0;
    const auto [end, error] = std::from_chars(text, text + size, id);
    if (error != std::errc() || end != text + size)
        return std::nullopt;
    return id;
}

// The sale of each movement that names one, by the movement's row, from the owner-sale index
// alone: the product-date index carries no sale, and a look-up in the table for each movement
// would cost more than the whole fold. With `only`, the movements of those sales alone, each
// sale's found through the index. A sale has a movement or two: `sales` of them make the room.
QHash<qint64, qint64> salesOfMovements(LocalBackend &backend, const QVariantMap &params,
    const std::optional<QString> &only, qsizetype sales)
{
    QHash<qint64, qint64> out;
    out.reserve(sales);
    AggregateStatement s(backend, QStringLiteral("sale_margins"), params);
    s << QStringLiteral("SELECT rowid, sale_id FROM stock_transactions WHERE user_id = ");
    s.owner() << QStringLiteral(" AND sale_id IS NOT NULL");
    if (only) {
        s << QStringLiteral(" AND sale_id IN (SELECT value FROM json_each(");
        s.bind(*only) << QStringLiteral("))");
    }
    s.each([&out](sqlite3_stmt *row) {
        if (const std::optional<qint64> sale = saleIdOf(row, 1))
            out.insert(sqlite3_column_int64(row, 0), *sale);
    });
    return out;
}

// Up to this many sales, looking up each one's movements costs less than reading all of them.
constexpr qsizetype kFewSales = 256;

// The ids of a table's sales as a JSON list of their texts, as movements name them.
QString idTexts(const RowTable &table, int id)
{
    QString out = QStringLiteral("[");
    for (qsizetype r = 0; r < table.size(); ++r)
        out += (r ? QStringLiteral(",\"") : QStringLiteral("\"")) + table.at(r, id).toString()
            + QLatin1Char('"');
    return out + QLatin1Char(']');
}

// A text column's value kept from row to row in one reused buffer: products and days are told
// apart as SQL's window partitions and peers tell them, NULL apart from ''.
class KeptText
{
public:
    bool isNull() const { return m_null; }
    bool isEmpty() const { return m_bytes.empty(); }
    bool holds(sqlite3_value *value) const
    {
        if (sqlite3_value_type(value) == SQLITE_NULL)
            return m_null;
        const auto *text = sqlite3_value_text(value);
        const auto size = size_t(sqlite3_value_bytes(value));
        return !m_null && m_bytes.size() == size && std::memcmp(m_bytes.data(), text, size) == 0;
    }
    void take(sqlite3_value *value)
    {
        m_null = sqlite3_value_type(value) == SQLITE_NULL;
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
        m_bytes.assign(text ? text : "", size_t(sqlite3_value_bytes(value)));
    }

private:
    bool m_null = true;
    std::string m_bytes;
};

// Each sale's cost of what it took out of a product, at the average cost of all that came in
// up to its day, that day's stock-in included; in paise by sale id. Rows come per product in
// date order, so one pass keeps the running stock-in of one product and the sales of one day.
class RunningCosts
{
public:
    explicit RunningCosts(QHash<qint64, qint64> saleOf)
        : m_saleOf(std::move(saleOf))
    { }

    // The row's values are read as values, each column asked for once.
    void add(sqlite3_stmt *row)
    {
        const int kind = LocalMovementSums::movementKind(sqlite3_column_value(row, 4));
        if (kind != 1 && kind != 2)
            return;
        sqlite3_value *const name = sqlite3_column_value(row, 0);
        sqlite3_value *const day = sqlite3_column_value(row, 1);
        const bool product = !m_started || !m_product.holds(name);
        if (product || !m_day.holds(day)) {
            closeDay();
            m_day.take(day);
        }
        if (product) {
            m_started = true;
            m_product.take(name);
            m_named = !m_product.isNull() && !m_product.isEmpty();
            m_inQuantity = 0;
            m_inPaise = 0;
        }
        const double quantity = sqlite3_value_double(sqlite3_column_value(row, 2));
        if (kind == 1) {
            m_inQuantity += quantity;
            m_inPaise += sqlite3_value_double(sqlite3_column_value(row, 3));
        } else if (const auto sale
                   = m_saleOf.constFind(sqlite3_value_int64(sqlite3_column_value(row, 5)));
                   sale != m_saleOf.cend()) {
            m_daySales.push_back({*sale, quantity});
        }
    }

    QHash<qint64, double> paise()
    {
        closeDay();
        return m_paise;
    }

private:
    void closeDay()
    {
        for (const auto &[sale, quantity] : m_daySales)
            m_paise[sale] += m_named && m_inQuantity > 0
                ? m_inPaise / m_inQuantity * std::abs(quantity)
                : 0.0;
        m_daySales.clear();
    }

    QHash<qint64, qint64> m_saleOf;
    bool m_started = false;
    bool m_named = false;
    KeptText m_product;
    KeptText m_day;
    double m_inQuantity = 0;
    double m_inPaise = 0;
    std::vector<std::pair<qint64, double>> m_daySales;
    QHash<qint64, double> m_paise;
};

// Each sale's cost in paise by its id, from every stock-in movement and the sale movements of
// `only` (every one without), of `sales` sales.
QHash<qint64, double> saleCosts(LocalBackend &backend, const QVariantMap &params,
    const std::optional<QString> &only, qsizetype sales)
{
    RunningCosts running(salesOfMovements(backend, params, only, sales));
    AggregateStatement stock(backend, QStringLiteral("sale_margins"), params);
    stock << movements();
    stock.owner();
    // Each product's costs fold apart from the others': the products the sales took out suffice.
    if (only) {
        stock << QStringLiteral(" AND product_name IN (SELECT product_name FROM stock_transactions "
                                "WHERE user_id = ");
        stock.owner() << QStringLiteral(" AND sale_id IN (SELECT value FROM json_each(");
        stock.bind(*only) << QStringLiteral(")))");
    }
    stock << QString::fromLatin1(kMovementsTail);
    stock.each([&running](sqlite3_stmt *row) { running.add(row); });
    return running.paise();
}

// Only the sales `s` holding an item of a product of `category`, when it names one.
void ofCategory(AggregateStatement &s, const QVariant &category)
{
    if (category.isNull())
        return;
    s << QStringLiteral(" AND EXISTS (SELECT 1 FROM sale_items i JOIN products p ON "
                        "p.user_id = i.user_id AND p.product_name = i.product_name WHERE "
                        "i.user_id = s.user_id AND i.sale_id = s.id AND p.category = ");
    s.bind(category.toString()) << QStringLiteral(")");
}

QVariant saleMargins(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("sale_margins"), params);
    s << QStringLiteral("SELECT s.id, s.voucher_number, s.voucher_date, s.account, "
                        "coalesce(s.total_amount, 0) AS total_amount, "
                        "coalesce(s.total_item_amount, 0) AS item_amount, 0 AS cost FROM sales s "
                        "WHERE s.user_id = ");
    // A period keeps the sales of its days; the costs still come from every movement in before.
    s.owner().period(QStringLiteral("s.voucher_date"));
    const QVariant category = params.value(QStringLiteral("p_category"));
    ofCategory(s, category);
    // Newest first with the undated last, as SQLite orders nulls below every text: the owner's
    // date index read backwards gives this order without a sort.
    s << QStringLiteral(" ORDER BY s.voucher_date DESC, s.id DESC");
    // A row for every sale: handed on as one table, without a map per row.
    QVariant out = s.table();
    auto &table = *static_cast<RowTable *>(out.data());
    if (table.isEmpty())
        return out;
    const int id = table.column(QStringLiteral("id"));
    const int cost = table.column(QStringLiteral("cost"));
    // A few sales (of a short period or a small category) find their movements by their ids;
    // more are read through the whole index, which costs less than a look-up for each.
    const bool few = (s.bounded() || !category.isNull()) && table.size() <= kFewSales;
    const QHash<qint64, double> paise = saleCosts(
        backend, params, few ? std::optional(idTexts(table, id)) : std::nullopt, table.size());
    for (qsizetype r = 0; r < table.size(); ++r) {
        const auto found = paise.constFind(table.at(r, id).toLongLong());
        if (found != paise.cend())
            table.set(r, cost, std::round(*found) / 100.0);
    }
    return out;
}

// Sales summed: how many, their items' amount and their cost, in paise.
struct SaleSums
{
    qint64 sales = 0;
    qint64 amount = 0;
    qint64 cost = 0;
    void add(qint64 items, qint64 costs)
    {
        ++sales;
        amount += items;
        cost += costs;
    }
};

Row totalsRow(const QString &part, const QVariant &key, const SaleSums &sums,
    const QVariant &number = {}, const QVariant &date = {})
{
    return {{QStringLiteral("part"), part}, {QStringLiteral("key"), key},
        {QStringLiteral("sales"), sums.sales}, {QStringLiteral("amount"), sums.amount / 100.0},
        {QStringLiteral("cost"), sums.cost / 100.0}, {QStringLiteral("voucher_number"), number},
        {QStringLiteral("voucher_date"), date}};
}

QVariant columnText(sqlite3_stmt *row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
        sqlite3_column_bytes(row, column));
}

// What sale_margin_totals sums and lists, in one pass over the sales in list order.
class MarginTotals
{
public:
    MarginTotals(QHash<qint64, double> costs, std::optional<QDate> from, std::optional<QDate> to,
        qsizetype room)
        : m_costs(std::move(costs))
        , m_from(from)
        , m_to(to)
        , m_room(room)
    { }

    // A row of id, voucher number, voucher date, account and the items' amount.
    void add(sqlite3_stmt *row)
    {
        const QString stored
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, 2)),
                sqlite3_column_bytes(row, 2));
        const QDate day = DateFormat::parseIsoDate(stored);
        const qint64 items = Money::fromDouble(sqlite3_column_double(row, 4)).paise();
        const auto found = m_costs.constFind(sqlite3_column_int64(row, 0));
        // Rounded to the paisa as sale_margins rounds each sale's cost.
        const qint64 cost = found == m_costs.cend() ? 0 : qint64(std::round(*found));
        if (day.isValid())
            m_months[day.year() * 12 + day.month() - 1].add(items, cost);
        // A sale whose date does not read as a day belongs to every period.
        if (day.isValid() && ((m_from && day < *m_from) || (m_to && day > *m_to)))
            return;
        if (const auto *party = reinterpret_cast<const char *>(sqlite3_column_text(row, 3)))
            m_parties[QByteArray(party, sqlite3_column_bytes(row, 3))].add(items, cost);
        else
            m_noParty.add(items, cost);
        RowList &listed = day.isValid() ? m_dated : m_undated;
        if (listed.size() < m_room) {
            SaleSums one;
            one.add(items, cost);
            listed.append(totalsRow(QStringLiteral("sale"), columnText(row, 3), one,
                columnText(row, 1), columnText(row, 2)));
        }
    }

    // Months, then parties (byte order, none last), then the listed sales: the dated newest
    // first, then those without a day.
    RowList rows() const
    {
        RowList out;
        for (const auto &[month, sums] : m_months)
            out.append(totalsRow(QStringLiteral("month"),
                QString::asprintf("%04d-%02d", month / 12, month % 12 + 1), sums));
        for (const auto &[party, sums] : m_parties)
            out.append(totalsRow(QStringLiteral("party"), QString::fromUtf8(party), sums));
        if (m_noParty.sales > 0)
            out.append(totalsRow(QStringLiteral("party"), {}, m_noParty));
        out += m_dated;
        out += m_undated.mid(0, std::max<qsizetype>(0, m_room - m_dated.size()));
        return out;
    }

private:
    QHash<qint64, double> m_costs;
    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    qsizetype m_room;
    std::map<int, SaleSums> m_months;
    std::map<QByteArray, SaleSums> m_parties;
    SaleSums m_noParty;
    RowList m_dated;
    RowList m_undated;
};

QVariant saleMarginTotals(LocalBackend &backend, const QVariantMap &params)
{
    const QVariant listed = params.value(QStringLiteral("p_sales"));
    AggregateStatement s(backend, QStringLiteral("sale_margin_totals"), params);
    MarginTotals totals(saleCosts(backend, params, std::nullopt, 0),
        AggregateStatement::dateParam(params, QStringLiteral("p_from")),
        AggregateStatement::dateParam(params, QStringLiteral("p_to")),
        listed.isNull() ? std::numeric_limits<qsizetype>::max() : listed.toLongLong());
    s << QStringLiteral("SELECT s.id, s.voucher_number, s.voucher_date, s.account, "
                        "coalesce(s.total_item_amount, 0) FROM sales s WHERE s.user_id = ");
    s.owner();
    ofCategory(s, params.value(QStringLiteral("p_category")));
    s << QStringLiteral(" ORDER BY s.voucher_date DESC, s.id DESC");
    s.each([&totals](sqlite3_stmt *row) { totals.add(row); });
    QVariantList out;
    for (const Row &row : totals.rows())
        out.append(row);
    return out;
}

// Each sale of the owner by id, and whether it is of the period's (text) days: every one
// without bounds, as trade_product_amounts counts them.
std::vector<std::pair<qint64, bool>> salesWithin(LocalBackend &backend, const QVariantMap &params)
{
    const auto ids = [&](bool within) {
        std::vector<std::pair<qint64, bool>> out;
        AggregateStatement s(backend, QStringLiteral("sale_category_amounts"), params);
        s << QStringLiteral("SELECT id FROM sales WHERE user_id = ");
        s.owner();
        if (within)
            s.period(QStringLiteral("voucher_date"));
        s.each([&out](sqlite3_stmt *row) { out.emplace_back(sqlite3_column_int64(row, 0), true); });
        std::sort(out.begin(), out.end());
        return out;
    };
    std::vector<std::pair<qint64, bool>> out = ids(false);
    if (AggregateStatement(backend, QStringLiteral("sale_category_amounts"), params).bounded()) {
        const std::vector<std::pair<qint64, bool>> within = ids(true);
        for (auto &[id, in] : out)
            in = std::binary_search(within.begin(), within.end(), std::pair(id, true));
    }
    return out;
}

// Each product's category as its newest row names it, blanks trimmed as SQL trims them.
QHash<QByteArray, QByteArray> categoriesOfProducts(LocalBackend &backend, const QVariantMap &params)
{
    QHash<QByteArray, QByteArray> out;
    AggregateStatement s(backend, QStringLiteral("sale_category_amounts"), params);
    s << QStringLiteral("SELECT product_name, trim(category) FROM products WHERE user_id = ");
    s.owner() << QStringLiteral(" AND product_name IS NOT NULL ORDER BY id");
    s.each([&out](sqlite3_stmt *row) {
        const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(row, 0));
        const QByteArray product(name, sqlite3_column_bytes(row, 0));
        const auto *category = reinterpret_cast<const char *>(sqlite3_column_text(row, 1));
        out.insert(product, QByteArray(category, sqlite3_column_bytes(row, 1)));
    });
    return out;
}

// Items of the sales of every product ever sold by category: of the period's sales, how many
// and their amount in paise.
struct CategorySums
{
    qint64 sold = 0;
    qint64 paise = 0;
};

// sale_category_amounts(p_from, p_to): in one pass over the items in product order (the
// owner-product index carries what it reads), each checked against the owner's sales.
QVariant saleCategoryAmounts(LocalBackend &backend, const QVariantMap &params)
{
    const std::vector<std::pair<qint64, bool>> sales = salesWithin(backend, params);
    const QHash<QByteArray, QByteArray> categories = categoriesOfProducts(backend, params);
    std::map<QByteArray, CategorySums> sums;
    KeptText product;
    CategorySums *current = nullptr;
    AggregateStatement s(backend, QStringLiteral("sale_category_amounts"), params);
    s << QStringLiteral("SELECT product_name, sale_id, amount FROM sale_items WHERE user_id = ");
    s.owner() << QStringLiteral(" ORDER BY product_name");
    s.each([&](sqlite3_stmt *row) {
        // A whole number names a sale, as it equals an integer key.
        const double id = sqlite3_column_double(row, 1);
        if (sqlite3_column_type(row, 1) != SQLITE_INTEGER
            && (sqlite3_column_type(row, 1) != SQLITE_FLOAT || std::trunc(id) != id))
            return;
        const qint64 key = sqlite3_column_int64(row, 1);
        const auto sale = std::lower_bound(sales.begin(), sales.end(), std::pair(key, false));
        if (sale == sales.end() || sale->first != key)
            return;
        sqlite3_value *const name = sqlite3_column_value(row, 0);
        if (!current || !product.holds(name)) {
            product.take(name);
            const QByteArray category = product.isNull()
                ? QByteArray()
                : categories.value(
                    QByteArray(reinterpret_cast<const char *>(sqlite3_value_text(name)),
                        sqlite3_value_bytes(name)));
            current = &sums[category.isEmpty() ? QByteArrayLiteral("General") : category];
        }
        if (sale->second) {
            ++current->sold;
            current->paise += qint64(std::round(sqlite3_column_double(row, 2) * 100));
        }
    });
    QVariantList out;
    for (const auto &[category, sum] : sums)
        out.append(Row {{QStringLiteral("category"), QString::fromUtf8(category)},
            {QStringLiteral("sold"), sum.sold}, {QStringLiteral("amount"), sum.paise / 100.0}});
    return out;
}

} // namespace

void LocalSalesAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("sale_margins"),
        [&backend](const QVariantMap &params) { return saleMargins(backend, params); });
    backend.registerProcedure(
        QStringLiteral("sale_margin_totals"),
        [&backend](const QVariantMap &params) { return saleMarginTotals(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(
        QStringLiteral("sale_category_amounts"),
        [&backend](const QVariantMap &params) { return saleCategoryAmounts(backend, params); },
        LocalBackend::Access::Reads);
}

} // namespace torvane::cloud
