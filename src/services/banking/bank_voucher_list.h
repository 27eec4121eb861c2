#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/ledger/transaction_service.h"

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// What the bank transaction list is narrowed to; unset fields keep every row.
struct BankVoucherFilter
{
    QString bankId; // decimal text of the bank account's id
    QString type = QStringLiteral("All"); // "All", "CREDIT" or "DEBIT"
    QString search; // any case, in the description or the voucher number
    std::optional<QDate> from; // both days inclusive
    std::optional<QDate> to;
};

// One page of bank vouchers as list rows.
struct BankVoucherPage
{
    RowList rows;
    int vouchersRead = 0; // listed or not: the next page starts after them
    bool more = false; // the page was full, so older vouchers may follow
};

// What the bank transaction screen loads: the accounts, the first page of the bank vouchers the
// store finds and the next voucher number.
struct BankVoucherScreenData
{
    RowList accounts;
    RowList bankAccounts; // the accounts of the group "Bank Accounts"
    BankVoucherPage page;
    QString nextNumber;
};

// The banner figures over the shown rows.
struct BankVoucherTotals
{
    int count = 0;
    Money credits; // rows whose bank line is credited
    Money debits;
};

// The listed bank vouchers: one row map per BANKING voucher that names a bank account (`id`,
// `bankid`, `transactionDate`, `description`, `referenceNumber`, `transactionType`, `amount`,
// `bankAccountName`, `otherAccountName`, `entries`).
class BankVoucherList
{
public:
    // The voucher's row map; none when no line names one of `bankAccounts`. Of several, the
    // last bank line and the last other line count.
    static std::optional<Row> rowOf(const Row &voucher, const RowList &bankAccounts);
    static RowList rowsOf(const RowList &vouchers, const RowList &bankAccounts);
    // The rows the filter keeps, newest first.
    static RowList filtered(const RowList &rows, const BankVoucherFilter &filter);
    // The part of the filter the store applies: the search and the days.
    static VoucherSearch storeSearch(const BankVoucherFilter &filter);
    static BankVoucherTotals totals(const RowList &rows);
    // The account of the row's first entry with an amount on that side; "Unknown Account" when
    // there is none.
    static QString firstAccountOn(const Row &row, const QString &amountKey);
    // The sum of one side over all the row's entries.
    static Money entriesTotal(const Row &row, const QString &amountKey);
    // The bank vouchers `search` keeps from `offset`, newest first, a page at a time.
    static BankVoucherPage page(
        const RowList &bankAccounts, const VoucherSearch &search, int offset);
    // Accounts, the first page of the vouchers `search` keeps and the next "BV_" number over
    // all of them.
    static BankVoucherScreenData load(const VoucherSearch &search = {});
};

} // namespace torvane
