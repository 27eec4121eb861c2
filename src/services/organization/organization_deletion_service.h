#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace torvane {

// Deletes the open organization with every row its account owns, once the organization's and
// the owner's passwords have been checked. The rows go in one unit: all of them or none.
// Business rows carry the owning account, not the organization, so an account that holds a
// second organization is refused rather than losing both.
class OrganizationDeletionService
{
public:
    enum class Status {
        Deleted,
        WrongOrganizationPassword,
        WrongOwnerPassword,
        OtherOrganizations,
        NotFound,
        BackupFailed,
        Failed
    };
    struct Outcome
    {
        Status status = Status::Failed;
        QString message; // what the user is told; says nothing was deleted unless it was
        QString backupPath; // the backup written, when one was asked for
        QString userId; // the account that was deleted and signed out
    };
    struct Request
    {
        QString kbzId;
        QString ownerId;
        QString organizationPassword;
        QString ownerPassword;
        bool backup = false;
    };

    // organizationName, then the counts accounts, vouchers, sales, purchases, products and
    // rows (every row the deletion would remove).
    static Row overview(const QString &kbzId);
    // Checks, backs up when asked, deletes and signs out. Never raises.
    static Outcome deleteOrganization(const Request &request);

    // The tables whose rows an account owns through user_id, children before their parents.
    static QStringList ownedTables();
    // Where backups go: a folder under <Documents>.
    static QString backupFolder();
    // Runs inside the unit after each table is emptied; a test makes it throw to prove that
    // a failure part-way keeps everything.
    static void setAfterTableHook(std::function<void(const QString &table)> hook);

private:
    static QString writeBackup(const QString &userId);
    static void removeRows(const QString &userId);
};

} // namespace torvane
