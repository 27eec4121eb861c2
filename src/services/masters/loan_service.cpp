/*
 * Saves a loan form as a loan row plus a two-line voucher, deletes the two together, and feeds the
 * form its account choices, totals and next voucher number. saveLoan checks the draft, then in one
 * atomic unit checks the deposit account and the number, makes the lender's account if needed,
 * inserts the loan and writes the voucher carrying the loan's id. deleteLoan follows that id back
 * to the vouchers. The screen reads answer with empty results when signed out or when a read
 * fails, while saving and deleting throw.
 */
#include "loan_service.h"

#include "cloud/client/supabase_service.h"
#include "core/account_name_normalizer.h"
#include "core/console.h"
#include "core/date_format.h"
#include "loan_terms.h"
#include "master_rows.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_balance_record.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/account_service.h"
#include "services/ledger/voucher_writer.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace torvane {

namespace {

// column, input key; absent keys are written as null.
const std::pair<const char *, const char *> loanColumns[] = {
    {"voucher_no", "voucherNo"},
    {"loan_amount", "loanAmount"},
    {"emi", "emi"},
    {"lender_name", "lenderName"},
    {"loan_type", "loanType"},
    {"loan_start_date", "loanStartDate"},
    {"loan_end_date", "loanEndDate"},
    {"interest_rate", "interestRate"},
    {"status", "status"},
    {"description", "purpose"},
    {"security_type", "securityType"},
    {"tenure", "tenure"},
    {"tenure_type", "tenureType"},
    {"custom_tenure", "customTenure"},
    {"borrower_name", "borrowerName"},
    {"borrower_phone", "phone"},
    {"borrower_email", "email"},
    {"borrower_address", "address"},
    {"lender_phone", "lenderPhone"},
    {"lender_email", "lenderEmail"},
    {"lender_address", "lenderAddress"},
    {"deposit_account_type", "depositAccountType"},
    {"selected_deposit_account", "selectedDepositAccount"},
    {"final_payable_amount", "finalPayableAmount"},
    {"use_existing_account", "useExistingAccount"},
    {"selected_existing_account", "selectedExistingAccount"},
};

// Used both to build numbers and to recognise them when the stored ones are read back.
const QString voucherPrefix = QStringLiteral("LV-");

// Empty text means signed out or no user id. The screen reads use this; the writes use the owner
// checks that throw.
QString signedInOwner()
{
    if (!SupabaseService::isAuthenticated())
        return {};
    return AccountService::getCurrentUserId().value_or(QString());
}

// Newest first. Errors pass through because the two callers answer them differently: getLoans with
// an empty list, proposeVoucherNumber with a number made from the clock.
RowList readLoans(const QString &owner)
{
    return MasterRows::read(owner, "loans", "created_at", cloud::Order::Desc);
}

// Keeps "nothing chosen" (null) apart from a chosen but empty text, which stays text.
QVariant textOrNull(const std::optional<QString> &text)
{
    return text ? QVariant(*text) : QVariant();
}

// A missing or blank choice means "Cash". The checks and the voucher both take the name from here
// so they speak of the same account; the loan row keeps the choice as it was made.
QString receivingAccountOf(const LoanDraft &draft)
{
    const QString chosen = draft.depositAccount.value_or(QString()).trimmed();
    return chosen.isEmpty() ? QStringLiteral("Cash") : chosen;
}

// One voucher line; the caller passes an empty Money for the side that does not apply.
Row line(const QString &account, Money debit, Money credit, const QString &narration)
{
    return {{VoucherColumns::account, account}, {VoucherColumns::debitAmount, debit.toDouble()},
        {VoucherColumns::creditAmount, credit.toDouble()},
        {VoucherColumns::shortNarration, narration}};
}

// What a loan cannot be saved without, in the words the form shows.
Money checkedAmount(const LoanDraft &draft, const QString &lender)
{
    // The lender arrives trimmed from lenderOf, so a name of blanks fails too. The two tests
    // differ only in the wording, which must fit the input the user sees.
    if (draft.useExistingAccount && lender.isEmpty())
        throw LedgerError(QStringLiteral("Please select an existing lender account"));
    if (lender.isEmpty())
        throw LedgerError(QStringLiteral("Please enter the lender's name"));
    // Text that is no number and a number Money cannot take both leave `amount` empty, so they end
    // in the same message as zero, a negative figure or one too large for the column.
    const auto typed = LoanTerms::number(draft.amountText);
    std::optional<Money> amount;
    try {
        if (typed)
            amount = Money::fromDouble(*typed);
    } catch (const std::exception &) { }
    if (!amount || !amount->fitsColumn() || *amount <= Money())
        throw LedgerError(QStringLiteral("Please enter a loan amount above 0"));
    // The voucher debits one account and credits the other, so one account on both sides would
    // cancel itself out. The fallback counts as well: with no deposit account chosen, a lender
    // named "Cash" is refused.
    if (AccountNameNormalizer::matches(lender, receivingAccountOf(draft)))
        throw LedgerError(QStringLiteral("The lender and the deposit account must differ"));
    if (draft.voucherNo.trimmed().isEmpty())
        throw LedgerError(QStringLiteral("The loan has no voucher number"));
    return *amount;
}

} // namespace

