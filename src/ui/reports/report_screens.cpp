/*
 * Gathers the report screens' own static registration functions behind one call, which has to run
 * before any of those destinations can be opened through the registry.
 */
#include "ui/reports/report_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/reports/balance_sheet_screen.h"
#include "ui/reports/balancesheet_profit_loss.h"
#include "ui/reports/window_adjustment_center.h"
#include "ui/reports/window_financial_year_screen.h"

namespace torvane {

void ReportScreens::registerAll()
{
    BalanceSheetScreen::registerDestination();
    BalancesheetProfitLoss::registerDestination();
    WindowAdjustmentCenter::registerDestination();
    WindowFinancialYearScreen::registerDestination();
}

} // namespace torvane
