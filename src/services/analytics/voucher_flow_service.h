#pragma once

#include "core/row.h"
#include "services/analytics/analytics_share.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace torvane {

// Every voucher of the signed-in owner as one flow: sales (by their party account), purchases
// (by their party), and payment, receipt, journal, rental and loan vouchers (by their first
// line's account, for their debit total). Sales and receipts flow in, purchases and payments
// out; journals, rentals and loans move nothing in or out and count only among the kinds. Sums
// and pages come from the store.
class VoucherFlowService
{
public:
    static inline const QStringList kKinds {QStringLiteral("Sale"), QStringLiteral("Purchase"),
        QStringLiteral("Payment"), QStringLiteral("Receipt"), QStringLiteral("Journal"),
        QStringLiteral("Rental"), QStringLiteral("Loan")};

    struct Filter
    {
        std::optional<QDate> from; // whole days, both included
        std::optional<QDate> to;
        QString kind; // one of kKinds; empty for all
        QString account; // "Unknown" for vouchers without one; empty for all
        std::optional<double> minAmount; // both ends included
        std::optional<double> maxAmount;

        QVariantMap params() const;
    };

    struct Totals
    {
        double inflow = 0.0;
        double outflow = 0.0;
        int vouchers = 0;
        double amount = 0.0; // every voucher's amount, journals too
        QList<AnalyticsShare> kinds; // in the order of kKinds, kinds without vouchers left out
        QList<QPair<QDate, double>> days; // dated vouchers, oldest first
        QList<AnalyticsShare> accounts; // largest first
        double cgst = 0.0; // the sales' GST
        double sgst = 0.0;
        double igst = 0.0;

        double net() const { return inflow - outflow; }
        double average() const { return vouchers > 0 ? amount / vouchers : 0.0; }
        double of(const QString &kind) const;
        int countOf(const QString &kind) const;
    };

    // Which totals besides the kinds' to read: each costs a gathering of every voucher.
    struct Parts
    {
        bool days = true;
        bool accounts = true;
    };
    static const Parts kKindsOnly;

    static Totals totals(const Filter &filter);
    static Totals totals(const Filter &filter, Parts parts);
    // The vouchers of the filter, newest first: kind, voucher_date, voucher_no, account, amount,
    // description (a sale's or purchase's notes, a voucher's narration).
    static RowList rows(const Filter &filter, int limit, int offset = 0);

    // The days of a timeframe around `today`: "Today", "This Week" (Monday to Sunday), "This
    // Month", "This Quarter" (from April, July, October or January), "This Year"; none for
    // "Custom" and any other text.
    static std::optional<QPair<QDate, QDate>> timeframe(const QString &name, const QDate &today);
    // The period just before: whole months give as many months before, other periods as many
    // days before.
    static QPair<QDate, QDate> previous(const QPair<QDate, QDate> &period);
    // "+12.5%", "-3.0%": the change from `before`; none when there was nothing before.
    static std::optional<QString> changeText(double now, double before);
};

inline const VoucherFlowService::Parts VoucherFlowService::kKindsOnly {false, false};

} // namespace torvane