// saveLoan and loanRecord both call this, so the account, the voucher and the loan row carry one
// lender name. An existing account that was not chosen gives empty text, which checkedAmount
// refuses.
QString LoanService::lenderOf(const LoanDraft &draft)
{
    if (draft.useExistingAccount)
        return draft.existingLender.value_or(QString()).trimmed();
    return draft.lenderName.trimmed();
}

// Every text other than exactly "Unsecured", empty included, goes to the secured group. Both names
// are also in the table of getAccountChoices, which is how an account made under them is offered
// for the next loan.
QString LoanService::lenderGroup(const QString &securityType)
{
    return securityType == QLatin1String("Unsecured") ? QStringLiteral("Unsecured Loans")
                                                      : QStringLiteral("Secured Loans");
}

Row LoanService::loanRecord(const LoanDraft &draft)
{
    // One month count feeds the figures, the end date and the stored tenure, which keeps the three
    // in agreement.
    const int months = LoanTerms::monthsOf(draft.tenureType, draft.tenureValue, draft.customTenure);
    const auto figures
        = LoanTerms::figures(draft.loanType, draft.amountText, draft.rateText, months);
    const bool cashCredit = draft.loanType == LoanTerms::kCashCredit;
    const bool existing = draft.useExistingAccount;
    // With an existing account the typed contact fields do not apply, so whatever is left in them
    // is not stored.
    const auto typedOr = [existing](const QString &text) {
        return existing ? QStringLiteral("N/A") : text.trimmed();
    };
    // Stays 0 when the text is no number or cannot be converted. saveLoan has refused such drafts
    // before it gets here, so this matters only to other callers.
    double amount = 0;
    try {
        amount = Money::fromDouble(LoanTerms::number(draft.amountText).value_or(0)).toDouble();
    } catch (const std::exception &) { }
    // Most keys are the input keys of `loanColumns`. Those without a pair there (loan_id,
    // voucher_no, selectedDepositAccountId, startDate) are dropped by loanRow and do not reach the
    // store. Without figures, the EMI and the payable total are 0. A cash credit loan has no end
    // date, whatever the tenure says.
    return {
        {"loan_id", draft.voucherNo.trimmed()},
        {"voucherNo", draft.voucherNo},
        {"voucher_no", draft.voucherNo},
        {"loanStartDate", DateFormat::dashed(draft.startDate)},
        {"loanEndDate",
            cashCredit ? QVariant()
                       : DateFormat::dashed(LoanTerms::endDate(draft.startDate, months))},
        {"borrowerName", "Self"},
        {"loanAmount", amount},
        {"loanType", draft.loanType},
        {"securityType", draft.securityType},
        {"interestRate", LoanTerms::number(draft.rateText).value_or(0)},
        {"tenure", months},
        {"tenureType", draft.tenureType},
        {"customTenure",
            draft.tenureType == QLatin1String("Custom") ? QVariant(draft.customTenure.trimmed())
                                                        : QVariant()},
        {"emi", figures ? figures->emi.toDouble() : 0.0},
        {"phone", "N/A"},
        {"email", "N/A"},
        {"address", "N/A"},
        {"purpose", draft.purpose.trimmed()},
        {"lenderName", lenderOf(draft)},
        {"lenderPhone", typedOr(draft.lenderPhone)},
        {"lenderEmail", typedOr(draft.lenderEmail)},
        {"lenderAddress", typedOr(draft.lenderAddress)},
        {"depositAccountType", draft.depositAccountType},
        {"selectedDepositAccount", textOrNull(draft.depositAccount)},
        {"selectedDepositAccountId", textOrNull(draft.depositAccountId)},
        {"finalPayableAmount", figures ? figures->totalPayable.toDouble() : 0.0},
        {"useExistingAccount", existing},
        {"selectedExistingAccount", textOrNull(draft.existingLender)},
        {"status", "Active"},
        {"startDate", QDate::currentDate().toString(Qt::ISODate)},
    };
}

