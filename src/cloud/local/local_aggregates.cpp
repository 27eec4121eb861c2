#include "cloud/local/local_aggregates.h"

#include "cloud/local/local_aggregate_state.h"
#include "cloud/local/local_aggregate_statement.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_gst_aggregates.h"
#include "cloud/local/local_ledger_days.h"
#include "cloud/local/local_line_accounts.h"
#include "cloud/local/local_movement_sums.h"
#include "cloud/local/local_row_counts.h"
#include "cloud/local/local_sql.h"
#include "cloud/local/schema.h"

#include "core/account_name_normalizer.h"

#include <QByteArray>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

using Statement = AggregateStatement;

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
    if (s.isShort())
        s << QStringLiteral(" AND ") << QString::fromLatin1(LocalLedgerDays::byDay);
}

void groupByAccount(Statement &s, bool month)
{
    s << QStringLiteral(" GROUP BY linked, account_id, account")
      << (month ? QStringLiteral(", month ORDER BY month, ") : QStringLiteral(" ORDER BY "))
      << QStringLiteral("linked DESC, account_id, account");
}

// A list as the JSON text json_each reads.
QString jsonList(const QVariantList &values)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromVariantList(values)).toJson(QJsonDocument::Compact));
}

// Keeps, of the lines carrying an id, those of the accounts named in `names` (a list of exact
// account names); lines by name all stay. Lines by name are kept under id 0, so both parts are
// ranges of the day table's key.
void onlyNamed(Statement &s, const QVariantList &names)
{
    const auto chosen = [&] {
        s << QStringLiteral("SELECT id FROM accounts WHERE user_id = ");
        s.owner() << QStringLiteral(" AND account_name IN (SELECT value FROM json_each(");
        s.bind(jsonList(names)) << QStringLiteral("))");
    };
    s << QStringLiteral(" AND linked IN (0, 1) AND account_id IN (SELECT 0 UNION ALL ");
    chosen();
    s << QStringLiteral(") AND (linked = 0 OR account_id IN (");
    chosen();
    s << QStringLiteral("))");
}

// account_totals(p_from, p_to, p_account, p_accounts): debit and credit totals by account of the
// vouchers of a period; balances as of a day with p_to alone, and every voucher without bounds.
// With p_account (p_accounts, a list), of the lines carrying an id only those of the account
// (the accounts) of that name.
QVariant accountTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_totals"), params);
    byAccount(s, false);
    const QVariant account = params.value(QStringLiteral("p_account"));
    if (!account.isNull()) {
        const auto chosen = [&] {
            s << QStringLiteral("(SELECT id FROM accounts WHERE user_id = ");
            s.owner() << QStringLiteral(" AND account_name = ");
            s.bind(account.toString()) << QStringLiteral(")");
        };
        // Lines by name are kept under id 0, so the IN terms make both parts ranges of the
        // table's key; the last term keeps a line that carries id 0 out, as the hosted one does.
        s << QStringLiteral(" AND linked IN (0, 1) AND account_id IN (0, ");
        chosen();
        s << QStringLiteral(") AND (linked = 0 OR account_id = ");
        chosen();
        s << QStringLiteral(")");
    }
    const QVariant accounts = params.value(QStringLiteral("p_accounts"));
    if (!accounts.isNull())
        onlyNamed(s, accounts.toList());
    groupByAccount(s, false);
    return s.rows();
}

// account_voucher_totals(p_account, p_from, p_to): the totals of account_totals over the
// vouchers with a line on the account of that name (by its id, or by name for a line without
// one), read from the lines themselves: the day table knows no voucher.
QVariant accountVoucherTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("account_voucher_totals"), params);
    s << QStringLiteral("WITH chosen AS (SELECT id, lower(trim(account_name)) AS name_key FROM "
                        "accounts WHERE user_id = ");
    s.owner() << QStringLiteral(" AND account_name = ");
    s.bind(params.value(QStringLiteral("p_account")).toString())
        << QStringLiteral("), touched AS (SELECT DISTINCT e.transaction_id FROM "
                          "transaction_entries e JOIN chosen c ON c.id = e.account_id OR "
                          "(e.account_id IS NULL AND lower(trim(e.account)) = c.name_key) WHERE "
                          "e.user_id = ");
    s.owner() << QStringLiteral(
        ") SELECT e.account_id, CASE WHEN e.account_id IS NULL THEN e.account END AS account, ")
              << money(QStringLiteral("e.debit_amount")) << QStringLiteral(" AS debit_amount, ")
              << money(QStringLiteral("e.credit_amount"))
              << QStringLiteral(
                     " AS credit_amount, sum(coalesce(e.debit_amount, 0) > 0 OR "
                     "coalesce(e.credit_amount, 0) > 0) AS entries FROM transaction_entries e "
                     "JOIN transactions t ON t.id = e.transaction_id WHERE e.user_id = ");
    s.owner() << QStringLiteral(" AND e.transaction_id IN (SELECT transaction_id FROM touched) "
                                "AND (e.account_id IS NOT NULL OR coalesce(e.account, '') <> '')");
    s.period(QStringLiteral("t.transaction_date"))
        << QStringLiteral(" GROUP BY 1, 2 ORDER BY e.account_id IS NULL, e.account_id, account");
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

