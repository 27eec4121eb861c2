/*
 * Creates, rewrites, deletes and pages vouchers for the signed-in owner. Screen lines become entry
 * rows in entriesOfLines, a VoucherDraft gathers them with the header, and VoucherWriter stores,
 * rewrites or removes the voucher; a VoucherKind carries what differs between receipts, payments,
 * journals, contras and bank vouchers. Writes raise an error worded with the action that failed,
 * while the paged reads log a failure and return an empty list. Cheque vouchers are found again by
 * the text of their lines, so the code that creates them and the code that searches for them must
 * agree.
 */
#include "transaction_service.h"

#include "account_balance_keeper.h"
#include "account_service.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/like_pattern.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/row_shape.h"
#include "core/row_values.h"
#include "services/base/account_resolver.h"
#include "services/base/financial_year_service.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "voucher_writer.h"
#include "zamko_ledger.h"

#include <QHash>

namespace torvane {

using cloud::Nulls;
using cloud::Order;
using Ids = VoucherDraft::AccountIds;

// What sets one kind of voucher apart from the others.
struct VoucherKind
{
    QString label; // "receipt", as failures and the log name it
    QString voucherType; // "RECEIPT"
    // How the account ids of the lines are settled when a voucher is created, handed to
    // VoucherWriter in the draft; updateIds does the same for a rewrite. The two differ for
    // receipts, so neither can stand in for the other.
    Ids createIds;
    Ids updateIds;
    bool proposedNumberForm; // the screen's number kept in the long narration
    bool keepsGivenNumber; // bank vouchers keep the number the screen gives
};

namespace {

using Kind = VoucherKind;

// The values follow the order of the fields: label, type, ids on creation, ids on update, then the
// two flags. A receipt looks its accounts up when created but takes them from the lines when
// updated.
const Kind kReceipt {
    QStringLiteral("receipt"), QStringLiteral("RECEIPT"), Ids::LookUp, Ids::FromLine, true, false};
const Kind kPayment {
    QStringLiteral("payment"), QStringLiteral("PAYMENT"), Ids::LookUp, Ids::LookUp, true, false};
const Kind kJournal {
    QStringLiteral("journal"), QStringLiteral("JOURNAL"), Ids::LookUp, Ids::LookUp, true, false};
// A contra takes the account ids from its lines both when created and when updated.
const Kind kContra {
    QStringLiteral("contra"), QStringLiteral("CONTRA"), Ids::FromLine, Ids::FromLine, true, false};
// Both flags are the reverse of the other kinds: the given number becomes the voucher number and
// the narration is stored as typed.
const Kind kBank {QStringLiteral("bank transaction"), QStringLiteral("BANKING"), Ids::LookUp,
    Ids::LookUp, false, true};

// Voucher lines of the screens as entry maps.
RowList entriesOfLines(const RowList &lines)
{
    using C = VoucherColumns;
    // The shape is built once and shared by all lines. Its column order must match that of the
    // values below, which are fetched by index: 0 is the account, 2 the debit, 4 the narration.
    static const RowShape shape = RowShape::inOrder(
        {C::account, C::accountId, C::debitAmount, C::creditAmount, C::shortNarration});
    RowList entries;
    entries.reserve(lines.size());
    for (const Row &line : lines) {
        // Amounts pass through Money and back to a double, so entries hold amounts as Money
        // represents them rather than as the screen typed them.
        QVariant values[] = {C::lineAccount.valueIn(line).toString(),
            C::lineAccountId.valueIn(line), RowValues::money(C::lineDebit.valueIn(line)).toDouble(),
            RowValues::money(C::lineCredit.valueIn(line)).toDouble(),
            C::lineNarration.valueIn(line).toString()};
        // The array is built anew for each line, so its values can be moved out instead of copied.
        entries.append(shape.make([&](int i) { return std::move(values[i]); }));
    }
    return entries;
}

// An invalid date becomes the current moment, so the text is never empty for want of a date.
QString isoDate(const QDateTime &date)
{
    return DateFormat::isoLocal(date.isValid() ? date : QDateTime::currentDateTime());
}

} // namespace

// Stores the header alone. The lines are added by separate createTransactionEntry calls, which
// need the transaction id returned here.
Row TransactionService::createTransaction(const Row &header)
{
    return LedgerError::withPhrase(QStringLiteral("Failed to create transaction"), [&] {
        const QString userId = SignedInOwner::requireUserId();
        VoucherDraft draft;
        draft.voucherType = header.value(VoucherColumns::voucherType).toString();
        draft.voucherNo = header.value(VoucherColumns::voucherNo).toString();
        draft.transactionDate = header.value(VoucherColumns::transactionDate).toString();
        draft.totalDebit = RowValues::money(header.value(VoucherColumns::totalDebit));
        draft.totalCredit = RowValues::money(header.value(VoucherColumns::totalCredit));
        draft.longNarration = header.value(VoucherColumns::longNarration).toString();
        // Kept as a variant and not turned into text, so a header without a rental does not gain
        // an empty text in its place.
        draft.rentalId = header.value(VoucherColumns::rentalId);
        Console::print(QStringLiteral("🔢 Creating transaction with amounts: Debit=%1, Credit=%2")
                           .arg(ZamkoLedger::amount(draft.totalDebit.toDouble()),
                               ZamkoLedger::amount(draft.totalCredit.toDouble())));
        // The insert asks for the new id back; it is returned under the name the entry rows use
        // for their link.
        const Row row = db().from(VoucherColumns::transactions)
                            .insert(VoucherWriter::headerRow(draft, draft.voucherNo, userId))
                            .select(VoucherColumns::id)
                            .single();
        return Row {{VoucherColumns::transactionId, row.value(VoucherColumns::id)}};
    });
}

// Adds one line to a voucher stored before, linked by the transaction id in the entry. It writes
// just this row: neither the header's totals nor an account balance is touched here.
void TransactionService::createTransactionEntry(const Row &entry)
{
    LedgerError::withPhrase(QStringLiteral("Failed to create transaction entry"), [&] {
        const QString userId = SignedInOwner::requireUserId();
        // When no id can be read the column is stored as null, and the line is tied to its account
        // by name alone.
        const auto accountId = AccountResolver::toId(entry.value(VoucherColumns::accountId));
        db().from(VoucherColumns::transactionEntries)
            .insert(Row {
                {VoucherColumns::userId, userId},
                {VoucherColumns::transactionId, entry.value(VoucherColumns::transactionId)},
                {VoucherColumns::account, entry.value(VoucherColumns::account)},
                {VoucherColumns::accountId,
                    accountId ? QVariant::fromValue<qint64>(*accountId) : QVariant()},
                {VoucherColumns::debitAmount,
                    RowValues::money(entry.value(VoucherColumns::debitAmount)).toDouble()},
                {VoucherColumns::creditAmount,
                    RowValues::money(entry.value(VoucherColumns::creditAmount)).toDouble()},
                {VoucherColumns::shortNarration,
                    entry.value(VoucherColumns::shortNarration).toString()},
                {VoucherColumns::entryOrder, entry.value(VoucherColumns::entryOrder).toInt()},
                {VoucherColumns::createdAt, DateFormat::isoLocalNow()},
            })
            .execute();
    });
}

// Stores a voucher described by one map, header fields and an "entries" list together. Unlike
// createVoucher it makes no check of the voucher date here and leaves the draft's moveBalances at
// its default.
void TransactionService::addTransaction(const Row &posting)
{
    LedgerError::withPhrase(QStringLiteral("Failed to add transaction"), [&] {
        const QString userId = SignedInOwner::requireUserId();
        using C = VoucherColumns;
        VoucherDraft draft;
        const QString type = C::postingType.valueIn(posting).toString().toUpper();
        // The type is stored in upper case, the form that the paged reads and postingScreen
        // compare with; a posting without one becomes a journal.
        draft.voucherType = type.isEmpty() ? QStringLiteral("JOURNAL") : type;
        draft.voucherNo = C::postingNumber.valueIn(posting).toString();
        draft.transactionDate = C::postingDate.valueIn(posting).toString();
        draft.totalDebit = RowValues::money(C::postingDebit.valueIn(posting));
        draft.totalCredit = RowValues::money(C::postingCredit.valueIn(posting));
        draft.longNarration = C::postingNarration.valueIn(posting).toString();
        draft.rentalId = C::postingRental.valueIn(posting);
        RowList lines;
        // A missing "entries" value reads as an empty list, so the loop then adds no lines.
        for (const QVariant &entry : posting.value(QStringLiteral("entries")).toList())
            lines.append(entry.toMap());
        draft.entries = entriesOfLines(lines);
        draft.accountIds = Ids::None;
        VoucherWriter::create(draft, userId);
    });
}

void TransactionService::createOpeningBalanceTransaction(
    const QString &accountName, const QString &balanceType, double openingAmount)
{
    const Money value = RowValues::money(openingAmount);
    // Nothing is stored for a zero opening, and this is settled before a signed-in user is
    // required.
    if (value.isZero())
        return;
    LedgerError::withPhrase(QStringLiteral("Failed to create transaction"), [&] {
        const QString userId = SignedInOwner::requireUserId();
        const QString adjustment = QStringLiteral("Adjustment Account");
        // Exactly "D" means debit; any other text is taken as credit.
        const bool debit = balanceType == QLatin1String("D");
        // Fills one side of a line and sets the other to zero. For "D" and 500 the account is
        // debited 500 and the "Adjustment Account" credited 500, so the voucher balances.
        auto line = [&](const QString &account, bool isDebit, const QString &narration) {
            return Row {{VoucherColumns::account, account},
                {VoucherColumns::debitAmount, isDebit ? value.toDouble() : 0.0},
                {VoucherColumns::creditAmount, isDebit ? 0.0 : value.toDouble()},
                {VoucherColumns::shortNarration, narration}};
        };
        const Row own = line(accountName, debit, QStringLiteral("Opening Balance"));
        const Row counter = line(adjustment, !debit, QStringLiteral("Opening Balance Adjustment"));
        VoucherDraft draft;
        draft.voucherType = QStringLiteral("ADJUSTMENT");
        // "Cash In Hand" gives the number "OB_Cash_In_Hand". The replacement runs on a copy, since
        // the name itself is needed unchanged below.
        draft.voucherNo = QStringLiteral("OB_")
            + QString(accountName).replace(QLatin1Char(' '), QLatin1Char('_'));
        draft.transactionDate = DateFormat::isoLocalNow();
        draft.totalDebit = value;
        draft.totalCredit = value;
        draft.longNarration = QStringLiteral("Opening Balance Entry for %1").arg(accountName);
        // The debit line is placed first whichever side the account is on.
        draft.entries = debit ? RowList {own, counter} : RowList {counter, own};
        // The voucher and both recalculated balances are written together or not at all; a failure
        // between them would otherwise leave balances that do not match the entries.
        db().atomically([&] {
            VoucherWriter::create(draft, userId);
            // The account row already carries its opening amount; setting both sides from the
            // entries keeps them equal to what a later recalculation finds.
            const AccountResolver resolver(AccountBalanceKeeper::readAccounts(userId));
            AccountBalanceKeeper::recalculate(
                {resolver.keyOfName(accountName), resolver.keyOfName(adjustment)}, userId,
                resolver);
        });
    });
}

// Shared by the create methods of all five kinds. The credit total comes before the debit total in
// the parameters, and both are plain doubles, so swapped arguments would compile without a word.
Row TransactionService::createVoucher(const VoucherKind &kind, const RowList &lines,
    const QString &narration, const QDateTime &date, const QString &number, double totalCredit,
    double totalDebit)
{
    return LedgerError::withPhrase(QStringLiteral("Failed to create ") + kind.label, [&] {
        const QString userId = SignedInOwner::requireUserId();
        // Checked before the draft is built, so a refused date leaves nothing written.
        FinancialYearService::requireVoucherDate(date.date());
        VoucherDraft draft;
        draft.voucherType = kind.voucherType;
        // For kinds that do not keep the given number the draft goes to VoucherWriter with an
        // empty one.
        draft.voucherNo = kind.keepsGivenNumber ? number : QString();
        draft.transactionDate = isoDate(date);
        // With the number "RV_07" and the narration "Rent" this stores "Original Voucher: RV_07 |
        // Rent". Both values go into one arg call, so a "%2" typed inside the number is not
        // replaced by the narration.
        draft.longNarration = kind.proposedNumberForm
            ? QStringLiteral("Original Voucher: %1 | %2").arg(number, narration)
            : narration;
        draft.totalDebit = RowValues::money(totalDebit);
        draft.totalCredit = RowValues::money(totalCredit);
        draft.entries = entriesOfLines(lines);
        draft.accountIds = kind.createIds;
        // Asks VoucherWriter to move the account balances along with the new voucher.
        draft.moveBalances = true;
        const Row header = VoucherWriter::create(draft, userId);
        // The id is renamed so that callers get the same key as from createTransaction.
        return Row {{VoucherColumns::transactionId, header.value(VoucherColumns::id)}};
    });
}

Row TransactionService::createReceipt(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &proposedNumber, double totalCredit, double totalDebit)
{
    return createVoucher(kReceipt, lines, narration, date, proposedNumber, totalCredit, totalDebit);
}

Row TransactionService::createPayment(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &proposedNumber, double totalCredit, double totalDebit)
{
    return createVoucher(kPayment, lines, narration, date, proposedNumber, totalCredit, totalDebit);
}

Row TransactionService::createJournal(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &proposedNumber, double totalCredit, double totalDebit)
{
    return createVoucher(kJournal, lines, narration, date, proposedNumber, totalCredit, totalDebit);
}

Row TransactionService::createContra(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &proposedNumber, double totalCredit, double totalDebit)
{
    return createVoucher(kContra, lines, narration, date, proposedNumber, totalCredit, totalDebit);
}

// Raises when another voucher of this owner has the number. The search is not limited by voucher
// type, so a receipt with the same number also blocks a bank voucher.
void TransactionService::refuseTakenNumber(
    const QString &voucherNo, const QString &userId, const QString &ownId)
{
    // Vouchers without a number do not clash with each other.
    if (voucherNo.isEmpty())
        return;
    cloud::Query query = SignedInOwner::from(VoucherColumns::transactions, userId)
                             .select(VoucherColumns::id)
                             .eq(VoucherColumns::voucherNo, voucherNo);
    // On an update the voucher's own row is left out; otherwise saving it with its number
    // unchanged would be refused.
    if (!ownId.isEmpty())
        query.neq(VoucherColumns::id, VoucherWriter::voucherKey(ownId));
    // One row is enough to know that the number is taken.
    if (!query.limit(1).execute().isEmpty())
        throw LedgerError(
            QStringLiteral("Voucher number %1 is already used by another voucher").arg(voucherNo));
}

Row TransactionService::createBankTransaction(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherNo, double totalCredit, double totalDebit)
{
    // Runs before createVoucher, so a taken number raises before anything is written. It needs its
    // own phrase because it lies outside the one createVoucher adds.
    LedgerError::withPhrase(QStringLiteral("Failed to create bank transaction"),
        [&] { refuseTakenNumber(voucherNo, SignedInOwner::requireUserId()); });
    return createVoucher(kBank, lines, narration, date, voucherNo, totalCredit, totalDebit);
}

// Proposes one more than the greatest number in use: "BV_07" and "BV_12" give "BV_13", and no bank
// voucher at all gives "BV_01". The number is not reserved; createBankTransaction checks it when
// the voucher is saved.
QString TransactionService::nextBankVoucherNumber()
{
    const QString userId = SignedInOwner::requireUserId();
    // In a LIKE pattern an underscore stands for any one character, so the query asks for "BV"
    // only and the exact prefix is tested in the loop.
    const RowList numbers = SignedInOwner::from(VoucherColumns::transactions, userId)
                                .select(VoucherColumns::voucherNo)
                                .eq(VoucherColumns::voucherType, QStringLiteral("BANKING"))
                                .like(VoucherColumns::voucherNo, QStringLiteral("BV%"))
                                .execute();
    qint64 greatest = 0;
    for (const Row &row : numbers) {
        const QString number = row.value(VoucherColumns::voucherNo).toString();
        // Compared as numbers, because as text "BV_99" would rank above "BV_100". An ending that
        // is not a number counts as 0 and so never wins.
        if (number.startsWith(QLatin1String("BV_")))
            greatest = std::max(greatest, number.section(QLatin1Char('_'), -1).toLongLong());
    }
    // Two is the least width, not a limit: 7 is written "07" and 100 stays "100".
    return QStringLiteral("BV_%1").arg(greatest + 1, 2, 10, QLatin1Char('0'));
}

Row TransactionService::createChequeTransaction(const ChequeModel &cheque)
{
    return LedgerError::withPhrase(QStringLiteral("Failed to create cheque transaction"), [&] {
        const QString userId = SignedInOwner::requireUserId();
        // The cheque knows its bank by id while the lines need an account name, so the name is
        // read first.
        const Row bank = SignedInOwner::from(QStringLiteral("accounts"), userId)
                             .select(QStringLiteral("account_name"))
                             .eq(QStringLiteral("id"), cheque.bankAccountId)
                             .single();
        const QString bankName = bank.value(QStringLiteral("account_name")).toString();
        Console::print(QStringLiteral("📝 Using bank account: %1").arg(bankName));

        const Money value = RowValues::money(cheque.amount);
        // As with an opening balance, a line has its amount on one side and zero on the other.
        auto line = [&](const QString &account, bool isDebit, const QString &narration) {
            return Row {{VoucherColumns::account, account},
                {VoucherColumns::debitAmount, isDebit ? value.toDouble() : 0.0},
                {VoucherColumns::creditAmount, isDebit ? 0.0 : value.toDouble()},
                {VoucherColumns::shortNarration, narration}};
        };
        VoucherDraft draft;
        if (cheque.type == QLatin1String("OUTGOING")) {
            // deleteChequeTransactionByCheque looks for exactly this text, and for the "received"
            // one below, so the wording must change in both places together.
            const QString text = QStringLiteral("Cheque #%1 issued").arg(cheque.chequeNumber);
            // An outgoing cheque debits the payee and credits the bank; an incoming one does the
            // reverse. Both lines carry the same amount, so one value serves for both totals.
            draft.entries = {line(cheque.payeeName, true, text), line(bankName, false, text)};
        } else if (cheque.type == QLatin1String("INCOMING")) {
            const QString text = QStringLiteral("Cheque #%1 received").arg(cheque.chequeNumber);
            draft.entries = {line(bankName, true, text), line(cheque.payeeName, false, text)};
        } else {
            // Raised before VoucherWriter is called, so an unknown type stores nothing.
            throw LedgerError(
                QStringLiteral("Unknown cheque type \"%1\": it must be OUTGOING or INCOMING")
                    .arg(cheque.type));
        }
        draft.voucherType = QStringLiteral("CHEQUE");
        draft.transactionDate = isoDate(cheque.chequeDate);
        draft.totalDebit = value;
        draft.totalCredit = value;
        draft.longNarration
            = QStringLiteral("Cheque %1: %2 - %3")
                  .arg(cheque.type, cheque.payeeName, cheque.remarks.value_or(QString()));
        draft.accountIds = Ids::None;
        draft.moveBalances = true;
        // Links the voucher to its cheque when the cheque already has an id.
        // deleteChequeTransactionByCheque searches among the vouchers without this link.
        if (cheque.id)
            draft.chequeId = *cheque.id;
        const Row header = VoucherWriter::create(draft, userId);
        return Row {{VoucherColumns::transactionId, header.value(VoucherColumns::id)}};
    });
}

// The counterpart of createVoucher for a stored voucher. Number and narration are taken as given
// for every kind: the "Original Voucher" form is not added again, so a caller that wants to keep
// it must pass it in.
Row TransactionService::updateVoucher(const VoucherKind &kind, const RowList &lines,
    const QString &narration, const QDateTime &date, const QString &voucherId,
    const QString &voucherNo, double totalCredit, double totalDebit)
{
    return LedgerError::withPhrase(QStringLiteral("Failed to update ") + kind.label, [&] {
        const QString userId = SignedInOwner::requireUserId();
        // The new date must pass the same check as on creation, before the stored voucher is
        // touched.
        FinancialYearService::requireVoucherDate(date.date());
        VoucherDraft draft;
        draft.voucherType = kind.voucherType;
        draft.voucherNo = voucherNo;
        draft.transactionDate = isoDate(date);
        draft.longNarration = narration;
        draft.totalDebit = RowValues::money(totalDebit);
        draft.totalCredit = RowValues::money(totalCredit);
        draft.entries = entriesOfLines(lines);
        draft.accountIds = kind.updateIds;
        // Returns the row that rewrite gives, not the single id that createVoucher returns.
        return VoucherWriter::rewrite(voucherId, draft, userId);
    });
}

Row TransactionService::updateReceipt(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &voucherNo, double totalCredit,
    double totalDebit)
{
    return updateVoucher(
        kReceipt, lines, narration, date, voucherId, voucherNo, totalCredit, totalDebit);
}

Row TransactionService::updatePayment(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &voucherNo, double totalCredit,
    double totalDebit)
{
    return updateVoucher(
        kPayment, lines, narration, date, voucherId, voucherNo, totalCredit, totalDebit);
}

Row TransactionService::updateJournal(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &voucherNo, double totalCredit,
    double totalDebit)
{
    return updateVoucher(
        kJournal, lines, narration, date, voucherId, voucherNo, totalCredit, totalDebit);
}

Row TransactionService::updateContra(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &voucherNo, double totalCredit,
    double totalDebit)
{
    return updateVoucher(
        kContra, lines, narration, date, voucherId, voucherNo, totalCredit, totalDebit);
}

Row TransactionService::updateBankTransaction(const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &voucherNo, double totalCredit,
    double totalDebit)
{
    // The voucher's own id goes along, so it may keep its number while one used by another voucher
    // is refused before the rewrite.
    LedgerError::withPhrase(QStringLiteral("Failed to update bank transaction"),
        [&] { refuseTakenNumber(voucherNo, SignedInOwner::requireUserId(), voucherId); });
    return updateVoucher(
        kBank, lines, narration, date, voucherId, voucherNo, totalCredit, totalDebit);
}

// The label only words the failure and is not handed to remove, so the id alone selects the
// voucher. What remove returns is dropped here; deleteVoucherById passes it on.
void TransactionService::deleteVoucher(const QString &label, const QString &voucherId)
{
    LedgerError::withPhrase(QStringLiteral("Failed to delete ") + label,
        [&] { VoucherWriter::remove(voucherId, SignedInOwner::requireUserId()); });
}

void TransactionService::deleteReceipt(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("receipt"), voucherId);
}

