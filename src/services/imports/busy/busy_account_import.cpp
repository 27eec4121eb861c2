/*
 * Turns the group and account records of a Busy export into rows, then saves those rows one at a
 * time into the user's chart. Parsing touches no database; the saves share a BusyImportRun, which
 * answers what the books hold and must be told of each group or account added, so that later rows
 * see it. A group whose row gives no real parent has one chosen by the caller, whereas a group
 * first met through an account gets a parent guessed from its name. Parent links are followed
 * upwards before a group is inserted, to keep it from ending up beneath itself. Errors raised
 * while saving a row become that row's outcome, so the caller can go on to the next.
 */
#include "busy_account_import.h"

#include "busy_import_run.h"
#include "busy_text.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/number_text.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/group_account_master_service.h"

#include <QHash>
#include <QSet>
#include <QUuid>

namespace torvane {

namespace {

const QString kOthers = QStringLiteral("---Others---");
const QString kOwnParent = QStringLiteral("A group cannot be its own parent group");

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Keeps a missing tag (nothing) apart from a tag that is there but empty, because callers fall
// back to another tag or a default only for the missing one.
std::optional<QString> nameField(QStringView record, const QString &tag)
{
    const auto raw = BusyText::field(record, tag);
    if (!raw)
        return std::nullopt;
    return BusyText::accountName(*raw);
}

// The parent may be the marker "Self" or "Primary" instead of a group's name; saveGroupToDatabase
// takes either as a request to ask for one.
Row groupMap(const QString &name, const QString &parent)
{
    return {
        {QStringLiteral("groupName"), name},
        {QStringLiteral("itemName"), name},
        {QStringLiteral("itemType"), QStringLiteral("Group")},
        {QStringLiteral("parentGroup"), parent},
        {QStringLiteral("accountType"), QStringLiteral("User")},
        {QStringLiteral("createdBy"), QStringLiteral("import")},
        {QStringLiteral("editable"), true},
        {QStringLiteral("isEnabled"), true},
        {QStringLiteral("groupUuid"), newUuid()},
    };
}

// "General" stands in only when the record has no ParentGroup. The balance starts at zero, as no
// opening balance is read from the record here.
Row accountMap(QStringView record, const QString &name)
{
    return {
        {QStringLiteral("accountName"), name},
        {QStringLiteral("itemName"), name},
        {QStringLiteral("itemType"), QStringLiteral("Account")},
        {QStringLiteral("groupAccount"),
            nameField(record, QStringLiteral("ParentGroup")).value_or(QStringLiteral("General"))},
        {QStringLiteral("phoneNumber"),
            BusyText::decode(BusyText::fieldOr(record, QStringLiteral("Mobile"), {}))},
        {QStringLiteral("email"),
            BusyText::decode(BusyText::fieldOr(record, QStringLiteral("Email"), {}))},
        {QStringLiteral("balance"), 0.0},
        {QStringLiteral("createdBy"), QStringLiteral("import")},
        {QStringLiteral("editable"), true},
        {QStringLiteral("isEnabled"), true},
        {QStringLiteral("accountUuid"), newUuid()},
    };
}

// Presence decides, not content: an empty value under `key` is returned as it is, and
// `fallbackKey` is tried only when `key` is absent. This lets the savers take rows with either
// style of key.
QString textOf(const Row &row, const char *key, const char *fallbackKey, const QString &fallback)
{
    if (row.contains(QLatin1String(key)))
        return row.value(QLatin1String(key)).toString();
    if (fallbackKey && row.contains(QLatin1String(fallbackKey)))
        return row.value(QLatin1String(fallbackKey)).toString();
    return fallback;
}

// Whether the parents from `group` up lead to `ancestor`; all three by BusyImportRun::keyOf.
bool leadsTo(QString group, const QString &ancestor, const QHash<QString, QString> &parents)
{
    // Stops the walk when the stored parents already form a loop: with A under B and B under A, a
    // search for C ends on meeting A again. A group with no known parent yields an empty key,
    // which ends it too.
    QSet<QString> seen;
    while (!group.isEmpty() && !seen.contains(group)) {
        // Tested before stepping up, so a group leads to itself and callers catch a group named as
        // its own parent.
        if (group == ancestor)
            return true;
        seen.insert(group);
        group = parents.value(group);
    }
    return false;
}

} // namespace

// Matches the whole name with its letter case: "Income" is excluded, "income" and "Income
// (Indirect)" are not.
bool BusyAccountImport::isExcludedGroup(const QString &name)
{
    static const QStringList kExcluded {QStringLiteral("Current Assets"),
        QStringLiteral("Current Liabilities"), QStringLiteral("Loans (Liability)"),
        QStringLiteral("Income"), QStringLiteral("Expenses"), QStringLiteral("Opening Stock"),
        QStringLiteral("Closing Stock"), QStringLiteral("Profit"), QStringLiteral("Loss"),
        QStringLiteral("Profit & Loss"), QStringLiteral("Purchase"), QStringLiteral("Sale")};
    return kExcluded.contains(name);
}

BusyAccountImport::Records BusyAccountImport::parseAccountsAndGroupsFromXml(QStringView text)
{
    // Holds the groups in the order they are first met, which the hash of parents does not keep.
    QStringList order;
    QHash<QString, QString> parents;
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("AccountGroup"))) {
        const QString name = nameField(record, QStringLiteral("Name")).value_or(QString());
        if (name.isEmpty() || isExcludedGroup(name))
            continue;
        auto parent = nameField(record, QStringLiteral("ParentGroupName"));
        // Tried only when ParentGroupName is absent; an empty ParentGroupName does not bring
        // ParentGroup in.
        if (!parent)
            parent = nameField(record, QStringLiteral("ParentGroup"));
        const bool primary
            = BusyText::field(record, QStringLiteral("PrimaryGroup")) == QStringLiteral("True");
        // A repeated group keeps its first place in the list but takes the parent of its last
        // record.
        if (!parents.contains(name))
            order.append(name);
        // The primary flag wins over any parent named in the record. A group that is not primary
        // and has no parent, or an empty one, becomes "Primary".
        parents.insert(name,
            primary ? QStringLiteral("Self")
                    : (parent && !parent->isEmpty() ? *parent : QStringLiteral("Primary")));
    }
    const QList<QStringView> accountBlocks = BusyText::blocks(text, QStringLiteral("Account"));
    for (const QStringView record : accountBlocks) {
        const auto group = nameField(record, QStringLiteral("ParentGroup"));
        // Adds groups that accounts name but no group record describes. Such a group enters
        // `order` alone, so both containers are searched: `parents` for groups with a record,
        // `order` for those an earlier account added.
        if (group && !group->isEmpty() && *group != kOthers && !isExcludedGroup(*group)
            && !parents.contains(*group) && !order.contains(*group))
            order.append(*group);
    }
    Records out;
    // Groups known only from accounts have no entry in `parents` and get "Primary" here, so their
    // parent is asked for on saving.
    for (const QString &name : order)
        out.groups.append(groupMap(name, parents.value(name, QStringLiteral("Primary"))));
    for (const QStringView record : accountBlocks) {
        // An account under an excluded group is still kept; the exclusion drops group rows, not
        // the accounts in them.
        const QString name = nameField(record, QStringLiteral("Name")).value_or(QString());
        if (!name.isEmpty())
            out.accounts.append(accountMap(record, name));
    }
    Console::print(QStringLiteral("📊 Parsed %1 groups, %2 accounts")
                       .arg(out.groups.size())
                       .arg(out.accounts.size()));
    return out;
}

