#include "cloud/local/local_budget_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"

namespace torvane::cloud {

namespace {

// Movements in paise, so the sums are whole numbers. Sales and lines are each read once for the
// wanted names: lines through their owner-and-name index, sales in one pass.
const char *const kMoved
    = "), moved AS (SELECT s.account AS name, 'sale' AS kind, "
      "round(coalesce(s.total_amount, 0) * 100) AS paise FROM sales s WHERE s.account IN "
      "(SELECT account_name FROM wanted) AND s.user_id = ";
const char *const kLines
    = " UNION ALL SELECT e.account, coalesce(lower(t.voucher_type), 'unknown'), "
      "round(CASE WHEN coalesce(e.debit_amount, 0) > 0 THEN e.debit_amount ELSE "
      "coalesce(e.credit_amount, 0) END * 100) FROM transaction_entries e JOIN transactions t ON "
      "t.id = e.transaction_id WHERE e.account IN (SELECT account_name FROM wanted) AND "
      "e.user_id = ";
const char *const kSums
    = ") SELECT w.id AS account_id, sum(CASE WHEN m.kind IN ('payment', 'sale', 'journal') "
      "THEN m.paise WHEN m.kind = 'receipt' THEN -m.paise ELSE 0 END) / 100.0 AS spent, "
      "sum(CASE WHEN m.kind <> 'receipt' THEN m.paise ELSE 0 END) / 100.0 AS debits, "
      "sum(CASE WHEN m.kind = 'receipt' THEN m.paise ELSE 0 END) / 100.0 AS credits, "
      "count(*) AS movements FROM moved m JOIN wanted w ON w.account_name = m.name "
      "GROUP BY w.id ORDER BY w.id";

QVariant accountBudgetSpending(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("account_budget_spending"), params);
    s << QStringLiteral("WITH wanted AS MATERIALIZED (SELECT id, account_name FROM accounts "
                        "WHERE user_id = ");
    s.owner();
    const QVariant ids = params.value(QStringLiteral("p_account_ids"));
    if (!ids.isNull()) {
        s << QStringLiteral(" AND id IN (NULL");
        for (const QVariant &id : ids.toList()) {
            s << QStringLiteral(", ");
            s.bind(id.toLongLong());
        }
        s << QStringLiteral(")");
    }
    s << QString::fromLatin1(kMoved);
    s.owner() << QString::fromLatin1(kLines);
    s.owner() << QStringLiteral(" AND t.user_id = ");
    s.owner() << QString::fromLatin1(kSums);
    return s.rows();
}

} // namespace

void LocalBudgetAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("account_budget_spending"),
        [&backend](const QVariantMap &params) { return accountBudgetSpending(backend, params); });
}

} // namespace torvane::cloud
