/*
 * Takes the sheet's totals and works out every ratio once, in the constructor, guarding both
 * divisions against a zero divisor.
 */
#include "ui/reports/balance_sheet_analytics.h"

#include <cmath>

namespace torvane {

BalanceSheetAnalytics::BalanceSheetAnalytics(const BalanceSheetSections &sheet)
{
    const Money owed = sheet.totalCurrentLiabilities;
    const Money held = sheet.totalCurrentAssets;
    const Money base = (sheet.capital - sheet.adjustment).abs();
    equity = base.toDouble();
    if (!owed.isZero())
        liquidity = held.abs().toDouble() / owed.abs().toDouble();
    // The divisor is already absolute: 400 owed against a base of -200 gives 2.0, not -2.0.
    debtToEquity = base.isZero() ? 0.0 : owed.abs().toDouble() / equity;
    workingCapital = (held - owed).toDouble();
}

double BalanceSheetAnalytics::share(double part, double whole)
{
    return whole > 0 ? std::fabs(part) / std::fabs(whole) * 100.0 : 0.0;
}

} // namespace torvane
