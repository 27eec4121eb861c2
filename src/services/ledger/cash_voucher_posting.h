#pragma once

#include "cash_voucher_traits.h"
#include "core/row.h"

#include <QDateTime>
#include <QString>

namespace torvane {

// The posting service's calls for one kind of cash voucher, so a screen of the family names its
// kind once. Each raises what TransactionService raises.
class CashVoucherPosting
{
public:
    // The 50 newest vouchers of the kind with their entries.
    static RowList newest(CashVoucherKind kind);
    static Row create(CashVoucherKind kind, const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &number, double totalCredit, double totalDebit);
    static Row update(CashVoucherKind kind, const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &voucherId, const QString &number, double totalCredit,
        double totalDebit);
    static void remove(CashVoucherKind kind, const QString &voucherId);
};

} // namespace torvane