void TransactionService::deletePayment(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("payment"), voucherId);
}

void TransactionService::deleteJournal(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("journal"), voucherId);
}

void TransactionService::deleteContra(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("contra"), voucherId);
}

void TransactionService::deleteBankTransaction(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("bank transaction"), voucherId);
}

void TransactionService::deleteChequeTransaction(const QString &voucherId)
{
    deleteVoucher(QStringLiteral("cheque transaction"), voucherId);
}

namespace {

// The screen that deletes the record which posted `header`, or empty for a voucher of its own.
QString postingScreen(const Row &header)
{
    // Types are compared in upper case, as stored. Either the type or a filled link column is
    // enough for sales, purchases, rentals and loans, so a voucher of another type that is linked
    // to a sale still belongs to the sale.
    const QString type = header.value(VoucherColumns::voucherType).toString();
    // A link counts only when it holds something: a missing column, a null and an empty text all
    // mean no link.
    const auto holds = [&](const QString &column) {
        const QVariant value = header.value(column);
        return value.isValid() && !value.isNull() && !value.toString().isEmpty();
    };
    if (type == QLatin1String("SALE") || holds(VoucherColumns::saleId))
        return QStringLiteral("a sale: delete the sale in Sales Management");
    if (type == QLatin1String("PURCHASE") || holds(VoucherColumns::purchaseId))
        return QStringLiteral("a purchase: delete the purchase in Purchase Management");
    // The prefix also takes in longer types that begin with "RENTAL", such as "RENTAL_DEPOSIT".
    if (type.startsWith(QLatin1String("RENTAL")) || holds(VoucherColumns::rentalId))
        return QStringLiteral("a rental: change the rental in Rental Management");
    if (type == QLatin1String("CHEQUE"))
        return QStringLiteral("a cheque: delete the cheque in Cheque Management");
    if (type == QLatin1String("LOAN") || holds(VoucherColumns::loanId))
        return QStringLiteral("a loan: delete the loan in Loan Management");
    // Assets are recognized by their link alone, as no voucher type is tested for them.
    if (holds(VoucherColumns::assetId))
        return QStringLiteral("an asset: change the asset in Assets Management");
    return {};
}

} // namespace

