#include "cloud/local/local_statement_pages.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_account_type_days.h"
#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_ledger_days.h"
#include "cloud/local/local_voucher_sides.h"
#include "core/money.h"

#include <QDateTime>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace torvane::cloud {

namespace {

const QString kPagesDays = QString::fromLatin1(LocalLedgerDays::table);

// A voucher date written as this system writes local times, "yyyy-mm-ddThh:mm:ss.mmm", or as
// the bills write their day, "yyyy-mm-dd" (its first moment), naming a real day and time: such
// dates order as their moments do (kPagesMoment). The index of the other dates is built on this
// very text, so the planner can tell the index serves the summary's count.
const QString kPagesPlainDate = QStringLiteral(
    "((coalesce(transaction_date, '') GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]' "
    "AND substr(transaction_date, 12, 2) < '24' AND substr(transaction_date, 15, 2) < '60' AND "
    "substr(transaction_date, 18, 2) < '60' OR coalesce(transaction_date, '') GLOB "
    "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]') AND substr(transaction_date, 1, 4) <> '0000' "
    "AND date(substr(transaction_date, 1, 10), '+0 days') IS substr(transaction_date, 1, 10))");

// A plain voucher date as the text of its moment: a day alone is its first moment, so it takes
// its place among that day's times as the whole statement gives it.
const QString kPagesMoment = QStringLiteral(
    "CASE WHEN length(t.transaction_date) = 10 THEN t.transaction_date || 'T00:00:00.000' ELSE "
    "t.transaction_date END");

// The statement's order at one moment, as the statement ranks voucher types.
const QString kPagesTypeRank = QStringLiteral(
    "CASE lower(t.voucher_type) WHEN 'sales' THEN 1 WHEN 'sale' THEN 1 WHEN 'purchase' THEN 2 "
    "WHEN 'rental' THEN 3 WHEN 'rental_deposit' THEN 4 WHEN 'journal' THEN 5 WHEN 'receipt' "
    "THEN 6 WHEN 'payment' THEN 7 ELSE 999 END");

const QString kPagesOrder
    = QStringLiteral("%1, %2, e.created_at, e.id").arg(kPagesMoment, kPagesTypeRank);

// A line's place in kPagesOrder as one text that sorts the same way: each part after a mark
// below any character of a date or time, a missing one before every present one, as nulls sort.
const QString kPagesPlaceKey
    = QStringLiteral("CASE WHEN t.transaction_date IS NULL THEN char(1) ELSE char(2) || ")
    + kPagesMoment + QStringLiteral(" END || char(1) || printf('%03d', ") + kPagesTypeRank
    + QStringLiteral(") || char(1) || CASE WHEN e.created_at IS NULL THEN char(1) ELSE char(2) || "
                     "e.created_at END || char(1) || printf('%020d', e.id)");

// The period of a paged statement: from the first moment of p_from's day through the moment
// p_through names, written as a plain local time.
struct PagesPeriod
{
    QString fromDay; // empty without a start: below every date
    std::optional<QString> through;

