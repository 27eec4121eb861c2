#pragma once

#include "core/row.h"
#include "services/reports/balance_sheet_figures.h"

namespace torvane {

// The figures the balance sheet, the profit-and-loss view and the assistant draw on, computed
// from the signed-in owner's books in one call. Balances and group totals are debit minus
// credit (liabilities, capital and income negative); an entry belongs to the account whose id
// it carries, else to the account its name matches, as in the statements. Every failure, a
// cycle in the group tree included, gives the empty result.
//
// Result keys: groupTotals, stockValue, profitLoss, adjustmentAmount, plDetails,
// accountBalances, categoryTotals.
// - stockValue is the stock on hand at average cost, from the stock service.
// - plDetails holds sales and purchases (the ledger's accounts under the groups "Sale" and
//   "Purchase"), openingStock and closingStock (at cost), grossProfit (sales + closing stock -
//   opening stock - purchases), rentalIncome, otherIncome (the rest of the income), expenses
//   (the expenses but purchases) and netProfit (gross profit plus rental and other income less
//   the expenses).
// - categoryTotals: the accounts by primary category (ChartCategories), debit minus credit,
//   with the closing stock among the assets and the opening stock, which came in without a
//   voucher, with the capital as a credit. The books balance when assets + liabilities +
//   capital equal profitLoss, which is -(income + expenses) + closing - opening stock.
class BalanceSheetService
{
public:
    // The figures with the chart they came from; the empty figures on every failure.
    static BalanceSheetFigures figures();
    // The figures as the map above.
    static Row getBalanceSheetData();
    // The two sides, their totals and the check (BalanceSheetStatement::toRow); the empty
    // sheet's sides on a failure.
    static Row getBalanceSheet();
    static Row emptyBalanceSheet();

    static constexpr const char *rentalIncomeAccount = "Rental Income";
    static constexpr const char *adjustmentAccount = "Adjustment Account";
    static constexpr const char *salesGroup = "Sale";
    static constexpr const char *purchaseGroup = "Purchase";
};

} // namespace torvane
