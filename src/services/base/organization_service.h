#pragma once

#include "cloud/client/auth_session.h"
#include "core/attempt_throttle.h"
#include "core/models/organization_model.h"
#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The organization's own cloud rows: the signed-in user, the account's organizations, the
// organization password check, the per-account settings row, the organization's profile row and
// its document folders. Passwords are kept only as Argon2id hashes and never returned.
class OrganizationService
{
public:
    // The signed-in cloud user of the client's current session, or nothing.
    static std::optional<cloud::AuthUser> getCurrentUser();

    // Organizations kept under the account: rows of `userId` (only the signed-in account's are
    // visible), else rows carrying the signed-in e-mail; newest first; never a password hash.
    static RowList getOrganizationsByUserId(const QString &userId);
    // Checks typed digits against the organization's stored Argon2id hash. After repeated
    // failures attempts are refused for a growing wait (see passwordThrottle()).
    static bool verifyOrganizationPassword(const QString &kbzId, const QString &password);
    // Replaces the organization's password by the hash of `password`; false when nothing was
    // written.
    static bool setOrganizationPassword(const QString &kbzId, const QString &password);
    static AttemptThrottle &passwordThrottle();
    // Seconds until verifyOrganizationPassword checks again for the signed-in account.
    static qint64 passwordWaitSeconds(const QString &kbzId);

    // {require_org_password, require_owner_password, is_searchable}: the password switches are
    // on and the search off when unknown (the first read stores them so).
    static Row getOrganizationSecuritySettings();
    static bool updateOrganizationSecuritySettings(
        bool requireOrgPassword, bool requireOwnerPassword);
    static bool updateGlobalSearchSetting(bool isSearchable);
    static void updateSoftwareVersion();
    static bool updateDeviceType();
    static bool saveCurrentDeviceType();

    // Rewrites the organization's row from the record; throws std::exception on failure
    // ("User not authenticated", no organization id, no such organization, a cloud error).
    static void updateOrganization(const OrganizationModel &organization);

    // Folder maps {id, name, isEncrypted, description, fileCount, createdAt} of one of the
    // signed-in account's organizations; the password hash stays in the cloud.
    static RowList getOrganizationFolders(const QString &kbzId);
    // `folder` keys: id, name, isEncrypted, password (typed; hashed here) or encryptedPassword
    // (a hash from hashPassword), description, fileCount. Throws "Failed to add folder: <error>".
    static void addFolder(const QString &kbzId, const Row &folder);
    static bool verifyFolderPassword(const QString &folderId, const QString &password);
    static QString hashPassword(const QString &password); // Argon2id
    static QString generateFolderId();
    static QString calculateFinancialYearEnd(const std::optional<QString> &start);

    static constexpr const char *kDeviceType = "LINUX";
};

} // namespace torvane
