/*
 * Sends each call for a cash voucher to the TransactionService function of its kind. Four of the
 * methods choose that function by a switch on the kind, while newestNumbers looks up the kind's
 * voucher type in CashVoucherTraits and makes one common call. Nothing is stored or caught here,
 * so results and exceptions reach the caller as they come.
 */
#include "cash_voucher_posting.h"

#include "transaction_service.h"

namespace torvane {

RowList CashVoucherPosting::page(CashVoucherKind kind, int offset, const VoucherSearch &search)
{
    // Contra breaks out to the return below the switch, so every path returns a value. With no
    // default label, a compiler that checks enum switches can point out a newly added kind; until
    // it gets a case, it would be handled as a contra.
    switch (kind) {
    case CashVoucherKind::Receipt:
        return TransactionService::getReceiptsWithEntries(offset, search);
    case CashVoucherKind::Payment:
        return TransactionService::getPaymentsWithEntries(offset, search);
    case CashVoucherKind::Journal:
        return TransactionService::getJournalsWithEntries(offset, search);
    case CashVoucherKind::Contra:
        break;
    }
    return TransactionService::getContrasWithEntries(offset, search);
}

RowList CashVoucherPosting::newestNumbers(CashVoucherKind kind)
{
    return TransactionService::newestVoucherNumbers(CashVoucherTraits::of(kind).voucherType);
}

// The credit total comes before the debit total. Both are doubles, so swapped arguments would
// still compile.
Row CashVoucherPosting::create(CashVoucherKind kind, const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &number, double totalCredit, double totalDebit)
{
    switch (kind) {
    case CashVoucherKind::Receipt:
        return TransactionService::createReceipt(
            lines, narration, date, number, totalCredit, totalDebit);
    case CashVoucherKind::Payment:
        return TransactionService::createPayment(
            lines, narration, date, number, totalCredit, totalDebit);
    case CashVoucherKind::Journal:
        return TransactionService::createJournal(
            lines, narration, date, number, totalCredit, totalDebit);
    case CashVoucherKind::Contra:
        break;
    }
    return TransactionService::createContra(
        lines, narration, date, number, totalCredit, totalDebit);
}

// Here voucherId stands before number, and both are QStrings, so the compiler can't tell them
// apart if they change places.
Row CashVoucherPosting::update(CashVoucherKind kind, const RowList &lines, const QString &narration,
    const QDateTime &date, const QString &voucherId, const QString &number, double totalCredit,
    double totalDebit)
{
    switch (kind) {
    case CashVoucherKind::Receipt:
        return TransactionService::updateReceipt(
            lines, narration, date, voucherId, number, totalCredit, totalDebit);
    case CashVoucherKind::Payment:
        return TransactionService::updatePayment(
            lines, narration, date, voucherId, number, totalCredit, totalDebit);
    case CashVoucherKind::Journal:
        return TransactionService::updateJournal(
            lines, narration, date, voucherId, number, totalCredit, totalDebit);
    case CashVoucherKind::Contra:
        break;
    }
    return TransactionService::updateContra(
        lines, narration, date, voucherId, number, totalCredit, totalDebit);
}

void CashVoucherPosting::remove(CashVoucherKind kind, const QString &voucherId)
{
    switch (kind) {
    case CashVoucherKind::Receipt:
        // The return matters although nothing is returned: without it, control would run on into
        // the next case and delete through that call too.
        return TransactionService::deleteReceipt(voucherId);
    case CashVoucherKind::Payment:
        return TransactionService::deletePayment(voucherId);
    case CashVoucherKind::Journal:
        return TransactionService::deleteJournal(voucherId);
    case CashVoucherKind::Contra:
        break;
    }
    TransactionService::deleteContra(voucherId);
}

} // namespace torvane
