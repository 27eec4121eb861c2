/*
 * Keeps a master row and its ledger account in step by running the writes to both inside one
 * atomic unit. For a new master, newAccount builds the account row and insertAccount stores it and
 * returns the id to link; inOneUnit is the wrapper for such work. Deletion opens its own unit and
 * looks for vouchers before it removes anything.
 */
#include "services/masters/master_ledger_link.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"

#include <stdexcept>

namespace torvane {

namespace {

bool accountHasVouchers(const QString &owner, qint64 accountId, const QString &accountName)
{
    using C = VoucherColumns;
    // Entries are matched by account id and then by account name, so one that carries only the
    // name still blocks the deletion.
    if (SignedInOwner::from(C::transactionEntries, owner).eq(C::accountId, accountId).count() > 0)
        return true;
    return SignedInOwner::from(C::transactionEntries, owner).eq(C::account, accountName).count()
        > 0;
}

} // namespace

void MasterLedgerLink::inOneUnit(const QString &name, const std::function<void()> &work)
{
    try {
        db().atomically(work);
    } catch (const cloud::CloudError &error) {
        // 23505 is PostgreSQL's code for a unique violation; other cloud errors pass through
        // unchanged.
        if (error.code() == QLatin1String("23505"))
            throw std::runtime_error(
                QString("An account named \"%1\" already exists").arg(name).toStdString());
        throw;
    }
}

Row MasterLedgerLink::newAccount(Row changes, const QString &accountType, const QString &createdBy)
{
    changes.remove("updated_at");
    changes.insert("account_type", accountType);
    changes.insert("balance", 0.0);
    changes.insert("balance_type", "D");
    changes.insert("created_by", createdBy);
    changes.insert("is_enabled", true);
    changes.insert("editable", true);
    changes.insert("created_at", DateFormat::isoLocalNow());
    return changes;
}

qint64 MasterLedgerLink::insertAccount(const QString &owner, Row account)
{
    // This insert goes through db() and not SignedInOwner, so the owner has to be written into the
    // row here.
    account.insert("user_id", owner);
    return db().from("accounts").insert(account).select("id").single().value("id").toLongLong();
}

void MasterLedgerLink::updateAccount(const QString &owner, qint64 accountId, const Row &changes)
{
    if (accountId > 0)
        SignedInOwner::from("accounts", owner).update(changes).eq("id", accountId).execute();
}

MasterLedgerLink::DeleteOutcome MasterLedgerLink::removeWithAccount(const QString &owner,
    const std::function<Row()> &stored, const std::function<void()> &removeMaster)
{
    DeleteOutcome outcome;
    db().atomically([&] {
        // A master row without an account id gives 0 here; the account lookup and voucher check
        // are then skipped and only the master is removed.
        const qint64 accountId = stored().value("account_id").toLongLong();
        const auto account = accountId > 0 ? SignedInOwner::from("accounts", owner)
                                                 .select("id, account_name")
                                                 .eq("id", accountId)
                                                 .maybeSingle()
                                           : std::nullopt;
        // Throwing here leaves the unit before either deletion has been issued.
        if (account
            && accountHasVouchers(owner, accountId, account->value("account_name").toString()))
            throw std::runtime_error("Its ledger account has vouchers; nothing was deleted");
        // The master goes first, so at no step does it point at an account that has been deleted.
        removeMaster();
        if (account) {
            SignedInOwner::from("accounts", owner).remove().eq("id", accountId).execute();
            // Stays false when the master had no account or the account was not found.
            outcome.accountDeleted = true;
        }
    });
    return outcome;
}

} // namespace torvane