// Copies only what `loanColumns` lists, under the column's name: "purpose" becomes `description`
// and "phone" becomes `borrower_phone`. A new loan column needs a pair in that table, otherwise
// its value is silently left out.
Row LoanService::loanRow(const Row &loan)
{
    Row row;
    for (const auto &[column, key] : loanColumns)
        row.insert(column, loan.value(key));
    return row;
}

LoanService::AccountChoices LoanService::getAccountChoices()
{
    if (signedInOwner().isEmpty())
        return {};
    try {
        // Ties each group name to the result list it fills, so one table decides both which
        // balances are read and where an account goes.
        const struct
        {
            const char *group;
            RowList AccountChoices::*list;
        } groups[] = {{"Unsecured Loans", &AccountChoices::unsecuredLenders},
            {"Secured Loans", &AccountChoices::securedLenders},
            {"Cash-in-hand", &AccountChoices::cash}, {"Bank Accounts", &AccountChoices::bank}};
        const auto offered = [&groups](const QString &group) {
            return std::any_of(std::begin(groups), std::end(groups),
                [&group](const auto &g) { return group == QLatin1String(g.group); });
        };
        const RowList accounts = AccountService::getAccounts();
        // Only the offered accounts' totals are read: the whole books' cost grows with them.
        QHash<QString, double> balances;
        // Skips the ledger read when no account belongs to an offered group.
        if (std::any_of(accounts.cbegin(), accounts.cend(), [&offered](const Row &account) {
                return offered(account.value(QStringLiteral("group_account")).toString());
            }))
            for (const AccountBalanceRecord &record :
                AccountLedgerService::accountBalances(QString(), offered))
                balances.insert(record.accountName, record.closingBalance().toDouble());
        AccountChoices choices;
        for (const Row &account : accounts) {
            const QString name = account.value(QStringLiteral("account_name")).toString();
            // The stored balance is the fallback for an account the ledger read returned no record
            // for; otherwise the ledger's closing balance wins.
            const QVariant stored = account.value(QStringLiteral("balance"));
            Row entry {
                {QStringLiteral("account_id"), account.value(QStringLiteral("id")).toString()},
                {QStringLiteral("account_name"), name},
                {QStringLiteral("balance"), balances.value(name, stored.toDouble())},
                {QStringLiteral("bank_name"),
                    account.value(QStringLiteral("bank_name")).toString()},
                {QStringLiteral("account_number"),
                    account.value(QStringLiteral("account_number")).toString()}};
            // The group names in the table differ, so an account lands in at most one list, and
            // one from another group lands in none.
            for (const auto &g : groups)
                if (account.value(QStringLiteral("group_account")).toString()
                    == QLatin1String(g.group))
                    (choices.*g.list).append(entry);
        }
        return choices;
    } catch (const std::exception &) {
        // A failure at any step gives four empty lists, never a half-filled set.
        return {};
    }
}

