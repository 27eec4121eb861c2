/*
 * Answers four reporting procedures over the signed-in user's books, each with one SQL statement:
 * expense lines and their totals, and a merged stream of sales, purchases and payment, receipt and
 * journal vouchers with its totals. A handler makes an Sql object, which refuses a caller without
 * a session, then has a helper append a CTE (`lines` or `flow`) with the caller's filters inside,
 * and last adds its own SELECT and runs it with rows(). Text and bound values grow together, so
 * calls on the object must follow the order of the finished statement. Amounts are summed in whole
 * paise and divided by 100.0 only on the way out.
 */
#include "local_analytics_aggregates.h"

#include "cloud_error.h"
#include "local_backend.h"

#include <QDate>

#include <optional>
#include <vector>

namespace torvane::cloud {

namespace {

// Reads the day from the first ten characters: "2024-04-01T09:30" and "2024-04-01 09:30" both give
// 2024-04-01, while "2024-04-01x" throws. A missing or null parameter means no bound and is no
// error.
std::optional<QDate> dayParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid() || (text.size() > 10 && text.at(10) != u'T' && text.at(10) != u' '))
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type date: \"%1\"").arg(text));
    return day;
}

// Goes through text, so a number and its written form are read alike: 12.5 and "12.5" both give
// 12.5, while "12,5" throws 22P02.
std::optional<double> numberParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (!ok)
        throw CloudError(QStringLiteral("22P02"),
            QStringLiteral("invalid input syntax for type numeric: \"%1\"").arg(value.toString()));
    return number;
}

// One statement with its values bound in the order they appear, filtered on the caller.
class Sql
{
public:
    Sql(LocalBackend &backend, const QString &procedure, const QVariantMap &params)
        : m_backend(backend)
        , m_params(params)
    {
        // The session is checked before any SQL is built, and its user id is kept, so every
        // owner() in the statement binds the same user.
        const auto session = backend.currentSession();
        if (!session)
            throw CloudError(QStringLiteral("42501"),
                QStringLiteral("permission denied for function %1").arg(procedure), {}, {}, 401);
        m_owner = session->user.id;
    }

    Sql &operator<<(const QString &text)
    {
        m_text += text;
        return *this;
    }
    Sql &bind(SqlValue value)
    {
        // Value and placeholder are added in one step, which keeps the n-th question mark matched
        // to the n-th value. A bare question mark appended through << would shift every later
        // value.
        m_binds.push_back(std::move(value));
        m_text += u'?';
        return *this;
    }
    Sql &owner() { return bind(m_owner); }

    // The period on a text date column, whole days, as the SQL functions read it.
    Sql &period(const QString &column)
    {
        const auto from = dayParam(m_params, QStringLiteral("p_from"));
        const auto to = dayParam(m_params, QStringLiteral("p_to"));
        // Without bounds no condition is added, so undated rows stay in; one bound is enough to
        // drop them, as NULL passes no comparison.
        if (!from && !to)
            return *this;
        *this << QStringLiteral(" AND ") << column << QStringLiteral(" >= ");
        // With p_to alone, "0" serves as the lower bound: it sorts below every text that starts
        // with a digit and goes on, and above an empty one.
        bind(from ? from->toString(Qt::ISODate) : QStringLiteral("0"));
        if (to) {
            *this << QStringLiteral(" AND ") << column << QStringLiteral(" < ");
            // The bound is the day after p_to, compared with <. For p_to 2024-03-31 that is <
            // "2024-04-01", which keeps "2024-03-31T18:00"; a <= "2024-03-31" would lose it, since
            // a longer text sorts after its own beginning.
            bind(to->addDays(1).toString(Qt::ISODate));
        }
        return *this;
    }
    // `column = p_<name>` when the caller gave one.
    Sql &text(const QString &column, const QString &name, bool ignoreCase = false)
    {
        // `column` goes into the SQL text as an expression, while the caller's value is only ever
        // bound. Both branches open one parenthesis, which the last line closes.
        const QVariant value = m_params.value(name);
        if (value.isNull())
            return *this;
        *this << QStringLiteral(" AND ")
              << (ignoreCase ? QStringLiteral("lower(%1) = lower(").arg(column) : column + " = (");
        return bind(value.toString()) << QStringLiteral(")");
    }
    // The amount range on a column of paise.
    Sql &amounts(const QString &paise)
    {
        // The caller's limits are in rupees and the column is in paise, so a p_min of 150.5 is
        // bound as 15050. Both ends are included, and each may be given alone.
        if (const auto low = numberParam(m_params, QStringLiteral("p_min")))
            (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" >= ")).bind(*low * 100);
        if (const auto high = numberParam(m_params, QStringLiteral("p_max")))
            (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" <= ")).bind(*high * 100);
        return *this;
    }
    Sql &page()
    {
        // The default of 50 holds only when p_limit is absent; a null one converts to 0 and gives
        // no rows. Negative values are raised to 0 because SQLite reads a negative LIMIT as no
        // limit at all.
        const int limit = m_params.value(QStringLiteral("p_limit"), 50).toInt();
        const int offset = m_params.value(QStringLiteral("p_offset"), 0).toInt();
        *this << QStringLiteral(" LIMIT ");
        bind(qint64(std::max(limit, 0))) << QStringLiteral(" OFFSET ");
        return bind(qint64(std::max(offset, 0)));
    }

    QVariant rows()
    {
        QVariantList out;
        for (const Row &row : m_backend.aggregate(m_text.toStdString(), m_binds))
            out.append(row);
        return out;
    }