// account_bill_dates(p_accounts, p_side): per account, the first day its debits added up from
// the start exceed all its credits (and the other way round), by torvane_oldest_open over the
// dated day totals as the table's key gives them, and the last day of each side. With
// p_accounts, of the lines carrying an id only those of the accounts of those names. With p_side
// 'debit' only the days that age open debits (oldest_open_debit, last_credit), with 'credit'
// only those of open credits; the others are NULL and cost nothing.
QVariant accountBillDates(LocalBackend &backend, const QVariantMap &params)
{
    const QString side = params.value(QStringLiteral("p_side")).toString();
    const bool debits = side != QLatin1String("credit");
    const bool credits = side != QLatin1String("debit");
    const auto either = [](bool wanted, const char *term) {
        return wanted ? QString::fromLatin1(term) : QStringLiteral("NULL");
    };
    Statement s(backend, QStringLiteral("account_bill_dates"), params);
    s << QStringLiteral(
        "SELECT CASE WHEN linked THEN account_id END AS account_id, CASE WHEN linked THEN NULL "
        "ELSE account END AS account, sum(debit) / 100.0 AS debit_amount, sum(credit) / 100.0 "
        "AS credit_amount, ")
      << either(debits, "torvane_oldest_open(day, debit, credit)")
      << QStringLiteral(" AS oldest_open_debit, ")
      << either(credits, "torvane_oldest_open(day, credit, debit)")
      << QStringLiteral(" AS oldest_open_credit, ")
      << either(credits, "torvane_last_day(day, debit)") << QStringLiteral(" AS last_debit, ")
      << either(debits, "torvane_last_day(day, credit)") << QStringLiteral(" AS last_credit FROM ")
      << QString::fromLatin1(LocalLedgerDays::table) << QStringLiteral(" WHERE user_id = ");
    s.owner() << QStringLiteral(" AND day <> ''");
    const QVariant accounts = params.value(QStringLiteral("p_accounts"));
    if (!accounts.isNull())
        onlyNamed(s, accounts.toList());
    s << QStringLiteral(" GROUP BY linked, account_id, account ORDER BY linked DESC, account_id, "
                        "account");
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

// Item quantities and amounts of the bills of a period grouped by `key` (answered as `name`),
// with the number of bills that carry them; with p_kind ("sales" or "purchases") of that kind's
// bills only, the other table left unread. `amountsOnly`: the amounts without the bills and
// quantities, whose sums cost more than the amounts' own.
QVariant itemTotals(LocalBackend &backend, const QString &procedure, const QVariantMap &params,
    const QString &key, const QString &name, bool amountsOnly = false)
{
    Statement s(backend, procedure, params);
    const QVariant kind = params.value(QStringLiteral("p_kind"));
    for (const TradeTable &t : kTrade) {
        if (&t != kTrade)
            s << QStringLiteral(" UNION ALL ");
        s << QStringLiteral("SELECT '%1' AS kind, %2 AS %3, ")
                 .arg(QLatin1String(t.kind), key, name);
        if (!amountsOnly)
            s << QStringLiteral("torvane_count_distinct(i.%1) AS bills, ")
                     .arg(QLatin1String(t.itemKey))
              << QStringLiteral("round(coalesce(sum(i.qty), 0), 6) AS quantity, ");
        s << money(QStringLiteral("i.amount")) << QStringLiteral(" AS amount FROM ");
        if (s.isShort()) {
            s << QStringLiteral("%1 i JOIN %2 b ON b.id = i.%3 AND b.user_id = ")
                     .arg(QLatin1String(t.items), QLatin1String(t.table), QLatin1String(t.itemKey));
            s.owner() << QStringLiteral(" WHERE i.user_id = ");
            s.owner().period(QStringLiteral("b.voucher_date"));
        } else {
            // Over longer periods the items are read in product order, so no sort groups them
            // by product, and each is checked against the period's bill ids, gathered once,
            // rather than looked up in the bills table.
            s << QStringLiteral("%1 i WHERE i.user_id = ").arg(QLatin1String(t.items));
            s.owner() << QStringLiteral(
                " AND torvane_id_in((SELECT torvane_id_set(b.id) FROM %1 b WHERE b.user_id = ")
                             .arg(QLatin1String(t.table));
            s.owner().period(QStringLiteral("b.voucher_date"))
                << QStringLiteral("), i.%1)").arg(QLatin1String(t.itemKey));
        }
        if (!kind.isNull() && kind.toString() != QLatin1String(t.kind))
            s << QStringLiteral(" AND 0");
        s << QStringLiteral(" GROUP BY ") << key;
    }
    s << QStringLiteral(" ORDER BY kind, %1 NULLS LAST").arg(name);
    return s.rows();
}

// trade_product_totals(p_from, p_to, p_kind): item quantities and amounts by product name.
QVariant tradeProductTotals(LocalBackend &backend, const QVariantMap &params)
{
    return itemTotals(backend, QStringLiteral("trade_product_totals"), params,
        QStringLiteral("i.product_name"), QStringLiteral("product"));
}

// trade_product_amounts(p_from, p_to, p_kind): the same amounts alone.
QVariant tradeProductAmounts(LocalBackend &backend, const QVariantMap &params)
{
    return itemTotals(backend, QStringLiteral("trade_product_amounts"), params,
        QStringLiteral("i.product_name"), QStringLiteral("product"), true);
}

// trade_unit_totals(p_from, p_to, p_kind): item quantities and amounts by unit, the unit's text
// trimmed ("" without one), since quantities in different units never add up.
QVariant tradeUnitTotals(LocalBackend &backend, const QVariantMap &params)
{
    return itemTotals(backend, QStringLiteral("trade_unit_totals"), params,
        QStringLiteral("coalesce(trim(i.unit), '')"), QStringLiteral("unit"));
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

// stock_movement_totals(p_from, p_to): movements by product name and stored type, read in the order
// of the owner-product-type index, so neither the groups nor the order need a sort; each row is
// summed by one call of torvane_movement_sums, which keeps the sums and the newest day SQLite's
// aggregates would. SQLite keeps one sum for the alike calls the picks name, and the picks read
// it as each group ends, with no subquery whose rows would be copied and sorted again. The rows
// are answered as a table, for the reports that read thousands of them.
QVariant stockMovementTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("stock_movement_totals"), params);
    const auto pick = [](int field) {
        return QStringLiteral("torvane_movement_pick(torvane_movement_sums(total_units_quantity, "
                              "rate, total_units_value, transaction_date), %1)")
            .arg(field);
    };
    // Whole sums (most quantities) skip round(), which prints and reads back each value.
    const auto rounded = [&pick](int field) {
        return QStringLiteral("coalesce(torvane_movement_whole(torvane_movement_sums("
                              "total_units_quantity, rate, total_units_value, transaction_date), "
                              "%1), round(coalesce(%2, 0), 6))")
            .arg(field)
            .arg(pick(field));
    };
    s << QStringLiteral("SELECT product_name, transaction_type, %1 AS movements, %2 AS quantity, "
                        "%3 AS quantity_in, %4 AS quantity_out, %5 AS rated_amount, ")
             .arg(pick(0), rounded(1), rounded(2), rounded(3), rounded(4))
      << QStringLiteral("coalesce(%1, 0) / 100.0 AS amount, %2 AS newest FROM stock_transactions "
                        "WHERE user_id = ")
             .arg(pick(5), pick(6));
    // Over more than a month (the books up to a day, most often) the planner would take the date
    // index and sort every row it finds into groups; the unary plus keeps it on the product-type
    // index, which covers the columns and gives the groups in order.
    s.owner().period(
        s.isShort() ? QStringLiteral("transaction_date") : QStringLiteral("+transaction_date"))
        << QStringLiteral(" GROUP BY product_name, transaction_type ORDER BY product_name, "
                          "transaction_type");
    return s.table();
}

