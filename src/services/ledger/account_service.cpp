/*
 * Reads, creates and deletes the signed-in user's accounts and reads their groups. The reads turn
 * a missing sign-in or a failed query into an empty result, while creating and deleting raise
 * instead. Creation checks the name, the sign-in and then existing accounts before it builds one
 * row from the form map and inserts it. The full account list can be served from kept lookups,
 * under a key that changes with the user and with writes to voucher lines.
 */
#include "account_service.h"

#include "cloud/client/supabase_service.h"
#include "cloud/client/table_writes.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_values.h"
#include "services/base/kept_lookups.h"
#include "services/base/ledger_error.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"

namespace torvane {

using cloud::Nulls;
using cloud::Order;

namespace {

// Accepts only a real boolean. The text "true" or the number 1 counts as false, so a flag of
// another type, or one left out of the form, is stored as off.
bool isTrue(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

// A user with an empty id counts as signed out, so callers need only test for a value.
std::optional<QString> AccountService::getCurrentUserId()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user || user->id.isEmpty())
        return std::nullopt;
    return user->id;
}

RowList AccountService::getAccounts()
{
    const auto userId = getCurrentUserId();
    if (!userId)
        return {};
    // A load that draws several figures on the accounts reads them once in its scope; a voucher
    // moves their balances without writing them through the client, so its lines count too.
    const QString accounts = QStringLiteral("accounts");
    // For user u1 at generation 7 the key is "u1/all/7". A later generation makes a new key, so a
    // list with balances from before the change is no longer found.
    const QString key
        = QStringLiteral("%1/all/%2")
              .arg(*userId)
              .arg(cloud::TableWrites::generation(VoucherColumns::transactionEntries));
    if (const auto kept = KeptLookups::find(accounts, key))
        return kept->value<RowList>();
    try {
        const RowList rows = SignedInOwner::from(accounts, *userId)
                                 .select(QStringLiteral("*"))
                                 .order(QStringLiteral("account_name"), Order::Desc, Nulls::Last)
                                 .execute();
        // Reached only after a successful read, so a failure is not kept as an empty list and the
        // next call asks the store again.
        KeptLookups::keep(accounts, key, QVariant::fromValue(rows));
        return rows;
    } catch (const std::exception &) {
        return {};
    }
}

std::optional<qint64> AccountService::accountIdByName(const QString &accountName)
{
    const auto userId = getCurrentUserId();
    if (!userId)
        return std::nullopt;
    try {
        const RowList rows = SignedInOwner::from(QStringLiteral("accounts"), *userId)
                                 .select(QStringLiteral("id"))
                                 .eq(QStringLiteral("account_name"), accountName)
                                 .limit(1)
                                 .execute();
        // No match is an ordinary result and stays quiet; only a failed read is printed, though
        // both return nothing.
        if (rows.isEmpty())
            return std::nullopt;
        return rows.first().value(QStringLiteral("id")).toLongLong();
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error getting bill sundry account ID: %1").arg(error.what()));
        return std::nullopt;
    }
}

RowList AccountService::loadGroupAccounts()
{
    const auto userId = getCurrentUserId();
    if (!userId)
        return {};
    try {
        return SignedInOwner::from(QStringLiteral("group_accounts"), *userId)
            .select(QStringLiteral("*"))
            .order(QStringLiteral("group_name"), Order::Asc, Nulls::Last)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

bool AccountService::addAccount(const QVariantMap &input)
{
    // The name is checked before the sign-in, so an empty name raises its own error even when
    // nobody is signed in.
    const QVariant nameValue = input.value(QStringLiteral("accountName"));
    if (nameValue.isNull() || nameValue.toString().isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    const QString userId = SignedInOwner::requireUserId();
    const QString name = nameValue.toString();

    // A name that normalises like an existing one would be a second door to the same books.
    // The store finds those by the normal form without handing every account over.
    if (!db().rpcRows(QStringLiteral("accounts_named"),
                 {{QStringLiteral("p_names"), QVariantList {name}}})
             .isEmpty()) {
        Console::print(
            QStringLiteral("Account already exists: %1 - Skipping creation").arg(name.trimmed()));
        // A duplicate is reported by the return value, not raised, and nothing has been written at
        // this point.
        return false;
    }

    const QVariant initial = input.value(QStringLiteral("initialBalance"));
    // Going through Money brings the typed amount to the form the ledger's sums use. A missing
    // amount is stored as 0.
    const double balance
        = initial.isNull() ? 0.0 : Money::fromDouble(initial.toDouble()).toDouble();
    // The type is stored beside the amount and does not change its sign. Without one, "D" is used.
    const QString balanceType = RowValues::text(input, "balanceType", QStringLiteral("D"));
    Console::print(QStringLiteral("💰 Creating account %1 with balance type %2 and amount %3")
                       .arg(name.trimmed(), balanceType, QString::number(balance, 'f', 2)));

    Row row {
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("account_name"), name},
        {QStringLiteral("group_account"), input.value(QStringLiteral("groupAccount"))},
        {QStringLiteral("balance"), balance},
        {QStringLiteral("balance_type"), balanceType},
        {QStringLiteral("is_special"), isTrue(input.value(QStringLiteral("isSpecial")))},
        {QStringLiteral("editable"), isTrue(input.value(QStringLiteral("editable")))},
        {QStringLiteral("is_enabled"), isTrue(input.value(QStringLiteral("isEnabled")))},
        {QStringLiteral("account_type"),
            RowValues::text(input, "accountType", QStringLiteral("User"))},
        {QStringLiteral("created_by"), RowValues::text(input, "createdBy", QStringLiteral("user"))},
        {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
    };
    // Replaces a null that still carries a type with a plain one. The column stays in the row
    // either way.
    if (row.value(QStringLiteral("group_account")).isNull())
        row.insert(QStringLiteral("group_account"), QVariant());
    // Pairs each form key with its column. The loop below writes every listed column, also for
    // fields the form leaves out, so a new plain text field needs only a line here.
    static const struct
    {
        const char *key;
        const char *column;
    } texts[] = {
        {"phoneNumber", "phone_number"},
        {"email", "email"},
        {"accountNumber", "account_number"},
        {"ifscCode", "ifsc_code"},
        {"branchName", "branch_name"},
        {"branchAddress", "branch_address"},
        {"addressLine1", "address_line1"},
        {"city", "city"},
        {"state", "state"},
        {"zipCode", "zip_code"},
        {"gstin", "gstin"},
    };
    for (const auto &t : texts)
        row.insert(QLatin1String(t.column), RowValues::text(input, t.key, QStringLiteral("")));
    // A null rate leaves the column out of the insert altogether, while a rate of 0 is written.
    if (const QVariant rate = input.value(QStringLiteral("taxRate")); !rate.isNull())
        row.insert(QStringLiteral("tax_rate"), rate.toDouble());
    // Tests for the key and not the value, unlike the tax rate, so a description that is present
    // but null is still sent.
    if (input.contains(QStringLiteral("description")))
        row.insert(QStringLiteral("description"), input.value(QStringLiteral("description")));
    // A failed insert raises to the caller, so true means the store took the row.
    db().from(QStringLiteral("accounts")).insert(row).execute();
    return true;
}

void AccountService::deleteAccount(const QVariantMap &input)
{
    const QVariant nameValue = input.value(QStringLiteral("accountName"));
    if (nameValue.isNull() || nameValue.toString().isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    const QString userId = SignedInOwner::requireUserId();
    // The match is on the exact spelling, narrower than the normalised check in addAccount: a name
    // that differs only in case does not select the account.
    SignedInOwner::from(QStringLiteral("accounts"), userId)
        .remove()
        .eq(QStringLiteral("account_name"), nameValue.toString())
        .execute();
}

} // namespace torvane
