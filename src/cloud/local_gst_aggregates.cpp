/*
 * Totals CGST, SGST and IGST of the signed-in user's sales and purchases by month, for whole bills
 * or for one product's share of them. One fixed SQL statement does the work; the C++ around it
 * checks the session, turns the parameters into four values and copies the rows out. In the SQL,
 * bills are kept by date, given their taxes from their own columns or else from their sundry
 * lines, and, if a product is asked for, split over their item lines.
 */
#include "local_gst_aggregates.h"

#include "cloud_error.h"
#include "local_backend.h"

#include <QDate>

namespace torvane::cloud {

namespace {

// A day bound of the procedure as text, or none; what is no day is refused as PostgreSQL does.
SqlValue dayBound(const QVariantMap &params, const QString &name, int addDays)
{
    const QVariant value = params.value(name);
    // An absent bound is passed as a null value, and the `IS NULL OR` tests in the statement then
    // leave that side open, so the text never changes.
    if (value.isNull())
        return std::monostate {};
    const QString text = value.toString().trimmed();
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    const bool timeAfter
        = text.size() == 10 || (text.size() > 10 && (text.at(10) == u'T' || text.at(10) == u' '));
    if (!day.isValid() || !timeAfter)
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type date: \"%1\"").arg(text));
    // p_to is passed with one day added and compared with <: 2024-03-31 becomes "2024-04-01",
    // which keeps texts of the last day that carry a time.
    return day.addDays(addDays).toString(Qt::ISODate);
}

// Parameters, in order: owner ?1, first day ?2, day after the last ?3, product ?4.
const char *const kStatement = R"sql(
WITH natures AS (
    SELECT id, upper(gst_nature) AS nature FROM accounts
    WHERE user_id = ?1 AND coalesce(gst_nature, '') <> ''
), vouchers AS (
    SELECT 'sales' AS kind, id, voucher_date, cgst_amount, sgst_amount, igst_amount
    FROM sales WHERE user_id = ?1
    UNION ALL
    SELECT 'purchases', id, voucher_date, cgst_amount, sgst_amount, igst_amount
    FROM purchases WHERE user_id = ?1
), kept AS (
    SELECT * FROM vouchers
    WHERE voucher_date IS NULL
        OR ((voucher_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'
                OR voucher_date GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][T ]*')
            AND (?2 IS NULL OR voucher_date >= ?2) AND (?3 IS NULL OR voucher_date < ?3))
), sundries AS (
    SELECT kind, bill_id,
        CASE WHEN nature <> '' THEN nature
            WHEN label LIKE '%IGST%' THEN 'IGST'
            WHEN label LIKE '%CGST%' THEN 'CGST'
            WHEN label LIKE '%SGST%' THEN 'SGST'
            ELSE '' END AS nature,
        round(coalesce(amount, 0) * 100) AS paise
    FROM (
        SELECT 'sales' AS kind, s.sale_id AS bill_id, coalesce(n.nature, '') AS nature,
            upper(coalesce(s.label, '')) AS label, s.amount
        FROM sale_bill_sundry s LEFT JOIN natures n ON n.id = s.account_id
        WHERE s.user_id = ?1
        UNION ALL
        SELECT 'purchases', purchase_id, '', upper(coalesce(label, '')), amount
        FROM purchase_bill_sundry WHERE user_id = ?1)
), sundry_taxes AS (
    SELECT kind, bill_id,
        coalesce(sum(paise) FILTER (WHERE nature = 'CGST'), 0) AS cgst,
        coalesce(sum(paise) FILTER (WHERE nature = 'SGST'), 0) AS sgst,
        coalesce(sum(paise) FILTER (WHERE nature = 'IGST'), 0) AS igst
    FROM sundries GROUP BY 1, 2
), taxes AS (
    SELECT k.kind, k.id, coalesce(substr(k.voucher_date, 1, 7), '') AS month,
        CASE WHEN k.columns THEN round(coalesce(k.cgst_amount, 0) * 100)
            ELSE coalesce(st.cgst, 0) END AS cgst,
        CASE WHEN k.columns THEN round(coalesce(k.sgst_amount, 0) * 100)
            ELSE coalesce(st.sgst, 0) END AS sgst,
        CASE WHEN k.columns THEN round(coalesce(k.igst_amount, 0) * 100)
            ELSE coalesce(st.igst, 0) END AS igst
    FROM (SELECT *, cgst_amount IS NOT NULL OR sgst_amount IS NOT NULL
            OR igst_amount IS NOT NULL AS columns FROM kept) k
    LEFT JOIN sundry_taxes st ON st.kind = k.kind AND st.bill_id = k.id
), lines AS (
    SELECT 'sales' AS kind, sale_id AS bill_id, id AS line_id,
        coalesce(product_name, item, '') AS product,
        max(round(coalesce(amount, 0) * 100), 0) AS weight
    FROM sale_items WHERE user_id = ?1 AND ?4 IS NOT NULL
    UNION ALL
    SELECT 'purchases', purchase_id, id, coalesce(product_name, item, ''),
        max(round(coalesce(amount, 0) * 100), 0)
    FROM purchase_items WHERE user_id = ?1 AND ?4 IS NOT NULL
), placed AS (
    SELECT kind, bill_id, product, weight,
        sum(weight) OVER (PARTITION BY kind, bill_id ORDER BY line_id) AS upto,
        sum(weight) OVER (PARTITION BY kind, bill_id) AS total
    FROM lines
), shares AS (
    SELECT t.kind, t.month,
        round(1.0 * t.cgst * p.upto / p.total) - round(1.0 * t.cgst * (p.upto - p.weight) / p.total)
            AS cgst,
        round(1.0 * t.sgst * p.upto / p.total) - round(1.0 * t.sgst * (p.upto - p.weight) / p.total)
            AS sgst,
        round(1.0 * t.igst * p.upto / p.total) - round(1.0 * t.igst * (p.upto - p.weight) / p.total)
            AS igst
    FROM taxes t JOIN placed p ON p.kind = t.kind AND p.bill_id = t.id
    WHERE p.product = ?4 AND p.total > 0
    UNION ALL
    SELECT kind, month, cgst, sgst, igst FROM taxes WHERE ?4 IS NULL
)
SELECT kind, month, sum(cgst) / 100.0 AS cgst, sum(sgst) / 100.0 AS sgst,
    sum(igst) / 100.0 AS igst
