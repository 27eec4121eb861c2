/*
 * Turns stored group rows into display maps, narrows and sorts them for the list, and writes new,
 * edited and deleted groups. A read runs from load through split to displayRow; filtered then
 * works on the two lists alone and never touches the store. Groups are tied together by name, not
 * by id: accounts keep it in `group_account` and child groups in `parent_group`, so a rename must
 * rewrite both. Edits and deletes do their checks and writes in one atomic unit. A taken name or a
 * group still in use comes back as refusal text, other failures are thrown.
 */
#include "services/masters/group_account_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"

#include <QDateTime>

#include <algorithm>

namespace torvane {

namespace {

const QString kGroups = QStringLiteral("group_accounts");

// Makes empty text and null look alike to the list; createGroup stores an empty parent as empty
// text, and it shows as null here.
QVariant orNull(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty() ? QVariant() : value;
}

// The caller decides `system` from the `editable` column; the account type is taken from its own
// column and only falls back on `system` when that is empty. A row can therefore be editable and
// still show the type "System", which isProtected also honours.
Row displayRow(const Row &row, bool system)
{
    const QString type = row.value(QStringLiteral("account_type")).toString();
    Row out {
        {QStringLiteral("id"), row.value(QStringLiteral("id"))},
        {QStringLiteral("groupName"), row.value(QStringLiteral("group_name")).toString()},
        {QStringLiteral("parentGroup"), orNull(row.value(QStringLiteral("parent_group")))},
        {QStringLiteral("accountType"),
            type.isEmpty() ? (system ? QStringLiteral("System") : QStringLiteral("User")) : type},
        {QStringLiteral("createdBy"), system ? QStringLiteral("system") : QStringLiteral("user")},
        {QStringLiteral("editable"), !system},
        {QStringLiteral("isEnabled"), RowValues::isOn(row.value(QStringLiteral("is_enabled")))},
        {QStringLiteral("createdAt"), orNull(row.value(QStringLiteral("created_at")))},
    };
    // The key is left out for user groups; isProtected reads a missing key as false.
    if (system)
        out.insert(QStringLiteral("isSystemGroup"), true);
    return out;
}

// Matches the name exactly, case and spaces included, among the owner's groups. The whole row is
// read because callers need its id and refuseProtected needs its type and `editable` flag.
std::optional<Row> groupNamed(const QString &name, const QString &userId)
{
    return SignedInOwner::from(kGroups, userId)
        .select(QStringLiteral("*"))
        .eq(QStringLiteral("group_name"), name)
        .limit(1)
        .maybeSingle();
}

// Judges a stored row by the same rule as the list, by building its display row first. Callers run
// it inside their unit before the first write.
void refuseProtected(const Row &row)
{
    const Row display = displayRow(row, RowValues::isOff(row.value(QStringLiteral("editable"))));
    if (GroupAccountMasterService::isProtected(display))
        throw LedgerError(QStringLiteral("System groups cannot be edited, deleted, or disabled."));
}

} // namespace

GroupAccountMasterService::Groups GroupAccountMasterService::split(const RowList &rows)
{
    Groups groups;
    for (const Row &row : rows) {
        if (row.value(QStringLiteral("group_name")).toString().isEmpty())
            continue;
        // Only `editable` picks the list; the account type plays no part in the split.
        const bool system = RowValues::isOff(row.value(QStringLiteral("editable")));
        (system ? groups.system : groups.user).append(displayRow(row, system));
    }
    return groups;
}

GroupAccountMasterService::Groups GroupAccountMasterService::load()
{
    const auto userId = SupabaseService::getCurrentUserId();
    // Signed out gives two empty lists, while a failed read below is thrown to the caller.
    if (!userId)
        return {};
    return split(SignedInOwner::from(kGroups, *userId)
                     .select(QStringLiteral("*"))
                     .order(QStringLiteral("group_name"), cloud::Order::Asc)
                     .execute());
}

bool GroupAccountMasterService::isProtected(const Row &display)
{
    // Either mark is enough, so a group typed "System" is protected even when its `editable` flag
    // put it among the user groups.
    return display.value(QStringLiteral("isSystemGroup")).toBool()
        || display.value(QStringLiteral("accountType")).toString() == QLatin1String("System");
}

RowList GroupAccountMasterService::filtered(const RowList &user, const RowList &system,
    const QString &type, const QString &status, const QString &search, const QString &sortBy)
{
    const QString needle = search.toLower();
    RowList out;
    // User groups go first, and since the sort is stable they stay ahead of system groups with an
    // equal key.
    for (const Row &row : user + system) {
        // "All", or any text other than the two tested, passes both type checks and narrows
        // nothing; the status checks below work the same way.
        if (type == QLatin1String("System") && !isProtected(row))
            continue;
        if (type == QLatin1String("User") && isProtected(row))
            continue;
        const QVariant enabledValue = row.value(QStringLiteral("isEnabled"));
        // A row without the key counts as enabled.
        const bool enabled = enabledValue.isValid() ? enabledValue.toBool() : true;
        if (status == QLatin1String("Active") && !enabled)
            continue;
        if (status == QLatin1String("Disabled") && enabled)
            continue;
        // One matching field is enough. Searching "sys" keeps a group typed "System" even if its
        // name and parent do not contain it.
        if (!needle.isEmpty()) {
            bool found = false;
            for (const char *key : {"groupName", "parentGroup", "accountType"})
                found
                    = found || row.value(QLatin1String(key)).toString().toLower().contains(needle);
            if (!found)
                continue;
        }
        out.append(row);
    }
    auto text
        = [](const Row &row, const char *key) { return row.value(QLatin1String(key)).toString(); };
    // Sorts the result in place. Equal keys must compare false both ways, hence the strict tests.
    // A null reads as empty text, so groups without a parent come first when ascending and rows
    // without a creation time come last when descending.
    auto by = [&](const char *key, bool ascending) {
        std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
            const int order = QString::compare(text(a, key), text(b, key));
            return ascending ? order < 0 : order > 0;
        });
    };
    // An unknown choice falls through to name ascending, as "Name A-Z" does. Creation times are
    // compared as text, which gives newest first as long as they share one ISO format and offset.
    if (sortBy == QLatin1String("Name Z-A"))
        by("groupName", false);
    else if (sortBy == QLatin1String("Created Date"))
        by("createdAt", false);
    else if (sortBy == QLatin1String("Parent Group"))
        by("parentGroup", true);
    else
        by("groupName", true);
    return out;
}

