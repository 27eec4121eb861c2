#include "cloud/local/local_sales_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_movement_sums.h"
#include "core/row_table.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <sqlite3.h>

#include <cmath>

namespace torvane::cloud {

namespace {

// Stock-in and sale movements per product in date order, as the owner-product-date index holds
// them: product, day, sale, quantity, value in paise, and 1 for stock in (torvane_stock_kind).
QString movements()
{
    return QStringLiteral("SELECT product_name, transaction_date, sale_id, %1, %2, "
                          "torvane_stock_kind(transaction_type) FROM stock_transactions WHERE "
                          "user_id = ")
        .arg(QLatin1String(LocalMovementSums::quantity), QLatin1String(LocalMovementSums::paise));
}
const char *const kMovementsTail
    = " AND torvane_stock_kind(transaction_type) IN (1, 2) ORDER BY product_name, "
      "transaction_date";

// A text column's value, or none for null: products and days are told apart as SQL's window
// partitions and peers tell them.
std::optional<QByteArray> textOf(sqlite3_stmt *row, int column)
{
    if (sqlite3_column_type(row, column) == SQLITE_NULL)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, column));
    return QByteArray(text, sqlite3_column_bytes(row, column));
}

// Each sale's cost of what it took out of a product, at the average cost of all that came in
// up to its day, that day's stock-in included; in paise by sale id. Rows come per product in
// date order, so one pass keeps the running stock-in of one product and the sales of one day.
class RunningCosts
{
public:
    void add(sqlite3_stmt *row)
    {
        std::optional<QByteArray> product = textOf(row, 0);
        std::optional<QByteArray> day = textOf(row, 1);
        if (!m_started || product != m_product) {
            closeDay();
            m_started = true;
            m_named = product && !product->isEmpty();
            m_product = std::move(product);
            m_day = std::move(day);
            m_inQuantity = 0;
            m_inPaise = 0;
        } else if (day != m_day) {
            closeDay();
            m_day = std::move(day);
        }
        const double quantity = sqlite3_column_double(row, 3);
        if (sqlite3_column_int(row, 5) == 1) {
            m_inQuantity += quantity;
            m_inPaise += sqlite3_column_double(row, 4);
        } else if (std::optional<QByteArray> sale = textOf(row, 2)) {
            m_daySales.append({QString::fromUtf8(*sale), quantity});
        }
    }

    QHash<QString, double> paise()
    {
        closeDay();
        return m_paise;
    }

private:
    void closeDay()
    {
        for (const auto &[sale, quantity] : std::as_const(m_daySales))
            m_paise[sale] += m_named && m_inQuantity > 0
                ? m_inPaise / m_inQuantity * std::abs(quantity)
                : 0.0;
        m_daySales.clear();
    }

    bool m_started = false;
    bool m_named = false;
    std::optional<QByteArray> m_product;
    std::optional<QByteArray> m_day;
    double m_inQuantity = 0;
    double m_inPaise = 0;
    QList<std::pair<QString, double>> m_daySales;
    QHash<QString, double> m_paise;
};

QVariant saleMargins(LocalBackend &backend, const QVariantMap &params)
{
    RunningCosts running;
    AggregateStatement stock(backend, QStringLiteral("sale_margins"), params);
    stock << movements();
    stock.owner() << QString::fromLatin1(kMovementsTail);
    stock.each([&running](sqlite3_stmt *row) { running.add(row); });
    const QHash<QString, double> paise = running.paise();

    AggregateStatement s(backend, QStringLiteral("sale_margins"), params);
    s << QStringLiteral("SELECT s.id, s.voucher_number, s.voucher_date, s.account, "
                        "coalesce(s.total_amount, 0) AS total_amount, "
                        "coalesce(s.total_item_amount, 0) AS item_amount, 0 AS cost FROM sales s "
                        "WHERE s.user_id = ");
    // A period keeps the sales of its days; the costs still come from every movement in before.
    s.owner().period(QStringLiteral("s.voucher_date"));
    const QVariant category = params.value(QStringLiteral("p_category"));
    if (!category.isNull()) {
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM sale_items i JOIN products p ON "
                            "p.user_id = i.user_id AND p.product_name = i.product_name WHERE "
                            "i.user_id = s.user_id AND i.sale_id = s.id AND p.category = ");
        s.bind(category.toString()) << QStringLiteral(")");
    }
    // Newest first with the undated last, as SQLite orders nulls below every text: the owner's
    // date index read backwards gives this order without a sort.
    s << QStringLiteral(" ORDER BY s.voucher_date DESC, s.id DESC");
    // A row for every sale: handed on as one table, without a map per row.
    QVariant out = s.table();
    auto &table = *static_cast<RowTable *>(out.data());
    const int id = table.column(QStringLiteral("id"));
    const int cost = table.column(QStringLiteral("cost"));
    for (qsizetype r = 0; r < table.size(); ++r) {
        const auto found = paise.constFind(table.at(r, id).toString());
        if (found != paise.cend())
            table.set(r, cost, std::round(*found) / 100.0);
    }
    return out;
}

} // namespace

void LocalSalesAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("sale_margins"),
        [&backend](const QVariantMap &params) { return saleMargins(backend, params); });
}

} // namespace torvane::cloud
