#pragma once

#include "core/row.h"
#include "services/base/gst_voucher_tax.h"
#include "services/gst/gst_usage_register.h"

#include <QDate>
#include <QMap>
#include <QString>

#include <optional>

namespace torvane {

// Which vouchers a GST analysis reads: those dated from `from` to `to` (whole days, either end
// open), undated ones always and ones whose date does not read never; under `productWise` only
// the lines of `product` (none chosen: nothing at all); `direction` keeps the output (sales) or
// the input (purchases) side alone.
struct GstAnalyticsQuery
{
    enum class Direction { all, input, output };

    std::optional<QDate> from;
    std::optional<QDate> to;
    bool productWise = false;
    std::optional<QString> product;
    Direction direction = Direction::all;
    // The period before, whose totals the change figures compare with; none: no change shown.
    std::optional<std::pair<QDate, QDate>> previous;
};

// What one analysis found. Lines carry the voucher's GST spread over them by amount.
struct GstAnalyticsFigures
{
    GstTaxes output;
    GstTaxes input;
    std::optional<GstTaxes> previousOutput;
    std::optional<GstTaxes> previousInput;
    // Output less input of each kind, by the first day of the voucher month.
    QMap<QDate, GstTaxes> monthlyNet;
    // One per line and kind with GST.
    QList<GstUsageLine> usage;
    // Under a product: one per voucher holding it: type ("Sale", "Purchase"), voucherNo, date,
    // party, gstAmount.
    RowList productRecords;
    Money productSalesGst;
    Money productPurchaseGst;
    int productSales = 0;
    int productPurchases = 0;

    // totalCollected, totalPaid, netLiability, inputCredit, cgst, sgst, igst (both sides).
    Row summary() const;
    // The absolute net of each kind for the six months ending with `today`'s, oldest first.
    QList<GstTaxes> trend(const QDate &today) const;
};

// The GST last closed month's returns as stored: "Filed", "Not filed" or "Not generated".
struct GstFilingState
{
    QDate month; // the first day of the last closed month
    QString gstr1;
    QString gstr3b;
    QDate due; // the 20th of the month after
    int filedMonths = 0; // months of that month's financial year, up to it, with GSTR-3B filed
    int months = 0;

    // The share of those months filed, in whole per cent.
    int score() const;
};

// The GST analytics of the signed-in owner's sales and purchases. The totals are summed by the
// store (gst_analytics_totals); the lines are read once per table for the period.
class GstAnalyticsService
{
public:
    // Throws when signed out and on cloud errors.
    static GstAnalyticsFigures load(const GstAnalyticsQuery &query);
    static GstFilingState filingState(const QString &organizationId, const QDate &today);

    // "{amount: 100, product_name: Tea Leaves}" as a map; numbers become doubles.
    static Row parseMapString(const QString &text);
    // An item line given as a row, a JSON object text or a map text; empty when none reads.
    static Row lineOf(const QVariant &element);
    // Readable voucher dates begin with a day "yyyy-MM-dd", alone or before a time.
    static bool readableDate(const QString &text);
};

} // namespace torvane