    static PagesPeriod of(const QVariantMap &params)
    {
        PagesPeriod period;
        if (const auto from = AggregateStatement::dateParam(params, QStringLiteral("p_from")))
            period.fromDay = from->toString(Qt::ISODate);
        const QVariant through = params.value(QStringLiteral("p_through"));
        if (!through.isNull()) {
            const QString text = through.toString();
            if (text.size() != 23 || !QDateTime::fromString(text, Qt::ISODateWithMs).isValid())
                throw CloudError(QStringLiteral("22007"),
                    QStringLiteral("invalid input syntax for a local time: \"%1\"").arg(text));
            period.through = text;
        }
        return period;
    }
    QString throughDay() const { return through ? through->left(10) : QString(); }
};

// " AND" the voucher `t` is one of the owner's types: with its type first, the type index then
// finds a few days' vouchers by date.
void pagesOfEveryType(AggregateStatement &s, LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement types(backend, QStringLiteral("account_statement_page"), params);
    types << QStringLiteral("WITH RECURSIVE kinds(kind) AS (SELECT min(voucher_type) FROM "
                            "transactions WHERE user_id = ");
    types.owner() << QStringLiteral(" UNION ALL SELECT (SELECT min(voucher_type) FROM "
                                    "transactions WHERE user_id = ");
    types.owner() << QStringLiteral(
        " AND voucher_type > kind) FROM kinds WHERE kind IS NOT NULL) SELECT kind FROM kinds "
        "WHERE kind IS NOT NULL");
    const RowTable kinds = types.table().value<RowTable>();
    s << QStringLiteral(" AND t.voucher_type IN (");
    for (qsizetype row = 0; row < kinds.size(); ++row) {
        if (row > 0)
            s << QStringLiteral(", ");
        s.bind(kinds.at(row, 0).toString());
    }
    if (kinds.size() == 0)
        s << QStringLiteral("NULL");
    s << QStringLiteral(")");
}

// The account's lines `e` of the owner's vouchers `t` dated from `firstDay` up to the end of
// `lastDay` and within the period.
void pagesLinesOfDays(AggregateStatement &s, LocalBackend &backend, const QVariantMap &params,
    const PagesPeriod &period, const QString &firstDay, const QString &lastDay)
{
    s << QStringLiteral(" FROM transactions t CROSS JOIN transaction_entries e ON "
                        "e.transaction_id = t.id AND e.user_id = ");
    s.owner() << QStringLiteral(" AND e.account_id = ");
    s.bind(params.value(QStringLiteral("p_account_id")).toLongLong())
        << QStringLiteral(" WHERE t.user_id = ");
    s.owner();
    pagesOfEveryType(s, backend, params);
    (s << QStringLiteral(" AND t.transaction_date >= ")).bind(std::max(firstDay, period.fromDay));
    (s << QStringLiteral(" AND t.transaction_date < "))
        .bind(QDate::fromString(lastDay, Qt::ISODate).addDays(1).toString(Qt::ISODate));
    if (period.through)
        (s << QStringLiteral(" AND t.transaction_date <= ")).bind(*period.through);
}

// The account's day totals within the period, oldest first: day, lines, debit and credit in
// paise. The last day's lines may run past p_through.
RowTable pagesDays(LocalBackend &backend, const QVariantMap &params, const PagesPeriod &period)
{
    AggregateStatement s(backend, QStringLiteral("account_statement_page"), params);
    s << QStringLiteral("SELECT day, sum(lines), sum(debit), sum(credit) FROM ") << kPagesDays
      << QStringLiteral(" WHERE user_id = ");
    s.owner() << QStringLiteral(" AND linked = 1 AND account_id = ");
    s.bind(params.value(QStringLiteral("p_account_id")).toLongLong());
    (s << QStringLiteral(" AND day >= ")).bind(period.fromDay);
    if (period.through)
        (s << QStringLiteral(" AND day <= ")).bind(period.throughDay());
    s << QStringLiteral(" GROUP BY day ORDER BY day");
    return s.table().value<RowTable>();
}

// account_statement_summary(p_account_id, p_from, p_through): of the lines carrying the account
// id, the movement before the period (opening), the period's debits, credits and lines, its
// first and last day with lines, and the lines whose voucher date is not a plain local time
// that either say nothing of their day or fall within two days of the period (irregular).
QVariant pagesSummary(LocalBackend &backend, const QVariantMap &params)
{
    const PagesPeriod period = PagesPeriod::of(params);
    const qint64 account = params.value(QStringLiteral("p_account_id")).toLongLong();
    Money opening, debits, credits;
    qint64 lines = 0;
    QString firstDay, lastDay;
    const RowTable days = pagesDays(backend, params, {QString(), period.through});
    for (qsizetype row = 0; row < days.size(); ++row) {
        const QString day = days.at(row, 0).toString();
        const Money debit = Money::fromPaise(days.at(row, 2).toLongLong());
        const Money credit = Money::fromPaise(days.at(row, 3).toLongLong());
        if (day < period.fromDay) {
            opening += debit - credit;
        } else if (!period.through || day < period.throughDay()) {
            debits += debit;
            credits += credit;
            lines += days.at(row, 1).toLongLong();
            firstDay = firstDay.isEmpty() ? day : firstDay;
            lastDay = day;
        }
    }
    if (period.through && period.throughDay() >= period.fromDay) {
        // The last day counts up to the moment it ends at.
        AggregateStatement last(backend, QStringLiteral("account_statement_summary"), params);
        last << QStringLiteral("SELECT count(*), coalesce(sum(round(coalesce(e.debit_amount, 0) * "
                               "100)), 0), coalesce(sum(round(coalesce(e.credit_amount, 0) * "
                               "100)), 0)");
        pagesLinesOfDays(last, backend, params, period, period.throughDay(), period.throughDay());
        const RowTable part = last.table().value<RowTable>();
        if (part.size() == 1 && part.at(0, 0).toLongLong() > 0) {
            lines += part.at(0, 0).toLongLong();
            debits += Money::fromPaise(part.at(0, 1).toLongLong());
            credits += Money::fromPaise(part.at(0, 2).toLongLong());
            firstDay = firstDay.isEmpty() ? period.throughDay() : firstDay;
            lastDay = period.throughDay();
        }
    }
    AggregateStatement odd(backend, QStringLiteral("account_statement_summary"), params);
    odd << QStringLiteral("SELECT count(*) FROM transactions CROSS JOIN transaction_entries e ON "
                          "e.transaction_id = transactions.id AND e.user_id = ");
    odd.owner() << QStringLiteral(" AND e.account_id = ");
    odd.bind(account) << QStringLiteral(" WHERE transactions.user_id = ");
    odd.owner() << QStringLiteral(" AND NOT ") << kPagesPlainDate
                << QStringLiteral(" AND (transaction_date IS NULL OR transaction_date NOT GLOB "
                                  "'\?\?\?\?-\?\?-\?\?*' OR (1");
    if (!period.fromDay.isEmpty())
        (odd << QStringLiteral(" AND transaction_date >= "))
            .bind(QDate::fromString(period.fromDay, Qt::ISODate).addDays(-2).toString(Qt::ISODate));
    if (period.through)
        (odd << QStringLiteral(" AND transaction_date < "))
            .bind(QDate::fromString(period.throughDay(), Qt::ISODate)
                      .addDays(3)
                      .toString(Qt::ISODate));
    odd << QStringLiteral("))");
    const RowTable irregular = odd.table().value<RowTable>();
    return QVariantList {Row {
        {QStringLiteral("opening"), opening.toDouble()},
        {QStringLiteral("debits"), debits.toDouble()},
        {QStringLiteral("credits"), credits.toDouble()},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("irregular"), irregular.size() == 1 ? irregular.at(0, 0) : QVariant(0)},
        {QStringLiteral("first_day"), firstDay.isEmpty() ? QVariant() : QVariant(firstDay)},
        {QStringLiteral("last_day"), lastDay.isEmpty() ? QVariant() : QVariant(lastDay)},
    }};
}

