/*
 * Presents the ledger accounts of the bank group as a list of their own and lets them be created,
 * changed, switched and deleted. Reading goes from the account rows through the group filter and
 * bankAccountOf to sorted models, and one unreadable row does not spoil the rest. Writing turns a
 * draft into an AccountForm and leaves the work to AccountMasterService. The operations on an
 * existing account first fetch it through stored, which refuses an id that is not a bank account
 * of the signed-in user.
 */
#include "services/banking/bank_account_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/models/model_fields.h"
#include "core/row_values.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"
#include "services/masters/account_master_service.h"

#include <algorithm>

namespace torvane {

namespace {

using F = ModelFields;

// A number, or a text that reads as one (the hosted backend sends numerics as text).
std::optional<double> amount(const Row &row, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(row, keys);
    if (!value.isValid())
        return std::nullopt;
    bool ok = F::isNumber(value);
    const double number = ok ? value.toDouble() : value.toString().toDouble(&ok);
    if (!ok)
        throw ModelTypeError(QStringLiteral("%1 is not a number").arg(*keys.begin()).toStdString());
    return number;
}

// A missing or unreadable time becomes the load time, so the account still shows. A value that is
// neither a date nor a text is treated as a broken row.
QDateTime createdAt(const Row &row, const QDateTime &loadTime)
{
    const QVariant value = RowValues::first(row, {"created_at"});
    if (!value.isValid())
        return loadTime;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (!F::isText(value))
        F::fail("created_at", "a text");
    return F::parseLenient(value.toString()).value_or(loadTime);
}

AccountModel bankAccountOf(const Row &row, const QDateTime &loadTime)
{
    const double opening = amount(row, {"opening_balance", "openingBalance"}).value_or(0.0);
    // The row holds the opening amount and its side apart, while the model holds one signed
    // number: 500 with "C" becomes -500. Another or a missing side counts as debit.
    const bool credit = row.value("balance_type").toString() == QLatin1String("C");
    const Row fields {
        {"id", row.value("id")},
        {"accountName", F::text(row, {"account_name", "accountName"}, {})},
        {"accountNumber", F::text(row, {"account_number", "accountNumber"}, {})},
        {"bankName", F::text(row, {"bank_name", "bankName"}, {})},
        {"branchName", F::text(row, {"branch_name", "branchName"}, {})},
        {"ifscCode", F::text(row, {"ifsc_code", "ifscCode"}, {})},
        {"accountType", F::text(row, {"account_type", "accountType"}, QStringLiteral("Bank"))},
        {"bankAccountType",
            F::text(row, {"bank_account_type", "bankAccountType"}, QStringLiteral("SAVINGS"))},
        {"openingBalance", credit ? -opening : opening},
        // Postings move `balance`; `current_balance` is only what an older form wrote.
        {"balance", amount(row, {"balance", "current_balance"}).value_or(0.0)},
        {"groupAccount",
            F::text(row, {"group_account", "groupAccount"}, BankAccountService::kGroup)},
        {"editable", F::oneOrTrue(row.value("editable"))},
        {"isEnabled", F::oneOrTrue(RowValues::first(row, {"is_enabled", "isEnabled"}))},
        {"createdAt", createdAt(row, loadTime)},
        {"onlineBankingId", row.value("online_banking_id")},
    };
    return AccountModel::fromMap(fields);
}

// Works on its own copy, so the caller's draft keeps its blanks. The bank account type is left as
// given.
BankAccountDraft trimmed(BankAccountDraft draft)
{
    for (QString *text : {&draft.accountName, &draft.bankName, &draft.accountNumber,
             &draft.ifscCode, &draft.branchName})
        *text = text->trimmed();
    return draft;
}

// Overwrites the fields a draft knows and keeps the rest of the form, which is how an update
// preserves the stored values. The name is checked after trimming, so one made of blanks is
// refused before anything is written.
AccountForm withDraft(AccountForm form, const BankAccountDraft &draft)
{
    const BankAccountDraft d = trimmed(draft);
    if (d.accountName.isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    form.group = BankAccountService::kGroup;
    form.accountName = d.accountName;
    form.bankName = d.bankName;
    form.accountNumber = d.accountNumber;
    form.ifscCode = d.ifscCode;
    form.branchName = d.branchName;
    form.bankAccountType = d.bankAccountType;
    // Splits the signed amount the way bankAccountOf joins it: -250 is stored as "C" and 250,
    // while zero goes to the debit side.
    form.balanceType = d.openingBalance.isNegative() ? QStringLiteral("C") : QStringLiteral("D");
    form.openingAmount = d.openingBalance.abs();
    return form;
}

} // namespace

QList<AccountModel> BankAccountService::fromRows(const RowList &rows, const QDateTime &loadTime)
{
    RowList inGroup;
    for (const Row &row : rows) {
        if (row.value("group_account").toString() == kGroup)
            inGroup.append(row);
    }
    return convertRows(inGroup, loadTime);
}

// Does not look at the group, so callers have to filter the rows first. A row that fails is logged
// and left out, so the result can be shorter than the input.
QList<AccountModel> BankAccountService::convertRows(const RowList &rows, const QDateTime &loadTime)
{
    QList<AccountModel> accounts;
    for (const Row &row : rows) {
        try {
            accounts.append(bankAccountOf(row, loadTime));
        } catch (const std::exception &error) {
            Console::warning(QStringLiteral("Error converting bank account data: %1")
                                 .arg(QString::fromUtf8(error.what())));
            Console::print(QStringLiteral("🔍 Data: %1").arg(row.value("account_name").toString()));
        }
    }
    return accounts;
}

QList<AccountModel> BankAccountService::getBankAccounts()
{
    if (!SupabaseService::isAuthenticated()) {
        Console::warning(QStringLiteral("User not authenticated"));
        return {};
    }
    // One load time serves the whole list, so accounts without a creation time all get the same
    // one.
    QList<AccountModel> accounts
        = fromRows(AccountService::getAccounts(), QDateTime::currentDateTime());
    // Compares by character code, so "Zen" comes before "alpha". Accounts of the same name keep
    // the order in which the service returned them.
    std::stable_sort(accounts.begin(), accounts.end(),
        [](const AccountModel &a, const AccountModel &b) { return a.accountName < b.accountName; });
    Console::print(QStringLiteral("🏦 Loaded %1 bank accounts").arg(accounts.size()));
    return accounts;
}

BankAccountTotals BankAccountService::totals(const QList<AccountModel> &accounts)
{
    BankAccountTotals totals;
    for (const AccountModel &account : accounts) {
        ++totals.accounts;
        totals.active += account.isEnabled ? 1 : 0;
        // Disabled accounts count towards the balance too. Each balance becomes Money before it is
        // added, so the sum is not built up in doubles.
        totals.balance += Money::fromDouble(account.balance);
    }
    return totals;
}

Row BankAccountService::create(const BankAccountDraft &draft)
{
    Row row;
    // Creating and switching off belong to one unit, so that a failure in the second step does not
    // leave an active account nobody asked for.
    db().atomically([&] {
        row = AccountMasterService::createAccount(withDraft(AccountForm {}, draft));
        if (!draft.active) {
            AccountMasterService::setAccountEnabled(row.value("id").toLongLong(), false);
            // The row was returned before the switch, so the flag is set here to match what is
            // stored.
            row.insert("is_enabled", false);
        }
    });
    return row;
}

void BankAccountService::update(qint64 id, const BankAccountDraft &draft)
{
    db().atomically([&] {
        const Row row = stored(id);
        // The master service finds the account by its stored name, so the old name is read first;
        // the new one travels in the form, which makes renaming work.
        AccountMasterService::updateAccount(row.value("account_name").toString(),
            withDraft(AccountMasterService::storedForm(row), draft));
        // The switch is called just when the state differs, so saving other fields does not touch
        // it.
        if (F::oneOrTrue(row.value("is_enabled")) != draft.active)
            AccountMasterService::setAccountEnabled(id, draft.active);
    });
}

void BankAccountService::remove(qint64 id)
{
    AccountMasterService::deleteAccount(stored(id).value("account_name").toString());
}

void BankAccountService::setEnabled(qint64 id, bool enabled)
{
    // Called for its check alone: it throws for an unknown id or an account outside the bank
    // group.
    stored(id);
    AccountMasterService::setAccountEnabled(id, enabled);
}

Row BankAccountService::stored(qint64 id)
{
    const auto row = SignedInOwner::from("accounts", SignedInOwner::requireUserId())
                         .select("*")
                         .eq("id", id)
                         .maybeSingle();
    // An account of another group gets the same error as a missing one, so this service cannot be
    // used to change other ledger accounts.
    if (!row || row->value("group_account").toString() != kGroup)
        throw LedgerError(QStringLiteral("Account not found in database"));
    return *row;
}

} // namespace torvane
