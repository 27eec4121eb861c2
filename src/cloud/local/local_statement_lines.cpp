#include "cloud/local/local_statement_lines.h"

#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_ledger_days.h"
#include "cloud/local/local_voucher_sides.h"

namespace torvane::cloud {

namespace {

// The columns of a line `e` of the account and its voucher `t`, the other side as the voucher's
// kept sides tell it.
const QString kLineColumns = QStringLiteral(
    "e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration, "
    "t.transaction_date, t.voucher_type, t.voucher_no, t.long_narration, %1 AS other_account")
                                 .arg(QString::fromLatin1(LocalVoucherSides::otherSideOf()));
// A date text that begins "yyyy-mm-dd" in shape.
const QString kIsoShaped = QStringLiteral("'\?\?\?\?-\?\?-\?\?*'");

const QString kWrittenOrder = QStringLiteral(" ORDER BY e.created_at, e.id");

// Every line of the account, walked in order straight from its index, each voucher looked up.
void everyLine(AggregateStatement &s, const QVariant &account)
{
    s << QStringLiteral("SELECT ") << kLineColumns
      << QStringLiteral(" FROM transaction_entries e CROSS JOIN transactions t ON t.id = "
                        "e.transaction_id AND t.user_id = ");
    s.owner() << QStringLiteral(" WHERE e.user_id = ");
    s.owner() << QStringLiteral(" AND e.account_id = ");
    s.bind(account.toLongLong());
}

// The account's lines of the vouchers the condition after it keeps, found voucher first: the
// planner would otherwise walk every line of the account and look each voucher up.
void linesOfVouchers(AggregateStatement &s, const QVariant &account)
{
    s << QStringLiteral("SELECT ") << kLineColumns
      << QStringLiteral(", e.created_at AS written, e.id AS line FROM transactions t "
                        "CROSS JOIN transaction_entries e ON e.transaction_id = t.id AND "
                        "e.user_id = ");
    s.owner() << QStringLiteral(" AND e.account_id = ");
    s.bind(account.toLongLong()) << QStringLiteral(" WHERE t.user_id = ");
    s.owner();
}

// " AND" the voucher's date text within the period's days.
void withinDays(
    AggregateStatement &s, const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    if (from)
        (s << QStringLiteral(" AND t.transaction_date >= ")).bind(from->toString(Qt::ISODate));
    if (to)
        (s << QStringLiteral(" AND t.transaction_date < "))
            .bind(to->addDays(1).toString(Qt::ISODate));
}

// Whether the account has no more lines (as the day totals count them) than the period has
// vouchers, counted up to one past its lines: then walking its lines reads less than walking
// the period's vouchers and the vouchers without a day.
bool fewerLinesThanVouchers(AggregateStatement &s, const QVariant &account,
    const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    s << QStringLiteral("WITH own(lines) AS (SELECT coalesce(sum(lines), 0) FROM ")
      << QString::fromLatin1(LocalLedgerDays::table) << QStringLiteral(" WHERE user_id = ");
    s.owner() << QStringLiteral(" AND linked = 1 AND account_id = ");
    s.bind(account.toLongLong()) << QStringLiteral(
        ") SELECT (SELECT lines FROM own) <= count(*) AS few FROM (SELECT 1 "
        "FROM transactions t WHERE t.user_id = ");
    s.owner();
    withinDays(s, from, to);
    s << QStringLiteral(" LIMIT (SELECT lines FROM own) + 1)");
    const RowTable answer = s.table().value<RowTable>();
    return answer.size() == 1 && answer.at(0, 0).toBool();
}

// The period's lines: those of vouchers dated in it and those of vouchers without a date or
// with one not shaped "yyyy-mm-dd...". GLOB, as the hosted LIKE, tells the case apart and takes
// a character for each ?. An account of few lines has them walked in order; else the dated
// vouchers are found through the date index.
void periodLines(AggregateStatement &s, const QVariant &account, const std::optional<QDate> &from,
    const std::optional<QDate> &to, bool fewLines)
{
    if (fewLines) {
        everyLine(s, account);
        s << QStringLiteral(" AND (t.transaction_date IS NULL OR t.transaction_date NOT GLOB ")
          << kIsoShaped << QStringLiteral(" OR (1");
        withinDays(s, from, to);
        s << QStringLiteral("))") << kWrittenOrder;
        return;
    }
    s << QStringLiteral(
        "SELECT transaction_id, debit_amount, credit_amount, short_narration, transaction_date, "
        "voucher_type, voucher_no, long_narration, other_account FROM (");
    linesOfVouchers(s, account);
    withinDays(s, from, to);
    s << QStringLiteral(" AND t.transaction_date GLOB ") << kIsoShaped
      << QStringLiteral(" UNION ALL ");
    linesOfVouchers(s, account);
    s << QStringLiteral(" AND (t.transaction_date IS NULL OR t.transaction_date NOT GLOB ")
      << kIsoShaped << QStringLiteral(")) ORDER BY written, line");
}

// account_statement_lines(p_account_id, p_from, p_to): the lines carrying the account id in the
// order they were written (created_at, id), each with its voucher's date, type, number and long
// narration, and the account of the voucher's first line by (entry_order, id) that has a name
// and does not carry the id, when that line carries an id of its own (null otherwise). Lines of
// a voucher gone are left out. With a period (days, both included), only the lines of vouchers
// whose date text falls in it or whose date says nothing of where they fall: no date, or one
// not shaped "yyyy-mm-dd...". The other side is read with the voucher, from its kept sides.
QVariant accountStatementLines(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement s(backend, QStringLiteral("account_statement_lines"), params);
    const QVariant account = params.value(QStringLiteral("p_account_id"));
    const auto from = AggregateStatement::dateParam(params, QStringLiteral("p_from"));
    const auto to = AggregateStatement::dateParam(params, QStringLiteral("p_to"));
    if (from || to) {
        AggregateStatement count(backend, QStringLiteral("account_statement_lines"), params);
        periodLines(s, account, from, to, fewerLinesThanVouchers(count, account, from, to));
    } else {
        everyLine(s, account);
        s << kWrittenOrder;
    }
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