// stock_sale_costs(): each sale at the average cost of the stock that came in up to its date,
// summed by torvane_sale_costs over the product's movements as the owner-product index gives them.
QVariant stockSaleCosts(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("stock_sale_costs"), params);
    s << QStringLiteral(
        "SELECT product_name, torvane_sale_pick(t, 0) AS sales, torvane_sale_pick(t, 1) / 100.0 "
        "AS sales_amount, CASE WHEN coalesce(product_name, '') = '' THEN 0 ELSE "
        "round(torvane_sale_pick(t, 2) / 100.0, 2) END AS cogs FROM (SELECT product_name, "
        "torvane_sale_costs(total_units_quantity, rate, total_units_value, transaction_date, "
        "transaction_type) AS t FROM stock_transactions WHERE user_id = ");
    s.owner() << QStringLiteral(" GROUP BY product_name) WHERE torvane_sale_pick(t, 0) > 0 ORDER "
                                "BY product_name");
    return s.rows();
}

// torvane_count_distinct(x): count(DISTINCT x), the values kept in a list and sorted once at the
// end rather than each put into the temporary index SQLite keeps for it. Values equal as SQLite
// compares them (BINARY text, a whole real as its integer) count once; NULLs not at all.
struct DistinctValues
{
    std::vector<sqlite3_int64> whole;
    std::vector<std::string> other; // a type byte, then the value's bytes
};