// account_statement_page(p_account_id, p_from, p_through, p_offset, p_limit): the period's lines
// carrying the account id as account_statement_lines gives them, in statement order (voucher
// date, type rank, then as written), p_limit of them from row p_offset, each with the debit
// minus credit of the period's lines before it (moved_before). The day totals tell which days
// hold the page and what moved before them; only those days' vouchers are read.
QVariant pagesPage(LocalBackend &backend, const QVariantMap &params)
{
    const PagesPeriod period = PagesPeriod::of(params);
    const qint64 offset
        = std::max<qint64>(0, params.value(QStringLiteral("p_offset")).toLongLong());
    const qint64 limit = std::max<qint64>(0, params.value(QStringLiteral("p_limit")).toLongLong());
    const RowTable days = pagesDays(backend, params, period);
    qint64 before = 0;
    Money movedBefore;
    qsizetype first = 0;
    for (; first < days.size() && before + days.at(first, 1).toLongLong() <= offset; ++first) {
        before += days.at(first, 1).toLongLong();
        movedBefore += Money::fromPaise(days.at(first, 2).toLongLong())
            - Money::fromPaise(days.at(first, 3).toLongLong());
    }
    qsizetype last = first;
    for (qint64 upTo = before; last < days.size(); ++last) {
        upTo += days.at(last, 1).toLongLong();
        if (upTo >= offset + limit)
            break;
    }
    last = std::min(last, days.size() - 1);
    AggregateStatement s(backend, QStringLiteral("account_statement_page"), params);
    s << QStringLiteral(
        "SELECT e.transaction_id, e.debit_amount, e.credit_amount, e.short_narration, "
        "t.transaction_date, t.voucher_type, t.voucher_no, t.long_narration, ")
      << QString::fromLatin1(LocalVoucherSides::otherSideOf())
      << QStringLiteral(" AS other_account, (");
    s.bind(qint64(movedBefore.paise()))
        << QStringLiteral(" + coalesce(sum(round(coalesce(e.debit_amount, 0) * 100) - "
                          "round(coalesce(e.credit_amount, 0) * 100)) OVER (ORDER BY ")
        << kPagesOrder
        << QStringLiteral(" ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0)) / 100.0 AS "
                          "moved_before");
    if (first >= days.size() || limit == 0) {
        // Nothing from there: the same columns, no rows.
        s << QStringLiteral(" FROM transactions t CROSS JOIN transaction_entries e ON 0");
        return s.table();
    }
    pagesLinesOfDays(
        s, backend, params, period, days.at(first, 0).toString(), days.at(last, 0).toString());
    s << QStringLiteral(" ORDER BY ") << kPagesOrder << QStringLiteral(" LIMIT ");
    s.bind(limit) << QStringLiteral(" OFFSET ");
    s.bind(offset - before);
    return s.table();
}

