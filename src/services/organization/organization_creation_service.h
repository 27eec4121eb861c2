#pragma once

#include "default_system_data_service.h"
#include "organization_draft.h"

#include "cloud/client/auth_session.h"
#include "services/state/user_profile.h"

#include <QString>

#include <functional>
#include <optional>

namespace torvane {

// Creates an organization in the cloud: its own cloud account (signed up, or signed in when the
// e-mail already has one that holds no organization), then in one unit the organization row,
// its owners, the first financial year, the default master data and a capital account per
// owner. A failure anywhere in the unit leaves no row of the organization behind. The
// organization and owner passwords are stored only as Argon2id hashes.
//
//   auto result = OrganizationCreationService::create(std::move(request));   // never throws
//   if (result.success) AppState::multiUser()->addProfile(*result.profile);
class OrganizationCreationService
{
public:
    struct Request
    {
        OrganizationDraft draft;
        QString email;
        QString accountPassword;
        QString organizationPassword; // 8 digits
    };

    enum class FailureKind { None, Input, Authentication, EmailValidation, Other };

    struct Result
    {
        bool success = false;
        QString error;
        FailureKind failureKind = FailureKind::None;
        QString kbzId;
        QString userId;
        QString yearName;
        int ownersSaved = 0;
        int capitalAccounts = 0;
        DefaultSystemDataService::Counts defaults;
        std::optional<UserProfile> profile; // the signed-in session, for the saved profiles
    };

    static Result create(Request request);

    static inline const QString kEmailInUse
        = QStringLiteral("An organization already uses this e-mail address");

    // "KBZ" and six digits from the system's secure random source.
    static QString generateOrganizationId();
    // Tests replace the id source to force a clash; an empty function restores it.
    static void setIdSource(std::function<QString()> source);
};

} // namespace torvane