// Values read in the order of an index often come sorted already; std::sort would still spend
// n log n on them.
template <typename T> void sortIfNeeded(std::vector<T> &values)
{
    if (!std::is_sorted(values.begin(), values.end()))
        std::sort(values.begin(), values.end());
}

template <typename T> std::size_t distinctIn(std::vector<T> &values)
{
    sortIfNeeded(values);
    return std::size_t(std::unique(values.begin(), values.end()) - values.begin());
}

void countDistinctStep(sqlite3_context *context, int, sqlite3_value **values)
{
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_NULL)
        return;
    DistinctValues *state = aggregateState<DistinctValues>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    if (type == SQLITE_INTEGER)
        return state->whole.push_back(sqlite3_value_int64(values[0]));
    std::string key(1, char(type));
    if (type == SQLITE_FLOAT) {
        const double real = sqlite3_value_double(values[0]);
        if (real >= -9223372036854775808.0 && real < 9223372036854775808.0
            && double(sqlite3_int64(real)) == real)
            return state->whole.push_back(sqlite3_int64(real));
        key.append(reinterpret_cast<const char *>(&real), sizeof real);
    } else {
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(values[0]));
        key.append(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(values[0])));
    }
    state->other.push_back(std::move(key));
}

void countDistinctFinal(sqlite3_context *context)
{
    DistinctValues *state = aggregateState<DistinctValues>(context, false);
    if (!state)
        return sqlite3_result_int64(context, 0);
    sqlite3_result_int64(
        context, sqlite3_int64(distinctIn(state->whole) + distinctIn(state->other)));
    delete state;
}

// torvane_id_set(id): the whole numbers among the ids, sorted, handed on as a pointer (a blob
// would be copied for each row that reads it) to torvane_id_in(set, value), true when the value
// is a whole number of the set: what an equality with an INTEGER PRIMARY KEY finds.
using IdSet = std::vector<sqlite3_int64>;
constexpr const char *kIdSet = "torvane_id_set";

void idSetStep(sqlite3_context *context, int, sqlite3_value **values)
{
    if (sqlite3_value_type(values[0]) != SQLITE_INTEGER)
        return;
    IdSet *state = aggregateState<IdSet>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    state->push_back(sqlite3_value_int64(values[0]));
}

void idSetFinal(sqlite3_context *context)
{
    IdSet *state = aggregateState<IdSet>(context, false);
    if (!state)
        state = new IdSet;
    sortIfNeeded(*state);
    sqlite3_result_pointer(
        context, state, kIdSet, [](void *set) { delete static_cast<IdSet *>(set); });
}

void idIn(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto *set = static_cast<const IdSet *>(sqlite3_value_pointer(values[0], kIdSet));
    sqlite3_result_int(context,
        set && sqlite3_value_type(values[1]) == SQLITE_INTEGER
            && std::binary_search(set->begin(), set->end(), sqlite3_value_int64(values[1])));
}

// torvane_oldest_open(day, paise, against): over one account's day totals, the first day on
// which `paise` added up in day order exceed every `against` of the account: first in, first
// out, the oldest of its bills not yet settled; NULL when all are.
// The days' texts are kept end to end in one buffer, not one allocation a row, and rows come in
// day order from the table's key, so they are sorted only when they do not.
struct OpenDay
{
    std::size_t at = 0;
    std::size_t size = 0;
    sqlite3_int64 paise = 0;
};
struct OpenDays
{
    std::string texts;
    std::vector<OpenDay> days;
    sqlite3_int64 against = 0;

    std::string_view dayOf(const OpenDay &day) const { return {texts.data() + day.at, day.size}; }
};

void oldestOpenStep(sqlite3_context *context, int, sqlite3_value **values)
{
    OpenDays *state = aggregateState<OpenDays>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    const auto *day = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
    const std::size_t size = day ? std::strlen(day) : 0;
    state->days.push_back({state->texts.size(), size, sqlite3_value_int64(values[1])});
    state->texts.append(day ? day : "", size);
    state->against += sqlite3_value_int64(values[2]);
}