void BusyAccountImport::markGroupsInBooks(RowList &groups)
{
    // The books' names are read once into a set, and both sides go through keyOf so that they
    // compare by the same rule as the run's own lookups.
    QSet<QString> held;
    for (const Row &row : AccountService::loadGroupAccounts())
        held.insert(BusyImportRun::keyOf(row.value(QStringLiteral("group_name")).toString()));
    // A group not in the books is left without the key instead of being given false.
    for (Row &group : groups)
        if (held.contains(BusyImportRun::keyOf(textOf(group, "groupName", "group_name", {}))))
            group.insert(kInBooks, true);
}

// Whole names are tried first, then fragments, both without regard to case. A name that matches
// neither, such as "General", gives "User".
QString BusyAccountImport::getAccountTypeFromGroup(const QString &groupName)
{
    // "factory interest" is the one entry here that no fragment below would catch; the rest would
    // get the same type from either list.
    static const QList<std::pair<QString, QString>> kExact {
        {QStringLiteral("stock-in-hand"), QStringLiteral("Stock")},
        {QStringLiteral("sundry debtors"), QStringLiteral("Debtors")},
        {QStringLiteral("duties & taxes"), QStringLiteral("Tax")},
        {QStringLiteral("factory interest"), QStringLiteral("Expense")},
        {QStringLiteral("fixed assets"), QStringLiteral("Asset")},
        {QStringLiteral("cash-in-hand"), QStringLiteral("Cash")},
        {QStringLiteral("income (indirect)"), QStringLiteral("Income")},
        {QStringLiteral("sundry creditor"), QStringLiteral("Creditor")},
        {QStringLiteral("sundry creditors"), QStringLiteral("Creditor")},
        {QStringLiteral("bank accounts"), QStringLiteral("Bank")},
    };
    // The first fragment found wins, so the order carries meaning: "Income Tax" gives Tax because
    // "tax" stands before "income", and "Bank Cash Credit" gives Bank.
    static const QList<std::pair<QString, QString>> kContains {
        {QStringLiteral("debtors"), QStringLiteral("Debtors")},
        {QStringLiteral("creditor"), QStringLiteral("Creditor")},
        {QStringLiteral("bank"), QStringLiteral("Bank")},
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("stock"), QStringLiteral("Stock")},
        {QStringLiteral("tax"), QStringLiteral("Tax")},
        {QStringLiteral("gst"), QStringLiteral("Tax")},
        {QStringLiteral("vat"), QStringLiteral("Tax")},
        {QStringLiteral("asset"), QStringLiteral("Asset")},
        {QStringLiteral("income"), QStringLiteral("Income")},
        {QStringLiteral("expense"), QStringLiteral("Expense")},
    };
    const QString name = groupName.trimmed().toLower();
    for (const auto &[text, type] : kExact) {
        if (name == text)
            return type;
    }
    for (const auto &[text, type] : kContains) {
        if (name.contains(text))
            return type;
    }
    return QStringLiteral("User");
}

