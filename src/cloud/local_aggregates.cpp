#include "local_aggregates.h"

#include "cloud_error.h"
#include "local_backend.h"
#include "local_ledger_days.h"

#include <QDate>

#include <functional>

namespace torvane::cloud {

namespace {

// Paise are summed as whole numbers, so no float error creeps into a total.
QString money(const QString &column)
{
    return QStringLiteral("coalesce(sum(round(%1 * 100)), 0) / 100.0").arg(column);
}

QString tax(const QString &alias)
{
    return QStringLiteral("coalesce(sum(round(coalesce(%1.cgst_amount, 0) * 100) + "
                          "round(coalesce(%1.sgst_amount, 0) * 100) + "
                          "round(coalesce(%1.igst_amount, 0) * 100)), 0) / 100.0")
        .arg(alias);
}

std::optional<QDate> dateParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const bool timeAfter
        = text.size() == 10 || (text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' '));
    if (!date.isValid() || !timeAfter)
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type date: \"%1\"").arg(text));
    return date;
}

// One statement of a procedure: its text with the values bound in the order they appear, the
// owner (the signed-in user) and the period of `p_from` and `p_to`, both days included.
class Statement
{
public:
    Statement(LocalBackend &backend, const QString &procedure, const QVariantMap &params)
        : m_backend(backend)
    {
        const auto session = backend.currentSession();
        if (!session)
            throw CloudError(QStringLiteral("42501"),
                QStringLiteral("permission denied for function %1").arg(procedure), {}, {}, 401);
        m_owner = session->user.id;
        m_firstDay = dateParam(params, QStringLiteral("p_from"));
        m_lastDay = dateParam(params, QStringLiteral("p_to"));
        if (m_firstDay)
            m_from = m_firstDay->toString(Qt::ISODate);
        if (m_lastDay)
            m_before = m_lastDay->addDays(1).toString(Qt::ISODate);
    }

    bool bounded() const { return m_from || m_before; }
    // At most a month: its rows are best found through a date index.
    bool isShort() const { return m_firstDay && m_lastDay && m_firstDay->daysTo(*m_lastDay) <= 31; }

    Statement &operator<<(const QString &text)
    {
        m_text += text;
        return *this;
    }
    Statement &bind(SqlValue value)
    {
        m_binds.push_back(std::move(value));
        m_text += u'?';
        return *this;
    }
    Statement &owner() { return bind(m_owner); }
    // The period on a date column. `always`: keep only dated rows even without a bound (dates
    // begin with a digit, so "0" is below every one and above an empty text).
    Statement &period(const QString &column, bool always = false)
    {
        if (!bounded() && !always)
            return *this;
        *this << QStringLiteral(" AND ") << column << QStringLiteral(" >= ");
        bind(m_from.value_or(QStringLiteral("0")));
        if (m_before) {
            *this << QStringLiteral(" AND ") << column << QStringLiteral(" < ");
            bind(*m_before);
        }
        return *this;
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
    QString m_owner;
    std::optional<QDate> m_firstDay;
    std::optional<QDate> m_lastDay;
    std::optional<QString> m_from;
    std::optional<QString> m_before;
    QString m_text;
    std::vector<SqlValue> m_binds;
};

// Ledger lines by account, from the store's day totals: lines carrying an account id by that
// id, the others by the name they carry (for the caller to match by name). `month`: per month.
void byAccount(Statement &s, bool month)
{
    s << QStringLiteral("SELECT ") << (month ? QStringLiteral("month, ") : QString())
      << QStringLiteral("CASE WHEN linked THEN account_id END AS account_id, CASE WHEN linked "
                        "THEN NULL ELSE account END AS account, sum(debit) / 100.0 AS "
                        "debit_amount, sum(credit) / 100.0 AS credit_amount, sum(entries) AS "
                        "entries FROM ")
      << QString::fromLatin1(LocalLedgerDays::table) << QStringLiteral(" WHERE user_id = ");
    s.owner().period(QStringLiteral("day"), month);
}

void groupByAccount(Statement &s, bool month)
{
    s << QStringLiteral(" GROUP BY linked, account_id, account")
      << (month ? QStringLiteral(", month ORDER BY month, ") : QStringLiteral(" ORDER BY "))
      << QStringLiteral("linked DESC, account_id, account");
}

// account_totals(p_from, p_to): debit and credit totals by account of the vouchers of a period;
// balances as of a day with p_to alone, and every voucher without bounds.
QVariant accountTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_totals"), params);
    byAccount(s, false);
    groupByAccount(s, false);
    return s.rows();
}

// account_monthly_totals(p_from, p_to, p_account_type): the same totals per month ("yyyy-MM")
// of the dated vouchers; with a type, only lines of accounts of that type carry an id.
QVariant accountMonthlyTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_monthly_totals"), params);
    byAccount(s, true);
    const QVariant type = params.value(QStringLiteral("p_account_type"));
    if (!type.isNull()) {
        s << QStringLiteral(" AND (NOT linked OR account_id IN (SELECT id FROM accounts WHERE ")
          << QStringLiteral("user_id = ");
        s.owner() << QStringLiteral(" AND coalesce(account_type, 'System') = ");
        s.bind(type.toString()) << QStringLiteral("))");
    }
    groupByAccount(s, true);
    return s.rows();
}