QString GroupAccountMasterService::formatDate(const QVariant &value)
{
    QDateTime time;
    if (value.typeId() == QMetaType::QDateTime)
        time = value.toDateTime();
    else if (value.typeId() == QMetaType::QString)
        time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    // Null, a value of another type and text that does not parse all arrive here with an invalid
    // time.
    if (!time.isValid())
        return QStringLiteral("N/A");
    const QDate day = time.date(); // as written, without moving to local time
    return QStringLiteral("%1/%2/%3")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.year());
}

QString GroupAccountMasterService::saveErrorMessage(const QString &error)
{
    const struct
    {
        const char *needle;
        const char *message;
    } rules[] = {
        {"duplicate", "Group name already exists. Please choose a different name."},
        {"unique", "Group name already exists. Please choose a different name."},
        {"parent_group", "Invalid parent group selected. Please check and try again."},
        {"network", "Network error. Please check your connection and try again."},
        {"connection", "Network error. Please check your connection and try again."},
        {"permission", "You do not have permission to perform this action."},
        {"unauthorized", "You do not have permission to perform this action."},
        {"row-level security", "You do not have permission to perform this action."},
    };
    // The first rule that matches wins, so order matters: an error holding both "duplicate" and
    // "parent_group" gives the name message. Matching is case-sensitive.
    for (const auto &rule : rules) {
        if (error.contains(QLatin1String(rule.needle)))
            return QString::fromUtf8(rule.message);
    }
    return QStringLiteral("Failed to save group account");
}

void GroupAccountMasterService::createGroup(const QString &name, const QString &parent)
{
    const QString userId = SignedInOwner::requireUserId();
    if (name.trimmed().isEmpty())
        throw LedgerError(QStringLiteral("Group name cannot be empty"));
    // The type "User" and `editable` true are what keep the new group out of isProtected, so that
    // it can be edited and deleted later.
    db().from(kGroups)
        .insert(Row {{QStringLiteral("user_id"), userId},
            {QStringLiteral("group_name"), name.trimmed()},
            {QStringLiteral("parent_group"), parent.trimmed()},
            {QStringLiteral("account_type"), QStringLiteral("User")},
            {QStringLiteral("editable"), true}, {QStringLiteral("is_enabled"), true}})
        .execute();
}

