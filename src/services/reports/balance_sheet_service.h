#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>

namespace torvane {

// The figures the balance sheet, the profit-and-loss view and the assistant draw on, computed
// from the signed-in owner's books in one call. Balances and group totals are debit minus
// credit (liabilities, capital and income negative). Every failure, a cycle in the group tree
// included, gives the empty result.
//
// Result keys: groupTotals, stockValue, profitLoss, adjustmentAmount, plDetails,
// accountBalances. plDetails holds sales, purchases, openingStock, closingStock, grossProfit,
// netProfit, rentalIncome, otherIncome and expenses; netProfit is gross profit plus rental and
// other income less the expenses.
class BalanceSheetService
{
public:
    static Row getBalanceSheetData();
    static Row emptyBalanceSheet();

    static constexpr const char *rentalIncomeAccount = "Rental Income";
    static constexpr const char *adjustmentAccount = "Adjustment Account";
    static constexpr const char *incomeGroup = "Income";
    static constexpr const char *expensesGroup = "Expenses";
};

} // namespace torvane