private:
    LocalBackend &m_backend;
    QVariantMap m_params;
    QString m_owner;
    QString m_text;
    std::vector<SqlValue> m_binds;
};

// The CTE `lines` of expense_lines: expense accounts first (few), then their lines by id or,
// for lines without one, by name. Only the columns the account-lines index carries are read, so
// the lines by id never visit the table.
void expenseLines(Sql &s)
{
    // Both halves of the UNION ALL below use this list, as their columns are matched by position;
    // a column added here reaches both.
    const QString columns = QStringLiteral(
        "e.id, e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration");
    // A group such as "Indirect Expenses" matches in any case, and an account without a group does
    // not. `name_key` is trimmed and lowered so that a line naming "Rent " meets the account
    // "rent".
    s << QStringLiteral(
        "WITH xa AS (SELECT id, account_name, group_account, lower(trim(account_name)) AS name_key "
        "FROM accounts WHERE lower(coalesce(group_account, '')) LIKE '%expense%' AND user_id = ");
    s.owner() << QStringLiteral("), xe AS (SELECT ") << columns
              << QStringLiteral(", xa.account_name AS x_account, xa.group_account AS x_group FROM "
                                "transaction_entries e "
                                "JOIN xa ON xa.id = e.account_id WHERE e.user_id = ");
    // The second half takes only lines whose account_id is null, and the first can join only those
    // that have one, so no line comes in through both halves.
    s.owner()
        << QStringLiteral(" UNION ALL SELECT ") << columns
        << QStringLiteral(
               ", xa.account_name, xa.group_account FROM transaction_entries e "
               "JOIN xa ON xa.name_key = lower(trim(e.account)) WHERE e.account_id IS NULL AND "
               "e.user_id = ");
    // The voucher's long narration wins unless it is null or empty; then the line's own is used.
    // Credits count against the expense: a line with credit 12.50 and no debit has paise -1250.
    s.owner() << QStringLiteral(
        "), lines AS (SELECT e.id AS entry_id, t.transaction_date, t.voucher_no, t.voucher_type, "
        "coalesce(nullif(t.long_narration, ''), e.short_narration) AS narration, "
        "e.x_account AS account, e.x_group AS group_account, "
        "round(coalesce(e.debit_amount, 0) * 100) - round(coalesce(e.credit_amount, 0) * 100) "
        "AS paise FROM xe e JOIN transactions t ON t.id = e.transaction_id AND t.user_id = ");
    // SQLite lets WHERE use the alias `paise` from the select list. This condition also has to
    // come first, because each filter that follows starts with AND.
    s.owner() << QStringLiteral(" WHERE paise <> 0");
    s.period(QStringLiteral("t.transaction_date"))
        .text(QStringLiteral("e.x_group"), QStringLiteral("p_group"))
        .text(QStringLiteral("e.x_account"), QStringLiteral("p_account"))
        .text(QStringLiteral("t.voucher_type"), QStringLiteral("p_voucher_type"), true)
        .amounts(QStringLiteral("paise"));
    // The CTE is closed but the statement is not complete: the caller must append a SELECT from
    // `lines` next.
    s << QStringLiteral(") ");
}

QVariant expenseEntries(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("expense_entries"), params);
    expenseLines(s);
    // `transaction_date IS NULL` is 0 for dated rows, which puts undated ones last. The entry id
    // settles ties within a day, so pages fetched with different offsets agree on the order.
    s << QStringLiteral(
        "SELECT entry_id, transaction_date, voucher_no, voucher_type, narration, account, "
        "group_account, paise / 100.0 AS amount FROM lines "
        "ORDER BY transaction_date IS NULL, transaction_date DESC, entry_id DESC");
    return s.page().rows();
}