// Deletes a voucher of any type unless another record posted it; such a voucher raises an error
// naming the screen to use, because deleting it here would leave that record without its posting.
// Returns false when the owner has no voucher with this id.
bool TransactionService::deleteVoucherById(const QString &voucherId)
{
    const QString userId = SignedInOwner::requireUserId();
    bool removed = false;
    // The check and the removal form one unit, so the header that was examined is the one that
    // goes.
    db().atomically([&] {
        const auto header = SignedInOwner::from(VoucherColumns::transactions, userId)
                                .select(QStringLiteral("*"))
                                .eq(VoucherColumns::id, VoucherWriter::voucherKey(voucherId))
                                .maybeSingle();
        // Leaves only the inner function; removed is still false and is returned below.
        if (!header)
            return;
        const QString screen = postingScreen(*header);
        // The text from postingScreen completes this sentence, which is why it begins with "a
        // sale" or "an asset".
        if (!screen.isEmpty())
            throw LedgerError(QStringLiteral("This voucher was posted by ") + screen);
        removed = VoucherWriter::remove(voucherId, userId);
    });
    return removed;
}

// Finds the voucher of a cheque that is not linked by id, then deletes it. The header narration
// narrows the vouchers to those holding the search text, and the line texts then single out the
// cheque number.
void TransactionService::deleteChequeTransactionByCheque(
    const QString &chequeNumber, const QString &searchText)
{
    // Set inside the search and used after it, so the deletion runs outside the try block and its
    // failure is not reported as a failed search.
    std::optional<QString> found;
    try {
        const QString userId = SignedInOwner::requireUserId();
        const RowList headers = SignedInOwner::from(VoucherColumns::transactions, userId)
                                    .select(QStringLiteral("id, long_narration"))
                                    .eq(VoucherColumns::voucherType, QStringLiteral("CHEQUE"))
                                    .is(VoucherColumns::chequeId)
                                    .order(VoucherColumns::id, Order::Desc)
                                    .execute();
        QVariantList candidates;
        for (const Row &header : headers) {
            if (header.value(VoucherColumns::longNarration).toString().contains(searchText))
                candidates.append(header.value(VoucherColumns::id));
        }
        if (!candidates.isEmpty()) {
            // The narration does not carry the cheque number; the lines do.
            const RowList entries = SignedInOwner::from(VoucherColumns::transactionEntries, userId)
                                        .select(QStringLiteral("transaction_id, short_narration"))
                                        .in(VoucherColumns::transactionId, candidates)
                                        .execute();
            // Compared as whole texts, so cheque 12 is not mistaken for cheque 123.
            const QString issued = QStringLiteral("Cheque #%1 issued").arg(chequeNumber);
            const QString received = QStringLiteral("Cheque #%1 received").arg(chequeNumber);
            QHash<QString, bool> namesCheque; // voucher id -> a line names this cheque
            for (const Row &entry : entries) {
                const QString text = entry.value(VoucherColumns::shortNarration).toString();
                // Looking up with brackets adds the voucher with false when it is new. After the
                // loop a key therefore means that the voucher has lines, whether or not they name
                // this cheque, and the fallback below depends on that.
                bool &names = namesCheque[entry.value(VoucherColumns::transactionId).toString()];
                // Once a line has matched, the later lines of the same voucher cannot undo it.
                names = names || text == issued || text == received;
            }
            // Candidates come newest first, so the newest posting of the cheque goes.
            for (const QVariant &candidate : candidates) {
                if (namesCheque.value(candidate.toString())) {
                    found = candidate.toString();
                    break;
                }
            }
            // A cheque of another type posts no lines; it can only be told apart when alone.
            if (!found && candidates.size() == 1
                && !namesCheque.contains(candidates.first().toString()))
                found = candidates.first().toString();
        }
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error finding cheque transaction: %1")
                             .arg(LedgerError::causeOf(error)));
        // The cause is logged and raised again under one phrase; a failed search must not pass for
        // a cheque without a voucher.
        throw LedgerError(QStringLiteral("Failed to find and delete cheque transaction: ")
            + LedgerError::causeOf(error));
    }
    // Finding no voucher is not a failure: it is logged and the call returns normally.
    if (!found) {
        Console::warning(QStringLiteral("No transaction found for cheque #%1").arg(chequeNumber));
        return;
    }
    Console::print(QStringLiteral("🗑️ Found cheque transaction ID: %1 for cheque #%2")
                       .arg(*found, chequeNumber));
    LedgerError::withPhrase(QStringLiteral("Failed to find and delete cheque transaction"),
        [&] { deleteChequeTransaction(*found); });
}

