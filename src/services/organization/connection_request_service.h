#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// Connection requests between organizations (`connection_requests`) and the links they become
// (`organization_connections`). A request leaves only from one of the signed-in account's own
// organizations; only the addressee's account can answer it, and only while it is pending.
// Another organization is seen only through its public profile.
class ConnectionRequestService
{
public:
    static constexpr const char *kProfileProcedure = "get_organization_public_profile";

    // Requests sent by the organization, every status, each with the addressee under `to_org`.
    static RowList getSentRequests(const QString &organizationId);
    // Pending requests addressed to the organization, each with the sender under `from_org`.
    static RowList getIncomingRequests(const QString &organizationId);
    static bool sendConnectionRequest(
        const QString &fromOrganizationId, const QString &message, const QString &toOrganizationId);
    // "accepted" also writes the link, in the same unit; "rejected" only the status.
    static bool handleRequest(const QString &status, const QVariant &requestId);

    // The public columns of an organization's row (company_name, city, state, industry_type,
    // gst_number, kbz_id and the owning account's user_id), whoever owns it; nothing when the
    // organization is unknown or not unique.
    static std::optional<Row> publicProfile(const QString &kbzId);

    // The organizations linked to the organization, one map per link in the store's order: id,
    // organizationName ("Unknown" when absent), industry ("Duroriro" when absent), location
    // ("<city>, <state>", each "Unknown" when absent) and gst_number. A link whose other side
    // has no readable profile is left out; a failed read of the links raises.
    static RowList getLinkedOrganizations(const QString &kbzId);

private:
    static RowList listRequests(const QString &column, const QString &organizationId,
        bool pendingOnly, const QString &profileKey, const QString &otherColumn);
};

} // namespace torvane
