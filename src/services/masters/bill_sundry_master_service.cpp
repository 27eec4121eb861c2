/*
 * Keeps the bill sundries, which are rows of the accounts table marked with the account type
 * BillSundry. load reads them and passes each through displayRow, which gives the keys that
 * filtered and update work with; add and update write the table's own column names. The writes
 * require a signed-in user and raise on failure, while load answers a signed-out user with an
 * empty list.
 */
#include "services/masters/bill_sundry_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>

namespace torvane {

namespace {

const QString kSundryAccounts = QStringLiteral("accounts");

// add and update write this text beside the `is_positive` flag from the same argument, so the two
// columns agree.
QString sundryType(bool positive)
{
    return positive ? QStringLiteral("addition") : QStringLiteral("deduction");
}

} // namespace

Row BillSundryMasterService::displayRow(const Row &row)
{
    // A row without a type is taken as an addition. `isPositive` below follows from this text and
    // not from the stored `is_positive` column, so any type other than "addition" shows as
    // negative.
    const QString type = RowValues::text(row, "sundry_type", QStringLiteral("addition"));
    return {
        {QStringLiteral("id"), RowValues::text(row, "id", QString())},
        {QStringLiteral("name"), RowValues::text(row, "account_name", QString())},
        {QStringLiteral("description"), RowValues::text(row, "description", QString())},
        {QStringLiteral("type"), type},
        {QStringLiteral("isPositive"), type == QLatin1String("addition")},
        {QStringLiteral("accountType"), QStringLiteral("BillSundry")},
        {QStringLiteral("groupAccount"), RowValues::text(row, "group_account", kGroup)},
        {QStringLiteral("isSystemBillSundry"),
            row.value(QStringLiteral("created_by")).toString() == QLatin1String("system")},
    };
}

RowList BillSundryMasterService::load()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !userId)
        return {};
    // The account type filter is what separates bill sundries from the owner's other accounts in
    // the same table.
    RowList rows = SignedInOwner::from(kSundryAccounts, *userId)
                       .select(QStringLiteral("*"))
                       .eq(QStringLiteral("account_type"), QStringLiteral("BillSundry"))
                       .execute();
    // Compares the creation times as text, which puts the newest first as long as they share one
    // ISO form; rows without a time go last. The strict comparison is required by the sort, and
    // the stable sort leaves rows with equal times in the order they were read.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return QString::compare(a.value(QStringLiteral("created_at")).toString(),
                   b.value(QStringLiteral("created_at")).toString())
            > 0;
    });
    RowList out;
    for (const Row &row : rows)
        out.append(displayRow(row));
    return out;
}

RowList BillSundryMasterService::filtered(
    const RowList &rows, const std::optional<QString> &origin, const QString &search)
{
    // Lower case on both sides makes the search ignore case. An empty search keeps every row.
    const QString needle = search.toLower();
    RowList out;
    for (const Row &row : rows) {
        const bool system = row.value(QStringLiteral("isSystemBillSundry")).toBool();
        // An empty optional equals neither text, so without an origin both tests are passed over
        // and system and user rows stay. The same holds for an origin other than these two.
        if (origin == QLatin1String("System") && !system)
            continue;
        if (origin == QLatin1String("User") && system)
            continue;
        // A row is dropped only if neither its name nor its description contains the search: "fre"
        // keeps a row named "Freight" whatever its description says.
        if (!needle.isEmpty()
            && !row.value(QStringLiteral("name")).toString().toLower().contains(needle)
            && !row.value(QStringLiteral("description")).toString().toLower().contains(needle))
            continue;
        out.append(row);
    }
    return out;
}

void BillSundryMasterService::add(const QString &name, const QString &description, bool positive)
{
    const QString userId = SignedInOwner::requireUserId();
    // The trimmed name is tested and the trimmed name is stored, so a name of spaces is refused
    // and outer spaces do not reach the table.
    if (name.trimmed().isEmpty())
        throw LedgerError(QStringLiteral("Enter bill sundry name"));
    // The account type makes the new row visible to load, and `created_by` as "user" makes
    // displayRow report it as not a system one.
    db().from(kSundryAccounts)
        .insert(Row {{QStringLiteral("user_id"), userId},
            {QStringLiteral("account_name"), name.trimmed()},
            {QStringLiteral("account_type"), QStringLiteral("BillSundry")},
            {QStringLiteral("sundry_type"), sundryType(positive)},
            {QStringLiteral("is_positive"), positive}, {QStringLiteral("default_percentage"), 0.0},
            {QStringLiteral("balance"), 0.0}, {QStringLiteral("group_account"), kGroup},
            {QStringLiteral("created_by"), QStringLiteral("user")},
            {QStringLiteral("is_enabled"), true},
            {QStringLiteral("description"), description.trimmed()}})
        .execute();
}

Row BillSundryMasterService::update(
    const Row &editing, const QString &name, const QString &description, bool positive)
{
    const QString userId = SignedInOwner::requireUserId();
    if (name.trimmed().isEmpty())
        throw LedgerError(QStringLiteral("Enter bill sundry name"));
    // `editing` is a row as displayRow builds it, where the id is held as text.
    const QString id = editing.value(QStringLiteral("id")).toString();
    // `created_by`, the group and the balance are not among the written columns, so an edit leaves
    // the origin and the amounts as they are. The select() asks for the changed rows back, which
    // the test below depends on.
    const RowList changed = SignedInOwner::from(kSundryAccounts, userId)
                                .update({{QStringLiteral("account_name"), name.trimmed()},
                                    {QStringLiteral("account_type"), QStringLiteral("BillSundry")},
                                    {QStringLiteral("sundry_type"), sundryType(positive)},
                                    {QStringLiteral("is_positive"), positive},
                                    {QStringLiteral("description"), description.trimmed()},
                                    {QStringLiteral("updated_at"), DateFormat::isoLocalNow()}})
                                .eq(QStringLiteral("id"), id)
                                .select()
                                .execute();
    // An update that matches no row is not an error by itself; the empty answer is how a sundry
    // that was deleted meanwhile, or an id that is not this owner's, gets noticed.
    if (changed.isEmpty())
        throw LedgerError(QStringLiteral("Bill sundry not found"));
    // Copies the edited row and replaces the four changed values under their display keys, so the
    // caller can put it in its list without loading again. The trimming repeats what was stored,
    // so the list and the table match.
    Row updated = editing;
    updated.insert(QStringLiteral("name"), name.trimmed());
    updated.insert(QStringLiteral("description"), description.trimmed());
    updated.insert(QStringLiteral("isPositive"), positive);
    updated.insert(QStringLiteral("type"), sundryType(positive));
    return updated;
}

void BillSundryMasterService::remove(const QString &id)
{
    const QString userId = SignedInOwner::requireUserId();
    // The id condition is essential: the table also holds the owner's other accounts, and without
    // it the delete would reach them all.
    SignedInOwner::from(kSundryAccounts, userId).remove().eq(QStringLiteral("id"), id).execute();
}

} // namespace torvane
