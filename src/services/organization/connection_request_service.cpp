/*
 * Handles connection requests between organizations and the links that come from them. A request
 * starts as pending in `connection_requests` and is then withdrawn by its sender or answered by
 * its receiver; accepting goes through a store procedure that writes the link into
 * `organization_connections`. The partner usually belongs to another account, so its details come
 * from publicProfile(), and the lists cut them down or replace them with a placeholder. Methods
 * answering bool log the reason and return false, while acceptConnection() throws.
 */
#include "connection_request_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// Stands in for a partner whose profile cannot be read. It has no industry_type, so readers of
// these maps must cope with that key missing.
Row fallbackProfile()
{
    return Row {{"company_name", "Unknown Organization"}, {"gst_number", "N/A"},
        {"city", "Unknown"}, {"state", "Unknown"}};
}

// Copies only the named columns. The full profile also holds the partner's user_id, which
// sendConnectionRequest() needs but the lists should not hand on. A column the profile lacks is
// still present here, with an invalid value.
Row shownProfile(const Row &profile)
{
    Row shown;
    for (const char *column : {"company_name", "gst_number", "industry_type", "city", "state"})
        shown.insert(column, profile.value(column));
    return shown;
}

} // namespace

// Anything but exactly one row counts as not found, including an answer that is no list at all.
// Errors from the store are not caught here, so each caller decides whether one unreadable partner
// matters.
std::optional<Row> ConnectionRequestService::publicProfile(const QString &kbzId)
{
    const QVariant answer = db().rpc(kProfileProcedure, {{"p_kbz_id", kbzId}});
    const QVariantList rows = answer.toList();
    if (rows.size() != 1)
        return std::nullopt;
    return rows.first().toMap();
}

RowList ConnectionRequestService::linksOf(const QString &kbzId)
{
    // One bound read per side, merged back into the store's id order.
    RowList links;
    // An organization can stand on either side of a link, so both columns are read.
    for (const char *side : {"organization_a_id", "organization_b_id"})
        links += db().from("organization_connections").select("*").eq(side, kbzId).execute();
    // Sorting by id restores one order over the two reads and also puts equal ids side by side,
    // which std::unique needs because it compares neighbours only. Reads of 4, 9 and 2, 9 become
    // 2, 4, 9, 9 and then 2, 4, 9.
    std::stable_sort(links.begin(), links.end(), [](const Row &x, const Row &y) {
        return x.value("id").toLongLong() < y.value("id").toLongLong();
    });
    links.erase(std::unique(links.begin(), links.end(),
                    [](const Row &x, const Row &y) { return x.value("id") == y.value("id"); }),
        links.end());
    return links;
}

// Expects `kbzId` to be one of the link's two sides; for any other id it answers side a.
QString ConnectionRequestService::partnerOf(const Row &link, const QString &kbzId)
{
    const QString a = link.value("organization_a_id").toString();
    return a == kbzId ? link.value("organization_b_id").toString() : a;
}

RowList ConnectionRequestService::getConnections(const QString &kbzId)
{
    if (kbzId.isEmpty() || !SupabaseService::isAuthenticated())
        return {};
    const QString userId = SignedInOwner::userIdOrEmpty();
    RowList entries;
    for (const Row &link : linksOf(kbzId)) {
        // Starts empty for each link, so a failed read costs only this partner its profile and the
        // link is still listed with the placeholder.
        std::optional<Row> found;
        try {
            found = publicProfile(partnerOf(link, kbzId));
        } catch (const std::exception &error) {
            Console::print(QString("Error loading connection partner: %1").arg(error.what()));
        }
        Row profile = found ? shownProfile(*found) : fallbackProfile();
        // Added after the profile is chosen, so the partner's id is there even when its profile is
        // not.
        profile.insert("kbz_id", partnerOf(link, kbzId));
        Row entry {{"connection_id", link.value("id")}, {"organization", profile}};
        // The substitute record names no account of ours.
        const auto account = !found ? std::nullopt
                                    : SignedInOwner::from("accounts", userId)
                                          .select("group_account, balance, balance_type")
                                          .eq("account_name", profile.value("company_name"))
                                          .maybeSingle();
        // The account is matched by the partner's company name. When none has that name, the entry
        // simply has no "account" key.
        if (account)
            entry.insert("account", *account);
        entries.append(entry);
    }
    return entries;
}

