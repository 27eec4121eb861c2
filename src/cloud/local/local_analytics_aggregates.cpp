#include "cloud/local/local_analytics_aggregates.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_line_bands.h"
#include "cloud/local/local_values.h"
#include "cloud/local/local_voucher_days.h"

#include <QDate>

#include <optional>
#include <vector>

namespace torvane::cloud {

namespace {

// A period of at most this many days (a quarter) holds few enough vouchers to seek each one's
// first line.
constexpr qint64 kFewVoucherDays = 92;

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
        m_binds.push_back(std::move(value));
        m_text += u'?';
        return *this;
    }
    Sql &owner() { return bind(m_owner); }
    const QString &ownerId() const { return m_owner; }
    const QVariantMap &params() const { return m_params; }

    // The period on a text date column, whole days, as the SQL functions read it.
    Sql &period(const QString &column)
    {
        const auto from = LocalValues::dayParam(m_params, QStringLiteral("p_from"));
        const auto to = LocalValues::dayParam(m_params, QStringLiteral("p_to"));
        if (!from && !to)
            return *this;
        *this << QStringLiteral(" AND ") << column << QStringLiteral(" >= ");
        bind(from ? from->toString(Qt::ISODate) : QStringLiteral("0"));
        if (to) {
            *this << QStringLiteral(" AND ") << column << QStringLiteral(" < ");
            bind(to->addDays(1).toString(Qt::ISODate));
        }
        return *this;
    }
    // `column = p_<name>` when the caller gave one.
    Sql &text(const QString &column, const QString &name, bool ignoreCase = false)
    {
        const QVariant value = m_params.value(name);
        if (value.isNull())
            return *this;
        *this << QStringLiteral(" AND ")
              << (ignoreCase ? QStringLiteral("lower(%1) = lower(").arg(column) : column + " = (");
        return bind(value.toString()) << QStringLiteral(")");
    }
    // The amount range on a column of paise; with both ends one BETWEEN, which works out an
    // expression for paise once where two comparisons would work it out twice.
    Sql &amounts(const QString &paise)
    {
        const auto low = numberParam(m_params, QStringLiteral("p_min"));
        const auto high = numberParam(m_params, QStringLiteral("p_max"));
        if (low && high) {
            (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" BETWEEN "))
                .bind(*low * 100);
            return (*this << QStringLiteral(" AND ")).bind(*high * 100);
        }
        if (low)
            (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" >= ")).bind(*low * 100);
        if (high)
            (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" <= ")).bind(*high * 100);
        return *this;
    }
    // A line of some amount, within the amount range; with both ends nullif(paise, 0) BETWEEN
    // them, so the paise are worked out once for all three tests.
    Sql &someAmount(const QString &paise)
    {
        const auto low = numberParam(m_params, QStringLiteral("p_min"));
        const auto high = numberParam(m_params, QStringLiteral("p_max"));
        if (!low || !high)
            return (*this << QStringLiteral(" AND ") << paise << QStringLiteral(" <> 0"))
                .amounts(paise);
        (*this << QStringLiteral(" AND nullif(") << paise << QStringLiteral(", 0) BETWEEN "))
            .bind(*low * 100);
        return (*this << QStringLiteral(" AND ")).bind(*high * 100);
    }
    // Where the asked page ends: its limit past its offset.
    qint64 pageEnd() const
    {
        return qint64(std::max(m_params.value(QStringLiteral("p_limit"), 50).toInt(), 0))
            + std::max(m_params.value(QStringLiteral("p_offset"), 0).toInt(), 0);
    }
    Sql &page()
    {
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

// A ledger line's amount in paise, debit less credit.
constexpr const char *kLinePaise
    = "(round(coalesce(e.debit_amount, 0) * 100) - round(coalesce(e.credit_amount, 0) * 100))";

// The expense accounts as the CTE `xa`, gathered once: few, and each line read is matched to
// them. `bonus` is the part of a line's score its group gives, so it is worked out per account.
void expenseAccounts(Sql &s)
{
    s << QStringLiteral(
        "WITH xa AS MATERIALIZED (SELECT id, account_name, group_account, "
        "lower(trim(account_name)) AS name_key, "
        "CASE WHEN lower(coalesce(group_account, '')) LIKE '%marketing%' THEN 5 ELSE 0 END "
        "- CASE WHEN lower(coalesce(group_account, '')) LIKE '%utilities%' THEN 5 ELSE 0 END "
        "AS bonus FROM accounts WHERE lower(coalesce(group_account, '')) LIKE '%expense%' AND "
        "user_id = ");
    s.owner() << QStringLiteral(") ");
}

// The asked period, group, account and voucher type on a line `e` of an expense account `xa` in
// voucher `t`.
Sql &expenseFilters(Sql &s)
{
    return s.period(QStringLiteral("t.transaction_date"))
        .text(QStringLiteral("xa.group_account"), QStringLiteral("p_group"))
        .text(QStringLiteral("xa.account_name"), QStringLiteral("p_account"))
        .text(QStringLiteral("t.voucher_type"), QStringLiteral("p_voucher_type"), true);
}

// The CTE `lines` of expense_lines before their amounts are asked after, with the month, the
// expense account's id and the stored type the totals group by: expense accounts first (few),
// then their lines by id or, for lines without one, by name, each part joined to its vouchers
// itself: a union under the join would be written out whole before any voucher is read. Only
// numbers and short keys pass the union, which copies each value it hands on. Only the columns
// the account-lines index carries are read, so the lines by id never visit the table.
void expenseLines(Sql &s)
{
    const QString paise = QString::fromLatin1(kLinePaise);
    const auto part = [&](const QString &matched) {
        s << QStringLiteral("SELECT coalesce(substr(t.transaction_date, 1, 7), '') AS month, "
                            "t.voucher_type AS kind, xa.id AS account_key, xa.bonus, ")
          << paise << QStringLiteral(" AS paise FROM ") << matched
          << QStringLiteral(" JOIN transactions t ON t.id = e.transaction_id AND t.user_id = ");
        s.owner() << QStringLiteral(" WHERE e.user_id = ");
        expenseFilters(s.owner()).someAmount(paise);
    };
    expenseAccounts(s);
    s << QStringLiteral(", lines AS (");
    part(QStringLiteral("xa JOIN transaction_entries e ON e.account_id = xa.id"));
    s << QStringLiteral(" UNION ALL ");
    part(QStringLiteral("transaction_entries e JOIN xa ON xa.name_key = lower(trim(e.account)) "
                        "AND e.account_id IS NULL"));
    s << QStringLiteral(") ");
}

// The page is read from the newest vouchers down their dates' index (dated, dateless and dated
// by a number apart when no period bounds them, each a range of the index), each voucher's lines
// matched to the expense accounts as expense_lines matches them, so only about a page of vouchers
// is read.
QVariant expenseEntries(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("expense_entries"), params);
    expenseAccounts(s);
    const QString paise = QString::fromLatin1(kLinePaise);
    const bool bounded = !params.value(QStringLiteral("p_from")).isNull()
        || !params.value(QStringLiteral("p_to")).isNull();
    const QStringList parts = bounded
        ? QStringList {QString()}
        : QStringList {QStringLiteral(" AND t.transaction_date >= ''"),
            QStringLiteral(" AND t.transaction_date IS NULL"),
            QStringLiteral(" AND t.transaction_date < ''")};
    const QString order = QStringLiteral(" ORDER BY transaction_date DESC, entry_id DESC");
    s << QStringLiteral("SELECT * FROM (");
    QString glue;
    for (const QString &part : parts) {
        s << glue
          << QStringLiteral(
                 "SELECT * FROM (SELECT e.id AS entry_id, t.transaction_date, t.voucher_no, "
                 "t.voucher_type, coalesce(nullif(t.long_narration, ''), e.short_narration) AS "
                 "narration, xa.account_name AS account, xa.group_account AS group_account, ")
          << paise
          << QStringLiteral(" / 100.0 AS amount FROM transactions t CROSS JOIN "
                            "transaction_entries e ON e.transaction_id = t.id AND e.user_id = ");
        s.owner() << QStringLiteral(
            " JOIN xa ON xa.id = e.account_id OR (e.account_id IS NULL AND xa.name_key = "
            "lower(trim(e.account))) WHERE t.user_id = ");
        expenseFilters(s.owner()).someAmount(paise);
        s << part << QStringLiteral(" ORDER BY t.transaction_date DESC, e.id DESC LIMIT ");
        s.bind(s.pageEnd()) << QStringLiteral(")");
        glue = QStringLiteral(" UNION ALL ");
    }
    s << QStringLiteral(")") << order;
    return s.page().rows();
}

