#pragma once

#include "core/column_keys.h"

#include <QString>

namespace torvane {

// The voucher tables and their columns, each named once, and the keys the screens' voucher
// lines and journal postings carry the same values under: where a screen's name differs from
// the column, it becomes the column here.
class VoucherColumns
{
public:
    static inline const QString transactions = QStringLiteral("transactions");
    static inline const QString transactionEntries = QStringLiteral("transaction_entries");

    // Columns of both tables.
    static inline const QString id = QStringLiteral("id");
    static inline const QString userId = QStringLiteral("user_id");
    static inline const QString createdAt = QStringLiteral("created_at");

    // A voucher's header.
    static inline const QString voucherNo = QStringLiteral("voucher_no");
    static inline const QString voucherSeq = QStringLiteral("voucher_seq");
    static inline const QString voucherType = QStringLiteral("voucher_type");
    static inline const QString transactionDate = QStringLiteral("transaction_date");
    static inline const QString totalDebit = QStringLiteral("total_debit");
    static inline const QString totalCredit = QStringLiteral("total_credit");
    static inline const QString longNarration = QStringLiteral("long_narration");
    static inline const QString financialYearId = QStringLiteral("financial_year_id");
    // The record that posted the voucher, if another did.
    static inline const QString saleId = QStringLiteral("sale_id");
    static inline const QString purchaseId = QStringLiteral("purchase_id");
    static inline const QString rentalId = QStringLiteral("rental_id");
    static inline const QString loanId = QStringLiteral("loan_id");
    static inline const QString assetId = QStringLiteral("asset_id");
    static inline const QString chequeId = QStringLiteral("cheque_id");

    // A voucher's lines.
    static inline const QString transactionId = QStringLiteral("transaction_id");
    static inline const QString account = QStringLiteral("account");
    static inline const QString accountId = QStringLiteral("account_id");
    static inline const QString debitAmount = QStringLiteral("debit_amount");
    static inline const QString creditAmount = QStringLiteral("credit_amount");
    static inline const QString shortNarration = QStringLiteral("short_narration");
    static inline const QString entryOrder = QStringLiteral("entry_order");

    // A voucher line as the screens hand it in and the services hand it on to them.
    static inline const ColumnKeys lineAccount {account, {account}};
    static inline const ColumnKeys lineAccountId {accountId, {accountId}};
    static inline const ColumnKeys lineDebit {debitAmount, {QStringLiteral("debitAmount")}};
    static inline const ColumnKeys lineCredit {creditAmount, {QStringLiteral("creditAmount")}};
    static inline const ColumnKeys lineNarration {
        shortNarration, {QStringLiteral("shortNarration")}};

    // A journal posting's header as a caller hands it in.
    static inline const ColumnKeys postingType {voucherType, {QStringLiteral("voucherType")}};
    static inline const ColumnKeys postingNumber {voucherNo, {QStringLiteral("voucherNo")}};
    static inline const ColumnKeys postingDate {transactionDate, {QStringLiteral("journalDate")}};
    static inline const ColumnKeys postingDebit {totalDebit, {QStringLiteral("totalDebit")}};
    static inline const ColumnKeys postingCredit {totalCredit, {QStringLiteral("totalCredit")}};
    static inline const ColumnKeys postingNarration {
        longNarration, {QStringLiteral("longNarration")}};
    static inline const ColumnKeys postingRental {rentalId, {QStringLiteral("rentalId")}};
};

} // namespace torvane
