#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>

namespace torvane {

// What the adjustment centre lists: the entries on the adjustment account, the products' opening
// stock and the accounts that hold opening balances, each with the totals its card shows. Every
// read gives empty lists and zero totals without a signed-in user or on a failure.
class AdjustmentCenterService
{
public:
    // One row per entry on the adjustment account, newest first: voucherNo ("ADJ-" and the
    // voucher's id, else the entry's), date (the voucher's date, "" when it has none), account,
    // debitAccount (the account of the voucher's first debited line among these entries, else
    // "Unknown"), debitAmount, creditAmount and narration ("Opening balance adjustment" when
    // the entry has none). The total is their debits less their credits.
    struct Adjustments
    {
        RowList rows;
        double openingBalance = 0.0;
    };
    static Adjustments adjustments();

    // The product rows by name, with the sums of their opening units and opening value.
    struct OpeningStock
    {
        RowList rows;
        double units = 0.0;
        double value = 0.0;
    };
    static OpeningStock openingStock();

    // The balance rows (accountName, groupAccount, closingBalance) of the accounts whose group
    // speaks of opening or balance, or whose own name speaks of opening, by name.
    static RowList openingBalanceAccounts();
    static bool holdsOpeningBalance(const Row &balanceRow);

    // The rows built from adjustment entries as TransactionService gives them and the dates of
    // their vouchers by voucher id.
    static RowList adjustmentRows(const RowList &entries, const QHash<QString, QString> &dates);

    static constexpr const char *unknownAccount = "Unknown";
};

} // namespace torvane