RowList ConnectionRequestService::getLinkedOrganizations(const QString &kbzId)
{
    if (kbzId.isEmpty())
        return {};
    // Blank text counts as missing: a city of only spaces with the state "Goa" gives the location
    // "Unknown, Goa".
    const auto textOr = [](const Row &row, const char *key, const QString &fallback) {
        const QString text = row.value(key).toString().trimmed();
        return text.isEmpty() ? fallback : text;
    };
    RowList linked;
    for (const Row &connection : linksOf(kbzId)) {
        const QString other = partnerOf(connection, kbzId);
        std::optional<Row> profile;
        try {
            profile = publicProfile(other);
        } catch (const std::exception &error) {
            Console::print(
                QString("Error loading linked organization %1: %2").arg(other, error.what()));
        }
        // A partner without a readable profile is left out here, whereas getConnections() lists it
        // with placeholder details.
        if (!profile)
            continue;
        linked.append(Row {{"id", other},
            {"organizationName", textOr(*profile, "company_name", "Unknown")},
            {"industry", textOr(*profile, "industry_type", "Duroriro")},
            {"location",
                textOr(*profile, "city", "Unknown") + ", " + textOr(*profile, "state", "Unknown")},
            {"gst_number", profile->value("gst_number")}});
    }
    return linked;
}

RowList ConnectionRequestService::getSearchableOrganizations()
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return {};
    try {
        RowList rows;
        for (const QVariant &row :
            db().rpc("get_searchable_organizations", {{"current_user_id", userId}}).toList())
            rows.append(row.toMap());
        return rows;
    } catch (const std::exception &error) {
        Console::print(QString("Error loading organizations: %1").arg(error.what()));
        return {};
    }
}

bool ConnectionRequestService::isCurrentAccountSearchable()
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return false;
    try {
        const RowList rows
            = SignedInOwner::from("global_settings", userId).select("is_searchable").execute();
        // False is the answer in every doubtful case: signed out, no settings row, more than one,
        // or a failed read.
        return rows.size() == 1 && rows.first().value("is_searchable").toBool();
    } catch (const std::exception &error) {
        Console::print(QString("Error checking searchability: %1").arg(error.what()));
        return false;
    }
}

QStringList ConnectionRequestService::connectionGroupNames()
{
    QStringList names;
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        if (!userId.isEmpty())
            for (const Row &row : SignedInOwner::from("group_accounts", userId)
                                      .select("group_name")
                                      .order("group_name")
                                      .execute())
                if (!row.value("group_name").toString().isEmpty())
                    names.append(row.value("group_name").toString());
    } catch (const std::exception &) {
        // Drops names gathered before the error, so the caller gets either the full list or the
        // default, not a part of it.
        names.clear();
    }
    // The result is never empty: signed out, without named groups or after an error it holds the
    // one default group.
    return names.isEmpty() ? QStringList {QStringLiteral("Sundry Debtors")} : names;
}

// True when a new request between the two would be pointless. A pending request counts in either
// direction, so one from b to a also blocks one from a to b; a rejected one does not block. Errors
// go to the caller, so a failed check is not mistaken for a free pair.
bool ConnectionRequestService::pendingOrLinked(const QString &a, const QString &b)
{
    for (const auto &[from, to] : {std::pair {a, b}, std::pair {b, a}})
        if (!db().from("connection_requests")
                 .select("id")
                 .eq("from_organization_id", from)
                 .eq("to_organization_id", to)
                 .eq("status", "pending")
                 .execute()
                 .isEmpty())
            return true;
    // Reading from a's side is enough, since linksOf() already covers both columns.
    for (const Row &link : linksOf(a))
        if (partnerOf(link, a) == b)
            return true;
    return false;
}

