#include "cloud/local/local_gst_aggregates.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_values.h"

#include <QDate>
#include <QStringList>

#include <sqlite3.h>

#include <cstring>
#include <string>

namespace torvane::cloud {

namespace {

// A day bound of the procedure as text, or none; what is no day is refused as PostgreSQL does.
SqlValue dayBound(const QVariantMap &params, const QString &name, int addDays)
{
    const std::optional<QDate> day = LocalValues::dayParam(params, name);
    if (!day)
        return std::monostate {};
    return day->addDays(addDays).toString(Qt::ISODate);
}

struct Side
{
    const char *kind;
    const char *bills;
    const char *items;
    const char *sundries;
    const char *key;
    bool sundryAccounts; // its sundries may name a tax account
};

const Side kSides[] = {{"sales", "sales", "sale_items", "sale_bill_sundry", "sale_id", true},
    {"purchases", "purchases", "purchase_items", "purchase_bill_sundry", "purchase_id", false}};

// Parameters, in order: owner ?1, first day ?2, day after the last ?3, product ?4. Each bill's
// sundries are summed through the bill's own index, so no bill waits on another's.
// The tax a sundry row `s` names: its account's GST nature, else its label's.
QString natureOf(const Side &side)
{
    return QStringLiteral("torvane_gst_nature(%1, s.label)")
        .arg(side.sundryAccounts ? QStringLiteral("a.gst_nature") : QStringLiteral("NULL"));
}

// SQLite's toupper: ASCII letters only.
char capital(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Whether `text` holds `word` (capitals) once its ASCII letters are capitals.
bool holdsCapitals(const char *text, size_t size, const char *word)
{
    const size_t length = std::strlen(word);
    for (size_t at = 0; at + length <= size; ++at) {
        size_t i = 0;
        while (i < length && capital(text[at + i]) == word[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// torvane_gst_nature(nature, label): in one call, what this gives with SQLite's upper() and
// LIKE (both ASCII only; LIKE reads to the first NUL):
//   CASE WHEN coalesce(nature, '') <> '' THEN upper(nature) WHEN upper(label) LIKE '%IGST%'
//   THEN 'IGST' WHEN ... '%CGST%' THEN 'CGST' WHEN ... '%SGST%' THEN 'SGST' ELSE '' END
void gstNature(sqlite3_context *context, int, sqlite3_value **values)
{
    const int type = sqlite3_value_type(values[0]);
    if (type != SQLITE_NULL) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
        const int size = sqlite3_value_bytes(values[0]);
        if (size > 0 || type == SQLITE_BLOB) {
            if (!text)
                return sqlite3_result_null(context);
            std::string upper(text, size_t(size));
            for (char &c : upper)
                c = capital(c);
            return sqlite3_result_text(context, upper.data(), size, SQLITE_TRANSIENT);
        }
    }
    const auto *label = reinterpret_cast<const char *>(sqlite3_value_text(values[1]));
    const size_t size = label ? std::strlen(label) : 0;
    for (const char *tax : {"IGST", "CGST", "SGST"})
        if (holdsCapitals(label, size, tax))
            return sqlite3_result_text(context, tax, -1, SQLITE_STATIC);
    sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// torvane_day_text(x): in one pass, what x GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'
// OR x GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][T ]*' gives: GLOB reads to the first
// NUL, no byte of a character beyond ASCII is a digit, '-', 'T' or ' ', and a blob matches
// nothing where SQLite is built so.
void dayText(sqlite3_context *context, int, sqlite3_value **values)
{
    static const bool blobsNever = sqlite3_compileoption_used("LIKE_DOESNT_MATCH_BLOBS");
    const int type = sqlite3_value_type(values[0]);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(context);
    if (type == SQLITE_BLOB && blobsNever)
        return sqlite3_result_int(context, 0);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(values[0]));
    const size_t size = text ? std::strlen(text) : 0;
    bool day = size >= 10 && (size == 10 || text[10] == 'T' || text[10] == ' ');
    for (size_t i = 0; day && i < 10; ++i)
        day = i == 4 || i == 7 ? text[i] == '-' : isDigit(text[i]);
    sqlite3_result_int(context, day);
}

// Bill `b`'s sundry rows `s` and their accounts `a`.
QString sundriesOf(const Side &side)
{
    return QStringLiteral("%1 s ON s.%2 = b.id AND s.user_id = ?1 %3")
        .arg(QLatin1String(side.sundries), QLatin1String(side.key),
            side.sundryAccounts
                ? QStringLiteral("LEFT JOIN accounts a ON a.id = s.account_id AND a.user_id = ?1")
                : QString());
}

const QString kColumns = QStringLiteral(
    "(b.cgst_amount IS NOT NULL OR b.sgst_amount IS NOT NULL OR b.igst_amount IS NOT NULL)");

// Bill `b`'s tax of one kind in paise, its sundries found through their bill's index.
QString taxOf(const Side &side, const char *tax)
{
    return QStringLiteral("CASE WHEN %1 THEN round(coalesce(b.%2_amount, 0) * 100) ELSE (SELECT "
                          "coalesce(sum(round(coalesce(s.amount, 0) * 100)), 0) FROM %3 s %4 WHERE "
                          "s.%5 = b.id AND s.user_id = ?1 AND %6 = '%7') END")
        .arg(kColumns, QLatin1String(tax), QLatin1String(side.sundries),
            side.sundryAccounts
                ? QStringLiteral("LEFT JOIN accounts a ON a.id = s.account_id AND a.user_id = ?1")
                : QString(),
            QLatin1String(side.key), natureOf(side), QString::fromLatin1(tax).toUpper());
}

// Undated bills always count, bills whose date does not read as a day never.
const QString kKept = QStringLiteral(
    "(b.voucher_date IS NULL OR (torvane_day_text(b.voucher_date) AND (?2 IS NULL OR "
    "b.voucher_date >= ?2) AND (?3 IS NULL OR b.voucher_date < ?3)))");

// The kept bills with tax columns, their GST summed by month; none looks at a sundry.
QString columnBills(const Side &side)
{
    const auto tax = [](const char *kind) {
        return QStringLiteral("sum(round(coalesce(b.%1_amount, 0) * 100))")
            .arg(QLatin1String(kind));
    };
    return QStringLiteral("SELECT '%1' AS kind, coalesce(substr(b.voucher_date, 1, 7), '') AS "
                          "month, %2 AS cgst, %3 AS sgst, %4 AS igst FROM %5 b WHERE ?4 IS NULL "
                          "AND b.user_id = ?1 AND %6 AND %7 GROUP BY month")
        .arg(QLatin1String(side.kind), tax("cgst"), tax("sgst"), tax("igst"),
            QLatin1String(side.bills), kColumns, kKept);
}

// The other kept bills' sundries summed by month and tax; a bill without one still names its
// month. The limit keeps the inner select from being merged into the sums, so each sundry's
// nature is worked out once rather than once for every tax.
QString sundryBills(const Side &side)
{
    const auto tax = [](const char *kind) {
        return QStringLiteral("coalesce(sum(CASE WHEN nature = '%1' THEN paise END), 0)")
            .arg(QString::fromLatin1(kind).toUpper());
    };
    return QStringLiteral("SELECT '%1' AS kind, month, %2 AS cgst, %3 AS sgst, %4 AS igst FROM "
                          "(SELECT coalesce(substr(b.voucher_date, 1, 7), '') AS month, %5 AS "
                          "nature, round(coalesce(s.amount, 0) * 100) AS paise FROM %6 b LEFT "
                          "JOIN %7 WHERE ?4 IS NULL AND b.user_id = ?1 AND NOT %8 AND %9 "
                          "LIMIT -1) GROUP BY month")
        .arg(QLatin1String(side.kind), tax("cgst"), tax("sgst"), tax("igst"), natureOf(side),
            QLatin1String(side.bills), sundriesOf(side), kColumns, kKept);
}

// The product's lines' shares of their bills' GST: by weight, rounded on the running sum.
QString productShares(const Side &side)
{
    const auto share = [&](const char *tax) {
        const QString whole = taxOf(side, tax);
        return QStringLiteral("round(1.0 * (%1) * p.upto / p.total) - round(1.0 * (%1) * "
                              "(p.upto - p.weight) / p.total)")
            .arg(whole);
    };
    return QStringLiteral(
               "SELECT '%1' AS kind, coalesce(substr(b.voucher_date, 1, 7), '') AS month, %2 AS "
               "cgst, "
               "%3 AS sgst, %4 AS igst FROM (SELECT %5 AS bill_id, coalesce(product_name, item, "
               "'') AS "
               "product, max(round(coalesce(amount, 0) * 100), 0) AS weight, "
               "sum(max(round(coalesce("
               "amount, 0) * 100), 0)) OVER (PARTITION BY %5 ORDER BY id) AS upto, sum(max(round("
               "coalesce(amount, 0) * 100), 0)) OVER (PARTITION BY %5) AS total FROM %6 WHERE "
               "user_id = "
               "?1 AND ?4 IS NOT NULL) p JOIN %7 b ON b.id = p.bill_id AND b.user_id = ?1 WHERE "
               "p.product = ?4 AND p.total > 0 AND ")
               .arg(QLatin1String(side.kind), share("cgst"), share("sgst"), share("igst"),
                   QLatin1String(side.key), QLatin1String(side.items), QLatin1String(side.bills))
        + kKept;
}

std::string statement()
{
    QStringList parts;
    for (const Side &side : kSides)
        parts << columnBills(side) << sundryBills(side) << productShares(side);
    return (QStringLiteral("SELECT kind, month, sum(cgst) / 100.0 AS cgst, sum(sgst) / 100.0 AS "
                           "sgst, sum(igst) / 100.0 AS igst FROM (")
        + parts.join(QStringLiteral(" UNION ALL "))
        + QStringLiteral(") GROUP BY kind, month ORDER BY kind, month"))
        .toStdString();
}

// gst_analytics_totals(p_from, p_to, p_product)
QVariant gstAnalyticsTotals(LocalBackend &backend, const QVariantMap &params)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function gst_analytics_totals"), {}, {}, 401);
    const QVariant product = params.value(QStringLiteral("p_product"));
    std::vector<SqlValue> binds {session->user.id, dayBound(params, QStringLiteral("p_from"), 0),
        dayBound(params, QStringLiteral("p_to"), 1),
        product.isNull() ? SqlValue(std::monostate {}) : SqlValue(product.toString())};
    QVariantList out;
    static const std::string text = statement();
    for (const Row &row : backend.aggregate(text, binds))
        out.append(row);
    return out;
}

} // namespace

void LocalGstAggregates::installFunctions(sqlite3 *connection)
{
    sqlite3_create_function(connection, "torvane_gst_nature", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        nullptr, gstNature, nullptr, nullptr);
    sqlite3_create_function(connection, "torvane_day_text", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
        nullptr, dayText, nullptr, nullptr);
}

void LocalGstAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("gst_analytics_totals"),
        [&backend](const QVariantMap &params) { return gstAnalyticsTotals(backend, params); });
}

} // namespace torvane::cloud
