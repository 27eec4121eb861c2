/*
 * Turns the typed figures into nested variant maps for callers that read values by key. Money
 * becomes double here, so further sums belong before this step, on the struct itself. The key
 * strings must stay in step with the code that reads them.
 */
#include "balance_sheet_figures.h"

namespace torvane {

namespace {

// The map sorts by key, so names come out in a fixed order although the hash has none.
QVariantMap amountMap(const QHash<QString, Money> &amounts)
{
    QVariantMap map;
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        map.insert(it.key(), it.value().toDouble());
    return map;
}

QVariantMap profitLossMap(const BalanceSheetFigures::ProfitLoss &pl)
{
    return QVariantMap {
        {"sales", pl.sales.toDouble()},
        {"purchases", pl.purchases.toDouble()},
        {"openingStock", pl.openingStock.toDouble()},
        {"closingStock", pl.closingStock.toDouble()},
        {"grossProfit", pl.grossProfit.toDouble()},
        {"netProfit", pl.netProfit.toDouble()},
        {"rentalIncome", pl.rentalIncome.toDouble()},
        {"otherIncome", pl.otherIncome.toDouble()},
        {"expenses", pl.expenses.toDouble()},
    };
}

// Signs pass through unchanged, so income is normally negative here but positive in the profit and
// loss map.
QVariantMap categoryMap(const BalanceSheetFigures::Categories &categories)
{
    return QVariantMap {
        {"assets", categories.assets.toDouble()},
        {"liabilities", categories.liabilities.toDouble()},
        {"capital", categories.capital.toDouble()},
        {"income", categories.income.toDouble()},
        {"expenses", categories.expenses.toDouble()},
    };
}

} // namespace

// Default figures give the same keys with zeros and empty maps; emptyBalanceSheet relies on this.
Row BalanceSheetFigures::toRow() const
{
    return Row {
        {"groupTotals", amountMap(groupTotals)},
        {"stockValue", stockValue.toDouble()},
        {"profitLoss", profitLoss.toDouble()},
        {"adjustmentAmount", adjustmentAmount.toDouble()},
        {"plDetails", profitLossMap(plDetails)},
        {"accountBalances", amountMap(accountBalances)},
        {"categoryTotals", categoryMap(categoryTotals)},
    };
}

} // namespace torvane
