#pragma once

#include "core/row.h"

#include <QString>

#include <functional>

namespace torvane {

// The ledger account a master row (a broker, a transporter) owns: it is written with the row
// in one unit and removed with it unless vouchers post to it. Rows are the signed-in owner's.
class MasterLedgerLink
{
public:
    struct DeleteOutcome
    {
        bool accountDeleted = false;
    };

    // Runs `work` as one unit; a name another account already has is refused in plain words:
    // "An account named "<name>" already exists".
    static void inOneUnit(const QString &name, const std::function<void()> &work);

    // The new account's row from its changeable columns: `updated_at` gives way to the fixed
    // opening columns (zero debit balance, enabled, editable) and the given type and creator.
    static Row newAccount(Row changes, const QString &accountType, const QString &createdBy);
    // Inserts `account` for `owner` and returns its id.
    static qint64 insertAccount(const QString &owner, Row account);
    // Writes `changes` to the owner's account `accountId`; nothing without an account (id 0).
    static void updateAccount(const QString &owner, qint64 accountId, const Row &changes);

    // In one unit: reads the master row (`stored` throws when it is gone), refuses when vouchers
    // post to its account ("Its ledger account has vouchers; nothing was deleted"), then removes
    // the row with `removeMaster` and the account after it.
    static DeleteOutcome removeWithAccount(const QString &owner, const std::function<Row()> &stored,
        const std::function<void()> &removeMaster);
};

} // namespace torvane
