#pragma once

#include "core/row.h"
#include "core/row_table.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The display rows of the Tally preview table: ready-made texts per table kind, made from the
// records the client read. Running figures start from 0 at each call and follow list order.
// Money is "₹" and the plain number ("₹1250.50", "₹-250.00"); a key a record lacks gets the
// kind's own fallback text.
class TallyPreviewRows
{
public:
    static const QStringList &tradeKinds(); // Sales, Purchase, Debit Note, Credit Note
    static const QStringList &cashKinds(); // Payment, Receipt, Journal, Contra
    // The list of the preview data a kind shows ("Sales" -> "sales"); empty for the summaries.
    static QString listKeyOf(const QString &kind);

    // The rows of `kind` over the preview data (the mixed summary for "Options" and any text
    // that names no kind).
    static RowList rowsFor(
        const QString &kind, const std::optional<QString> &voucherType, const Row &previewData);
    // The same rows as one table, as the preview table takes them; the long voucher list is
    // made as a table from the start.
    static RowTable tableFor(
        const QString &kind, const std::optional<QString> &voucherType, const Row &previewData);

    static RowList monthRows(const RowList &vouchers);
    // Only vouchers whose type is exactly `voucherType`, unless it is absent or "All".
    static RowTable voucherWiseRows(
        const RowList &vouchers, const std::optional<QString> &voucherType);
    static RowList accountRows(const RowList &ledgers);
    static RowList groupRows(const RowList &groups, const RowList &ledgers);
    static RowList itemRows(const RowList &items);
    static RowList unitRows(const RowList &units);
    static RowList employeeRows(const RowList &employees);
    static RowList godownRows(const RowList &godowns);
    static RowList costCenterRows(const RowList &costCenters);
    static RowList payrollRows(const RowList &payroll);
    static RowList attendanceRows(const RowList &attendance);
    static RowList tradeRows(const RowList &vouchers, const QString &kind);
    static RowList cashRows(const RowList &vouchers, const QString &kind);
    // The first five groups, ledgers, vouchers and items, under name, type, category, amount
    // and details.
    static RowList mixedSummary(const Row &previewData);

    // The sums behind the "Total: ₹" and "Qty: " badges.
    static double amountTotal(const RowTable &rows);
    static double quantityTotal(const RowTable &rows);

    // "20240415" -> "15-04-2024"; shorter texts stay as they are.
    static QString displayDate(const QString &tallyDate);
    static RowList listOf(const Row &previewData, const QString &key);
};

} // namespace torvane