// One page of vouchers of one type, newest date first. Signed out or after a failed read the list
// is empty and the reason is only logged, so an empty page does not prove that there are no
// vouchers.
RowList TransactionService::voucherPage(const QString &voucherType, const QString &label,
    int offset, const VoucherSearch &search, bool numbersOnly)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId) {
        Console::print(QStringLiteral("No authenticated user found"));
        return {};
    }
    try {
        cloud::Query query
            = SignedInOwner::from(VoucherColumns::transactions, *userId)
                  .select(numbersOnly ? VoucherColumns::voucherNo : QStringLiteral("*"))
                  .eq(VoucherColumns::voucherType, voucherType);
        if (!search.text.isEmpty()) {
            const QString pattern = cloud::LikePattern::containing(search.text);
            // The text may stand in either the number or the narration, and ilike ignores case.
            query.or_({{VoucherColumns::voucherNo, QStringLiteral("ilike"), pattern},
                {VoucherColumns::longNarration, QStringLiteral("ilike"), pattern}});
        }
        // Stored dates are ISO texts, so whole days compare as text.
        if (search.from)
            query.gte(VoucherColumns::transactionDate, search.from->toString(Qt::ISODate));
        // Tests below the next day instead of up to this one: for 31 March 2025 the bound is
        // "2025-04-01", which keeps "2025-03-31T18:00", a text that sorts after plain
        // "2025-03-31".
        if (search.to)
            query.lt(VoucherColumns::transactionDate, search.to->addDays(1).toString(Qt::ISODate));
        // The id settles the order of vouchers with the same date. Without it such rows could
        // change places between two reads, and a page could repeat or miss one.
        RowList headers = query.order(VoucherColumns::transactionDate, Order::Desc)
                              .order(VoucherColumns::id, Order::Desc)
                              .range(offset, offset + kPageSize - 1)
                              .execute();
        // Rows read for their numbers hold no id, so entries could not be matched to them.
        if (headers.isEmpty() || numbersOnly)
            return headers;
        return withEntries(headers, *userId);
    } catch (const std::exception &error) {
        const QString read = numbersOnly ? QStringLiteral("Error fetching %1 numbers: %2")
                                         : QStringLiteral("Error fetching %1 with entries: %2");
        Console::print(read.arg(label, LedgerError::causeOf(error)));
        return {};
    }
}

