/*
 * Answers one procedure with a single grouped SELECT over stored per-day totals, so no voucher
 * line is read here.
 */
#include "cloud/local/local_day_aggregates.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_ledger_days.h"

namespace torvane::cloud {

namespace {

// account_day_totals(p_from, p_to): debit and credit totals per voucher day ("yyyy-MM-dd") and
// account of the dated vouchers of a period, keyed by account as account_totals.
QVariant accountDayTotals(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("account_day_totals"), params);
    // A row carries either account_id or account, the other being NULL. Dividing by 100.0 keeps
    // the fraction: a sum of 12345 gives 123.45, not 123.
    s << QStringLiteral("SELECT day, CASE WHEN linked THEN account_id END AS account_id, CASE WHEN "
                        "linked THEN NULL ELSE account END AS account, sum(debit) / 100.0 AS "
                        "debit_amount, sum(credit) / 100.0 AS credit_amount, sum(entries) AS "
                        "entries FROM ")
      << QString::fromLatin1(LocalLedgerDays::table) << QStringLiteral(" WHERE user_id = ");
    // The owner completes the open "user_id = ", so it must come first.
    s.owner().period(QStringLiteral("day"), true);
    if (s.isShort())
        s << QStringLiteral(" AND ") << QString::fromLatin1(LocalLedgerDays::byDay);
    // Within a day, linked rows precede those known only by account text.
    s << QStringLiteral(" GROUP BY linked, account_id, account, day ORDER BY day, linked DESC, "
                        "account_id, account");
    return s.rows();
}

} // namespace

void LocalDayAggregates::install(LocalBackend &backend)
{
    // The lambda holds the backend by reference, so it must not outlive it.
    backend.registerProcedure(QStringLiteral("account_day_totals"),
        [&backend](const QVariantMap &params) { return accountDayTotals(backend, params); });
}

} // namespace torvane::cloud