// Summed by torvane_group_sums (a hash by key) rather than GROUP BY, which would sort every line.
// The sums are a CTE of their own: as a subquery they would have the lines planned another way.
// Each line's amount is worked out once, in the union, and asked after by the sums. They are kept
// by account id and stored type and gathered after, few rows, by the account's name and group
// and the type as compared; the groups are read once, each account found by its id (the other
// way round would read them once per account).
// The bands of LocalLineBands the amount range holds, when it holds whole bands: none or ₹0 at
// the low end, none or ₹10,00,000 (the screen's default range) at the high end.
std::optional<std::pair<int, int>> keptBands(const QVariantMap &params)
{
    const auto low = numberParam(params, QStringLiteral("p_min"));
    const auto high = numberParam(params, QStringLiteral("p_max"));
    if ((low && *low != 0.0) || (high && *high != 1'000'000.0))
        return std::nullopt;
    return std::pair {low ? 1 : 0, high ? 3 : 4};
}

// The whole books' expense totals from the kept line bands: a few rows an account, whatever
// the number of lines. A band's lines all score alike, at its base less the group's part.
QVariant keptExpenseTotals(Sql &s, std::pair<int, int> bands)
{
    const auto part = [&](const QString &matched) {
        s << QStringLiteral("SELECT k.month, xa.account_name AS account, xa.group_account, CASE "
                            "WHEN k.typed THEN lower(k.voucher_type) END AS voucher_type, "
                            "k.lines, k.paise, k.lines * min(100, CASE k.band WHEN 2 THEN 90 "
                            "WHEN 3 THEN 70 WHEN 4 THEN 70 ELSE 100 END + xa.bonus) AS score "
                            "FROM xa JOIN ")
          << QString::fromLatin1(LocalLineBands::table) << QStringLiteral(" k ON k.user_id = ");
        s.owner() << QStringLiteral(" AND ") << matched << QStringLiteral(" WHERE k.band BETWEEN ");
        s.bind(qint64(bands.first)) << QStringLiteral(" AND ");
        s.bind(qint64(bands.second))
            .text(QStringLiteral("xa.group_account"), QStringLiteral("p_group"))
            .text(QStringLiteral("xa.account_name"), QStringLiteral("p_account"))
            .text(QStringLiteral("CASE WHEN k.typed THEN k.voucher_type END"),
                QStringLiteral("p_voucher_type"), true);
    };
    expenseAccounts(s);
    s << QStringLiteral(", kept AS (");
    part(QStringLiteral("k.linked = 1 AND k.account_id = xa.id"));
    s << QStringLiteral(" UNION ALL ");
    part(QStringLiteral("k.linked = 0 AND k.account_id = 0 AND k.name_key = xa.name_key"));
    s << QStringLiteral(") SELECT month, account, group_account, voucher_type, sum(lines) AS "
                        "entries, sum(paise) / 100.0 AS amount, sum(score) AS score_total FROM "
                        "kept GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
    return s.rows();
}

QVariant expenseTotals(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("expense_totals"), params);
    const bool wholeBooks = params.value(QStringLiteral("p_from")).isNull()
        && params.value(QStringLiteral("p_to")).isNull();
    if (const auto bands = keptBands(params); bands && wholeBooks)
        return keptExpenseTotals(s, *bands);
    expenseLines(s);
    s << QStringLiteral(
        ", sums AS MATERIALIZED (SELECT torvane_group_sums(3, month, account_key, kind, paise, "
        "min(100, CASE WHEN paise > 1000000 THEN 90 ELSE 100 END - CASE WHEN paise > 5000000 "
        "THEN 20 ELSE 0 END + bonus)) AS groups FROM lines) SELECT g.value ->> 0 AS month, "
        "xa.account_name AS "
        "account, xa.group_account AS group_account, lower(g.value ->> 2) AS "
        "voucher_type, sum(g.value ->> 3) AS entries, sum(g.value ->> 4) / 100.0 AS "
        "amount, sum(g.value ->> 5) AS score_total FROM sums CROSS JOIN "
        "json_each(sums.groups) g CROSS JOIN xa ON xa.id = g.value ->> 1 GROUP BY 1, 2, "
        "3, 4 ORDER BY 1, 2, 3, 4");
    return s.rows();
}