// Reads the lines of all the headers in one query instead of one per voucher, then hands each
// header its own under "entries".
RowList TransactionService::withEntries(RowList headers, const QString &userId)
{
    // Without headers there are no ids to ask for, so the query is skipped.
    if (headers.isEmpty())
        return headers;
    QVariantList ids;
    for (const Row &header : headers)
        ids.append(header.value(VoucherColumns::id));
    const RowList entries = SignedInOwner::from(VoucherColumns::transactionEntries, userId)
                                .select(QStringLiteral("*"))
                                .in(VoucherColumns::transactionId, ids)
                                .order(VoucherColumns::entryOrder, Order::Asc)
                                .execute();
    // The ids are compared as text, so the two tables need not deliver them in the same variant
    // type. Lines are appended as read, which keeps their entry order within each voucher.
    QHash<QString, QVariantList> byVoucher;
    for (const Row &entry : entries)
        byVoucher[entry.value(VoucherColumns::transactionId).toString()].append(entry);
    // A voucher without lines gets an empty list, so the key is present on each header.
    for (Row &header : headers)
        header.insert(QStringLiteral("entries"),
            byVoucher.value(header.value(VoucherColumns::id).toString()));
    return headers;
}

// Unlike the paged reads, this lookup raises when signed out or when the read fails, so an empty
// result means that no voucher has this number and type.
std::optional<Row> TransactionService::findVoucherWithEntries(
    const QString &voucherNo, const QString &voucherType)
{
    const QString userId = SignedInOwner::requireUserId();
    const RowList headers = SignedInOwner::from(VoucherColumns::transactions, userId)
                                .select(QStringLiteral("*"))
                                .eq(VoucherColumns::voucherNo, voucherNo)
                                .eq(VoucherColumns::voucherType, voucherType)
                                .limit(1)
                                .execute();
    if (headers.isEmpty())
        return std::nullopt;
    // withEntries returns as many headers as it was given, so the first one exists here.
    return withEntries(headers, userId).first();
}

