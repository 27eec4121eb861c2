#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QString>

namespace torvane {

// One account's entry totals over the whole books, as AccountLedgerService::accountBalances
// reads them; the closing balance is debit minus credit.
struct AccountBalanceRecord
{
    QString accountName;
    QString groupAccount;
    Money totalDebits;
    Money totalCredits;
    int totalTransactions = 0; // entries with a debit or a credit above zero
    Money closingBalance() const { return totalDebits - totalCredits; }

    // The record of AccountLedgerService::getAllAccountsBalance: accountName, groupAccount,
    // closingBalance, totalDebits, totalCredits, totalTransactions.
    Row toRow() const;
};

} // namespace torvane
