/*
 * Lists the owners of an organization, checks the organization and owner passwords together, and
 * turns the activity trail into security events that can be exported. The gate consults two waits,
 * the organization's and one kept per owner in the same throttle that `OrganizationService` hands
 * out. The two lists log a failed read and return what they have, while the export lets its
 * failure reach the caller.
 */
#include "data_security_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/csv.h"
#include "core/date_format.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"
#include "services/documents/unified_sharing_service.h"
#include "services/signin/password_gate.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <exception>

namespace torvane {

namespace {

// Each combination of account, organization and owner has its own wait, so failures for one owner
// do not delay another. For user u1, organization K7 and owner 42 the key is "owner:u1/K7/42".
QString ownerThrottleKey(const QString &userId, const QString &kbzId, const QString &ownerId)
{
    return QStringLiteral("owner:%1/%2/%3").arg(userId, kbzId, ownerId);
}

} // namespace

RowList DataSecurityService::ownerList(const QString &kbzId)
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    if (!userId || kbzId.isEmpty())
        return {};
    RowList owners;
    QSet<QString> names;
    // Names are compared exactly, case included. The substitute names pass through here too, so of
    // several owners without a name only the first is listed, as "Owner".
    const auto add = [&](const QString &name, const QVariant &ownerId) {
        if (names.contains(name))
            return;
        names.insert(name);
        owners.append(Row {{"owner_name", name}, {"owner_id", ownerId}, {"user_id", *userId}});
    };
    // Entries are added as they are read, so if the second read fails the organization's own entry
    // is still returned.
    try {
        const std::optional<Row> organization
            = SignedInOwner::from("organizations_metadata", *userId)
                  .select("company_name")
                  .eq("kbz_id", kbzId)
                  .maybeSingle();
        if (organization) {
            const QString name = organization->value("company_name").toString();
            // A null `owner_id` tells the organization's own entry from those of its owners.
            add(name.isEmpty() ? QStringLiteral("Organization Owner") : name, QVariant());
        }
        const RowList rows = SignedInOwner::from("owner_profiles", *userId)
                                 .select("owner_id, owner_name")
                                 .eq("kbz_id", kbzId)
                                 .order("id", cloud::Order::Asc)
                                 .execute();
        for (const Row &row : rows) {
            const QString name = row.value("owner_name").toString();
            add(name.isEmpty() ? QStringLiteral("Owner") : name, row.value("owner_id"));
        }
        Console::print(QStringLiteral("Loaded %1 owner profiles").arg(owners.size()));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading owner profiles: %1").arg(error.what()));
    }
    return owners;
}

// The order matters: waits first, then the lengths, then the organization password, then the
// owner's. A wrong password of either kind gives the same `Refused`, so the result does not tell
// which one failed.
DataSecurityService::GateResult DataSecurityService::verifyGate(const QString &kbzId,
    const QString &ownerId, const QString &organizationDigits, const QString &ownerDigits)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty() || kbzId.isEmpty())
        return {};
    AttemptThrottle &throttle = OrganizationService::passwordThrottle();
    const QString ownerKey = ownerThrottleKey(userId, kbzId, ownerId);
    // The longer wait counts: 10 seconds for the organization and 30 for the owner give 30.
    const qint64 wait = std::max(
        OrganizationService::passwordWaitSeconds(kbzId), throttle.secondsToWait(ownerKey));
    if (wait > 0)
        return {Gate::Waiting, wait};
    // Input of the wrong length is refused before any password is compared, and records no failure
    // for the owner.
    if (organizationDigits.size() != kDigits || ownerDigits.size() != kDigits)
        return {};
    if (!OrganizationService::verifyOrganizationPassword(kbzId, organizationDigits))
        return {};
    // Reached only with the right organization password, so a failure recorded under the owner's
    // key is about the owner's password alone.
    if (!PasswordGate::verifyOwnerPassword(kbzId, ownerId, ownerDigits)) {
        throttle.recordFailure(ownerKey);
        return {};
    }
    // Recorded only when both passwords have matched.
    throttle.recordSuccess(ownerKey);
    return {Gate::Opened, 0};
}

RowList DataSecurityService::securityEvents()
{
    if (!SupabaseService::isAuthenticated())
        return {};
    RowList events;
    try {
        const RowList rows
            = SignedInOwner::from("recent_activities", SignedInOwner::userIdOrEmpty())
                  .select("activity_type, owner_name, organization_name, created_at")
                  .in("activity_type", {"ORGANIZATION_LOGIN", "PASSWORD_CHANGED"})
                  .order("created_at", cloud::Order::Desc)
                  .limit(SupabaseRecentActivitiesService::kFetchLimit)
                  .execute();
        for (const Row &row : rows) {
            // The query admits just two activity types, so whatever is not a login is a password
            // change. A third type added to the filter needs its own case here.
            const bool login = row.value("activity_type").toString() == "ORGANIZATION_LOGIN";
            // Activities recorded without an owner name show the organization's name as the user.
            const QString owner = row.value("owner_name").toString();
            events.append(Row {{"event", login ? "Login" : "Password Change"},
                {"user", owner.isEmpty() ? row.value("organization_name").toString() : owner},
                {"timestamp",
                    DateFormat::parseIso(row.value("created_at").toString())
                        .toString("yyyy-MM-dd HH:mm:ss")},
                {"status", "Success"}});
        }
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading security events: %1").arg(error.what()));
    }
    return events;
}

// Writes the events it is given, in their order, without reading the trail again. The milliseconds
// in the file name keep successive exports apart.
QString DataSecurityService::exportSecurityEvents(const RowList &events)
{
    QList<QStringList> records {{"Event", "User", "Timestamp", "Status"}};
    // The cells must stay in the order of the heading above; a key the event lacks gives an empty
    // cell.
    for (const Row &event : events)
        records.append({event.value("event").toString(), event.value("user").toString(),
            event.value("timestamp").toString(), event.value("status").toString()});
    return UnifiedSharingService::writeExport(
        QStringLiteral("security_events_%1.csv").arg(QDateTime::currentMSecsSinceEpoch()),
        Csv::write(records).toUtf8());
}

} // namespace torvane