// Finds by id whatever the voucher type, and like findVoucherWithEntries raises on failure instead
// of returning nothing.
std::optional<Row> TransactionService::getTransactionWithEntries(const QString &transactionId)
{
    const QString userId = SignedInOwner::requireUserId();
    const RowList headers = SignedInOwner::from(VoucherColumns::transactions, userId)
                                .select(QStringLiteral("*"))
                                .eq(VoucherColumns::id, VoucherWriter::voucherKey(transactionId))
                                .execute();
    if (headers.isEmpty())
        return std::nullopt;
    return withEntries(headers, userId).first();
}

RowList TransactionService::getReceiptsWithEntries(int offset, const VoucherSearch &search)
{
    return voucherPage(QStringLiteral("RECEIPT"), QStringLiteral("receipts"), offset, search);
}

RowList TransactionService::getPaymentsWithEntries(int offset, const VoucherSearch &search)
{
    return voucherPage(QStringLiteral("PAYMENT"), QStringLiteral("payments"), offset, search);
}

RowList TransactionService::getJournalsWithEntries(int offset, const VoucherSearch &search)
{
    return voucherPage(QStringLiteral("JOURNAL"), QStringLiteral("journals"), offset, search);
}

RowList TransactionService::getContrasWithEntries(int offset, const VoucherSearch &search)
{
    return voucherPage(QStringLiteral("CONTRA"), QStringLiteral("contras"), offset, search);
}