// A payment's, receipt's or journal's first line's account, by entry order, "Unknown" without.
QString firstLineAccount(const QString &voucher, const QString &owner)
{
    return QStringLiteral("coalesce((SELECT e.account FROM transaction_entries e WHERE "
                          "e.transaction_id = %1 AND e.user_id = %2 ORDER BY e.entry_order, e.id "
                          "LIMIT 1), 'Unknown')")
        .arg(voucher, owner);
}

// " AND 0" for a source that holds none of the asked kind, so its table is not read.
QString kindSource(const QVariantMap &params, const QStringList &kinds)
{
    const QVariant kind = params.value(QStringLiteral("p_kind"));
    return kind.isNull() || kinds.contains(kind.toString()) ? QString() : QStringLiteral(" AND 0");
}

// One source of the voucher flow: its table and each flow column as an expression on it.
struct FlowSource
{
    QString from;
    QString where; // ends in the owner column's comparison, the owner bound after it
    QString kind;
    QString date;
    QString number;
    QString account;
    QString paise;
    QStringList gst; // cgst, sgst, igst in paise
    QString id;
    QString description;
    QString kindKey; // what its kinds are told apart by; empty for a source of one kind
    QStringList kinds;
    QString count = QStringLiteral("count(*)"); // the vouchers of its rows
    bool typesIndexed = true; // its stored types are sought on the vouchers' type index
};