// The first text above every text that begins with `day`, none when no such text exists.
std::optional<QString> pagesAfterDay(const QString &day)
{
    QList<uint> points = day.toUcs4();
    while (!points.isEmpty() && points.last() >= 0x10FFFF)
        points.removeLast();
    if (points.isEmpty())
        return std::nullopt;
    ++points.last();
    // A surrogate is no character of its own: the next one up is.
    if (points.last() >= 0xD800 && points.last() <= 0xDFFF)
        points.last() = 0xE000;
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), points.size());
}

// The statement place (kPagesPlaceKey, as UTF-8 so it compares as the store compares it) of
// the first line of the account's `type` on `day`, that type's first day of the kept cells:
// only that day's vouchers of the type are read, in date order.
QByteArray pagesFirstPlace(
    LocalBackend &backend, const QVariantMap &params, const QString &type, const QString &day)
{
    AggregateStatement s(backend, QStringLiteral("account_statement_breakdown"), params);
    s << QStringLiteral("SELECT ") << kPagesPlaceKey
      << QStringLiteral(" FROM transactions t CROSS JOIN transaction_entries e ON "
                        "e.transaction_id = t.id AND e.user_id = ");
    s.owner() << QStringLiteral(" AND e.account_id = ");
    s.bind(params.value(QStringLiteral("p_account_id")).toLongLong())
        << QStringLiteral(" WHERE t.user_id = ");
    s.owner();
    if (type.isEmpty())
        s << QStringLiteral(" AND (t.voucher_type IS NULL OR t.voucher_type = '')");
    else
        (s << QStringLiteral(" AND t.voucher_type = ")).bind(type);
    if (day.isEmpty()) {
        s << QStringLiteral(" AND (t.transaction_date IS NULL OR t.transaction_date = '')");
    } else {
        (s << QStringLiteral(" AND t.transaction_date >= ")).bind(day);
        if (const auto after = pagesAfterDay(day))
            (s << QStringLiteral(" AND t.transaction_date < ")).bind(*after);
        (s << QStringLiteral(" AND substr(t.transaction_date, 1, 10) = ")).bind(day);
    }
    // The day's first line of the type in statement order holds its first place.
    s << QStringLiteral(" ORDER BY 1 LIMIT 1");
    const RowTable first = s.table().value<RowTable>();
    return first.size() == 1 ? first.at(0, 0).toString().toUtf8() : QByteArray();
}

