#include "cloud/local/local_gst_aggregates.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_values.h"

#include <QDate>
#include <QStringList>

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
    return (side.sundryAccounts ? QStringLiteral(
                "CASE WHEN coalesce(a.gst_nature, '') <> '' THEN upper(a.gst_nature) ")
                                : QStringLiteral("CASE "))
        + QStringLiteral("WHEN upper(s.label) LIKE '%IGST%' THEN 'IGST' WHEN upper(s.label) LIKE "
                         "'%CGST%' THEN 'CGST' WHEN upper(s.label) LIKE '%SGST%' THEN 'SGST' ELSE "
                         "'' END");
}

// Bill `b`'s sundry rows `s` (with `condition`) and their accounts `a`.
QString sundriesOf(const Side &side, const QString &condition)
{
    return QStringLiteral("%1 s ON s.%2 = b.id AND s.user_id = ?1 %3 %4")
        .arg(QLatin1String(side.sundries), QLatin1String(side.key), condition,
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
    "(b.voucher_date IS NULL OR ((b.voucher_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
    "OR b.voucher_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][T ]*') AND (?2 IS NULL "
    "OR b.voucher_date >= ?2) AND (?3 IS NULL OR b.voucher_date < ?3)))");

// Every kept bill's GST, each bill's sundries joined and summed in one pass; a bill with tax
// columns looks at none.
QString wholeBills(const Side &side)
{
    const auto tax = [&](const char *kind) {
        return QStringLiteral("CASE WHEN %1 THEN round(coalesce(b.%2_amount, 0) * 100) ELSE "
                              "coalesce(sum(CASE WHEN %3 = '%4' THEN round(coalesce(s.amount, 0) "
                              "* 100) END), 0) END")
            .arg(
                kColumns, QLatin1String(kind), natureOf(side), QString::fromLatin1(kind).toUpper());
    };
    return QStringLiteral("SELECT '%1' AS kind, coalesce(substr(b.voucher_date, 1, 7), '') AS "
                          "month, %2 AS cgst, %3 AS sgst, %4 AS igst FROM %5 b LEFT JOIN %6 WHERE "
                          "?4 IS NULL AND b.user_id = ?1 AND %7 GROUP BY b.id")
        .arg(QLatin1String(side.kind), tax("cgst"), tax("sgst"), tax("igst"),
            QLatin1String(side.bills), sundriesOf(side, QStringLiteral("AND NOT ") + kColumns),
            kKept);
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
        parts << wholeBills(side) << productShares(side);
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

void LocalGstAggregates::install(LocalBackend &backend)
{
    backend.registerProcedure(QStringLiteral("gst_analytics_totals"),
        [&backend](const QVariantMap &params) { return gstAnalyticsTotals(backend, params); });
}

} // namespace torvane::cloud