// Shared by the sent and incoming lists. `column` is the side the organization stands on,
// `otherColumn` the side its partner stands on, and `profileKey` the key under which the partner's
// profile is added to each request. Newest requests come first.
RowList ConnectionRequestService::listRequests(const QString &column, const QString &organizationId,
    bool pendingOnly, const QString &profileKey, const QString &otherColumn)
{
    if (!SupabaseService::isAuthenticated())
        return {};
    RowList requests;
    try {
        auto query = db().from("connection_requests").select("*").eq(column, organizationId);
        if (pendingOnly)
            query.eq("status", "pending");
        requests = query.order("created_at", cloud::Order::Desc).execute();
    } catch (const std::exception &) {
        return {};
    }
    RowList listed;
    for (const Row &request : requests) {
        Row entry = request;
        // The placeholder is set first, so it stays when the profile is not found or the read
        // throws. One unreadable partner does not empty the list.
        Row profile = fallbackProfile();
        try {
            if (const auto found = publicProfile(request.value(otherColumn).toString()))
                profile = shownProfile(*found);
        } catch (const std::exception &) { }
        entry.insert(profileKey, profile);
        listed.append(entry);
    }
    return listed;
}

RowList ConnectionRequestService::getSentRequests(const QString &organizationId)
{
    // Sent requests are listed whatever their status, so the sender also sees those already
    // answered.
    return listRequests(
        "from_organization_id", organizationId, false, "to_org", "to_organization_id");
}

RowList ConnectionRequestService::getIncomingRequests(const QString &organizationId)
{
    // Only requests still waiting for an answer are listed for the receiver.
    return listRequests(
        "to_organization_id", organizationId, true, "from_org", "from_organization_id");
}

bool ConnectionRequestService::sendConnectionRequest(
    const QString &fromOrganizationId, const QString &message, const QString &toOrganizationId)
{
    if (!SupabaseService::isAuthenticated())
        return false;
    // Each refused condition below throws and ends in the one catch, so the caller sees false and
    // the reason goes to the console. Nothing is written until all the checks have passed.
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        // Row security hides other accounts' organizations, so this finds the sender only
        // when it is one of ours.
        const auto own = SignedInOwner::from("organizations_metadata", userId)
                             .select("kbz_id")
                             .eq("kbz_id", fromOrganizationId)
                             .execute();
        if (own.isEmpty())
            throw std::runtime_error("The sending organization is not one of this account's");
        // Read in full, not cut down by shownProfile(), because the insert below needs the
        // receiver's user_id.
        const auto addressee = publicProfile(toOrganizationId);
        if (!addressee)
            throw std::runtime_error("The receiving organization was not found");
        if (fromOrganizationId == toOrganizationId)
            throw std::runtime_error("An organization cannot connect to itself");
        if (pendingOrLinked(fromOrganizationId, toOrganizationId))
            throw std::runtime_error("A request is pending between the two, or they are linked");
        // user_id is the sender and receiver_user_id the addressee. deleteRequest() relies on the
        // first, handleRequest() and acceptConnection() on the second, so swapping them would let
        // the wrong side answer or withdraw.
        db().from("connection_requests")
            .insert(Row {{"user_id", userId}, {"receiver_user_id", addressee->value("user_id")},
                {"from_organization_id", fromOrganizationId},
                {"to_organization_id", toOrganizationId}, {"message", message},
                {"status", "pending"}})
            .execute();
        return true;
    } catch (const std::exception &error) {
        Console::print(QString("Error sending connection request: %1").arg(error.what()));
        return false;
    }
}