// Guesses a parent where nobody is asked. The tests run in order, so "Bank Assets" goes under
// Assets and not Current Assets. The result can equal the group's own name, which
// ensureGroupExists has to handle.
QString BusyAccountImport::getParentGroup(const QString &groupName)
{
    const QString name = groupName.toLower();
    if (name.contains(QLatin1String("asset")))
        return QStringLiteral("Assets");
    if (name.contains(QLatin1String("liability")))
        return QStringLiteral("Liabilities");
    if (name.contains(QLatin1String("income")))
        return QStringLiteral("Income");
    if (name.contains(QLatin1String("expense")))
        return QStringLiteral("Expenses");
    if (name.contains(QLatin1String("bank")) || name.contains(QLatin1String("cash")))
        return QStringLiteral("Current Assets");
    return QStringLiteral("Primary");
}

// Builds one map of child to parent from the books and the parsed records, then walks up from the
// proposed parent. If the records put B under A, choosing B as the parent of A is refused, because
// B leads back to A.
std::optional<QString> BusyAccountImport::parentRefusal(
    const QString &groupName, const QString &parent, const RowList &parsedGroups)
{
    const QString name = BusyImportRun::keyOf(groupName);
    // Answered before the books are read, since this case needs no other group.
    if (BusyImportRun::keyOf(parent) == name)
        return kOwnParent;
    const GroupAccountMasterService::Groups books = GroupAccountMasterService::load();
    QHash<QString, QString> parents;
    for (const RowList *list : {&books.user, &books.system}) {
        for (const Row &group : *list) {
            const QString key
                = BusyImportRun::keyOf(group.value(QStringLiteral("groupName")).toString());
            // Tested in the system list only; a user group of the same name may still be moved.
            if (key == name && list == &books.system)
                return QStringLiteral("System groups cannot be edited, deleted, or disabled.");
            parents.insert(
                key, BusyImportRun::keyOf(group.value(QStringLiteral("parentGroup")).toString()));
        }
    }
    // The import leaves a group the books hold where it is; the others go where their
    // records say.
    for (const Row &group : parsedGroups) {
        // The group's own record is passed over, since the parent under test takes its place.
        // Where records repeat a name, the first one counts.
        const QString key = BusyImportRun::keyOf(textOf(group, "groupName", "group_name", {}));
        if (key != name && !parents.contains(key))
            parents.insert(
                key, BusyImportRun::keyOf(textOf(group, "parentGroup", "parentGroupName", {})));
    }
    if (leadsTo(BusyImportRun::keyOf(parent), name, parents))
        return kOwnParent;
    return std::nullopt;
}

// Stores its own type and editable flag, whatever the parsed row says. It does not tell the run,
// so each caller follows it with rememberGroup, or the next hasGroup would not know of the group.
void BusyAccountImport::insertGroup(const QString &name, const QString &parent)
{
    db().from(QStringLiteral("group_accounts"))
        .insert(Row {
            {QStringLiteral("user_id"), SignedInOwner::requireUserId()},
            {QStringLiteral("group_name"), name},
            {QStringLiteral("parent_group"), parent},
            {QStringLiteral("account_type"), QStringLiteral("Import")},
            {QStringLiteral("editable"), false},
            {QStringLiteral("is_enabled"), true},
        })
        .execute();
}

