/*
 * Manages an organization's team members, each a row of access_keys with the member's rights and
 * the digest of their key. addMember and rotateKey generate a key, store its digest and return the
 * plain text, which cannot be read back later; verifyAccessKey digests a typed key and looks for
 * the matching row. Updates and deletes go through writeMember, which limits them to the signed-in
 * account. Member lists and verification work out the status from the active flag and the expiry
 * date and do not rely on the stored status column.
 */
#include "role_service.h"

#include "cloud/client/supabase_service.h"
#include "core/access_key.h"
#include "core/console.h"
#include "core/context_store.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"

#include <QSet>

#include <functional>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

constexpr const char *kAccessKeys = "access_keys";
constexpr const char *kDigestColumn = "access_key_hash";

// Being signed out and a failed read both give an empty list, and nothing is logged. The order is
// descending, so roles come from Z to A and keys newest first.
RowList readOwn(const char *table, const char *orderColumn)
{
    if (!SupabaseService::isAuthenticated())
        return {};
    try {
        return SignedInOwner::from(table, SignedInOwner::userIdOrEmpty())
            .select("*")
            .order(orderColumn, cloud::Order::Desc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

// A value that is not a boolean must convert to exactly 1; null counts as disabled.
bool isEnabled(const QVariant &value)
{
    // Stored as a boolean by the schema, as 1 by older writers.
    return value.typeId() == QMetaType::Bool ? value.toBool()
                                             : !value.isNull() && value.toInt() == 1;
}

bool expired(const QVariant &expiry)
{
    // A key without an expiry date does not expire.
    if (expiry.isNull() || expiry.toString().isEmpty())
        return false;
    const QDateTime at = DateFormat::parseIso(expiry.toString());
    // A date that cannot be read counts as expired, so damaged data closes access rather than
    // leaving it open. The expiry moment itself is already too late.
    return !at.isValid() || at <= QDateTime::currentDateTime();
}

// "inactive" when switched off, else "expired" once past its expiry date, else "active": what
// verifyAccessKey lets in.
QString keyStatus(const Row &row)
{
    // A row without the flag counts as switched on.
    if (RowValues::valueOr(row, "is_active", 1).toInt() != 1)
        return QStringLiteral("inactive");
    return expired(row.value("key_expire_date")) ? QStringLiteral("expired")
                                                 : QStringLiteral("active");
}

// Copies named columns only. The digest is not among them, so it stays out of what callers
// receive.
Row memberEntry(const Row &row)
{
    Row member;
    for (const char *column : {"id", "account_id", "key_expire_date", "selected_employee",
             "expense_group", "expense_account", "key_type", "key_name", "created_at"})
        member.insert(column, row.value(column));
    member.insert("name", row.value("account_name").toString());
    member.insert("role_type", row.value("role_type").toString());
    member.insert("permissions", row.value("permissions").toString());
    // A missing right becomes 0, so it is denied, whereas a missing is_active below becomes 1.
    for (const char *flag :
        {"can_view_reports", "can_edit_data", "can_delete_records", "can_manage_users"})
        member.insert(flag, RowValues::valueOr(row, flag, 0).toInt());
    member.insert("is_active", RowValues::valueOr(row, "is_active", 1).toInt());
    member.insert("status", keyStatus(row));
    return member;
}

// The rows still carry the key digest, because all columns are selected; callers must copy out
// what they need instead of passing a row on.
RowList organizationRows(const QString &kbzId)
{
    if (!SupabaseService::isAuthenticated() || kbzId.isEmpty())
        return {};
    try {
        return SignedInOwner::from(kAccessKeys, SignedInOwner::userIdOrEmpty())
            .select("*")
            .eq("kbz_id", kbzId)
            .order("created_at", cloud::Order::Desc)
            // Members added within one millisecond: the newest first all the same.
            .order("id", cloud::Order::Desc)
            .execute();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading team members: %1").arg(error.what()));
        return {};
    }
}

// Writes one member row of the signed-in account (`write` turns the query into an update or a
// delete); false when no row was changed.
bool writeMember(qint64 id, const std::function<cloud::Query &(cloud::Query &)> &write)
{
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        if (userId.isEmpty())
            return false;
        // This query starts without an account filter, so the user_id condition below is what
        // keeps the write to the signed-in account's rows.
        cloud::Query query = db().from(kAccessKeys);
        // Selecting the id makes the write report the rows it touched. An id that does not exist
        // or belongs to another account matches nothing, and the empty answer becomes false.
        return !write(query).eq("id", id).eq("user_id", userId).select("id").execute().isEmpty();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error changing team member: %1").arg(error.what()));
        return false;
    }
}

// The lambda holds the values by reference, which works because writeMember runs it before
// returning and does not keep it.
bool updateMember(qint64 id, const Row &values)
{
    return writeMember(
        id, [&values](cloud::Query &query) -> cloud::Query & { return query.update(values); });
}

// Shared by addMember and rotateKey, so a replaced key keeps the prefix that goes with its role.
QString newKey(const QString &role)
{
    return AccessKey::generate(role == QLatin1String(RoleService::kEmployeeManager)
            ? RoleService::kEmployeeKeyPrefix
            : QString());
}

} // namespace

RowList RoleService::getRoles()
{
    return readOwn("roles", "name");
}

RowList RoleService::getAccessKeys()
{
    RowList rows = readOwn(kAccessKeys, "created_at");
    // The read selects all columns, so the digest has to be taken out before the rows leave the
    // service.
    for (Row &row : rows)
        row.remove(kDigestColumn);
    return rows;
}

RowList RoleService::roleList()
{
    RowList roles;
    QSet<QString> seen;
    for (const Row &row : getRoles()) {
        const QString name = row.value("name").toString();
        // The enabled test comes first, so a disabled role does not mark its name as seen and hide
        // an enabled one of the same name.
        if (!isEnabled(row.value("is_enabled")) || seen.contains(name))
            continue;
        seen.insert(name);
        roles.append(Row {{"role_name", name}, {"permissions", row.value("permissions")},
            {"description", row.value("description")}});
    }
    return roles;
}

RowList RoleService::getMembers(const QString &kbzId)
{
    RowList members;
    for (const Row &row : organizationRows(kbzId))
        members.append(memberEntry(row));
    return members;
}

// Describes the keys without revealing them: neither the plain key nor its digest is in the
// result.
RowList RoleService::getOrganizationKeys(const QString &kbzId)
{
    RowList keys;
    for (const Row &row : organizationRows(kbzId)) {
        keys.append(Row {{"id", row.value("id")}, {"key_name", row.value("key_name")},
            {"key_type", row.value("key_type")}, {"status", keyStatus(row)},
            {"created_at", row.value("created_at")}, {"expire_date", row.value("key_expire_date")},
            {"assigned_to", row.value("account_name")}});
    }
    return keys;
}

QString RoleService::permissionsText(const TeamMemberDraft &draft)
{
    QStringList parts;
    if (draft.viewLedger)
        parts << QStringLiteral("View Ledger [Self]");
    if (draft.addRecord)
        parts << QStringLiteral("Add Record");
    if (draft.deleteRecords)
        parts << QStringLiteral("Delete Records");
    if (draft.updateRecords)
        parts << QStringLiteral("Update Records");
    // Joined without a space, as in "View Ledger [Self],Add Record"; no rights give an empty text.
    return parts.join(QLatin1Char(','));
}

QString RoleService::addMember(const TeamMemberDraft &draft)
{
    const QString name = draft.name.trimmed();
    // These checks run before a key is generated or the store is touched. Failures here are thrown
    // with a message, unlike the other member changes, which return false or nothing.
    if (name.isEmpty())
        throw std::runtime_error("Please fill in the name field");
    if (draft.kbzId.trimmed().isEmpty())
        throw std::runtime_error("Organization id is missing");
    if (draft.role.isEmpty())
        throw std::runtime_error("Please choose a role");
    const QString userId = SignedInOwner::requireUserId();
    const bool employee = draft.role == QLatin1String(kEmployeeManager);
    const QString key = newKey(draft.role);
    const QString now = DateFormat::isoLocalNow();
    const auto textOrNull
        = [](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    // The employee's account and name are filled only for the employee manager role, the expense
    // fields for any role. The expiry is the local start of the chosen day, so a key set to expire
    // on 10 June stops working as that day begins. Two flags have names unlike their source:
    // can_edit_data follows addRecord and can_manage_users follows updateRecords.
    Row row {
        {"user_id", userId},
        {"kbz_id", draft.kbzId.trimmed()},
        {"account_name", name},
        {"role_type", draft.role},
        {kDigestColumn, AccessKey::digest(key)},
        {"key_expire_date",
            draft.expiry ? QVariant(DateFormat::isoLocal(draft.expiry->startOfDay())) : QVariant()},
        {"key_type", employee ? "ZEXP" : "ROLE_ACCESS"},
        {"key_name", draft.role + QStringLiteral(" - ") + name},
        {"account_id",
            employee && draft.employeeAccountId ? QVariant(*draft.employeeAccountId) : QVariant()},
        {"permissions", permissionsText(draft)},
        {"selected_employee", employee ? textOrNull(draft.selectedEmployee) : QVariant()},
        {"expense_group", textOrNull(draft.expenseGroup)},
        {"expense_account", textOrNull(draft.expenseAccount)},
        {"can_view_reports", draft.viewLedger ? 1 : 0},
        {"can_edit_data", draft.addRecord ? 1 : 0},
        {"can_delete_records", draft.deleteRecords ? 1 : 0},
        {"can_manage_users", draft.updateRecords ? 1 : 0},
        {"is_active", 1},
        {"status", "active"},
        {"created_at", now},
        {"updated_at", now},
    };
    // An error here is passed to the caller, so a key is returned only once its row is stored.
    db().from(kAccessKeys).insert(row).execute();
    Console::done(QStringLiteral("Team member added"));
    return key;
}

bool RoleService::setMemberActive(qint64 id, bool active)
{
    // The flag and the status text are written together to stay in step. Switching a member back
    // on leaves the expiry date alone, so an expired key still reads as expired.
    return updateMember(id,
        Row {{"is_active", active ? 1 : 0}, {"status", active ? "active" : "inactive"},
            {"updated_at", DateFormat::isoLocalNow()}});
}

bool RoleService::deleteMember(qint64 id)
{
    return writeMember(id, [](cloud::Query &query) -> cloud::Query & { return query.remove(); });
}

std::optional<QString> RoleService::rotateKey(qint64 id)
{
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        if (userId.isEmpty())
            return std::nullopt;
        // The role is read first because it decides the prefix of the new key.
        const std::optional<Row> row = SignedInOwner::from(kAccessKeys, userId)
                                           .select("role_type")
                                           .eq("id", id)
                                           .maybeSingle();
        if (!row)
            return std::nullopt;
        const QString key = newKey(row->value("role_type").toString());
        // Overwriting the digest is what ends the old key, since verification looks rows up by it.
        // The active flag and the expiry date stay as they were, and the new key is returned only
        // if a row changed.
        if (!updateMember(id,
                Row {{kDigestColumn, AccessKey::digest(key)},
                    {"updated_at", DateFormat::isoLocalNow()}}))
            return std::nullopt;
        return key;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error rotating access key: %1").arg(error.what()));
        return std::nullopt;
    }
}

AttemptThrottle &RoleService::accessKeyThrottle()
{
    // Failed attempts count for as long as the application context lives.
    struct AccessKeyThrottle
    {
        AttemptThrottle throttle;
    };
    // Returned by reference, so a failure recorded in one call is seen by the next; a copy would
    // lose the count.
    return ContextStore::current().get<AccessKeyThrottle>().throttle;
}

std::optional<Row> RoleService::verifyAccessKey(const QString &kbzId, const QString &key)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty() || kbzId.isEmpty())
        return std::nullopt;
    // Attempts are counted per account and organization, not per typed key, so different wrong
    // keys add to the same count.
    const QString throttleKey = userId + QLatin1Char('/') + kbzId;
    // A blocked attempt ends before the store is read and is not recorded as another failure.
    if (!accessKeyThrottle().mayAttempt(throttleKey))
        return std::nullopt;
    std::optional<Row> member;
    try {
        member = SignedInOwner::from(kAccessKeys, userId)
                     .select("*")
                     .eq("kbz_id", kbzId)
                     .eq(kDigestColumn, AccessKey::digest(key))
                     .limit(1)
                     .maybeSingle();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error verifying access key: %1").arg(error.what()));
        // A failed read says nothing about the key, so it is not counted as a failed attempt.
        return std::nullopt;
    }
    // The missing-row test must stay first, because keyStatus dereferences the member. Unknown,
    // blank, inactive and expired keys all count as failures and give the caller the same empty
    // result.
    if (!member || key.trimmed().isEmpty() || keyStatus(*member) != QLatin1String("active")) {
        accessKeyThrottle().recordFailure(throttleKey);
        return std::nullopt;
    }
    accessKeyThrottle().recordSuccess(throttleKey);
    // Going through memberEntry supplies "name" from account_name and turns missing rights into 0.
    // The result then keeps only who the member is and what they may do.
    const Row entry = memberEntry(*member);
    Row result;
    for (const char *column : {"id", "name", "role_type", "account_id", "can_view_reports",
             "can_edit_data", "can_delete_records", "can_manage_users"})
        result.insert(column, entry.value(column));
    return result;
}

} // namespace torvane
