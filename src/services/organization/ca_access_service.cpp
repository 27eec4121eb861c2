/*
 * Keeps accountants' access grants and an organization's own access levels in the cloud, under the
 * signed-in account. Grants and invitations both pass through store(), which checks, inserts and
 * returns the row; both lists come from readOrganization(). Reads and revocation log a failure and
 * answer empty or false, while the calls that add a row throw. The key digest is stripped from
 * rows on both the write and the read path before they reach a caller.
 */
#include "ca_access_service.h"

#include "cloud/client/supabase_service.h"
#include "core/access_key.h"
#include "core/console.h"
#include "core/csv.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"
#include "services/documents/unified_sharing_service.h"

#include <QDateTime>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// Being signed out, an empty id and a failed read all give an empty list; only the failed read
// leaves a line on the console. Ordering by ascending id is what puts the oldest rows first for
// both callers.
RowList readOrganization(const char *table, const QString &kbzId)
{
    if (!SupabaseService::isAuthenticated() || kbzId.isEmpty())
        return {};
    try {
        return SignedInOwner::from(table, SignedInOwner::userIdOrEmpty())
            .select("*")
            .eq("kbz_id", kbzId)
            .order("id", cloud::Order::Asc)
            .execute();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading %1: %2").arg(table, error.what()));
        return {};
    }
}

Row store(const CaAccessService::Grant &grant, const char *status, bool needsName)
{
    // The email is required in both cases, the name only when access is granted at once.
    if ((needsName && grant.name.isEmpty()) || grant.email.isEmpty())
        throw std::runtime_error("CA name and email are required");
    if (grant.kbzId.isEmpty())
        throw std::runtime_error("Organization id is missing");
    // requireUserId() throws when nobody is signed in, so nothing is inserted then. A missing key
    // or message is stored as null, not as empty text. granted_at is stamped on pending
    // invitations too.
    Row row {{"user_id", SignedInOwner::requireUserId()}, {"kbz_id", grant.kbzId},
        {"name", grant.name}, {"email", grant.email}, {"firm", grant.firm}, {"phone", grant.phone},
        {"zca_key_hash", grant.zcaKey.isEmpty() ? QVariant() : AccessKey::digest(grant.zcaKey)},
        {"access_level", grant.accessLevel}, {"permissions", grant.permissions}, {"status", status},
        {"message", grant.message.isEmpty() ? QVariant() : grant.message},
        {"granted_at", DateFormat::isoLocalNow()}};
    // The insert asks for the stored row back, so the caller gets the id given by the store. That
    // row also carries the digest, which is removed next.
    Row stored = db().from("ca_access").insert(row).select().single();
    stored.remove("zca_key_hash");
    return stored;
}

} // namespace

// Permissions are lists here, as in getCustomLevels(), so levels from either source can go to
// exportLevelGuide().
RowList CaAccessService::predefinedLevels()
{
    const auto level = [](const char *name, const char *description, QStringList permissions) {
        return Row {{"name", name}, {"description", description}, {"permissions", permissions}};
    };
    return {
        level("Full Access CA", "Complete access to all financial data and reports",
            {"View All Data", "Generate Reports", "Tax Filing", "Audit Access", "Data Export"}),
        level("Tax Consultant", "Access to tax-related data and GST filing",
            {"Tax Data", "GST Returns", "TDS Reports", "Tax Filing"}),
        level("Audit CA", "Read-only access for audit purposes",
            {"View Financial Data", "Audit Reports", "Compliance Check"}),
        level("Limited Access", "Basic access to specific modules only",
            {"Basic Reports", "View Only"}),
    };
}

QString CaAccessService::exportLevelGuide(const RowList &levels)
{
    // The first record holds the headings. "Limited Access" gives the permissions cell "Basic
    // Reports; View Only".
    QList<QStringList> records {{"Level", "Description", "Permissions"}};
    for (const Row &level : levels)
        records.append({level.value("name").toString(), level.value("description").toString(),
            level.value("permissions").toStringList().join(QStringLiteral("; "))});
    // The time in milliseconds keeps exports made at different moments from sharing a file name.
    return UnifiedSharingService::writeExport(
        QStringLiteral("access_level_guide_%1.csv").arg(QDateTime::currentMSecsSinceEpoch()),
        Csv::write(records).toUtf8());
}

RowList CaAccessService::getAccountants(const QString &kbzId)
{
    RowList rows = readOrganization("ca_access", kbzId);
    // The read selects every column, so the digest has to be taken out of each row here.
    for (Row &row : rows)
        row.remove("zca_key_hash");
    return rows;
}

Row CaAccessService::grantAccess(const Grant &grant)
{
    return store(grant, kActive, true);
}

Row CaAccessService::inviteAccountant(const Grant &grant)
{
    // An invitation may still lack the accountant's name, so the name check is off.
    return store(grant, kPending, false);
}

bool CaAccessService::revokeAccess(qint64 id)
{
    try {
        // The delete asks for the ids it removed. An id that is unknown or belongs to another
        // account removes nothing, so the list is empty and the answer is false.
        return !SignedInOwner::from("ca_access", SignedInOwner::requireUserId())
                    .remove()
                    .eq("id", id)
                    .select("id")
                    .execute()
                    .isEmpty();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error revoking CA access: %1").arg(error.what()));
        return false;
    }
}

RowList CaAccessService::getCustomLevels(const QString &kbzId)
{
    RowList levels;
    for (const Row &row : readOrganization("ca_access_levels", kbzId)) {
        // The store holds the permissions as one comma-joined text: "Tax Data,GST Returns" becomes
        // two entries. Splitting an empty text would give a list with one empty entry, so that
        // case is handled apart. addCustomLevel() joins with the same comma, and the two have to
        // change together.
        const QString joined = row.value("permissions").toString();
        levels.append(Row {{"id", row.value("id")}, {"name", row.value("name")},
            {"description", row.value("description").toString()},
            {"permissions", joined.isEmpty() ? QStringList() : joined.split(QLatin1Char(','))}});
    }
    return levels;
}

Row CaAccessService::addCustomLevel(const QString &kbzId, const QString &name,
    const QString &description, const QStringList &permissions)
{
    if (name.isEmpty() || permissions.isEmpty())
        throw std::runtime_error("A level needs a name and at least one permission");
    if (kbzId.isEmpty())
        throw std::runtime_error("Organization id is missing");
    const Row stored = db().from("ca_access_levels")
                           .insert(Row {{"user_id", SignedInOwner::requireUserId()},
                               {"kbz_id", kbzId}, {"name", name}, {"description", description},
                               {"permissions", permissions.join(QLatin1Char(','))}})
                           .select()
                           .single();
    // Only the id is taken from the stored row. The permissions go back as the list passed in, so
    // the result has the same shape as an entry of getCustomLevels().
    return Row {{"id", stored.value("id")}, {"name", name}, {"description", description},
        {"permissions", permissions}};
}

} // namespace torvane
