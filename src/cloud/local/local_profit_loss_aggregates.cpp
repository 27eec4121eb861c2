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
// read in the order of the owner-product-date index and summed in paise.
QVariant stockMonthlyTotals(LocalBackend &backend, const QVariantMap &params)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function stock_monthly_totals"), {}, {}, 401);
    std::vector<SqlValue> binds {session->user.id};
    std::string sql
        = "SELECT substr(transaction_date, 1, 7) AS month, product_name, transaction_type, "
          "count(*) AS movements, round(coalesce(sum(total_units_quantity), 0), 6) AS quantity, "
          "coalesce(sum(round(coalesce(total_units_value, abs(coalesce(total_units_quantity, 0)) "
          "* coalesce(rate, 0)) * 100)), 0) / 100.0 AS amount FROM stock_transactions WHERE "
          "user_id = ? AND transaction_date >= ?";
    const QVariant from = params.value(QStringLiteral("p_from"));
    binds.emplace_back(
        from.isNull() ? QStringLiteral("0") : dayText(params, QStringLiteral("p_from"), 0));
    if (!params.value(QStringLiteral("p_to")).isNull()) {
        sql += " AND transaction_date < ?";
        binds.emplace_back(dayText(params, QStringLiteral("p_to"), 1));
    }
    sql += " GROUP BY month, product_name, transaction_type ORDER BY month, product_name, "
           "transaction_type";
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
