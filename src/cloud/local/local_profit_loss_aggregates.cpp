#include "cloud/local/local_profit_loss_aggregates.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_values.h"

#include <QDate>

namespace torvane::cloud {

namespace {

// A day as the hosted date type reads it: "yyyy-MM-dd", with or without a time after it.
// The day a date parameter the caller has checked is there names, `offset` days on.
QString dayText(const QVariantMap &params, const QString &name, qint64 offset)
{
    return LocalValues::dayParam(params, name)->addDays(offset).toString(Qt::ISODate);
}

// stock_monthly_totals(p_from, p_to): the dated movements of the period, both days included,
// summed in paise by torvane_group_sums (a hash by key: GROUP BY would sort every movement).
QVariant stockMonthlyTotals(LocalBackend &backend, const QVariantMap &params)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function stock_monthly_totals"), {}, {}, 401);
    std::vector<SqlValue> binds {session->user.id};
    std::string sql
        = "WITH sums AS MATERIALIZED (SELECT torvane_group_sums(3, substr(transaction_date, 1, "
          "7), product_name, transaction_type, total_units_quantity, "
          "round(coalesce(total_units_value, abs(coalesce(total_units_quantity, 0)) * "
          "coalesce(rate, 0)) * 100)) AS groups FROM stock_transactions WHERE user_id = ? AND "
          "transaction_date >= ?";
    const QVariant from = params.value(QStringLiteral("p_from"));
    binds.emplace_back(
        from.isNull() ? QStringLiteral("0") : dayText(params, QStringLiteral("p_from"), 0));
    if (!params.value(QStringLiteral("p_to")).isNull()) {
        sql += " AND transaction_date < ?";
        binds.emplace_back(dayText(params, QStringLiteral("p_to"), 1));
    }
    sql += ") SELECT g.value ->> 0 AS month, g.value ->> 1 AS product_name, g.value ->> 2 AS "
           "transaction_type, g.value ->> 3 AS movements, round(coalesce(g.value ->> 4, 0), 6) "
           "AS quantity, coalesce(g.value ->> 5, 0) / 100.0 AS amount FROM sums, "
           "json_each(sums.groups) g ORDER BY 1, 2, 3";
    QVariantList out;
    for (const Row &row : backend.aggregate(sql, binds))
        out.append(row);
    return out;
}

} // namespace

void LocalProfitLossAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("stock_monthly_totals"),
        [&backend](const QVariantMap &params) { return stockMonthlyTotals(backend, params); });
}

} // namespace torvane::cloud
