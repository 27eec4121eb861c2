#include "local_aggregates.h"

#include "cloud_error.h"
#include "local_backend.h"

#include <QDate>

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

const QString kLineSums = QStringLiteral(", ") + money(QStringLiteral("e.debit_amount"))
    + QStringLiteral(" AS debit_amount, ") + money(QStringLiteral("e.credit_amount"))
    + QStringLiteral(" AS credit_amount, coalesce(sum(coalesce(e.debit_amount, 0) > 0 OR "
                     "coalesce(e.credit_amount, 0) > 0), 0) AS entries");

std::optional<QDate> dateParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const bool timeAfter = text.size() == 10 || text.at(10) == u'T' || text.at(10) == u' ';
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
        if (const auto from = dateParam(params, QStringLiteral("p_from")))
            m_from = from->toString(Qt::ISODate);
        if (const auto to = dateParam(params, QStringLiteral("p_to")))
            m_before = to->addDays(1).toString(Qt::ISODate);
    }

    bool bounded() const { return m_from || m_before; }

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
    std::optional<QString> m_from;
    std::optional<QString> m_before;
    QString m_text;
    std::vector<SqlValue> m_binds;
};

// Entry lines by account: those carrying an account id by that id, the others by the name they
// carry (for the caller to match by name). `lead` opens the select list, `group` the grouping.
void byAccount(Statement &s, const QString &lead, const QString &group,
    const std::function<void(bool linked)> &from)
{
    s << QStringLiteral("SELECT ") << lead << QStringLiteral("e.account_id AS account_id, ")
      << QStringLiteral("NULL AS account") << kLineSums;
    from(true);
    s << QStringLiteral(" AND e.account_id IS NOT NULL GROUP BY ") << group
      << QStringLiteral("e.account_id UNION ALL SELECT ") << lead
      << QStringLiteral("NULL, e.account") << kLineSums;
    from(false);
    s << QStringLiteral(" AND e.account_id IS NULL AND coalesce(e.account, '') <> '' GROUP BY ")
      << group << QStringLiteral("e.account");
}

// account_totals(p_from, p_to): debit and credit totals by account of the vouchers of a period;
// balances as of a day with p_to alone, and every voucher without bounds.
QVariant accountTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_totals"), params);
    byAccount(s, {}, {}, [&s](bool) {
        s << QStringLiteral(" FROM transaction_entries e");
        if (s.bounded()) {
            s << QStringLiteral(" JOIN transactions t ON t.id = e.transaction_id AND t.user_id = ");
            s.owner();
        }
        s << QStringLiteral(" WHERE e.user_id = ");
        s.owner().period(QStringLiteral("t.transaction_date"));
    });
    s << QStringLiteral(" ORDER BY account_id NULLS LAST, account");
    return s.rows();
}

// account_monthly_totals(p_from, p_to, p_account_type): the same totals per month ("yyyy-MM")
// of the dated vouchers; with a type, only lines of accounts of that type carry an id.
QVariant accountMonthlyTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_monthly_totals"), params);
    const QVariant type = params.value(QStringLiteral("p_account_type"));
    byAccount(s, QStringLiteral("substr(t.transaction_date, 1, 7) AS month, "),
        QStringLiteral("month, "), [&s, &type](bool linked) {
            s << QStringLiteral(" FROM transaction_entries e JOIN transactions t ON t.id = ")
              << QStringLiteral("e.transaction_id AND t.user_id = ");
            s.owner();
            if (linked && !type.isNull()) {
                s << QStringLiteral(" JOIN accounts a ON a.id = e.account_id AND a.user_id = ");
                s.owner() << QStringLiteral(" AND coalesce(a.account_type, 'System') = ");
                s.bind(type.toString());
            }
            s << QStringLiteral(" WHERE e.user_id = ");
            s.owner().period(QStringLiteral("t.transaction_date"), true);
        });
    s << QStringLiteral(" ORDER BY month, account_id NULLS LAST, account");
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
          << money(QStringLiteral("i.amount")) << QStringLiteral(" AS amount FROM ")
          << QStringLiteral("%1 i JOIN %2 b ON b.id = i.%3 AND b.user_id = ")
                 .arg(QLatin1String(t.items), QLatin1String(t.table), QLatin1String(t.itemKey));
        s.owner() << QStringLiteral(" WHERE i.user_id = ");
        s.owner().period(QStringLiteral("b.voucher_date")) << QStringLiteral(" GROUP BY product");
    }
    s << QStringLiteral(" ORDER BY kind, product NULLS LAST");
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
}

} // namespace torvane::cloud
