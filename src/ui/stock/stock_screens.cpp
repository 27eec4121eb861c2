/*
 * Lets each of the five stock screen classes add itself to the destination registry, so that one
 * call to registerAll at startup or elsewhere covers the whole area.
 */
#include "ui/stock/stock_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/stock/stock_status.h"
#include "ui/stock/stock_threshold.h"
#include "ui/stock/stock_transactions.h"
#include "ui/stock/window_stock_adjustment.h"
#include "ui/stock/window_stock_dashboard.h"

namespace torvane {

void StockScreens::registerAll()
{
    WindowStockDashboard::registerDestination();
    StockStatus::registerDestination();
    StockTransactions::registerDestination();
    WindowStockAdjustment::registerDestination();
    StockThreshold::registerDestination();
}

} // namespace torvane