// How the payment, receipt, journal, rental and loan vouchers' first-line accounts are found:
// not at all (left "Unknown"), sought per voucher, or answered from those the store keeps.
enum class FirstLines { None, Sought, Kept };

// Kept when they are kept already or the flow reads enough vouchers to pay for one pass over
// every line (a period of more than a few months, or none); a shorter period's vouchers are
// sought one by one.
FirstLines firstLines(LocalBackend &backend, const Sql &s, bool needed)
{
    if (!needed)
        return FirstLines::None;
    const auto from = LocalValues::dayParam(s.params(), QStringLiteral("p_from"));
    const auto to = LocalValues::dayParam(s.params(), QStringLiteral("p_to"));
    const bool many = !from || !to || from->daysTo(*to) >= kFewVoucherDays;
    return backend.keepFirstLines(s.ownerId(), many) ? FirstLines::Kept : FirstLines::Sought;
}

// Sales, purchases and the payment, receipt, journal, rental and loan vouchers. Types compare
// as upper() does here: ASCII letters without case.
QList<FlowSource> flowSources(FirstLines lines)
{
    const auto paise = [](const QString &column) {
        return QStringLiteral("round(coalesce(%1, 0) * 100)").arg(column);
    };
    const QStringList none {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    const QString voucherAccount = lines == FirstLines::Kept
        ? QStringLiteral("torvane_first_line_account(t.id, t.user_id)")
        : lines == FirstLines::Sought
        ? firstLineAccount(QStringLiteral("t.id"), QStringLiteral("t.user_id"))
        : QStringLiteral("'Unknown'");
    return {
        {QStringLiteral("sales"), QStringLiteral("user_id = "), QStringLiteral("'Sale'"),
            QStringLiteral("voucher_date"), QStringLiteral("voucher_number"),
            QStringLiteral("coalesce(account, 'Unknown')"), paise(QStringLiteral("total_amount")),
            {paise(QStringLiteral("cgst_amount")), paise(QStringLiteral("sgst_amount")),
                paise(QStringLiteral("igst_amount"))},
            QStringLiteral("id"), QStringLiteral("coalesce(notes, '')"), {},
            {QStringLiteral("Sale")}},
        {QStringLiteral("purchases"), QStringLiteral("user_id = "), QStringLiteral("'Purchase'"),
            QStringLiteral("voucher_date"), QStringLiteral("voucher_number"),
            QStringLiteral("coalesce(party, 'Unknown')"), paise(QStringLiteral("total_amount")),
            none, QStringLiteral("id"), QStringLiteral("coalesce(notes, '')"), {},
            {QStringLiteral("Purchase")}},
        {QStringLiteral("transactions t"), QStringLiteral("t.user_id = "),
            QStringLiteral("CASE WHEN t.voucher_type = 'PAYMENT' COLLATE NOCASE THEN 'Payment' "
                           "WHEN t.voucher_type = 'RECEIPT' COLLATE NOCASE THEN 'Receipt' "
                           "WHEN t.voucher_type = 'RENTAL' COLLATE NOCASE THEN 'Rental' "
                           "WHEN t.voucher_type = 'LOAN' COLLATE NOCASE THEN 'Loan' ELSE "
                           "'Journal' END"),
            QStringLiteral("t.transaction_date"), QStringLiteral("t.voucher_no"), voucherAccount,
            paise(QStringLiteral("t.total_debit")), none, QStringLiteral("t.id"),
            QStringLiteral("coalesce(t.long_narration, '')"), QStringLiteral("t.voucher_type"),
            {QStringLiteral("Payment"), QStringLiteral("Receipt"), QStringLiteral("Journal"),
                QStringLiteral("Rental"), QStringLiteral("Loan")}},
    };
}

// The payment, receipt, journal, rental and loan vouchers as the store keeps them summed by type
// and day: for the kinds' totals of any period without an account or amount filter.
FlowSource keptVouchers(const FlowSource &vouchers)
{
    FlowSource kept = vouchers;
    kept.from = QString::fromLatin1(LocalVoucherDays::table) + QStringLiteral(" t");
    kept.date = QStringLiteral("t.day");
    kept.paise = QStringLiteral("t.paise");
    kept.count = QStringLiteral("sum(t.vouchers)");
    kept.typesIndexed = false;
    return kept;
}

bool keepsVoucherKinds(const QVariantMap &params)
{
    for (const char *name : {"p_account", "p_min", "p_max"})
        if (!params.value(QString::fromLatin1(name)).isNull())
            return false;
    return true;
}

// " <kind key> COLLATE NOCASE IN (...)": a source of several kinds holds the vouchers whose
// stored type reads as one of them without case.
QString matchingKinds(const FlowSource &source)
{
    QStringList kinds;
    for (const QString &kind : source.kinds)
        kinds.append(u'\'' + kind.toUpper() + u'\'');
    return QStringLiteral("%1 COLLATE NOCASE IN (%2)").arg(source.kindKey, kinds.join(", "));
}

// " AND <kind key> IN (...)" of the owner's stored types that match, listed by stepping from one
// distinct type to the next down the type index (the walk is named `t`, so the kind key reads its
// types). Compared exactly, they let the vouchers be sought by type and date on the index that
// carries their totals, so a period's sums read only its vouchers, already grouped by type.
void storedKinds(Sql &s, const FlowSource &source)
{
    s << QStringLiteral(" AND ") << source.kindKey
      << QStringLiteral(" IN (WITH RECURSIVE types(voucher_type) AS (SELECT min(voucher_type) "
                        "FROM transactions WHERE user_id = ");
    s.owner() << QStringLiteral(" UNION ALL SELECT (SELECT min(t.voucher_type) FROM transactions "
                                "t WHERE t.user_id = ");
    s.owner() << QStringLiteral(" AND t.voucher_type > types.voucher_type) FROM types WHERE "
                                "voucher_type IS NOT NULL) SELECT voucher_type FROM types t WHERE ")
              << matchingKinds(source) << QStringLiteral(")");
}

// " FROM ... WHERE ..." of one source's rows that pass the flow filters, on its own expressions.
// A source of several kinds is read by its stored types for sums (`seekKinds`); a page newest
// first reads down the dates' index and compares each voucher's type.
void flowFrom(Sql &s, const QVariantMap &params, const FlowSource &source, bool seekKinds = false)
{
    const bool kinds = !source.kindKey.isEmpty();
    s << QStringLiteral(" FROM ") << source.from << QStringLiteral(" WHERE ");
    if (kinds && !seekKinds)
        s << matchingKinds(source) << QStringLiteral(" AND ");
    s << source.where;
    s.owner();
    if (kinds && seekKinds)
        storedKinds(s, source);
    s.period(source.date);
    s << kindSource(params, source.kinds);
    s.text(source.kind, QStringLiteral("p_kind"))
        .text(source.account, QStringLiteral("p_account"))
        .amounts(source.paise);
}

bool needsAccounts(const Sql &s, bool shown)
{
    return shown || !s.params().value(QStringLiteral("p_account")).isNull();
}

// SQLite puts nulls last in a descending order, so the dates' index serves each source's page.
const QString kFlowOrder = QStringLiteral(" ORDER BY voucher_date DESC, kind, source_id DESC");

// Each source gives at most a page's end of its own newest rows (read down its date index,
// dated, dateless and dated by a number apart when no period bounds them, each a range of it); the
// page is chosen among those, and only its vouchers' first-line accounts are then looked up.
QVariant voucherFlowRows(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("voucher_flow_rows"), params);
    const bool bounded = !params.value(QStringLiteral("p_from")).isNull()
        || !params.value(QStringLiteral("p_to")).isNull();
    const QStringList parts = bounded
        ? QStringList {QString()}
        : QStringList {QStringLiteral(" AND %1 >= ''"), QStringLiteral(" AND %1 IS NULL"),
            QStringLiteral(" AND %1 < ''")};
    s << QStringLiteral("SELECT kind, voucher_date, voucher_no, CASE WHEN account = 'Unknown' "
                        "AND kind IN ('Payment', 'Receipt', 'Journal', 'Rental', 'Loan') THEN ")
      << firstLineAccount(QStringLiteral("source_id"), QStringLiteral("owner"))
      << QStringLiteral(" ELSE account END AS account, paise / 100.0 AS amount, description "
                        "FROM (SELECT newest.*, ");
    s.owner() << QStringLiteral(" AS owner FROM (");
    QString glue;
    for (const FlowSource &source : flowSources(firstLines(backend, s, needsAccounts(s, false))))
        for (const QString &part : parts) {
            s << glue << QStringLiteral("SELECT * FROM (SELECT ") << source.kind
              << QStringLiteral(" AS kind, ") << source.date << QStringLiteral(" AS voucher_date, ")
              << source.number << QStringLiteral(" AS voucher_no, ") << source.account
              << QStringLiteral(" AS account, ") << source.paise << QStringLiteral(" AS paise, ")
              << source.id << QStringLiteral(" AS source_id, ") << source.description
              << QStringLiteral(" AS description");
            flowFrom(s, params, source);
            s << (part.isEmpty() ? part : part.arg(source.date)) << kFlowOrder
              << QStringLiteral(" LIMIT ");
            s.bind(s.pageEnd()) << QStringLiteral(")");
            glue = QStringLiteral(" UNION ALL ");
        }
    s << QStringLiteral(") newest") << kFlowOrder;
    s.page() << QStringLiteral(")") << kFlowOrder;
    return s.rows();
}