struct TradeTable
{
    const char *kind;
    const char *table;
    const char *party;
    const char *items;
    const char *itemKey;
};
const TradeTable kTrade[] = {{"sales", "sales", "account", "sale_items", "sale_id"},
    {"purchases", "purchases", "party", "purchase_items", "purchase_id"}};

// Bills of both kinds grouped by `key`; `dated`: only bills with a date, even without bounds.
QVariant tradeTotals(LocalBackend &backend, const QString &procedure, const QVariantMap &params,
    const std::function<QString(const TradeTable &)> &key, const QString &name, bool dated)
{
    Statement s(backend, procedure, params);
    for (const TradeTable &t : kTrade) {
        if (&t != kTrade)
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT '%1' AS kind, %2 AS %3, count(*) AS bills, ")
                 .arg(QLatin1String(t.kind), key(t), name)
          << money(QStringLiteral("b.total_item_amount")) << QStringLiteral(" AS taxable_amount, ")
          << tax(QStringLiteral("b")) << QStringLiteral(" AS tax_amount, ")
          << money(QStringLiteral("b.total_amount")) << QStringLiteral(" AS total_amount FROM ")
          << QLatin1String(t.table) << QStringLiteral(" b WHERE b.user_id = ");
        s.owner().period(QStringLiteral("b.voucher_date"), dated)
            << QStringLiteral(" GROUP BY ") << name;
    }
    s << QStringLiteral(" ORDER BY kind, %1 NULLS LAST").arg(name);
    return s.rows();
}

// trade_product_totals(p_from, p_to): item quantities and amounts by product name.
QVariant tradeProductTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("trade_product_totals"), params);
    for (const TradeTable &t : kTrade) {
        if (&t != kTrade)
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT '%1' AS kind, i.product_name AS product, ")
                 .arg(QLatin1String(t.kind))
          << QStringLiteral("count(DISTINCT i.%1) AS bills, ").arg(QLatin1String(t.itemKey))
          << QStringLiteral("round(coalesce(sum(i.qty), 0), 6) AS quantity, ")
          << money(QStringLiteral("i.amount"))
          << QStringLiteral(" AS amount FROM ")
          // Over longer periods the items are read in product order, so no sort groups them.
          << QStringLiteral("%1 i %2 %3 b ON b.id = i.%4 AND b.user_id = ")
                 .arg(QLatin1String(t.items),
                     s.isShort() ? QStringLiteral("JOIN") : QStringLiteral("CROSS JOIN"),
                     QLatin1String(t.table), QLatin1String(t.itemKey));
        s.owner() << QStringLiteral(" WHERE i.user_id = ");
        s.owner().period(QStringLiteral("b.voucher_date"))
            << QStringLiteral(" GROUP BY i.product_name");
    }
    s << QStringLiteral(" ORDER BY kind, product NULLS LAST");
    return s.rows();
}

// voucher_day_totals(p_from, p_to): vouchers per day and type of the dated vouchers of a
// period, with their debit total.
QVariant voucherDayTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("voucher_day_totals"), params);
    s << QStringLiteral("SELECT substr(transaction_date, 1, 10) AS day, voucher_type, "
                        "count(*) AS vouchers, ")
      << money(QStringLiteral("total_debit"))
      << QStringLiteral(" AS amount FROM transactions WHERE user_id = ");
    s.owner().period(QStringLiteral("transaction_date"), true)
        << QStringLiteral(" GROUP BY day, voucher_type ORDER BY day, voucher_type");
    return s.rows();
}

// loan_totals(): the count of the caller's loans and the sums of their amounts and instalments.
QVariant loanTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("loan_totals"), params);
    s << QStringLiteral("SELECT count(*) AS loans, ") << money(QStringLiteral("loan_amount"))
      << QStringLiteral(" AS loan_amount, ") << money(QStringLiteral("emi"))
      << QStringLiteral(" AS emi FROM loans WHERE user_id = ");
    s.owner();
    return s.rows();
}

} // namespace

void LocalAggregates::install(LocalBackend &backend)
{
    const auto add = [&backend](const char *name, auto answer) {
        backend.registerProcedure(QString::fromLatin1(name),
            [&backend, answer](const QVariantMap &params) { return answer(backend, params); });
    };
    add("account_totals", accountTotals);
    add("account_monthly_totals", accountMonthlyTotals);
    add("trade_monthly_totals", [](LocalBackend &b, const QVariantMap &p) {
        return tradeTotals(
            b, QStringLiteral("trade_monthly_totals"), p,
            [](const TradeTable &) { return QStringLiteral("substr(b.voucher_date, 1, 7)"); },
            QStringLiteral("month"), true);
    });
    add("trade_party_totals", [](LocalBackend &b, const QVariantMap &p) {
        return tradeTotals(
            b, QStringLiteral("trade_party_totals"), p,
            [](const TradeTable &t) { return QStringLiteral("b.") + QLatin1String(t.party); },
            QStringLiteral("party"), false);
    });
    add("trade_product_totals", tradeProductTotals);
    add("voucher_day_totals", voucherDayTotals);
    add("loan_totals", loanTotals);
}

} // namespace torvane::cloud