bool ConnectionRequestService::handleRequest(const QString &status, const QVariant &requestId)
{
    if (!SupabaseService::isAuthenticated())
        return false;
    try {
        // Checked before anything is sent, so no other word can end up in the status column.
        if (status != "accepted" && status != "rejected")
            throw std::runtime_error("A request can only be accepted or rejected");
        const QString userId = SignedInOwner::userIdOrEmpty();
        // Accepting writes the link in the same step on the store's side; links are written
        // nowhere else.
        if (status == "accepted") {
            db().rpc("accept_connection_request", {{"p_request_id", requestId}});
            return true;
        }
        // Only "rejected" gets this far. The conditions on receiver and status are part of the
        // update itself, so a request addressed to another account or already answered changes no
        // row and is reported as an error below.
        const RowList answered = db().from("connection_requests")
                                     .update(Row {{"status", status}})
                                     .eq("id", requestId)
                                     .eq("receiver_user_id", userId)
                                     .eq("status", "pending")
                                     .select()
                                     .execute();
        if (answered.size() != 1)
            throw std::runtime_error("No pending request addressed to this account");
        return true;
    } catch (const std::exception &error) {
        Console::print(QString("Error handling request: %1").arg(error.what()));
        return false;
    }
}

bool ConnectionRequestService::deleteRequest(const QVariant &requestId)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return false;
    try {
        // Rows belong to the account that sent them, so only the sender can withdraw a request,
        // and only while it is pending. The removed rows are asked for to tell whether one was
        // really deleted.
        return SignedInOwner::from("connection_requests", userId)
                   .remove()
                   .eq("id", requestId)
                   .eq("status", "pending")
                   .select()
                   .execute()
                   .size()
            == 1;
    } catch (const std::exception &error) {
        Console::print(QString("Error deleting connection request: %1").arg(error.what()));
        return false;
    }
}

// Unlike handleRequest(), this also gives the requester an account in the receiver's books, under
// `group`, and reports failures by throwing.
void ConnectionRequestService::acceptConnection(const QVariant &requestId, const QString &group)
{
    const QString userId = SignedInOwner::requireUserId();
    // Matched on receiver_user_id and not through SignedInOwner::from(), because the row's user_id
    // is the sender's.
    const auto request = db().from("connection_requests")
                             .select("*")
                             .eq("id", requestId)
                             .eq("receiver_user_id", userId)
                             .eq("status", "pending")
                             .maybeSingle();
    if (!request)
        throw std::runtime_error("No pending request addressed to this account");
    // The company name becomes the account's name, so an unreadable profile or an empty name stops
    // the call before anything is written.
    const auto requester = publicProfile(request->value("from_organization_id").toString());
    if (!requester || requester->value("company_name").toString().isEmpty())
        throw std::runtime_error("The requesting organization's profile cannot be read");
    const QString name = requester->value("company_name").toString();
    // The new account, the requester's counterpart and the link belong together, so they are
    // written as one unit.
    db().atomically([&] {
        // An account that already has this name is kept as it is; its group is not changed to
        // `group`. getConnections() later finds the account by the same name.
        const bool known = SignedInOwner::from("accounts", userId)
                               .select("id")
                               .eq("account_name", name)
                               .maybeSingle()
                               .has_value();
        if (!known) {
            db().from("accounts")
                .insert(Row {{"user_id", userId}, {"account_name", name}, {"group_account", group},
                    {"city", requester->value("city")}, {"state", requester->value("state")},
                    {"gstin", requester->value("gst_number")}, {"account_type", "ZOCC"},
                    {"created_by", "connection_request"}})
                .execute();
            Console::done("Manual account created successfully");
        }
        // The accepting side is the organization the request was sent to.
        db().rpc("auto_create_account_for_requester",
            {{"request_id", requestId},
                {"accepting_org_id", request->value("to_organization_id")}});
        // The same procedure handleRequest() uses to accept; it comes last, once both accounts
        // have been dealt with.
        db().rpc("accept_connection_request", {{"p_request_id", requestId}});
    });
}

} // namespace torvane