FROM shares GROUP BY 1, 2 ORDER BY 1, 2
)sql";

// gst_analytics_totals(p_from, p_to, p_product)
QVariant gstAnalyticsTotals(LocalBackend &backend, const QVariantMap &params)
{
    // Checked before the parameters are read, so a caller without a session gets the 401 even when
    // a date is malformed.
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function gst_analytics_totals"), {}, {}, 401);
    // Null means whole bills: the item tables then yield no lines and `shares` passes each bill's
    // taxes through. With a product, only bills holding it count, and those whose line weights add
    // up to 0 are left out, which avoids dividing by zero.
    const QVariant product = params.value(QStringLiteral("p_product"));
    // Position decides the meaning: the first value is ?1 and the fourth ?4, though the statement
    // uses some of them many times. Undated bills pass whatever the bounds and fall under month
    // '', while a date text of another shape is dropped even without bounds.
    std::vector<SqlValue> binds {session->user.id, dayBound(params, QStringLiteral("p_from"), 0),
        dayBound(params, QStringLiteral("p_to"), 1),
        product.isNull() ? SqlValue(std::monostate {}) : SqlValue(product.toString())};
    QVariantList out;
    // Shares are differences of rounded running totals, so they add up to the bill's tax. With 100
    // paise of CGST over three lines of equal weight the cuts are 33, 67 and 100, giving 33, 34
    // and 33; rounding each line alone would give 99. Sundry lines count only when all three tax
    // columns are null; one filled column makes the other two 0.
    for (const Row &row : backend.aggregate(kStatement, binds))
        out.append(row);
    return out;
}

} // namespace

void LocalGstAggregates::install(LocalBackend &backend)
{
    // The callable refers to the backend, which therefore has to live as long as the procedure can
    // be called.
    backend.registerProcedure(QStringLiteral("gst_analytics_totals"),
        [&backend](const QVariantMap &params) { return gstAnalyticsTotals(backend, params); });
}

} // namespace torvane::cloud