void oldestOpenFinal(sqlite3_context *context)
{
    OpenDays *state = aggregateState<OpenDays>(context, false);
    if (!state)
        return sqlite3_result_null(context);
    const auto earlier
        = [state](const OpenDay &a, const OpenDay &b) { return state->dayOf(a) < state->dayOf(b); };
    if (!std::is_sorted(state->days.begin(), state->days.end(), earlier))
        std::stable_sort(state->days.begin(), state->days.end(), earlier);
    sqlite3_int64 running = 0;
    const OpenDay *open = nullptr;
    for (const OpenDay &day : state->days) {
        running += day.paise;
        if (running > state->against) {
            open = &day;
            break;
        }
    }
    if (open)
        sqlite3_result_text(
            context, state->texts.data() + open->at, int(open->size), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(context);
    delete state;
}

// torvane_last_day(day, paise): max(CASE WHEN paise > 0 THEN day END) over texts, kept in one
// buffer: SQLite's max copies each new larger text afresh, and in day order that is every row.
struct LastDay
{
    std::string day;
    bool found = false;
};

// `value` > 0 as SQLite compares them: a text or a blob sorts above every number.
bool aboveZero(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value) > 0;
    case SQLITE_FLOAT:
        return sqlite3_value_double(value) > 0;
    default:
        return true;
    }
}

void lastDayStep(sqlite3_context *context, int, sqlite3_value **values)
{
    if (!aboveZero(values[1]) || sqlite3_value_type(values[0]) == SQLITE_NULL)
        return;
    LastDay *state = aggregateState<LastDay>(context, true);
    if (!state)
        return sqlite3_result_error_nomem(context);
    const auto *bytes = static_cast<const char *>(sqlite3_value_blob(values[0]));
    const std::string_view day(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(values[0])));
    if (!state->found || day > std::string_view(state->day)) {
        state->day.assign(day);
        state->found = true;
    }
}

void lastDayFinal(sqlite3_context *context)
{
    LastDay *state = aggregateState<LastDay>(context, false);
    if (!state)
        return sqlite3_result_null(context);
    sqlite3_result_text(context, state->day.data(), int(state->day.size()), SQLITE_TRANSIENT);
    delete state;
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

// cheque_book_usage(): how many of the caller's cheques each of their cheque books holds.
QVariant chequeBookUsage(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("cheque_book_usage"), params);
    s << QStringLiteral("SELECT cheque_book_id, count(*) AS used FROM cheques WHERE user_id = ");
    s.owner();
    s << QStringLiteral(" AND cheque_book_id IS NOT NULL GROUP BY cheque_book_id");
    return s.rows();
}

// gst_voucher_totals(p_from, p_to): per voucher, the GST posted to "Duties & Taxes" accounts
// (credit less debit) by tax, its Output and Input line counts and the bill's party, taxable
// value (final_price, else for a bill stored without one its items' amount) and invoice value.
// The few tax accounts are read once and looked up by id, or by the line's name key, computed
// once per line. The period's vouchers lead when it holds fewer lines than the tax accounts
// have; otherwise the tax accounts' lines lead, found through the account index, so a month of
// large books reads its tax lines and not every line of the month.
// Whether the period holds fewer lines than the tax accounts lead to (their own lines and every
// line without an account id), as the day totals count them: the smaller side leads the read.
bool gstPeriodLeads(LocalBackend &backend, const QVariantMap &params)
{
    Statement count(backend, QStringLiteral("gst_voucher_totals"), params);
    const auto from = Statement::dateParam(params, QStringLiteral("p_from"));
    const auto to = Statement::dateParam(params, QStringLiteral("p_to"));
    count << QStringLiteral("SELECT coalesce(sum(CASE WHEN 1");
    if (from)
        (count << QStringLiteral(" AND day >= ")).bind(from->toString(Qt::ISODate));
    if (to)
        (count << QStringLiteral(" AND day < ")).bind(to->addDays(1).toString(Qt::ISODate));
    count << QStringLiteral(" THEN lines END), 0) <= coalesce(sum(CASE WHEN linked = 0 OR "
                            "account_id IN (SELECT id FROM accounts WHERE group_account = "
                            "'Duties & Taxes' AND user_id = ");
    count.owner() << QStringLiteral(") THEN lines END), 0) FROM ")
                  << QString::fromLatin1(LocalLedgerDays::table)
                  << QStringLiteral(" WHERE user_id = ");
    count.owner();
    const RowTable answer = count.table().value<RowTable>();
    return answer.size() == 1 && answer.at(0, 0).toBool();
}

