#pragma once

#include "core/cheque_model.h"
#include "core/row.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

struct VoucherKind;

// What a saved-voucher list asks the store for; empty fields keep every voucher.
struct VoucherSearch
{
    QString text; // any case, in the voucher number or the narration
    std::optional<QDate> from; // voucher days, both included
    std::optional<QDate> to;
};

// The double-entry vouchers of the signed-in user: one `transactions` header and one
// `transaction_entries` row per line. Every create, rewrite and delete is one all-or-nothing
// unit that raises "Failed to <verb> <kind>: <cause>"; the page reads give an empty list on
// failure.
//
// Voucher lines are maps with `account`, optional `account_id`, `debitAmount`, `creditAmount`
// and `shortNarration`.
class TransactionService
{
public:
    // Header keys: voucher_no, transaction_date, voucher_type, total_debit, total_credit,
    // long_narration, rental_id. Returns {transaction_id}.
    static Row createTransaction(const Row &header);
    // Entry keys: transaction_id, account, account_id, debit_amount, credit_amount,
    // short_narration, entry_order.
    static void createTransactionEntry(const Row &entry);
    // camelCase posting map (voucherNo, journalDate, voucherType, totals, longNarration,
    // rentalId, entries). Moves no balance.
    static void addTransaction(const Row &posting);
    // The account master's opening voucher "OB_<name>" against "Adjustment Account"; both
    // accounts' stored balances are then set from their entries. Nothing for an amount of 0.
    static void createOpeningBalanceTransaction(
        const QString &accountName, const QString &balanceType, double amount);

    static constexpr int kPageSize = 50;

    // At most kPageSize vouchers of the kind that `search` keeps, from `offset`, newest first,
    // each with `entries`; fewer only at the end.
    static RowList getReceiptsWithEntries(int offset = 0, const VoucherSearch &search = {});
    static RowList getPaymentsWithEntries(int offset = 0, const VoucherSearch &search = {});
    static RowList getJournalsWithEntries(int offset = 0, const VoucherSearch &search = {});
    static RowList getContrasWithEntries(int offset = 0, const VoucherSearch &search = {});
    static RowList getBankTransactionsWithEntries(int offset = 0, const VoucherSearch &search = {});
    // The `voucher_no` alone of the vouchers of this stored type that the first page holds, in
    // its order: what the next number is proposed from, without the lines. Empty on failure.
    static RowList newestVoucherNumbers(const QString &voucherType);
    // "BV_" and one more than the greatest number after "BV_" of all the user's BANKING
    // vouchers, at least two digits ("BV_01"); a rest that is not a whole number counts as 0.
    static QString nextBankVoucherNumber();
    static RowList getAdjustmentAccountEntries();
    // The user's voucher with this number and stored type (exact texts), its lines under
    // `entries` in line order; none when there is no such voucher. A failed read raises.
    static std::optional<Row> findVoucherWithEntries(
        const QString &voucherNo, const QString &voucherType);
    static std::optional<Row> getTransactionWithEntries(const QString &transactionId);

    // Each returns {transaction_id}. The proposed number goes into the long narration.
    static Row createReceipt(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &proposedNumber, double totalCredit, double totalDebit);
    static Row createPayment(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &proposedNumber, double totalCredit, double totalDebit);
    static Row createJournal(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &proposedNumber, double totalCredit, double totalDebit);
    // Takes each line's `account_id` as given.
    static Row createContra(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &proposedNumber, double totalCredit, double totalDebit);
    // Keeps `voucherNo`; the next "BT_" number only when it is empty. A number another voucher
    // of the user holds is refused.
    static Row createBankTransaction(const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &voucherNo, double totalCredit, double totalDebit);
    // Linked to the cheque by `cheque_id` when the cheque has an id.
    static Row createChequeTransaction(const ChequeModel &cheque);

    // Each returns the rewritten header row.
    static Row updateReceipt(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &voucherId, const QString &voucherNo, double totalCredit, double totalDebit);
    static Row updatePayment(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &voucherId, const QString &voucherNo, double totalCredit, double totalDebit);
    static Row updateJournal(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &voucherId, const QString &voucherNo, double totalCredit, double totalDebit);
    static Row updateContra(const RowList &lines, const QString &narration, const QDateTime &date,
        const QString &voucherId, const QString &voucherNo, double totalCredit, double totalDebit);
    static Row updateBankTransaction(const RowList &lines, const QString &narration,
        const QDateTime &date, const QString &voucherId, const QString &voucherNo,
        double totalCredit, double totalDebit);

    // Any voucher of the user by id, whatever its kind; an unknown id deletes nothing.
    static void deleteReceipt(const QString &voucherId);
    static void deletePayment(const QString &voucherId);
    static void deleteJournal(const QString &voucherId);
    static void deleteContra(const QString &voucherId);
    static void deleteBankTransaction(const QString &voucherId);
    static void deleteChequeTransaction(const QString &voucherId);
    // Deletes one voucher of any type a voucher sheet shows, with its lines, and recalculates
    // their accounts; false when the user has no voucher with this id. A voucher that a sale,
    // purchase, rental or cheque posted is refused with a text naming the screen it is deleted
    // from, since that record would keep rows that need it.
    static bool deleteVoucherById(const QString &voucherId);
    // Removes the cheque voucher not linked to a cheque whose narration contains `searchText`
    // and whose lines name cheque `chequeNumber`; none is no failure. For cheques written
    // before vouchers carried their cheque's id.
    static void deleteChequeTransactionByCheque(
        const QString &chequeNumber, const QString &searchText);

private:
    static Row createVoucher(const VoucherKind &kind, const RowList &lines,
        const QString &narration, const QDateTime &date, const QString &number, double totalCredit,
        double totalDebit);
    static Row updateVoucher(const VoucherKind &kind, const RowList &lines,
        const QString &narration, const QDateTime &date, const QString &voucherId,
        const QString &voucherNo, double totalCredit, double totalDebit);
    static void deleteVoucher(const QString &label, const QString &voucherId);
    static RowList voucherPage(const QString &voucherType, const QString &label, int offset,
        const VoucherSearch &search, bool numbersOnly = false);
    static RowList withEntries(RowList headers, const QString &userId);
    static void refuseTakenNumber(
        const QString &voucherNo, const QString &userId, const QString &ownId = {});
};

} // namespace torvane
