#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/reports/balance_sheet_figures.h"

#include <QList>
#include <QString>

namespace torvane {

// The profit-and-loss statement, built from the chart and the figures of
// BalanceSheetService::figures. Income is shown positive. The trading lines (opening
// and closing stock at cost, purchases, sales) come first; below them stand the enabled direct
// sub-groups of "Income" and "Expenses" but the trading groups, whose amounts are the sales and
// the purchases. What those rows leave out (accounts filed straight under "Income" or
// "Expenses", disabled groups) stands as one "Other Income" or "Other Expenses" row, so the rows
// always add up to the net figure, which is the balance sheet's profit.
class ProfitLossStatement
{
public:
    struct Group
    {
        QString name;
        QString parentGroup; // "Income" or "Expenses"
        Money value;
        bool isRemainder = false; // the "Other Income" or "Other Expenses" row
    };

    ProfitLossStatement() = default;
    ProfitLossStatement(const RowList &groups, const BalanceSheetFigures &figures);

    Money openingStock;
    Money closingStock;
    Money purchases;
    Money sales;
    Money grossProfit; // sales + closing stock - opening stock - purchases
    Money netProfit; // gross profit + income - expenses
    Money rentalIncome; // already inside its group's row
    QList<Group> incomeGroups;
    QList<Group> expenseGroups;

    Money totalIncome() const;
    Money totalExpenses() const;
    Money totalPurchase() const { return openingStock + purchases; }
    Money totalSales() const { return closingStock + sales; }
    // Sales and the other income; the base of the margins.
    Money revenue() const { return sales + totalIncome(); }
    // What the revenue cost: the goods sold at cost and the expenses, so revenue - costs = net.
    Money costs() const { return revenue() - netProfit; }

    // Percent of the revenue, 0 while there is no revenue.
    double shareOfRevenue(Money amount) const;
    // An expense row's percent of the expense rows' total, 0 while that total is not above 0.
    double shareOfExpenses(const Group &group) const;
    // The expense rows with the largest and the smallest value, the last among equals; null
    // while there are none.
    const Group *highestExpense() const;
    const Group *lowestExpense() const;
    Money averageExpense() const;

    static constexpr const char *incomeRoot = "Income";
    static constexpr const char *expensesRoot = "Expenses";
    static constexpr const char *otherIncome = "Other Income";
    static constexpr const char *otherExpenses = "Other Expenses";
};

} // namespace torvane
