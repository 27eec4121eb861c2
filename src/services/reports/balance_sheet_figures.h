#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QHash>
#include <QString>

namespace torvane {

// The figures of one load of the signed-in owner's books, with the chart they were computed
// from, so the statements built on them read the accounts and groups no second time. Balances
// and group totals are debit minus credit (liabilities, capital and income negative). The empty
// figures, chart included, stand for a failed load.
struct BalanceSheetFigures
{
    // Income is shown positive, as on the trading account.
    struct ProfitLoss
    {
        Money sales;
        Money purchases;
        Money openingStock; // at cost
        Money closingStock; // at cost
        Money grossProfit; // sales + closing stock - opening stock - purchases
        Money netProfit; // gross profit + rental and other income - expenses
        Money rentalIncome;
        Money otherIncome; // the income but sales and rent
        Money expenses; // the expenses but purchases
    };
    // The accounts by primary category, debit minus credit, the closing stock among the assets
    // and the opening stock with the capital.
    struct Categories
    {
        Money assets;
        Money liabilities;
        Money capital;
        Money income;
        Money expenses;
    };

    RowList accounts;
    RowList groups;
    QHash<QString, Money> groupTotals;
    QHash<QString, Money> accountBalances; // by account name
    Money stockValue; // the closing stock at average cost
    Money profitLoss; // the net profit
    Money adjustmentAmount; // the adjustment account, credit minus debit
    ProfitLoss plDetails;
    Categories categoryTotals;

    // The map of BalanceSheetService::getBalanceSheetData; the chart is left out.
    Row toRow() const;
};

} // namespace torvane