// The account's kept type days (p_account_id) summed into the groups `groups` names ("… AS kind,
// … AS label"), with `more` picked too, grouped and ordered by `tail`.
QVariantList summedTypeDays(LocalBackend &backend, const QVariantMap &params, const QString &groups,
    const QString &tail, const QString &more = {})
{
    AggregateStatement s(backend, QStringLiteral("account_statement_breakdown"), params);
    s << QStringLiteral("SELECT ") << groups
      << QStringLiteral(", sum(debit) / 100.0 AS debit, sum(credit) / 100.0 AS credit, "
                        "sum(lines) AS lines")
      << more << QStringLiteral(" FROM ") << QString::fromLatin1(LocalAccountTypeDays::table)
      << QStringLiteral(" WHERE user_id = ");
    s.owner() << QStringLiteral(" AND account_id = ");
    s.bind(params.value(QStringLiteral("p_account_id")).toLongLong()) << tail;
    return s.rows().toList();
}

// account_statement_breakdown(p_account_id): the lines carrying the account id summed by month
// ("yyyy-mm" of the voucher date) and by voucher type (as stored, none as ""), each group with its
// debits, credits and lines, the groups of each kind in the order their first line comes in the
// statement. The sums come from the kept type days. Months come in the order of their text: a
// month's dates all sort before the next month's. A type's first line is on its first kept day,
// so only that day's lines of it are read to order the types.
QVariant pagesBreakdown(LocalBackend &backend, const QVariantMap &params)
{
    QVariantList out = summedTypeDays(backend, params,
        QStringLiteral("'month' AS kind, substr(day, 1, 7) AS label"),
        QStringLiteral(" GROUP BY 2 ORDER BY 2"));
    const QVariantList types
        = summedTypeDays(backend, params, QStringLiteral("'type' AS kind, voucher_type AS label"),
            QStringLiteral(" GROUP BY voucher_type"), QStringLiteral(", min(day) AS first_day"));
    std::vector<std::pair<QByteArray, Row>> placed;
    for (const QVariant &group : types) {
        Row row = group.toMap();
        const QString firstDay = row.take(QStringLiteral("first_day")).toString();
        placed.emplace_back(pagesFirstPlace(backend, params,
                                row.value(QStringLiteral("label")).toString(), firstDay),
            std::move(row));
    }
    std::stable_sort(placed.begin(), placed.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    for (auto &[place, row] : placed)
        out.append(std::move(row));
    return out;
}

} // namespace

void LocalStatementPages::install(LocalBackend &backend)
{
    backend.registerProcedure(
        QStringLiteral("account_statement_summary"),
        [&backend](const QVariantMap &params) { return pagesSummary(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(
        QStringLiteral("account_statement_page"),
        [&backend](const QVariantMap &params) { return pagesPage(backend, params); },
        LocalBackend::Access::Reads);
    backend.registerProcedure(
        QStringLiteral("account_statement_breakdown"),
        [&backend](const QVariantMap &params) { return pagesBreakdown(backend, params); },
        LocalBackend::Access::Reads);
}

void LocalStatementPages::indexIrregularDates(SQLite::Database &db)
{
    if (!db.tableExists("transactions"))
        return;
    // Books indexed before a bill's day counted as plain drop the index of that older text.
    db.exec("DROP INDEX IF EXISTS torvane_irregular_dates_1");
    db.exec((QStringLiteral("CREATE INDEX IF NOT EXISTS torvane_irregular_dates_2 ON "
                            "transactions (user_id, transaction_date) WHERE NOT ")
        + kPagesPlainDate)
                .toStdString());
}

} // namespace torvane::cloud