// The parts besides the kinds that the caller asks for ("day", "account"); both unless named.
QStringList flowParts(const QVariantMap &params)
{
    const QVariant parts = params.value(QStringLiteral("p_parts"));
    return parts.isNull() ? QStringList {QStringLiteral("day"), QStringLiteral("account")}
                          : parts.toStringList();
}

// The kinds alone come from each source on its own, a source of several kinds grouped by its
// type, which its index orders.
void kindTotals(Sql &s, const QVariantMap &params, const QList<FlowSource> &sources)
{
    s << QStringLiteral("SELECT 'kind' AS part, kind AS key, sum(n) AS vouchers, sum(p) / 100.0 "
                        "AS amount, sum(c) / 100.0 AS cgst, sum(sg) / 100.0 AS sgst, sum(ig) / "
                        "100.0 AS igst FROM (");
    QString glue;
    for (const FlowSource &source : sources) {
        s << glue << QStringLiteral("SELECT ") << source.kind << QStringLiteral(" AS kind, ")
          << source.count << QStringLiteral(" AS n, sum(") << source.paise
          << QStringLiteral(") AS p, sum(") << source.gst.value(0) << QStringLiteral(") AS c, sum(")
          << source.gst.value(1) << QStringLiteral(") AS sg, sum(") << source.gst.value(2)
          << QStringLiteral(") AS ig");
        flowFrom(s, params, source, source.typesIndexed);
        if (!source.kindKey.isEmpty())
            s << QStringLiteral(" GROUP BY ") << source.kindKey;
        glue = QStringLiteral(" UNION ALL ");
    }
    s << QStringLiteral(") WHERE n > 0 GROUP BY kind ORDER BY 1, 2");
}