// An empty list can mean no loans, signed out or a failed read; callers cannot tell which.
RowList LoanService::getLoans()
{
    const QString owner = signedInOwner();
    if (owner.isEmpty())
        return {};
    try {
        return readLoans(owner);
    } catch (const std::exception &) {
        return {};
    }
}

LoanService::Totals LoanService::getLoanTotals()
{
    if (signedInOwner().isEmpty())
        return {};
    try {
        // The store does the summing. If it returns no row, value(0) gives an empty one and every
        // total reads as 0.
        const Row row = db().rpcRows(QStringLiteral("loan_totals"), {}).value(0);
        return {row.value(QStringLiteral("loans")).toInt(),
            Money::fromDouble(row.value(QStringLiteral("loan_amount")).toDouble()),
            Money::fromDouble(row.value(QStringLiteral("emi")).toDouble())};
    } catch (const std::exception &) {
        return {};
    }
}

// The owner is added after the mapping because loanRow would drop it. The stored row is read back
// since saveLoan needs the id the store gave it.
Row LoanService::insertLoan(const Row &loan)
{
    const QString owner = SignedInOwner::requireUserId();
    Row row = loanRow(loan);
    row.insert("user_id", owner);
    return db().from("loans").insert(row).select().single();
}

// Looks through the accounts saveLoan has already read in its unit, by exact name and group. A new
// account opens at 0 because the voucher posts the loan amount; opening it with the amount would
// count the loan twice.
void LoanService::ensureLenderAccount(
    const QString &lender, const QString &group, const RowList &accounts)
{
    for (const Row &account : accounts) {
        if (account.value(QStringLiteral("account_name")).toString() == lender
            && account.value(QStringLiteral("group_account")).toString() == group)
            return;
    }
    // An account of the lender's name in another group is the lender's; none is made then.
    AccountService::addAccount({{"accountName", lender}, {"groupAccount", group},
        {"accountType", "Liability"}, {"initialBalance", 0.0}, {"isSpecial", false},
        {"isEnabled", true}, {"editable", true}, {"createdBy", "user"}});
}

// The draft is checked before the unit opens, so a bad form costs no reads. Inside it, a throw at
// any step takes back the earlier ones, including a lender account just made.
Row LoanService::saveLoan(const LoanDraft &draft)
{
    const QString owner = MasterRows::requireSignedIn(QStringLiteral("the loan was not saved"));
    const QString lender = lenderOf(draft);
    const Money amount = checkedAmount(draft, lender);
    const QString receiving = receivingAccountOf(draft);
    const QString number = draft.voucherNo.trimmed();
    Row stored;
    db().atomically([&] {
        const RowList accounts = SignedInOwner::from(QStringLiteral("accounts"), owner)
                                     .select(QStringLiteral("id, account_name, group_account"))
                                     .execute();
        // The deposit account must already exist, unlike the lender's, which is made on demand.
        // This holds for the "Cash" fallback too.
        if (!AccountResolver(accounts).idOfName(receiving))
            throw LedgerError(
                QStringLiteral("The deposit account \"%1\" does not exist").arg(receiving));
        // Looks at all the owner's vouchers, not only loans. nextVoucherNumber knows loans alone,
        // so a number it proposed can still be refused here.
        const bool taken = !SignedInOwner::from(VoucherColumns::transactions, owner)
                                .select(VoucherColumns::id)
                                .eq(VoucherColumns::voucherNo, number)
                                .limit(1)
                                .execute()
                                .isEmpty();
        if (taken)
            throw LedgerError(QStringLiteral("Voucher number %1 is already used").arg(number));
        // Must come before the voucher, whose credit line names this account.
        ensureLenderAccount(lender, lenderGroup(draft.securityType), accounts);
        // Must come before the voucher, which carries the id of the stored loan.
        stored = insertLoan(loanRecord(draft));

        VoucherDraft voucher;
        voucher.voucherType = QStringLiteral("LOAN");
        voucher.voucherNo = number;
        // The voucher is dated to the start of the loan's first day, not to the moment of saving.
        voucher.transactionDate = DateFormat::isoLocal(draft.startDate.startOfDay());
        voucher.longNarration
            = QStringLiteral("Loan %1 from %2 (%3)").arg(number, lender, draft.loanType);
        voucher.totalDebit = amount;
        voucher.totalCredit = amount;
        // The link deleteLoan uses to find the vouchers to remove.
        voucher.loanId = stored.value(QStringLiteral("id"));
        // The money received is debited and the debt to the lender credited. A loan of 50000 with
        // no deposit account chosen debits "Cash" 50000 and credits the lender 50000, matching the
        // two totals above.
        voucher.entries = {line(receiving, amount, {}, QStringLiteral("Loan from %1").arg(lender)),
            line(lender, {}, amount, QStringLiteral("Loan received in %1").arg(receiving))};
        voucher.moveBalances = true;
        VoucherWriter::create(voucher, owner);
    });
    return stored;
}

