/*
 * Turns one account's totals into the keyed row that getAllAccountsBalance hands out, with money
 * as doubles and the closing balance worked out at each call.
 */
#include "account_balance_record.h"

namespace torvane {

Row AccountBalanceRecord::toRow() const
{
    return {
        {QStringLiteral("accountName"), accountName},
        {QStringLiteral("groupAccount"), groupAccount},
        {QStringLiteral("closingBalance"), closingBalance().toDouble()},
        {QStringLiteral("totalDebits"), totalDebits.toDouble()},
        {QStringLiteral("totalCredits"), totalCredits.toDouble()},
        {QStringLiteral("totalTransactions"), totalTransactions},
    };
}

} // namespace torvane
