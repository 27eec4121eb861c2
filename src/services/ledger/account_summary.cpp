/*
 * Turns the summary into a map for callers that read by key; Money figures become doubles, and
 * both dates stay null because the totals cover no period.
 */
#include "account_summary.h"

namespace torvane {

Row AccountSummary::toRow() const
{
    return {
        {QStringLiteral("accountName"), accountName},
        {QStringLiteral("totalDebits"), totalDebits.toDouble()},
        {QStringLiteral("totalCredits"), totalCredits.toDouble()},
        {QStringLiteral("totalTransactions"), totalTransactions},
        {QStringLiteral("closingBalance"), closingBalance.toDouble()},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
    };
}

} // namespace torvane