void LoanService::deleteLoan(const QVariant &loanId)
{
    try {
        const QString owner = SignedInOwner::requireUserId();
        const QVariant key = AccountResolver::idOrNull(loanId);
        // An id that yields no key ends quietly with nothing deleted and no error.
        if (key.isNull())
            return;
        db().atomically([&] {
            // The loan's vouchers go first, however many there are, and the loan row last. Being
            // one unit, a failed removal leaves the loan and its vouchers in place.
            const RowList vouchers = SignedInOwner::from(VoucherColumns::transactions, owner)
                                         .select(VoucherColumns::id)
                                         .eq(VoucherColumns::loanId, key)
                                         .execute();
            for (const Row &voucher : vouchers)
                VoucherWriter::remove(voucher.value(VoucherColumns::id).toString(), owner,
                    VoucherWriter::Upkeep::TakeBack);
            SignedInOwner::from("loans", owner).remove().eq("id", key).execute();
        });
    } catch (const std::exception &error) {
        // Logged and thrown again so the caller still learns that nothing was deleted; a missing
        // sign-in takes this path too.
        Console::print(QStringLiteral("Error deleting loan: ") + QString::fromUtf8(error.what()));
        throw;
    }
}

// Gives the lowest free number rather than one above the highest: LV-01, LV-02 and LV-04 lead to
// LV-03. The number of a deleted loan is therefore offered again.
QString LoanService::nextVoucherNumber(const RowList &loans)
{
    QSet<qint64> taken;
    for (const Row &loan : loans) {
        const QString number = loan.value("voucher_no").toString();
        if (!number.startsWith(voucherPrefix))
            continue;
        bool ok = false;
        // "LV-007" counts as 7. Endings that are not a whole number above 0, such as "LV-A1" or
        // "LV-00", take up no number.
        const qint64 n = number.mid(voucherPrefix.size()).toLongLong(&ok);
        if (ok && n > 0)
            taken.insert(n);
    }
    qint64 n = 1;
    while (taken.contains(n))
        ++n;
    // Padded to two digits at least: 3 gives "LV-03" and 100 gives "LV-100".
    return voucherPrefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString LoanService::proposeVoucherNumber()
{
    const QString owner = signedInOwner();
    if (owner.isEmpty())
        return voucherPrefix + QStringLiteral("01");
    try {
        return nextVoucherNumber(readLoans(owner));
    } catch (const std::exception &) {
        // Without the loans no gap can be found, so the clock supplies the digits: 1712345678901
        // milliseconds gives "LV-78901". It is not compared with existing numbers; the check in
        // saveLoan settles that.
        return voucherPrefix + QString::number(QDateTime::currentMSecsSinceEpoch()).mid(8);
    }
}

} // namespace torvane