// `oldName` is used untrimmed because it must equal the stored name to find the group, its
// accounts and its children; only the new texts are trimmed.
std::optional<QString> GroupAccountMasterService::saveEditedGroup(
    const QString &oldName, const QString &newName, const QString &newParent)
{
    const QString userId = SignedInOwner::requireUserId();
    const QString name = newName.trimmed();
    const QString parent = newParent.trimmed();
    if (name.isEmpty())
        throw LedgerError(QStringLiteral("Group name cannot be empty"));
    // Parents are stored by name, so the new name is the one to compare.
    if (name == parent)
        throw LedgerError(QStringLiteral("A group cannot be its own parent group"));
    // Declared outside the unit because a return inside the lambda only leaves the lambda; the
    // text is handed back after the unit ends.
    std::optional<QString> refusal;
    db().atomically([&] {
        // An unchanged name skips the lookup, which would otherwise find the group itself and
        // refuse a plain change of parent.
        if (name != oldName && groupNamed(name, userId)) {
            refusal = QStringLiteral("Group name \"%1\" already exists. Please choose a different "
                                     "name.")
                          .arg(name);
            return;
        }
        // The old name leads to the id, and the update goes by that id since the name is the very
        // thing being changed.
        const auto group = groupNamed(oldName, userId);
        if (!group)
            throw LedgerError(QStringLiteral("Group ID not found for update"));
        refuseProtected(*group);
        SignedInOwner::from(kGroups, userId)
            .update({{QStringLiteral("group_name"), name}, {QStringLiteral("parent_group"), parent},
                {QStringLiteral("updated_at"), DateFormat::isoLocalNow()}})
            .eq(QStringLiteral("id"), group->value(QStringLiteral("id")))
            .execute();
        // With the name unchanged, accounts and child groups still point at the right group.
        if (name == oldName)
            return;
        // Renaming "Staff" to "Team" turns `group_account` "Staff" into "Team" here and does the
        // same for `parent_group` below. Doing it in the same unit keeps accounts and children
        // from being left under a name no group has.
        SignedInOwner::from(QStringLiteral("accounts"), userId)
            .update({{QStringLiteral("group_account"), name}})
            .eq(QStringLiteral("group_account"), oldName)
            .execute();
        SignedInOwner::from(kGroups, userId)
            .update({{QStringLiteral("parent_group"), name}})
            .eq(QStringLiteral("parent_group"), oldName)
            .execute();
    });
    return refusal;
}

// Accounts are counted first, then child groups, and only then is the group itself looked up and
// checked for protection. A group with both accounts and children thus reports the accounts; with
// 3 of them the text says "3 child account(s)". An empty result means the group was deleted.
std::optional<QString> GroupAccountMasterService::deleteGroup(const QString &name)
{
    const QString userId = SignedInOwner::requireUserId();
    std::optional<QString> refusal;
    db().atomically([&] {
        const auto accounts = SignedInOwner::from(QStringLiteral("accounts"), userId)
                                  .select(QStringLiteral("id"))
                                  .eq(QStringLiteral("group_account"), name)
                                  .execute()
                                  .size();
        if (accounts > 0) {
            refusal = QStringLiteral("Cannot delete group \"%1\" because it has %2 child "
                                     "account(s). Please move or delete the child accounts first.")
                          .arg(name)
                          .arg(accounts);
            return;
        }
        // Child groups name their parent by text, so deleting it would leave them under a group
        // that no longer exists.
        const auto children = SignedInOwner::from(kGroups, userId)
                                  .select(QStringLiteral("id"))
                                  .eq(QStringLiteral("parent_group"), name)
                                  .execute()
                                  .size();
        if (children > 0) {
            refusal = QStringLiteral("Cannot delete group \"%1\" because it has %2 child "
                                     "group(s). Please move or delete the child groups first.")
                          .arg(name)
                          .arg(children);
            return;
        }
        const auto group = groupNamed(name, userId);
        if (!group)
            throw LedgerError(QStringLiteral("Group ID not found"));
        refuseProtected(*group);
        SignedInOwner::from(kGroups, userId)
            .remove()
            .eq(QStringLiteral("id"), group->value(QStringLiteral("id")))
            .execute();
    });
    return refusal;
}

} // namespace torvane
