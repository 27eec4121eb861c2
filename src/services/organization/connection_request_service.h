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
    // Refused (false) while a request between the two is pending, either way, or once they are
    // linked.
    static bool sendConnectionRequest(
        const QString &fromOrganizationId, const QString &message, const QString &toOrganizationId);
    // Withdraws one of the signed-in account's own pending requests; true only when one went.
    static bool deleteRequest(const QVariant &requestId);
    // Accepts a pending request addressed to one of the signed-in account's organizations, as one
    // unit: the requester's account in the own books under `group` (an account of that name is
    // reused), the counterpart in the requester's books (the store opens at most one per
    // request), then the status and the link. Raises, writing nothing, when the requester's
    // profile cannot be read or any step is refused.
    static void acceptConnection(const QVariant &requestId, const QString &group);
    // The group names the accept sheet offers, Z to A; "Sundry Debtors" alone when there are
    // none or the read fails.
    static QStringList connectionGroupNames();
    // "accepted" also writes the link, in the same unit; "rejected" only the status.
    static bool handleRequest(const QString &status, const QVariant &requestId);

    // The public columns of an organization's row (company_name, city, state, industry_type,
    // gst_number, kbz_id and the owning account's user_id), whoever owns it; nothing when the
    // organization is unknown or not unique.
    static std::optional<Row> publicProfile(const QString &kbzId);

    // The organizations others may find (the caller's left out), public columns only; empty
    // when nobody is signed in or the search fails.
    static RowList getSearchableOrganizations();
    // Whether the signed-in account lets others find its organizations; false without exactly
    // one settings row with the switch on, or when the read fails.
    static bool isCurrentAccountSearchable();

    // The links of the organization, one entry per link in id order: connection_id,
    // organization (the partner's public profile, or the substitute record when it cannot be
    // read), and account (the partner's account in the own books: group_account, balance,
    // balance_type; absent when there is none). A failed read of the links raises.
    static RowList getConnections(const QString &kbzId);

    // The organizations linked to the organization, one map per link in the store's order: id,
    // organizationName ("Unknown" when absent), industry ("Duroriro" when absent), location
    // ("<city>, <state>", each "Unknown" when absent) and gst_number. A link whose other side
    // has no readable profile is left out; a failed read of the links raises.
    static RowList getLinkedOrganizations(const QString &kbzId);

private:
    static RowList linksOf(const QString &kbzId);
    static QString partnerOf(const Row &link, const QString &kbzId);
    static bool pendingOrLinked(const QString &a, const QString &b);
    static RowList listRequests(const QString &column, const QString &organizationId,
        bool pendingOnly, const QString &profileKey, const QString &otherColumn);
};

} // namespace torvane
