#pragma once

#include "core/row.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace torvane {

// The entries of the two budget lists, built from a budget information row (an account row
// with budget, spent, remaining and utilization). A click on an entry opens its details.
class BudgetEntries
{
public:
    // "₹1250.00": two decimals, no grouping.
    static QString amount(double value);
    static QString accountName(const Row &row);
    // One decimal of spent as a share of the budget, "0.0" without a budget.
    static QString usedPercent(const Row &row);
    // 100 less the one-decimal used share; negative when overspent.
    static QString remainingPercent(const Row &row);
    static bool isOverspent(const Row &row);

    // The "Create Budget" entry, with its edit and delete buttons.
    static QPushButton *budgetEntry(
        const Row &row, std::function<void()> onEdit, std::function<void()> onDelete);
    // The "Budget Summary" entry: budget, actual, variance and the used and remaining shares.
    static QPushButton *summaryEntry(const Row &row);
};

} // namespace torvane
