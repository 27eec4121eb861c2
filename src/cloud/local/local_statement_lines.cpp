#include "cloud/local/local_statement_lines.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"

namespace torvane::cloud {

namespace {

// account_statement_lines(p_account_id): the lines carrying the account id in the order they
// were written (created_at, id), each with its voucher's date, type, number and long narration,
// and the account of the voucher's first line by (entry_order, id) that has a name and does not
// carry the id, when that line carries an id of its own (null otherwise). Lines of a voucher
// gone are left out. The other line comes from the voucher's line index alone, one look-up
// per line, its cheapest tests first: the account's own line fails on its id before the
// owner's text is compared.
QVariant accountStatementLines(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("account_statement_lines"), params);
    s << QStringLiteral(
        "SELECT e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration, "
        "t.transaction_date, t.voucher_type, t.voucher_no, t.long_narration, "
        "(SELECT CASE WHEN f.account_id IS NOT NULL THEN f.account END FROM "
        "transaction_entries f WHERE f.transaction_id = e.transaction_id AND f.account_id IS NOT "
        "e.account_id AND f.account <> '' AND f.user_id = ");
    s.owner() << QStringLiteral(
        " ORDER BY f.entry_order, f.id LIMIT 1) AS other_account FROM transaction_entries e JOIN "
        "transactions t ON t.id = e.transaction_id AND t.user_id = ");
    s.owner() << QStringLiteral(" WHERE e.user_id = ");
    s.owner() << QStringLiteral(" AND e.account_id = ");
    s.bind(params.value(QStringLiteral("p_account_id")).toLongLong())
        << QStringLiteral(" ORDER BY e.created_at, e.id");
    return s.table();
}

} // namespace

void LocalStatementLines::install(LocalBackend &backend)
{
    backend.registerProcedure(
        QStringLiteral("account_statement_lines"),
        [&backend](const QVariantMap &params) { return accountStatementLines(backend, params); },
        LocalBackend::Access::Reads);
}

} // namespace torvane::cloud