RowList TransactionService::getBankTransactionsWithEntries(int offset, const VoucherSearch &search)
{
    return voucherPage(
        QStringLiteral("BANKING"), QStringLiteral("bank transactions"), offset, search);
}

// Reads one page from the start, so older numbers beyond the page size are not included. The rows
// hold the voucher number only, and the type in lower case serves as the label in the log.
RowList TransactionService::newestVoucherNumbers(const QString &voucherType)
{
    return voucherPage(voucherType, voucherType.toLower(), 0, {}, true);
}

// Reads the lines on the account that createOpeningBalanceTransaction uses for its counter entry;
// the account name is matched exactly, so the two texts must stay the same. Signed out, the list
// is empty.
RowList TransactionService::getAdjustmentAccountEntries()
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        // Newest first, with lines lacking a creation time at the end; the id orders lines created
        // at the same moment.
        return SignedInOwner::from(VoucherColumns::transactionEntries, *userId)
            .select(QStringLiteral("*"))
            .eq(VoucherColumns::account, QStringLiteral("Adjustment Account"))
            .order(VoucherColumns::createdAt, Order::Desc, Nulls::Last)
            .order(VoucherColumns::id, Order::Desc)
            .execute();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error fetching adjustment account entries: %1")
                           .arg(LedgerError::causeOf(error)));
        return {};
    }
}

} // namespace torvane
