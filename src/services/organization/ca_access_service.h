#pragma once

#include "core/row.h"

#include <QStringList>

namespace torvane {

// The chartered accountants an organization lets in (`ca_access`) and the access levels it
// defines for them (`ca_access_levels`). A ZCA key is kept only as its digest; an invitation is
// stored as pending, since nothing here sends mail.
class CaAccessService
{
public:
    static constexpr const char *kActive = "Active";
    static constexpr const char *kPending = "Pending";

    struct Grant
    {
        QString kbzId;
        QString name;
        QString email;
        QString firm;
        QString phone;
        QString zcaKey;
        QString accessLevel;
        QString permissions; // the level's permissions joined by ", "
        QString message; // invitations only
    };

    // The four standard levels: {name, description, permissions (QStringList)}.
    static RowList predefinedLevels();
    // The access level guide: one CSV line per level under Level, Description and Permissions,
    // written to the export folder; the file's path. Throws when it cannot be written.
    static QString exportLevelGuide(const RowList &levels);

    // Oldest first; the key digest removed. Empty when not signed in or on a failure.
    static RowList getAccountants(const QString &kbzId);
    // Throw std::runtime_error ("CA name and email are required", "Organization id is missing",
    // "User not authenticated" or the cloud's error); answer the stored row without its digest.
    static Row grantAccess(const Grant &grant);
    static Row inviteAccountant(const Grant &grant);
    // False when no row of the account was removed.
    static bool revokeAccess(qint64 id);

    // The organization's custom levels, oldest first, permissions as a QStringList.
    static RowList getCustomLevels(const QString &kbzId);
    static Row addCustomLevel(const QString &kbzId, const QString &name, const QString &description,
        const QStringList &permissions);
};

} // namespace torvane
