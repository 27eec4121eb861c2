#pragma once

#include "ui/reports/balance_sheet_sections.h"

#include <optional>

namespace torvane {

// The ratios the balance sheet's analytics view draws from the sheet's figures. Current
// liabilities enter as the amount owed (their credit total), so a firm that owes 400 and holds
// 600 has a liquidity ratio of 1.50.
struct BalanceSheetAnalytics
{
    explicit BalanceSheetAnalytics(const BalanceSheetSections &sheet);

    double equity = 0; // |capital - adjustment|
    // |current assets| / |current liabilities|; none without liabilities to divide by.
    std::optional<double> liquidity;
    double debtToEquity = 0; // |current liabilities| / equity, 0 without equity
    double workingCapital = 0; // current assets less current liabilities

    bool liquid() const { return liquidity && *liquidity >= 1; }
    bool lowLeverage() const { return debtToEquity <= 1; } // false for a ratio that is no number
    bool positiveWorkingCapital() const { return workingCapital >= 0; }

    // |part| / |whole| as a percentage, 0 when the whole is not above 0; never capped.
    static double share(double part, double whole);
};

} // namespace torvane
