#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/base/account_resolver.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace torvane {

// One voucher as a posting hands it over: the header's values and its lines as entry maps
// (`account`, `account_id`, `debit_amount`, `credit_amount`, `short_narration`).
struct VoucherDraft
{
    enum class AccountIds { LookUp, FromLine, None };

    QString voucherType;
    QString voucherNo; // empty: the next number of the type
    QString transactionDate;
    QString longNarration;
    Money totalDebit;
    Money totalCredit;
    QVariant rentalId;
    // The loan or asset the voucher belongs to, which changes and deletes it with itself.
    QVariant loanId;
    QVariant assetId;
    QVariant chequeId; // the cheque a CHEQUE voucher posts
    // The sale or purchase whose ledger voucher this is.
    QVariant saleId;
    QVariant purchaseId;
    RowList entries;
    AccountIds accountIds = AccountIds::LookUp;
    bool moveBalances = false;
};

// The writes behind every posting. Each function is one all-or-nothing unit (it joins the
// caller's unit when there is one) and raises on any failure; reads inside it raise too.
class VoucherWriter
{
public:
    // Writes header, entries and, when asked, the balance moves. Returns the header row.
    static Row create(const VoucherDraft &draft, const QString &userId);
    // Replaces header values and entries of the user's voucher `voucherId` and recalculates
    // every account of its old and new entries. Returns the rewritten header.
    static Row rewrite(const QString &voucherId, const VoucherDraft &draft, const QString &userId);
    // How a removal keeps the stored balances: by recalculating every account of the entries
    // from all their entries, or by taking the voucher's own lines back out, which costs the
    // same however many entries the accounts hold (for vouchers whose lines moved the balances
    // when they were written).
    enum class Upkeep { Recalculate, TakeBack };
    // Deletes the voucher and its entries; an unknown id deletes nothing and gives false.
    static bool remove(
        const QString &voucherId, const QString &userId, Upkeep upkeep = Upkeep::Recalculate);

    // "RV_1001" and so on: one more than the greatest stored number of the type, read in full.
    static QString nextVoucherNumber(const QString &voucherType, const QString &userId);

    // The header row as stored: voucher values plus the owner, the running-number column and
    // the write time.
    static Row headerRow(
        const VoucherDraft &draft, const QString &voucherNo, const QString &userId);
    // "Debit and credit totals differ" when the lines or the given totals do not balance.
    static void checkBalanced(const VoucherDraft &draft);
    // What every stored voucher holds to: at least two lines, header totals equal to the lines'
    // totals, and amounts a money column can hold.
    static void checkStored(const VoucherDraft &draft);
    // Sets the header totals to the lines' totals, for postings whose lines carry the figures.
    static void totalsFromLines(VoucherDraft &draft);

    // The voucher's key as stored, from the text a screen hands in (-1 matches nothing).
    static qint64 voucherKey(const QString &voucherId);

private:
    // The lines' debit and credit totals; refused when they cannot be stored.
    static std::pair<Money, Money> lineTotals(const VoucherDraft &draft);
    static RowList entryRows(const VoucherDraft &draft, const QVariant &transactionId,
        const QString &userId, const AccountResolver &resolver);
    // Every line must name an account of the books: the first that does not is refused, named.
    static void refuseUnknownAccounts(const RowList &rows, const AccountResolver &resolver);
};

} // namespace torvane
