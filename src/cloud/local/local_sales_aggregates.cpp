#include "cloud/local/local_sales_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"

namespace torvane::cloud {

namespace {

// Stock-in and sale movements with their running stock-in quantity and value (in paise) per
// product in date order, peers of one date together, as the hosted window reads them.
const char *const kRunningCosts
    = "WITH k AS (SELECT product_name, transaction_date, sale_id, "
      "coalesce(total_units_quantity, 0) AS q, round(coalesce(total_units_value, "
      "abs(coalesce(total_units_quantity, 0)) * coalesce(rate, 0)) * 100) AS paise, "
      "transaction_type COLLATE NOCASE IN ('purchase', 'buy', 'opening', 'opening_stock', "
      "'return_in', 'returnin') AS is_in, transaction_type COLLATE NOCASE IN ('sale', 'sell') "
      "AS is_sale FROM stock_transactions WHERE user_id = ";
const char *const kRunningCostsTail
    = "), c AS (SELECT product_name, sale_id, q, is_sale, sum(CASE WHEN is_in THEN q ELSE 0 END) "
      "OVER w AS in_q, sum(CASE WHEN is_in THEN paise ELSE 0 END) OVER w AS in_a FROM k "
      "WHERE is_in OR is_sale WINDOW w AS (PARTITION BY product_name ORDER BY "
      "transaction_date)), "
      "costs AS (SELECT sale_id, round(sum(CASE WHEN coalesce(product_name, '') <> '' AND "
      "in_q > 0 THEN in_a / in_q * abs(q) ELSE 0 END)) / 100.0 AS cost FROM c WHERE is_sale "
      "AND sale_id IS NOT NULL GROUP BY sale_id) ";

QVariant saleMargins(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("sale_margins"), params);
    s << QString::fromLatin1(kRunningCosts);
    s.owner() << QString::fromLatin1(kRunningCostsTail)
              << QStringLiteral(
                     "SELECT s.id, s.voucher_number, s.voucher_date, s.account, "
                     "coalesce(s.total_amount, 0) "
                     "AS total_amount, coalesce(s.total_item_amount, 0) AS item_amount, "
                     "coalesce(x.cost, 0) "
                     "AS cost FROM sales s LEFT JOIN costs x ON x.sale_id = CAST(s.id AS TEXT) "
                     "WHERE s.user_id = ");
    s.owner();
    const QVariant category = params.value(QStringLiteral("p_category"));
    if (!category.isNull()) {
        s << QStringLiteral(" AND EXISTS (SELECT 1 FROM sale_items i JOIN products p ON "
                            "p.user_id = i.user_id AND p.product_name = i.product_name WHERE "
                            "i.user_id = s.user_id AND i.sale_id = s.id AND p.category = ");
        s.bind(category.toString()) << QStringLiteral(")");
    }
    s << QStringLiteral(" ORDER BY s.voucher_date IS NULL, s.voucher_date DESC, s.id DESC");
    // A row for every sale: handed on as one table, without a map per row.
    return s.table();
}

} // namespace

void LocalSalesAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("sale_margins"),
        [&backend](const QVariantMap &params) { return saleMargins(backend, params); });
}

} // namespace torvane::cloud
