#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

namespace torvane {

// The review rows of the read payments, receipts, journals and contras: one row per voucher of
// the kind, carrying its position in the whole voucher list and the voucher itself, so a sheet
// opens the voucher of its own row even where a payment and a receipt share a number.
class BusyCashRows
{
public:
    static inline const QString kVoucher = QStringLiteral("voucher");

    static RowList rows(const QString &kind, const RowList &vouchers);
    // Credit and debit notes in the same layout; the total stands under "Credit Amount" for
    // a credit note and under "Debit Amount" for a debit note.
    static RowList noteRows(const QString &kind, const RowList &notes);
    // "<n> Vouchers", "<rows> Rows", "Dr: ₹<sum>", "Cr: ₹<sum>".
    static QStringList chips(const QString &kind, const RowList &vouchers);
    // The account lines a sheet lists: the voucher's own, else one line a side when it names
    // both accounts, each with `entryText` as its narration.
    static RowList entriesOf(const Row &voucher, const QString &entryText);
};

} // namespace torvane
