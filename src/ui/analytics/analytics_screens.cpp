/*
 * Gathers the registration calls of the analytics screens in one function, so that a caller makes
 * them all available by name with a single call.
 */
#include "ui/analytics/analytics_screens.h"

#include "ui/analytics/account_analysis.h"
#include "ui/analytics/account_selection_screen.h"
#include "ui/analytics/analytics_hub.h"
#include "ui/analytics/bank_analytics.h"
#include "ui/analytics/cash_analytics.h"
#include "ui/analytics/expense_analytics.h"
#include "ui/analytics/gst_analytics.h"
#include "ui/analytics/product_analytics.h"
#include "ui/analytics/profit_loss_analytics_screen.h"
#include "ui/analytics/profit_loss_raw_analysis_screen.h"
#include "ui/analytics/purchase_analytics.h"
#include "ui/analytics/sales_analytics.h"
#include "ui/analytics/stock_analytics.h"
#include "ui/analytics/transactions_analytics.h"
#include "ui/analytics/window_cashbook_screen.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

// Must run before one of these screens is asked for by name through DestinationRegistry::build.
// BankAnalytics shows what such a call does: it hands over a name and a function that makes the
// screen, so no widget is created at this point. A screen added to this area has to be registered
// as well, and this is the place for it.
void AnalyticsScreens::registerAll()
{
    GSTAnalytics::registerDestination();
    AccountSelectionScreen::registerDestination();
    AccountAnalysis::registerDestination();
    BankAnalytics::registerDestination();
    CashAnalytics::registerDestination();
    WindowCashbookScreen::registerDestination();
    ExpensesAnalytics::registerDestination();
    TransactionsAnalytics::registerDestination();
    AdvancedAnalytics::registerDestination();
    ProfitLossAnalyticsScreen::registerDestination();
    ProfitLossRawAnalysisScreen::registerDestination();
    PurchaseAnalytics::registerDestination();
    SalesAnalytics::registerDestination();
    StockAnalytics::registerDestination();
    ProductAnalytics::registerDestination();
}

} // namespace torvane