QVariant expenseTotals(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("expense_totals"), params);
    expenseLines(s);
    // Grouping goes by position, so "Payment" and "PAYMENT" share the lowered type, and undated
    // lines share the month ''. The score is worked out per line and then summed: 6000000 paise
    // gives 90 - 20 = 70, or 75 in a marketing group; a small marketing line reaches 105 and is
    // capped at 100.
    s << QStringLiteral(
        "SELECT coalesce(substr(transaction_date, 1, 7), '') AS month, account, group_account, "
        "lower(voucher_type) AS voucher_type, count(*) AS entries, sum(paise) / 100.0 AS amount, "
        "sum(min(100, CASE WHEN paise > 1000000 THEN 90 ELSE 100 END "
        "- CASE WHEN paise > 5000000 THEN 20 ELSE 0 END "
        "+ CASE WHEN lower(coalesce(group_account, '')) LIKE '%marketing%' THEN 5 ELSE 0 END "
        "- CASE WHEN lower(coalesce(group_account, '')) LIKE '%utilities%' THEN 5 ELSE 0 END)) "
        "AS score_total FROM lines GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
    return s.rows();
}

// A payment's, receipt's or journal's first line's account, by entry order, "Unknown" without.
QString firstLineAccount(const QString &voucher, const QString &owner)
{
    // `voucher` and `owner` are SQL expressions of the surrounding query, not values, so this adds
    // no placeholder. 'Unknown' also covers a first line whose account is null.
    return QStringLiteral("coalesce((SELECT e.account FROM transaction_entries e WHERE "
                          "e.transaction_id = %1 AND e.user_id = %2 ORDER BY e.entry_order, e.id "
                          "LIMIT 1), 'Unknown')")
        .arg(voucher, owner);
}

// " AND 0" for a source that holds none of the asked kind, so its table is not read.
QString kindSource(const QVariantMap &params, const QStringList &kinds)
{
    // For p_kind "Receipt" the sales and purchases sources are switched off, while the
    // transactions source stays on and is narrowed to receipts by flowFilters. The comparison is
    // exact, case included.
    const QVariant kind = params.value(QStringLiteral("p_kind"));
    return kind.isNull() || kinds.contains(kind.toString()) ? QString() : QStringLiteral(" AND 0");
}

// One source's rows of the flow filters, on that source's own expressions.
void flowFilters(Sql &s, const QString &kind, const QString &account, const QString &paise)
{
    // Only the first SELECT of the union names its columns, so each source hands in its full
    // expressions instead of relying on those names.
    s.text(kind, QStringLiteral("p_kind"))
        .text(account, QStringLiteral("p_account"))
        .amounts(paise);
}

// The CTE `flow` of voucher_flow, filtered in each source so it is gathered once. Without
// `withAccount` the vouchers' first-line accounts are left "Unknown" (and need no look-up)
// unless the account filter needs them.
void voucherFlow(Sql &s, const QVariantMap &params, bool withAccount = true)
{
    // With an account filter the look-up cannot be put off: the filter would compare the asked
    // name with the constant 'Unknown'.
    withAccount = withAccount || !params.value(QStringLiteral("p_account")).isNull();
    // This first SELECT names the nine columns of `flow`; the other two must supply the same nine
    // in the same order. Only sales carry their taxes, the others put 0 there.
    s << QStringLiteral(
        "WITH flow AS (SELECT 'Sale' AS kind, voucher_date, voucher_number AS voucher_no, "
        "coalesce(account, 'Unknown') AS account, round(coalesce(total_amount, 0) * 100) AS "
        "paise, round(coalesce(cgst_amount, 0) * 100) AS cgst, round(coalesce(sgst_amount, 0) * "
        "100) AS sgst, round(coalesce(igst_amount, 0) * 100) AS igst, id AS source_id FROM sales "
        "WHERE user_id = ");
    s.owner().period(QStringLiteral("voucher_date"));
    s << kindSource(params, {QStringLiteral("Sale")});
    flowFilters(s, QStringLiteral("'Sale'"), QStringLiteral("coalesce(account, 'Unknown')"),
        QStringLiteral("round(coalesce(total_amount, 0) * 100)"));
    s << QStringLiteral(" UNION ALL SELECT 'Purchase', voucher_date, voucher_number, "
                        "coalesce(party, 'Unknown'), round(coalesce(total_amount, 0) * 100), 0, "
                        "0, 0, id FROM purchases WHERE user_id = ");
    s.owner().period(QStringLiteral("voucher_date"));
    s << kindSource(params, {QStringLiteral("Purchase")});
    flowFilters(s, QStringLiteral("'Purchase'"), QStringLiteral("coalesce(party, 'Unknown')"),
        QStringLiteral("round(coalesce(total_amount, 0) * 100)"));
    // ELSE stands for journals alone, because the WHERE below admits just the three voucher types.
    const QString kind = QStringLiteral("CASE upper(t.voucher_type) WHEN 'PAYMENT' THEN "
                                        "'Payment' WHEN 'RECEIPT' THEN 'Receipt' ELSE 'Journal' "
                                        "END");
    s << QStringLiteral(" UNION ALL SELECT ") << kind
      << QStringLiteral(", t.transaction_date, t.voucher_no, ");
    const QString account = withAccount
        ? firstLineAccount(QStringLiteral("t.id"), QStringLiteral("t.user_id"))
        : QStringLiteral("'Unknown'");
    s << account;
    s << QStringLiteral(", round(coalesce(t.total_debit, 0) * 100), 0, 0, 0, t.id FROM "
                        "transactions t WHERE upper(t.voucher_type) IN ('PAYMENT', 'RECEIPT', "
                        "'JOURNAL') AND t.user_id = ");
    s.owner().period(QStringLiteral("t.transaction_date"));
    s << kindSource(
        params, {QStringLiteral("Payment"), QStringLiteral("Receipt"), QStringLiteral("Journal")});
    flowFilters(s, kind, account, QStringLiteral("round(coalesce(t.total_debit, 0) * 100)"));
    s << QStringLiteral(") ");
}

