#pragma once

#include "cash_voucher_traits.h"
#include "core/row.h"
#include "transaction_service.h"

#include <QDateTime>
#include <QString>

namespace torvane {

// The posting service's calls for one kind of cash voucher, so a screen of the family names its
// kind once. Each raises what TransactionService raises.
class CashVoucherPosting
{
public:
    // A page of the kind's vouchers that `search` keeps, newest first, with their entries.
    static RowList page(CashVoucherKind kind, int offset, const VoucherSearch &search);
    // The numbers of the vouchers the kind's first page holds, without their lines.
    static RowList newestNumbers(CashVoucherKind kind);
    static Row create(CashVoucherKind kind, const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &number, double totalCredit, double totalDebit);
    static Row update(CashVoucherKind kind, const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &voucherId, const QString &number, double totalCredit,
        double totalDebit);
    static void remove(CashVoucherKind kind, const QString &voucherId);
};

} // namespace torvane
