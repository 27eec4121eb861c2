#include "connection_request_service.h"

#include "cloud/supabase_service.h"
#include "core/console.h"

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

Row fallbackProfile()
{
    return Row {{"company_name", "Unknown Organization"}, {"gst_number", "N/A"},
        {"city", "Unknown"}, {"state", "Unknown"}};
}

Row shownProfile(const Row &profile)
{
    Row shown;
    for (const char *column : {"company_name", "gst_number", "industry_type", "city", "state"})
        shown.insert(column, profile.value(column));
    return shown;
}

} // namespace

std::optional<Row> ConnectionRequestService::publicProfile(const QString &kbzId)
{
    const QVariant answer = db().rpc(kProfileProcedure, {{"p_kbz_id", kbzId}});
    const QVariantList rows = answer.toList();
    if (rows.size() != 1)
        return std::nullopt;
    return rows.first().toMap();
}

RowList ConnectionRequestService::getLinkedOrganizations(const QString &kbzId)
{
    if (kbzId.isEmpty())
        return {};
    const RowList connections
        = db().from("organization_connections")
              .select("*")
              .or_({{"organization_a_id", "eq", kbzId}, {"organization_b_id", "eq", kbzId}})
              .order("id", cloud::Order::Asc)
              .execute();
    const auto textOr = [](const Row &row, const char *key, const QString &fallback) {
        const QString text = row.value(key).toString().trimmed();
        return text.isEmpty() ? fallback : text;
    };
    RowList linked;
    for (const Row &connection : connections) {
        const QString a = connection.value("organization_a_id").toString();
        const QString other = a == kbzId ? connection.value("organization_b_id").toString() : a;
        std::optional<Row> profile;
        try {
            profile = publicProfile(other);
        } catch (const std::exception &error) {
            Console::print(
                QString("Error loading linked organization %1: %2").arg(other, error.what()));
        }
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
    return listRequests(
        "from_organization_id", organizationId, false, "to_org", "to_organization_id");
}

RowList ConnectionRequestService::getIncomingRequests(const QString &organizationId)
{
    return listRequests(
        "to_organization_id", organizationId, true, "from_org", "from_organization_id");
}

bool ConnectionRequestService::sendConnectionRequest(
    const QString &fromOrganizationId, const QString &message, const QString &toOrganizationId)
{
    if (!SupabaseService::isAuthenticated())
        return false;
    try {
        const QString userId = SupabaseService::getCurrentUserId().value_or(QString());
        // Row security hides other accounts' organizations, so this finds the sender only
        // when it is one of ours.
        const auto own = db().from("organizations_metadata")
                             .select("kbz_id")
                             .eq("user_id", userId)
                             .eq("kbz_id", fromOrganizationId)
                             .execute();
        if (own.isEmpty())
            throw std::runtime_error("The sending organization is not one of this account's");
        const auto addressee = publicProfile(toOrganizationId);
        if (!addressee)
            throw std::runtime_error("The receiving organization was not found");
        if (fromOrganizationId == toOrganizationId)
            throw std::runtime_error("An organization cannot connect to itself");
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
        if (status != "accepted" && status != "rejected")
            throw std::runtime_error("A request can only be accepted or rejected");
        const QString userId = SupabaseService::getCurrentUserId().value_or(QString());
        // Accepting writes the link in the same step on the store's side; links are written
        // nowhere else.
        if (status == "accepted") {
            db().rpc("accept_connection_request", {{"p_request_id", requestId}});
            return true;
        }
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

} // namespace torvane