ImportOutcome BusyAccountImport::saveGroupToDatabase(
    const Row &group, BusyImportRun &run, const ParentChooser &chooseParent)
{
    const QString name = textOf(group, "groupName", "group_name", {});
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Group without a name"));
    try {
        // Comes before the chooser, so nobody is asked about a group that would be left alone
        // anyway.
        if (run.hasGroup(name))
            return ImportOutcome::present(QStringLiteral("Group already exists"));
        QString parent = textOf(group, "parentGroup", nullptr, QStringLiteral("Primary"));
        if (parent == QLatin1String("Primary") || parent == QLatin1String("Self")) {
            // Asked before the transaction opens, so that none is held while a person decides.
            // Without a chooser the answer is nothing, and the group is rejected.
            const auto chosen = chooseParent ? chooseParent(name) : std::nullopt;
            if (!chosen || chosen->isEmpty())
                return ImportOutcome::rejected(QStringLiteral("No parent group chosen"));
            parent = *chosen;
        }
        // Covers a parent from the file as well as a chosen one. With B already under A in the
        // run, saving A under B is refused.
        if (BusyImportRun::keyOf(parent) == BusyImportRun::keyOf(name)
            || leadsTo(
                BusyImportRun::keyOf(parent), BusyImportRun::keyOf(name), run.groupParents()))
            return ImportOutcome::rejected(kOwnParent);
        // The run is told inside the same unit as the insert, and only after it: if insertGroup
        // raises, the group is not remembered and the row ends as failed.
        run.atomically([&] {
            insertGroup(name, parent);
            run.rememberGroup(name, parent);
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving group %1: %2").arg(name, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

void BusyAccountImport::ensureGroupExists(const QString &name, BusyImportRun &run)
{
    // An account with an empty group, or with "Other", makes no group; its account is still saved
    // with that text.
    if (name.isEmpty() || name == QLatin1String("Other") || run.hasGroup(name))
        return;
    QString parent = getParentGroup(name);
    // "Assets" or "Income" would come under itself: such a group stays at the top.
    if (leadsTo(BusyImportRun::keyOf(parent), BusyImportRun::keyOf(name), run.groupParents()))
        parent = QStringLiteral("Primary");
    // Runs within the transaction saveAccountToDatabase opened, so the new group and the account
    // that needed it belong to one unit. Remembering it spares the next account of that group a
    // second insert.
    insertGroup(name, parent);
    run.rememberGroup(name, parent);
}

ImportOutcome BusyAccountImport::saveAccountToDatabase(const Row &account, BusyImportRun &run)
{
    const QString name = textOf(account, "accountName", "account_name", {});
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Account without a name"));
    const QString group
        = textOf(account, "groupAccount", "group_account", QStringLiteral("General"));
    try {
        bool present = false;
        run.atomically([&] {
            // Done before the account is looked up, so a missing group is added even when the
            // account turns out to be there already.
            ensureGroupExists(group, run);
            // The return leaves only the lambda, so the flag carries the result out to where the
            // outcome is made.
            if (run.accountId(name)) {
                present = true;
                return;
            }
            const QVariantMap input {
                {QStringLiteral("accountName"), name},
                {QStringLiteral("groupAccount"), group},
                {QStringLiteral("accountType"), getAccountTypeFromGroup(group)},
                {QStringLiteral("initialBalance"),
                    NumberText::read(account.value(QStringLiteral("balance")).toString())},
                {QStringLiteral("balanceType"), QStringLiteral("D")},
                {QStringLiteral("phoneNumber"),
                    account.value(QStringLiteral("phoneNumber")).toString()},
                {QStringLiteral("email"), account.value(QStringLiteral("email")).toString()},
                {QStringLiteral("createdBy"), QStringLiteral("import")},
                {QStringLiteral("isEnabled"), true},
                {QStringLiteral("editable"), true},
            };
            AccountService::addAccount(input);
            // The id is looked up by name after the insert, with 0 where none is found, and kept
            // in the run for later rows with the same account.
            run.rememberAccount(name, AccountService::accountIdByName(name).value_or(0));
        });
        if (present)
            return ImportOutcome::present(QStringLiteral("Account already exists"));
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error saving account %1: %2").arg(name, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

} // namespace torvane