QVariant gstVoucherTotals(LocalBackend &backend, const QVariantMap &params)
{
    Statement s(backend, QStringLiteral("gst_voucher_totals"), params);
    s << QStringLiteral(
        "WITH tax_accounts AS MATERIALIZED (SELECT id, lower(trim(account_name)) AS name_key, CASE "
        "WHEN upper(coalesce(gst_nature, '')) IN ('CGST', 'SGST', 'IGST', 'CESS') THEN "
        "upper(gst_nature) WHEN upper(account_name) LIKE '%CGST%' THEN 'CGST' "
        "WHEN upper(account_name) LIKE '%SGST%' THEN 'SGST' "
        "WHEN upper(account_name) LIKE '%IGST%' THEN 'IGST' ELSE '' END AS nature, "
        "CASE WHEN gst_type IS NOT NULL THEN gst_type = 'Output' "
        "ELSE lower(account_name) LIKE '%output%' END AS is_output "
        "FROM accounts WHERE group_account = 'Duties & Taxes' AND user_id = ");
    s.owner();
    const QString columns = QStringLiteral(
        "SELECT t.id AS transaction_id, t.user_id, t.voucher_no, t.voucher_type, "
        "t.transaction_date, t.sale_id, t.purchase_id, e.created_at, %1.nature, %1.is_output, "
        "round(coalesce(e.credit_amount, 0) * 100) - round(coalesce(e.debit_amount, 0) * 100) "
        "AS paise FROM ");
    const QString moved = QStringLiteral(
        " AND (coalesce(e.debit_amount, 0) > 0 OR coalesce(e.credit_amount, 0) > 0) "
        "AND t.user_id = ");
    // Gathered before they are grouped: inline, the grouping by voucher has the planner walk
    // every voucher of the books in id order rather than the period's through the date index.
    s << QStringLiteral("), lines AS MATERIALIZED (");
    if (gstPeriodLeads(backend, params)) {
        // A line with an account id matches by id only, one without by name only: at most one
        // of the two joins finds the line's accounts.
        s << QString(columns).replace(QStringLiteral("%1.nature, %1.is_output"),
            QStringLiteral("coalesce(i.nature, n.nature) AS nature, "
                           "coalesce(i.is_output, n.is_output) AS is_output"))
          << QStringLiteral("transactions t CROSS JOIN transaction_entries e "
                            "ON e.transaction_id = t.id AND e.user_id = ");
        s.owner() << QStringLiteral(
            " LEFT JOIN tax_accounts i ON i.id = e.account_id LEFT JOIN tax_accounts n "
            "ON e.account_id IS NULL AND n.name_key = lower(trim(e.account)) "
            "WHERE (i.id IS NOT NULL OR n.id IS NOT NULL)")
                  << moved;
        s.owner().period(QStringLiteral("t.transaction_date"));
    } else {
        s << columns.arg(QStringLiteral("i"))
          << QStringLiteral("tax_accounts i CROSS JOIN transaction_entries e ON e.user_id = ");
        s.owner() << QStringLiteral(" AND e.account_id = i.id CROSS JOIN transactions t "
                                    "ON t.id = e.transaction_id WHERE 1")
                  << moved;
        s.owner().period(QStringLiteral("t.transaction_date"));
        s << QStringLiteral(" UNION ALL ") << columns.arg(QStringLiteral("n"))
          << QStringLiteral("transaction_entries e CROSS JOIN tax_accounts n "
                            "ON n.name_key = lower(trim(e.account)) CROSS JOIN transactions t "
                            "ON t.id = e.transaction_id WHERE e.account_id IS NULL AND "
                            "e.user_id = ");
        s.owner() << moved;
        s.owner().period(QStringLiteral("t.transaction_date"));
    }
    s << QStringLiteral(
        ") SELECT l.transaction_id, l.voucher_no, l.voucher_type, l.transaction_date, "
        "max(l.created_at) AS last_entry, coalesce(min(sa.account), min(pu.party)) AS party, "
        "coalesce(min(sa.final_price), min(sa.total_item_amount), min(pu.final_price), "
        "min(pu.total_item_amount)) AS taxable_value, "
        "coalesce(min(sa.total_amount), min(pu.total_amount)) AS invoice_value, "
        "sum(l.is_output) AS output_lines, sum(NOT l.is_output) AS input_lines, "
        "coalesce(sum(CASE WHEN l.nature = 'CGST' THEN l.paise END), 0) / 100.0 AS cgst, "
        "coalesce(sum(CASE WHEN l.nature = 'SGST' THEN l.paise END), 0) / 100.0 AS sgst, "
        "coalesce(sum(CASE WHEN l.nature = 'IGST' THEN l.paise END), 0) / 100.0 AS igst, "
        "coalesce(sum(l.paise), 0) / 100.0 AS total FROM lines l "
        "LEFT JOIN sales sa ON sa.id = l.sale_id AND sa.user_id = l.user_id "
        "LEFT JOIN purchases pu ON pu.id = l.purchase_id AND pu.user_id = l.user_id "
        "GROUP BY l.transaction_id ORDER BY last_entry DESC, l.transaction_id DESC");
    return s.table();
}

