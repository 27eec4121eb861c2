/*
 * Saves, renames, enables and deletes the user's ledger accounts, and keeps each account's opening
 * balance in step with a voucher that explains it. A form becomes a row through one shared
 * mapping; create and update then add the balance each in its own way. Create lets the posting
 * core write the opening voucher, while update moves the balances itself by the difference and
 * rebuilds the voucher without moving them again. Both run their store work inside one unit, and
 * the order in update matters, because the old amounts must be read before the row is overwritten.
 * The in-use check guards a rename, and deletion leaves its check to the store.
 */
#include "services/masters/account_master_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/transaction_service.h"
#include "services/ledger/voucher_writer.h"
#include "services/masters/master_ledger_link.h"

#include <cmath>
#include <utility>

namespace torvane {

namespace {

const QString kAccounts = QStringLiteral("accounts");

QString t(const QString &text)
{
    return text.trimmed();
}

// The columns a create and an update both write.
Row formValues(const AccountForm &form)
{
    // Names, numbers and address texts are trimmed, but group and balance type go in as they come,
    // since the type table and signedOpening() compare them letter for letter. The running balance
    // is left out on purpose: create sets it outright and update shifts the stored one, so a value
    // here would overwrite postings.
    Row values {
        {QStringLiteral("account_name"), t(form.accountName)},
        {QStringLiteral("group_account"), form.group},
        {QStringLiteral("account_type"), AccountMasterService::accountTypeFromGroup(form.group)},
        {QStringLiteral("opening_balance"), form.openingAmount.toDouble()},
        {QStringLiteral("balance_type"), form.balanceType},
        {QStringLiteral("phone_number"), t(form.phoneNumber)},
        {QStringLiteral("email"), t(form.email)},
        {QStringLiteral("account_number"), t(form.accountNumber)},
        {QStringLiteral("ifsc_code"), t(form.ifscCode)},
        {QStringLiteral("branch_name"), t(form.branchName)},
        {QStringLiteral("branch_address"), t(form.branchAddress)},
        {QStringLiteral("address_line1"), t(form.addressLine1)},
        {QStringLiteral("city"), t(form.city)},
        {QStringLiteral("state"), t(form.state)},
        {QStringLiteral("zip_code"), t(form.zipCode)},
        {QStringLiteral("gstin"), t(form.gstin)},
    };
    // An optional that holds an empty text still writes and so clears the column; only an unset
    // one keeps the key out of the map.
    if (form.bankName)
        values.insert(QStringLiteral("bank_name"), t(*form.bankName));
    if (form.bankAccountType)
        values.insert(QStringLiteral("bank_account_type"), *form.bankAccountType);
    return values;
}

} // namespace

// Looks the group up by exact, case-sensitive text in a table built on the first call. Several
// groups may share a type, so the type cannot be turned back into its group: "Fixed Assets" and
// "Current Assets" both give "Asset".
QString AccountMasterService::accountTypeFromGroup(const QString &group)
{
    static const QList<std::pair<QString, QString>> table = {
        {QStringLiteral("Bank Accounts"), QStringLiteral("Bank")},
        {QStringLiteral("Employees"), QStringLiteral("Employee")},
        {QStringLiteral("Cash-in-hand"), QStringLiteral("Cash")},
        {QStringLiteral("Sundry Debtors"), QStringLiteral("Debtors")},
        {QStringLiteral("Sundry Creditors"), QStringLiteral("Creditors")},
        {QStringLiteral("Expenses (Indirect/Admn.)"), QStringLiteral("Expense")},
        {QStringLiteral("Expenses (Mfg/Development)"), QStringLiteral("Expense")},
        {QStringLiteral("Duties & Taxes"), QStringLiteral("Tax")},
        {QStringLiteral("Income (Indirect)"), QStringLiteral("Income")},
        {QStringLiteral("Income (Direct)"), QStringLiteral("Income")},
        {QStringLiteral("Fixed Assets"), QStringLiteral("Asset")},
        {QStringLiteral("Current Assets"), QStringLiteral("Asset")},
        {QStringLiteral("Stock-in-hand"), QStringLiteral("Stock")},
        {QStringLiteral("Bill Sundry"), QStringLiteral("BillSundry")},
    };
    for (const auto &[name, type] : table) {
        if (name == group)
            return type;
    }
    return QStringLiteral("User");
}

// These are the same two group texts that the table in accountTypeFromGroup() files as "Bank" and
// "Cash"; a changed wording has to be changed in both places.
bool AccountMasterService::isSpecialGroup(const QString &group)
{
    return group == QLatin1String("Bank Accounts") || group == QLatin1String("Cash-in-hand");
}

Money AccountMasterService::parseOpeningAmount(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? Money::fromDouble(value) : Money();
}

QString AccountMasterService::openingVoucherNo(const QString &accountName)
{
    // replace() changes the string it is called on, so it works on a copy of the name. The voucher
    // is found again by this number alone, without a stored link, so a new format would lose the
    // vouchers already posted.
    return QStringLiteral("OB_") + QString(accountName).replace(QLatin1Char(' '), QLatin1Char('_'));
}

Money AccountMasterService::signedOpening(Money amount, const QString &balanceType)
{
    // Any type other than "D" counts as credit: 500 with "D" gives 500, and 500 with "C" gives
    // -500.
    return balanceType == QLatin1String("D") ? amount : -amount;
}

// Turns a row back into a form without its sign: the amount stays as stored and the side goes into
// balanceType. The two bank optionals remain unset, so saving this form leaves those columns
// alone.
AccountForm AccountMasterService::storedForm(const Row &account)
{
    auto text = [&account](
                    const char *column) { return account.value(QLatin1String(column)).toString(); };
    AccountForm form;
    form.group = text("group_account");
    form.accountName = text("account_name");
    // Whatever is not exactly "C" becomes "D", so the form always holds one of the two sides.
    form.balanceType
        = text("balance_type") == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("D");
    form.openingAmount = RowValues::money(account.value("opening_balance"));
    form.phoneNumber = text("phone_number");
    form.email = text("email");
    form.accountNumber = text("account_number");
    form.ifscCode = text("ifsc_code");
    form.branchName = text("branch_name");
    form.branchAddress = text("branch_address");
    form.addressLine1 = text("address_line1");
    form.city = text("city");
    form.state = text("state");
    form.zipCode = text("zip_code");
    form.gstin = text("gstin");
    return form;
}

// Refuses an empty name and a missing sign-in before anything is written. The account row then
// goes in ahead of its voucher, because the voucher's entry names that account.
Row AccountMasterService::createAccount(const AccountForm &form)
{
    const QString name = t(form.accountName);
    if (name.isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    const QString userId = SignedInOwner::requireUserId();
    Row values = formValues(form);
    // Stored balances are debit minus credit, as the postings keep them.
    values.insert(
        QStringLiteral("balance"), signedOpening(form.openingAmount, form.balanceType).toDouble());
    values.insert(QStringLiteral("user_id"), userId);
    values.insert(QStringLiteral("is_special"), isSpecialGroup(form.group));
    values.insert(QStringLiteral("created_by"), QStringLiteral("user"));
    values.insert(QStringLiteral("is_enabled"), true);
    values.insert(QStringLiteral("editable"), true);
    values.insert(QStringLiteral("created_at"), DateFormat::isoLocalNow());
    Row stored;
    MasterLedgerLink::inOneUnit(name, [&] {
        // The row is kept as the insert returned it, before the voucher is posted. Its balance is
        // already the signed opening, for example -2500 for 2500 on the credit side.
        stored = db().from(kAccounts).insert(values).select().single();
        // The posting core writes the voucher and sets both balances from the entries.
        if (!form.openingAmount.isZero())
            TransactionService::createOpeningBalanceTransaction(
                name, form.balanceType, form.openingAmount.toDouble());
    });
    return stored;
}

// Works from the stored row: read it, check a rename, work out the change in opening, write the
// row, move the counter account, then replace the voucher. Later postings stay in the balance
// because only the difference is added.
void AccountMasterService::updateAccount(const QString &originalName, const AccountForm &form)
{
    const QString name = t(form.accountName);
    if (name.isEmpty())
        throw LedgerError(QStringLiteral("Account name cannot be empty"));
    const QString userId = SignedInOwner::requireUserId();
    MasterLedgerLink::inOneUnit(name, [&] {
        // Read inside the unit, as the old opening and the running balance taken from this row
        // feed the new balance written below.
        const auto current = SignedInOwner::from(kAccounts, userId)
                                 .select(QStringLiteral("*"))
                                 .eq(QStringLiteral("account_name"), originalName)
                                 .maybeSingle();
        if (!current)
            throw LedgerError(QStringLiteral("Account \"%1\" not found").arg(originalName));
        // The trimmed new name is compared exactly, so a change of letter case alone is a rename
        // too. The account's own opening voucher is left out of the check because it is replaced
        // below under the new name.
        if (name != originalName && isAccountInUse(originalName, true)) {
            throw LedgerError(QStringLiteral("Account \"%1\" is used by vouchers, sales, "
                                             "purchases or cheques and cannot be renamed")
                                  .arg(originalName));
        }
        const qint64 id = current->value(QStringLiteral("id")).toLongLong();
        const Money oldOpening
            = signedOpening(RowValues::money(current->value(QStringLiteral("opening_balance"))),
                current->value(QStringLiteral("balance_type")).toString());
        // Both openings are signed before subtracting, so a switch of side counts in full. From
        // 1000 "D" to 400 "C" the change is -400 - 1000 = -1400, and a stored balance of 1500
        // becomes 100.
        const Money change = signedOpening(form.openingAmount, form.balanceType) - oldOpening;
        Row values = formValues(form);
        values.insert(QStringLiteral("balance"),
            (RowValues::money(current->value(QStringLiteral("balance"))) + change).toDouble());
        values.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
        // Matched by id and not by name, since this same update may change the name.
        SignedInOwner::from(kAccounts, userId)
            .update(values)
            .eq(QStringLiteral("id"), id)
            .execute();
        // The counter line of the opening voucher moves the other way.
        if (!change.isZero()) {
            // One line, not a balanced pair, because the account's own side was moved by the row
            // update above. A change of -1400 debits the adjustment account with 1400; a change of
            // +300 credits it with 300.
            const RowList counter = {{{VoucherColumns::account, kAdjustmentAccount},
                {VoucherColumns::debitAmount, change.isNegative() ? (-change).toDouble() : 0.0},
                {VoucherColumns::creditAmount, change.isNegative() ? 0.0 : change.toDouble()}}};
            AccountBalanceKeeper::applyMoves(counter, userId,
                AccountResolver(AccountBalanceKeeper::readAccountsFor(counter, userId)));
        }
        // The old voucher carries a number made from the old name, so it is removed under
        // originalName and posted under the new one. This runs even when the amount is unchanged,
        // so that a rename reaches the voucher; an opening of 0 leaves none behind.
        removeOpeningVoucher(originalName, userId);
        if (!form.openingAmount.isZero())
            postOpeningVoucher(name, form.balanceType, form.openingAmount, userId);
    });
}

// Writes the two-line voucher for an opening amount. For 750 with "D" the account is debited 750
// and the adjustment account credited 750; with "C" the sides swap. It must follow the balance
// moves in updateAccount(), as it makes none itself.
void AccountMasterService::postOpeningVoucher(
    const QString &accountName, const QString &balanceType, Money amount, const QString &userId)
{
    const bool debit = balanceType == QLatin1String("D");
    // Puts the whole amount on one side and 0 on the other, so the two lines cancel out and both
    // totals equal the amount.
    auto line = [&](const QString &account, bool isDebit, const QString &narration) {
        return Row {{VoucherColumns::account, account},
            {VoucherColumns::debitAmount, isDebit ? amount.toDouble() : 0.0},
            {VoucherColumns::creditAmount, isDebit ? 0.0 : amount.toDouble()},
            {VoucherColumns::shortNarration, narration}};
    };
    const Row own = line(accountName, debit, QStringLiteral("Opening Balance"));
    const Row counter
        = line(kAdjustmentAccount, !debit, QStringLiteral("Opening Balance Adjustment"));
    VoucherDraft draft;
    draft.voucherType = QStringLiteral("ADJUSTMENT");
    draft.voucherNo = openingVoucherNo(accountName);
    draft.transactionDate = DateFormat::isoLocalNow();
    draft.totalDebit = amount;
    draft.totalCredit = amount;
    draft.longNarration = QStringLiteral("Opening Balance Entry for %1").arg(accountName);
    // The debit line comes first whichever side the account is on.
    draft.entries = debit ? RowList {own, counter} : RowList {counter, own};
    draft.moveBalances = false; // the update has moved them by the change already
    VoucherWriter::create(draft, userId);
}

// Deletes rows only and does not reverse any balance; the caller accounts for the old amount
// through its change. Finding no voucher is fine, as an account opened at 0 has none.
void AccountMasterService::removeOpeningVoucher(const QString &accountName, const QString &userId)
{
    using C = VoucherColumns;
    // The type is matched along with the number, so a voucher of another type that bears the same
    // number is left alone.
    const RowList headers = SignedInOwner::from(C::transactions, userId)
                                .select(C::id)
                                .eq(C::voucherNo, openingVoucherNo(accountName))
                                .eq(C::voucherType, QStringLiteral("ADJUSTMENT"))
                                .execute();
    for (const Row &header : headers) {
        const QVariant id = header.value(C::id);
        // Entries go before their header, because they are found through the header's id and would
        // otherwise be left without a voucher.
        SignedInOwner::from(C::transactionEntries, userId)
            .remove()
            .eq(C::transactionId, id)
            .execute();
        SignedInOwner::from(C::transactions, userId).remove().eq(C::id, id).execute();
    }
}

bool AccountMasterService::isAccountInUse(const QString &accountName, bool exceptOpening)
{
    // Called only to raise when nobody is signed in; the id is not needed, as the parameters below
    // carry no owner.
    SignedInOwner::requireUserId();
    // The store matches the names by the posting's own rule, for the signed-in owner.
    QVariantMap params {{QStringLiteral("p_account_name"), accountName}};
    // Without the exception the parameter is not sent at all, so the opening voucher counts as a
    // use like any other.
    if (exceptOpening)
        params.insert(QStringLiteral("p_except_voucher_no"), openingVoucherNo(accountName));
    return db().rpc(QStringLiteral("account_in_use"), params).toBool();
}

void AccountMasterService::deleteAccount(const QString &accountName)
{
    // Raises before the store is asked, so a missing sign-in is not reported as an account in use.
    SignedInOwner::requireUserId();
    // Checked and deleted in one step, so no voucher can come to name it in between.
    if (!db().rpc(QStringLiteral("delete_account"),
                 {{QStringLiteral("p_account_name"), accountName}})
             .toBool())
        throw LedgerError(
            QStringLiteral("Account \"%1\" is in use and cannot be deleted").arg(accountName));
}

void AccountMasterService::setAccountEnabled(qint64 accountId, bool enabled)
{
    const QString userId = SignedInOwner::requireUserId();
    // Touches the flag and the time stamp only, so balances and vouchers stay as they are.
    SignedInOwner::from(kAccounts, userId)
        .update({{QStringLiteral("is_enabled"), enabled},
            {QStringLiteral("updated_at"), DateFormat::isoLocalNow()}})
        .eq(QStringLiteral("id"), accountId)
        .execute();
}

} // namespace torvane