// The page is chosen first; only its vouchers' first-line accounts are then looked up.
QVariant voucherFlowRows(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("voucher_flow_rows"), params);
    voucherFlow(s, params, false);
    // Used twice: inside, it decides which rows LIMIT keeps; outside, it sorts the result, since a
    // subquery's order does not bind the outer query. `kind` precedes the id because ids come from
    // different tables.
    const QString order
        = QStringLiteral(" ORDER BY voucher_date IS NULL, voucher_date DESC, kind, source_id DESC");
    s << QStringLiteral("SELECT kind, voucher_date, voucher_no, CASE WHEN account = 'Unknown' "
                        "AND kind IN ('Payment', 'Receipt', 'Journal') THEN ")
      << firstLineAccount(QStringLiteral("source_id"), QStringLiteral("owner"))
      << QStringLiteral(" ELSE account END AS account, paise / 100.0 AS amount FROM "
                        "(SELECT flow.*, ");
    // The user id travels as a column so that the look-up in the outer SELECT can name it. It is
    // bound here, after the values of `flow` and before the limit and offset.
    s.owner() << QStringLiteral(" AS owner FROM flow") << order;
    s.page() << QStringLiteral(")") << order;
    return s.rows();
}

QVariant voucherFlowTotals(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("voucher_flow_totals"), params);
    voucherFlow(s, params);
    // Three breakdowns share one result, told apart by `part`. Each covers all the filtered
    // vouchers, so adding amounts across parts would count them three times. Taxes are filled only
    // in the 'kind' rows, and undated vouchers have the day key ''.
    s << QStringLiteral(
        "SELECT 'kind' AS part, kind AS key, count(*) AS vouchers, sum(paise) / 100.0 AS amount, "
        "sum(cgst) / 100.0 AS cgst, sum(sgst) / 100.0 AS sgst, sum(igst) / 100.0 AS igst "
        "FROM flow GROUP BY kind UNION ALL SELECT 'day', coalesce(substr(voucher_date, 1, 10), "
        "''), count(*), sum(paise) / 100.0, 0, 0, 0 FROM flow GROUP BY 2 UNION ALL "
        "SELECT 'account', account, count(*), sum(paise) / 100.0, 0, 0, 0 FROM flow "
        "GROUP BY account ORDER BY 1, 2");
    return s.rows();
}

} // namespace

void LocalAnalyticsAggregates::install(LocalBackend &backend)
{
    // The stored callable holds the backend by reference, so the backend must outlive it. `answer`
    // is copied in.
    const auto add = [&backend](const char *name, auto answer) {
        backend.registerProcedure(QString::fromLatin1(name),
            [&backend, answer](const QVariantMap &params) { return answer(backend, params); });
    };
    add("expense_entries", expenseEntries);
    add("expense_totals", expenseTotals);
    add("voucher_flow_rows", voucherFlowRows);
    add("voucher_flow_totals", voucherFlowTotals);
}

} // namespace torvane::cloud