// torvane_account_key(name): account_name_key, the normal form every match by name compares.
void accountKey(sqlite3_context *context, int, sqlite3_value **values)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
    const int size = sqlite3_value_bytes(values[0]);
    // A search by name keys every account: most are short ASCII without an entity, keyed on the
    // bytes as the normalizer would (ASCII blanks are \t-\r and the space, only A-Z lower).
    char buffer[256];
    if (text && size <= int(sizeof buffer)) {
        int length = 0;
        bool blank = false;
        bool plain = true;
        for (int i = 0; i < size && plain; ++i) {
            const char c = text[i];
            if ((c & 0x80) || c == '&') {
                plain = false;
            } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
                blank = true;
            } else {
                if (blank && length > 0)
                    buffer[length++] = ' ';
                blank = false;
                buffer[length++] = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            }
        }
        if (plain) {
            sqlite3_result_text(context, buffer, length, SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray key
        = AccountNameNormalizer::normalize(QString::fromUtf8(text ? text : "", size)).toUtf8();
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// owner_row_counts(p_tables): the owner's rows in each named table, in the order named: a table
// whose rows the store keeps counted from its cell, another owned table through its owner's index.
QVariant ownerRowCounts(LocalBackend &backend, const QVariantMap &params)
{
    const QVariantList names = params.value(QStringLiteral("p_tables")).toList();
    const QString owner = QString::fromLatin1(LocalRowCounts::owner);
    QStringList walked;
    for (const QVariant &name : names) {
        const Table *t = backend.schema().table(name.toString());
        if (t && t->column(owner) && !LocalRowCounts::kept(t->name) && !walked.contains(t->name))
            walked.append(t->name);
    }
    Statement s(backend, QStringLiteral("owner_row_counts"), params);
    s << QStringLiteral("SELECT n.value AS table_name, ");
    if (!walked.isEmpty())
        s << QStringLiteral("CASE");
    for (const QString &table : walked) {
        s << QStringLiteral(" WHEN n.value = ");
        s.bind(table) << QStringLiteral(" THEN (SELECT count(*) FROM ") + LocalSql::quoted(table)
                + QStringLiteral(" WHERE ") + LocalSql::quoted(owner) + QStringLiteral(" = ");
        s.owner() << QStringLiteral(")");
    }
    if (!walked.isEmpty())
        s << QStringLiteral(" ELSE ");
    s << QStringLiteral("coalesce((SELECT c.rows FROM ")
      << QString::fromLatin1(LocalRowCounts::table) << QStringLiteral(" c WHERE c.user_id = ");
    s.owner() << QStringLiteral(" AND c.tbl = n.value), 0)");
    if (!walked.isEmpty())
        s << QStringLiteral(" END");
    s << QStringLiteral(" AS rows FROM json_each(");
    s.bind(jsonList(names)) << QStringLiteral(") n ORDER BY n.key");
    return s.rows();
}

// accounts_named(p_names): the caller's accounts bearing one of the names as given or whose
// normal form is one of theirs, by id.
QVariant accountsNamed(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement check(backend, QStringLiteral("accounts_named"), params);
    const QString owner = backend.currentSession()->user.id;
    QStringList given;
    QStringList keys;
    for (const QVariant &name : params.value(QStringLiteral("p_names")).toList()) {
        given.append(name.toString());
        keys.append(AccountNameNormalizer::normalize(name.toString()));
    }
    // The kept names find the accounts without reading every row; the rows found are read
    // afresh and matched again on the names they hold now.
    QVariantList out;
    for (const auto &[id, row] :
        LocalLineAccounts::rowsOf(backend, owner, backend.accountIdsNamed(owner, given, keys))) {
        Row account = row.toMap();
        const QString name = account.value(QStringLiteral("account_name")).toString();
        if (!given.contains(name) && !keys.contains(AccountNameNormalizer::normalize(name)))
            continue;
        account.insert(QStringLiteral("account_id"), account.take(QStringLiteral("id")));
        out.append(account);
    }
    return out;
}

// accounts_for_lines(p_names, p_given, p_ids): the accounts a voucher's lines name, by id. Each
// name (entities decoded) is looked up as stored; when one is missing, every account either
// form of the names can mean (accounts_named over p_names and p_given, the lines' own text).
// The accounts of p_ids not found so far follow.
QVariant accountsForLines(LocalBackend &backend, const QVariantMap &params)
{
    AggregateStatement check(backend, QStringLiteral("accounts_for_lines"), params);
    const QString owner = backend.currentSession()->user.id;
    const QVariantList names = params.value(QStringLiteral("p_names")).toList();
    QStringList wanted;
    for (const QVariant &name : names)
        if (!wanted.contains(name.toString()))
            wanted.append(name.toString());
    // The kept names say which accounts bear the names as stored; those and the ids asked for
    // are read as they are now, and the names are matched again on what the rows hold.
    std::vector<qint64> ids;
    if (!wanted.isEmpty())
        ids = backend.accountIdsNamed(owner, wanted, {});
    for (const QVariant &id : params.value(QStringLiteral("p_ids")).toList())
        ids.push_back(id.toLongLong());
    const std::map<qint64, QVariant> rows = LocalLineAccounts::rowsOf(backend, owner, ids);
    std::map<qint64, QVariant> found;
    QStringList present;
    for (const auto &[id, row] : rows) {
        const QString name = row.toMap().value(QStringLiteral("account_name")).toString();
        if (!wanted.contains(name))
            continue;
        found[id] = row;
        if (!present.contains(name))
            present.append(name);
    }
    if (present.size() < wanted.size()) {
        found.clear();
        QVariantList both = names;
        for (const QVariant &name : params.value(QStringLiteral("p_given")).toList())
            if (!both.contains(name))
                both.append(name);
        for (const QVariant &named :
            accountsNamed(backend, {{QStringLiteral("p_names"), both}}).toList()) {
            Row row = named.toMap();
            const QVariant id = row.take(QStringLiteral("account_id"));
            row.insert(QStringLiteral("id"), id);
            found[id.toLongLong()] = row;
        }
    }
    for (const QVariant &id : params.value(QStringLiteral("p_ids")).toList())
        if (const auto it = rows.find(id.toLongLong()); it != rows.end())
            found.emplace(it->first, it->second);
    QVariantList out;
    for (const auto &[id, row] : found)
        out.append(row);
    return out;
}

} // namespace

void LocalAggregates::installFunctions(sqlite3 *connection)
{
    sqlite3_create_function(connection, "torvane_count_distinct", 1, SQLITE_UTF8, nullptr, nullptr,
        countDistinctStep, countDistinctFinal);
    sqlite3_create_function(
        connection, "torvane_id_set", 1, SQLITE_UTF8, nullptr, nullptr, idSetStep, idSetFinal);
    sqlite3_create_function(connection, "torvane_id_in", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        nullptr, idIn, nullptr, nullptr);
    sqlite3_create_function(connection, "torvane_last_day", 2, SQLITE_UTF8, nullptr, nullptr,
        lastDayStep, lastDayFinal);
    sqlite3_create_function(connection, "torvane_oldest_open", 3, SQLITE_UTF8, nullptr, nullptr,
        oldestOpenStep, oldestOpenFinal);
    sqlite3_create_function(connection, "torvane_account_key", 1,
        SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, accountKey, nullptr, nullptr);
    LocalMovementSums::installFunctions(connection);
    LocalGstAggregates::installFunctions(connection);
}

void LocalAggregates::install(LocalBackend &backend)
{
    const auto add = [&backend](const char *name, auto answer) {
        backend.registerProcedure(
            QString::fromLatin1(name),
            [&backend, answer](const QVariantMap &params) { return answer(backend, params); },
            LocalBackend::Access::Reads);
    };
    add("account_totals", accountTotals);
    add("account_monthly_totals", accountMonthlyTotals);
    add("account_voucher_totals", accountVoucherTotals);
    add("account_bill_dates", accountBillDates);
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
    add("trade_product_amounts", tradeProductAmounts);
    add("trade_unit_totals", tradeUnitTotals);
    add("voucher_day_totals", voucherDayTotals);
    add("stock_movement_totals", stockMovementTotals);
    add("stock_sale_costs", stockSaleCosts);
    add("loan_totals", loanTotals);
    add("cheque_book_usage", chequeBookUsage);
    add("gst_voucher_totals", gstVoucherTotals);
    add("accounts_named", accountsNamed);
    add("owner_row_counts", ownerRowCounts);
    add("accounts_for_lines", accountsForLines);
}

} // namespace torvane::cloud