// Kinds, days and accounts from one gathering of the flow, each summed by torvane_group_sums
// (a hash by key, where GROUP BY would sort the gathered vouchers once per part). The flow goes
// straight into the sums: left to itself SQLite would first copy every voucher of it into a
// table of its own.
void gatheredTotals(
    Sql &s, const QVariantMap &params, const QList<FlowSource> &sources, bool days, bool accounts)
{
    s << QStringLiteral("WITH flow AS NOT MATERIALIZED (");
    QString glue;
    for (const FlowSource &source : sources) {
        s << glue << QStringLiteral("SELECT ") << source.kind << QStringLiteral(" AS kind, ")
          << source.date << QStringLiteral(" AS voucher_date, ") << source.account
          << QStringLiteral(" AS account, ") << source.paise << QStringLiteral(" AS paise, ")
          << source.gst.value(0) << QStringLiteral(" AS cgst, ") << source.gst.value(1)
          << QStringLiteral(" AS sgst, ") << source.gst.value(2) << QStringLiteral(" AS igst");
        flowFrom(s, params, source, true);
        glue = QStringLiteral(" UNION ALL ");
    }
    s << QStringLiteral("), sums AS MATERIALIZED (SELECT torvane_group_sums(1, kind, paise, cgst, "
                        "sgst, igst) AS kinds, ")
      << (days ? QStringLiteral("torvane_group_sums(1, coalesce(substr(voucher_date, 1, 10), "
                                "''), paise)")
               : QStringLiteral("'[]'"))
      << QStringLiteral(" AS days, ")
      << (accounts ? QStringLiteral("torvane_group_sums(1, account, paise)")
                   : QStringLiteral("'[]'"))
      << QStringLiteral(" AS accounts FROM flow) "
                        "SELECT 'kind' AS part, g.value ->> 0 AS key, g.value ->> 1 AS vouchers, "
                        "(g.value ->> 2) / 100.0 AS amount, (g.value ->> 3) / 100.0 AS cgst, "
                        "(g.value ->> 4) / 100.0 AS sgst, (g.value ->> 5) / 100.0 AS igst FROM "
                        "sums, json_each(sums.kinds) g");
    for (const QString &part : {QStringLiteral("day"), QStringLiteral("account")})
        s << QStringLiteral(" UNION ALL SELECT '") << part
          << QStringLiteral("', g.value ->> 0, g.value ->> 1, (g.value ->> 2) / 100.0, 0, 0, 0 "
                            "FROM sums, json_each(sums.%1s) g")
                 .arg(part);
    s << QStringLiteral(" ORDER BY 1, 2");
}

QVariant voucherFlowTotals(LocalBackend &backend, const QVariantMap &params)
{
    Sql s(backend, QStringLiteral("voucher_flow_totals"), params);
    const QStringList parts = flowParts(params);
    const bool days = parts.contains(QStringLiteral("day"));
    const bool accounts = parts.contains(QStringLiteral("account"));
    auto sources = flowSources(firstLines(backend, s, needsAccounts(s, accounts)));
    if (days || accounts) {
        gatheredTotals(s, params, sources, days, accounts);
    } else {
        if (keepsVoucherKinds(params))
            sources.last() = keptVouchers(sources.last());
        kindTotals(s, params, sources);
    }
    return s.rows();
}

} // namespace

void LocalAnalyticsAggregates::install(LocalBackend &backend)
{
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
