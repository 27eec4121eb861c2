/*
 * Writes vouchers to the books in three ways: posting a new one, rewriting a stored one and
 * deleting one. A draft is first checked for balance and totals, then its lines become entry rows,
 * and an AccountResolver built from the accounts those lines touch matches each row to an account.
 * Posting hands header, entries and balance moves to one stored procedure, while rewriting and
 * deleting run several statements inside one atomic unit and bring the balances up to date at its
 * end. Both of these read the old entries before removing them, since those name the accounts
 * whose balances change.
 */
#include "voucher_writer.h"

#include "account_balance_keeper.h"
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/row_shape.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "unknown_account.h"
#include "voucher_numbering.h"
#include "zamko_ledger.h"

namespace torvane {

using cloud::Order;

namespace {

const QString &kTransactions = VoucherColumns::transactions;
const QString &kEntries = VoucherColumns::transactionEntries;

QVariant sequenceValue(const QString &voucherType, const QString &voucherNo)
{
    // -1 marks a number outside the type's running numbers; null is left for rows written by
    // others, which the generator reads and parses.
    const auto sequence = VoucherNumbering::sequenceOf(voucherType, voucherNo);
    return QVariant::fromValue<qint64>(sequence.value_or(-1));
}

QStringList keysOf(const RowList &entries, const AccountResolver &resolver)
{
    QStringList keys;
    for (const Row &entry : entries) {
        const QString key = resolver.keyOfEntry(entry);
        if (!keys.contains(key))
            keys.append(key);
    }
    return keys;
}

} // namespace

qint64 VoucherWriter::voucherKey(const QString &voucherId)
{
    return AccountResolver::toId(voucherId).value_or(-1);
}

// Sums each side over the lines. A line amount too large for the column, and any exception from
// reading or adding amounts, ends in the same LedgerError, so callers meet one message for all of
// them.
std::pair<Money, Money> VoucherWriter::lineTotals(const VoucherDraft &draft)
{
    Money debits;
    Money credits;
    try {
        for (const Row &entry : draft.entries) {
            const Money debit = RowValues::money(entry.value(VoucherColumns::debitAmount));
            const Money credit = RowValues::money(entry.value(VoucherColumns::creditAmount));
            if (!debit.fitsColumn() || !credit.fitsColumn())
                throw std::overflow_error("line");
            debits += debit;
            credits += credit;
        }
    } catch (const std::exception &) {
        throw LedgerError(QStringLiteral("The amounts are too large to be stored"));
    }
    // Lines that fit one by one can still add up to a sum that does not, so the totals are tested
    // again.
    if (!debits.fitsColumn() || !credits.fitsColumn())
        throw LedgerError(QStringLiteral("The amounts are too large to be stored"));
    return {debits, credits};
}

// Compares the lines' two sides with each other and the two header totals with each other, but not
// header against lines. Lines of 100 and 100 under header totals of 90 and 90 pass here and are
// refused by checkStored.
void VoucherWriter::checkBalanced(const VoucherDraft &draft)
{
    const auto [debits, credits] = lineTotals(draft);
    if (debits != credits || draft.totalDebit != draft.totalCredit)
        throw LedgerError(QStringLiteral("Debit and credit totals differ"));
}

// Overwrites whatever totals the draft carried. It has to run before create or rewrite, as both
// check the header totals against the lines.
void VoucherWriter::totalsFromLines(VoucherDraft &draft)
{
    std::tie(draft.totalDebit, draft.totalCredit) = lineTotals(draft);
}

void VoucherWriter::checkStored(const VoucherDraft &draft)
{
    if (draft.entries.isEmpty())
        throw LedgerError(QStringLiteral("A voucher needs at least one line"));
    const auto [debits, credits] = lineTotals(draft);
    if (debits != draft.totalDebit || credits != draft.totalCredit)
        throw LedgerError(QStringLiteral("The voucher totals differ from its lines"));
    // Balance alone does not rule out a single line: one holding 100 on both sides passes the
    // comparisons above.
    if (draft.entries.size() < 2)
        throw LedgerError(QStringLiteral("A voucher needs at least two lines"));
}

Row VoucherWriter::headerRow(
    const VoucherDraft &draft, const QString &voucherNo, const QString &userId)
{
    using C = VoucherColumns;
    // The values further down are taken by position, so the two lists must keep the same order and
    // length; a column added to one needs its value at the same place in the other.
    static const RowShape shape = RowShape::inOrder({C::userId, C::voucherNo, C::voucherSeq,
        C::transactionDate, C::voucherType, C::totalDebit, C::totalCredit, C::longNarration,
        C::rentalId, C::loanId, C::assetId, C::chequeId, C::saleId, C::purchaseId, C::createdAt});
    // The sequence below is read with this type, not the draft's empty one, so an untyped voucher
    // numbered "JV_1003" stores 1003.
    const QString type
        = draft.voucherType.isEmpty() ? QStringLiteral("JOURNAL") : draft.voucherType;
    const auto orNull = [](const QVariant &value) { return value.isNull() ? QVariant() : value; };
    QVariant values[] = {userId, voucherNo, sequenceValue(type, voucherNo), draft.transactionDate,
        type, draft.totalDebit.toDouble(), draft.totalCredit.toDouble(), draft.longNarration,
        orNull(draft.rentalId), orNull(draft.loanId), orNull(draft.assetId), orNull(draft.chequeId),
        orNull(draft.saleId), orNull(draft.purchaseId), DateFormat::isoLocalNow()};
    return shape.make([&](int i) { return std::move(values[i]); });
}

// Builds the next number from two sources, the greatest stored sequence and the stray numbers
// parsed here. With a greatest of 1004 and strays "RV_1010", "RV_x" and "A-7", the readings are
// 1010, 1000 and none, so the result is "RV_1011". Another posting can take that number before it
// is used, which create allows for.
QString VoucherWriter::nextVoucherNumber(const QString &voucherType, const QString &)
{
    // One call for both, the store answering for the signed-in owner: the greatest running
    // number and the numbers stored without one.
    const Row numbers = db().rpc(QStringLiteral("voucher_numbers"),
                                {{QStringLiteral("p_voucher_type"), voucherType}})
                            .toMap();
    std::optional<qint64> greatest;
    if (const QVariant top = numbers.value(QStringLiteral("greatest")); !top.isNull())
        greatest = top.toLongLong();
    for (const QVariant &stray : numbers.value(QStringLiteral("strays")).toList()) {
        const auto sequence = VoucherNumbering::sequenceOf(voucherType, stray.toString());
        if (sequence && (!greatest || *sequence > *greatest))
            greatest = sequence;
    }
    const QString number
        = VoucherNumbering::format(voucherType, VoucherNumbering::nextAfter(greatest));
    if (Console::shown())
        Console::print(
            QStringLiteral("🔢 Generated auto voucher: %1 → %2").arg(voucherType, number));
    return number;
}

// Turns the draft's lines into rows for the entries table, keeping their order in the entry order
// column, counted from 0. create passes a null transactionId, because its rows are built before
// the header is posted.
RowList VoucherWriter::entryRows(const VoucherDraft &draft, const QVariant &transactionId,
    const QString &userId, const AccountResolver &resolver)
{
    using C = VoucherColumns;
    static const RowShape shape
        = RowShape::inOrder({C::userId, C::transactionId, C::account, C::accountId, C::debitAmount,
            C::creditAmount, C::shortNarration, C::entryOrder, C::createdAt});
    RowList rows;
    rows.reserve(draft.entries.size());
    const QString now = DateFormat::isoLocalNow();
    for (qsizetype i = 0; i < draft.entries.size(); ++i) {
        const Row &line = draft.entries.at(i);
        const QString account = line.value(VoucherColumns::account).toString();
        QVariant accountId;
        // FromLine keeps the id the line brings, LookUp finds one by the account's name, and None
        // leaves it null. An id that cannot be read or found also stays null here;
        // refuseUnknownAccounts then decides whether the row still names an account.
        if (draft.accountIds == VoucherDraft::AccountIds::FromLine) {
            if (const auto id = AccountResolver::toId(line.value(VoucherColumns::accountId)))
                accountId = QVariant::fromValue<qint64>(*id);
        } else if (draft.accountIds == VoucherDraft::AccountIds::LookUp) {
            if (const auto id = resolver.idOfName(account))
                accountId = QVariant::fromValue<qint64>(*id);
        }
        QVariant values[] = {userId, transactionId, account, accountId,
            RowValues::money(line.value(VoucherColumns::debitAmount)).toDouble(),
            RowValues::money(line.value(VoucherColumns::creditAmount)).toDouble(),
            line.value(VoucherColumns::shortNarration).toString(), static_cast<int>(i), now};
        rows.append(shape.make([&](int k) { return std::move(values[k]); }));
    }
    return rows;
}

void VoucherWriter::refuseUnknownAccounts(const RowList &rows, const AccountResolver &resolver)
{
    // As the store refuses them, by the rule it matches lines to accounts by.
    for (const Row &row : rows) {
        // An id is not enough by itself: the account must also be among those the resolver was
        // built from.
        const auto id = resolver.idOfEntry(row);
        if (id && resolver.account(*id))
            continue;
        const QString account = row.value(VoucherColumns::account).toString().trimmed();
        const QVariant accountId = row.value(VoucherColumns::accountId);
        if (account.isEmpty() && accountId.isNull())
            throw LedgerError(QStringLiteral("A line of the voucher names no account"));
        throw LedgerError(UnknownAccount::text(account.isEmpty() ? accountId.toString() : account));
    }
}

Row VoucherWriter::create(const VoucherDraft &draft, const QString &userId)
{
    checkBalanced(draft);
    checkStored(draft);
    // The procedure is the one write and whole on its own, inside a caller's unit too; a unit
    // around the reads before it as well would make the store keep a savepoint copy of every
    // page the procedure writes. A generated number taken meanwhile is passed over as below.
    const AccountResolver resolver(AccountBalanceKeeper::readAccountsFor(draft.entries, userId));
    // Remembered now, because once number is filled nothing tells a generated one from one the
    // caller chose, and only a generated one may be changed later.
    const bool generated = draft.voucherNo.isEmpty();
    QString number = generated ? nextVoucherNumber(draft.voucherType, userId) : draft.voucherNo;
    if (Console::shown())
        Console::print(QStringLiteral("🔢 Creating transaction with amounts: Debit=%1, Credit=%2")
                           .arg(ZamkoLedger::amount(draft.totalDebit.toDouble()),
                               ZamkoLedger::amount(draft.totalCredit.toDouble())));
    const RowList rows = entryRows(draft, QVariant(), userId, resolver);
    refuseUnknownAccounts(rows, resolver);
    QVariantList moves;
    if (draft.moveBalances) {
        ZamkoLedger::logTransaction(
            draft.voucherType.toLower(), number, static_cast<int>(rows.size()));
        for (const auto &[id, amount] : AccountBalanceKeeper::movesOf(rows, resolver))
            moves.append(QVariantMap {
                {QStringLiteral("account_id"), id}, {QStringLiteral("amount"), amount.toDouble()}});
    }
    QVariantList lines;
    for (const Row &row : rows)
        lines.append(row);
    const Row posted = LedgerError::withPhrase(QStringLiteral("Failed to create transaction"), [&] {
        // A generated number can still be taken by a voucher of another type (imported
        // books); the next free one is used then. A number the caller chose is refused.
        for (int attempt = 0;; ++attempt) {
            try {
                // The header is built afresh on each attempt, so that the running-number column
                // follows the number actually tried.
                return db()
                    .rpc(QStringLiteral("post_voucher"),
                        {{QStringLiteral("p_voucher"), headerRow(draft, number, userId)},
                            {QStringLiteral("p_entries"), lines},
                            {QStringLiteral("p_moves"), moves}})
                    .toMap();
            } catch (const cloud::CloudError &error) {
                // 23505 is PostgreSQL's code for a unique violation; any other error is not
                // retried. Attempts count from 0 and the twenty-first failure is passed on, so at
                // most 20 further numbers are tried.
                if (!generated || error.code() != QLatin1String("23505") || attempt >= 20)
                    throw;
                // If "RV_1007" is taken, its sequence 1007 gives "RV_1008" for the next attempt,
                // without asking the store for the numbers again.
                const auto sequence = VoucherNumbering::sequenceOf(draft.voucherType, number);
                number = VoucherNumbering::format(draft.voucherType, sequence.value_or(0) + 1);
            }
        }
    });
    const QVariantList posts
        = ZamkoLogger::wanted() ? posted.value(QStringLiteral("moves")).toList() : QVariantList();
    for (const QVariant &m : posts) {
        const Row move = m.toMap();
        const Row *account = resolver.account(move.value(QStringLiteral("id")).toLongLong());
        const QString name
            = account ? account->value(QStringLiteral("account_name")).toString() : QString();
        const double balance = move.value(QStringLiteral("balance")).toDouble();
        ZamkoLedger::balanceMove(
            name, move.value(QStringLiteral("old_balance")).toDouble(), balance);
        Console::done(QStringLiteral("Updated %1: ₹%2").arg(name, ZamkoLedger::amount(balance)));
    }
    if (draft.moveBalances)
        ZamkoLedger::complete(number, static_cast<int>(rows.size()));
    return posted.value(QStringLiteral("transaction")).toMap();
}

// Keeps the header row and its id but swaps out all lines. The steps depend on their order: old
// entries are read while they exist, refusals come before the first write, and balances are
// recalculated once the new lines are in place.
Row VoucherWriter::rewrite(
    const QString &voucherId, const VoucherDraft &draft, const QString &userId)
{
    checkBalanced(draft);
    checkStored(draft);
    const qint64 key = voucherKey(voucherId);
    Row updated;
    db().atomically([&] {
        const RowList oldEntries = SignedInOwner::from(kEntries, userId)
                                       .select(QStringLiteral("account, account_id"))
                                       .eq(VoucherColumns::transactionId, key)
                                       .execute();
        const AccountResolver resolver(
            AccountBalanceKeeper::readAccountsFor(oldEntries + draft.entries, userId));
        // Finds a deleted voucher before anything is written, and supplies the type: the update
        // leaves the type column alone, so the sequence must be read with the stored type and not
        // the draft's.
        const auto stored = SignedInOwner::from(kTransactions, userId)
                                .select(VoucherColumns::voucherType)
                                .eq(VoucherColumns::id, key)
                                .maybeSingle();
        if (!stored)
            throw LedgerError(QStringLiteral("This voucher no longer exists: it may have been "
                                             "deleted in another window or program"));
        const RowList rows = entryRows(draft, QVariant::fromValue<qint64>(key), userId, resolver);
        refuseUnknownAccounts(rows, resolver);
        const QString type = stored->value(VoucherColumns::voucherType).toString();
        updated = SignedInOwner::from(kTransactions, userId)
                      .update({
                          {VoucherColumns::voucherNo, draft.voucherNo},
                          {VoucherColumns::voucherSeq, sequenceValue(type, draft.voucherNo)},
                          {VoucherColumns::transactionDate, draft.transactionDate},
                          {VoucherColumns::totalDebit, draft.totalDebit.toDouble()},
                          {VoucherColumns::totalCredit, draft.totalCredit.toDouble()},
                          {VoucherColumns::longNarration, draft.longNarration},
                      })
                      .eq(VoucherColumns::id, key)
                      .select(QStringLiteral("*"))
                      .single();
        SignedInOwner::from(kEntries, userId)
            .remove()
            .eq(VoucherColumns::transactionId, key)
            .execute();
        if (!rows.isEmpty()) {
            LedgerError::withPhrase(QStringLiteral("Failed to create transaction entry"),
                [&] { db().from(kEntries).insert(rows).execute(); });
        }
        // With old lines on accounts A and B and new ones on A and C, the list becomes A, B, C: B
        // loses its line, C gains one and A may have changed.
        QStringList keys = keysOf(oldEntries, resolver);
        for (const QString &k : keysOf(rows, resolver)) {
            if (!keys.contains(k))
                keys.append(k);
        }
        Console::progress(
            QStringLiteral("Recalculating balances for %1 accounts").arg(keys.size()));
        AccountBalanceKeeper::recalculate(keys, userId, resolver);
    });
    return updated;
}

// Removes the entries and then the header, and afterwards corrects the balances in the way upkeep
// asks for. The result tells whether a header row was deleted, not whether there were entries.
bool VoucherWriter::remove(const QString &voucherId, const QString &userId, Upkeep upkeep)
{
    const qint64 key = voucherKey(voucherId);
    bool removed = false;
    db().atomically([&] {
        // The amounts are read along with the accounts because TakeBack needs them once the rows
        // are gone.
        const RowList oldEntries
            = SignedInOwner::from(kEntries, userId)
                  .select(QStringLiteral("account, account_id, debit_amount, credit_amount"))
                  .eq(VoucherColumns::transactionId, key)
                  .execute();
        const AccountResolver resolver(AccountBalanceKeeper::readAccountsFor(oldEntries, userId));
        SignedInOwner::from(kEntries, userId)
            .remove()
            .eq(VoucherColumns::transactionId, key)
            .execute();
        // The deletion returns the ids of the rows it removed, so an empty answer means no such
        // voucher of this user.
        removed = !SignedInOwner::from(kTransactions, userId)
                       .remove()
                       .eq(VoucherColumns::id, key)
                       .select(VoucherColumns::id)
                       .execute()
                       .isEmpty();
        if (upkeep == Upkeep::Recalculate) {
            AccountBalanceKeeper::recalculate(keysOf(oldEntries, resolver), userId, resolver);
            return;
        }
        // Debit and credit change places on each line, so a line of debit 500 and credit 0 is
        // applied as debit 0 and credit 500 and cancels the move it made when written.
        RowList reversed = oldEntries;
        for (Row &line : reversed) {
            const QVariant debit = line.value(VoucherColumns::debitAmount);
            line.insert(VoucherColumns::debitAmount, line.value(VoucherColumns::creditAmount));
            line.insert(VoucherColumns::creditAmount, debit);
        }
        AccountBalanceKeeper::applyMoves(reversed, userId, resolver);
    });
    return removed;
}

} // namespace torvane
