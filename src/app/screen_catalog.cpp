/*
 * Fills the destination registry by calling one static function per area. The calls follow the
 * folder order of the includes above, so comparing the two lists shows an area that was left out.
 * main() runs this after it has made the ApplicationContext, which owns the destination map, and
 * before it creates the root window.
 */
#include "app/screen_catalog.h"

#include "ui/analytics/analytics_screens.h"
#include "ui/assets/window_assets_management.h"
#include "ui/assistant/assistant_screens.h"
#include "ui/audit/audit_screens.h"
#include "ui/banking/banking_screens.h"
#include "ui/budgets/window_budget_management.h"
#include "ui/community/community_screen.h"
#include "ui/dashboard/owner_profile.h"
#include "ui/desk/desk_screens.h"
#include "ui/documents/window_print_and_share.h"
#include "ui/gst/gst_screens.h"
#include "ui/housekeeping/housekeeping_screens.h"
#include "ui/imports/import_screens.h"
#include "ui/ledgers/ledger_screens.h"
#include "ui/loans/window_loan_managment.h"
#include "ui/mail/window_gmail_access.h"
#include "ui/masters/master_screens.h"
#include "ui/notes/note_form_screen.h"
#include "ui/onboarding/data_saved_screen.h"
#include "ui/organization/organization_screens.h"
#include "ui/purchase/window_purchase_management.h"
#include "ui/rentals/rental_screens.h"
#include "ui/reports/report_screens.h"
#include "ui/sales/window_sales_management.h"
#include "ui/scanner/barcode_scanner_widget.h"
#include "ui/signin/zamko_dashboard_screen.h"
#include "ui/stock/stock_screens.h"
#include "ui/tally/tally_sync_import.h"
#include "ui/vouchers/voucher_screens.h"
#include "ui/workforce/workforce_screens.h"

namespace torvane {

// Nothing is returned or caught here, so an exception from one area would keep the later ones from
// registering. ApplicationContext::reset() swaps in a new destination map, and registrations made
// earlier are gone until this is called again.
void ScreenCatalog::registerAll()
{
    // An area of a single screen registers it from the screen's own class.
    AnalyticsScreens::registerAll();
    WindowAssetsManagement::registerDestination();
    AssistantScreens::registerAll();
    AuditScreens::registerAll();
    BankingScreens::registerAll();
    WindowBudgetManagement::registerDestination();
    CommunityScreen::registerDestination();
    // Stands for the ui/dashboard folder; ZamkoDashboardScreen further down comes from ui/signin.
    OwnerProfile::registerDestination();
    DeskScreens::registerAll();
    WindowPrintAndShare::registerDestination();
    GstScreens::registerAll();
    HousekeepingScreens::registerAll();
    ImportScreens::registerAll();
    LedgerScreens::registerAll();
    WindowLoanManagment::registerDestination();
    WindowGmailAccess::registerDestination();
    MasterScreens::registerAll();
    NoteFormScreen::registerDestinations();
    DataSavedScreen::registerDestination();
    OrganizationScreens::registerAll();
    WindowPurchaseManagement::registerDestination();
    RentalScreens::registerAll();
    ReportScreens::registerAll();
    WindowSalesManagement::registerDestination();
    BarcodeScannerWidget::registerDestination();
    ZamkoDashboardScreen::registerDestination();
    StockScreens::registerAll();
    TallySyncImport::registerDestination();
    VoucherScreens::registerAll();
    // A new area needs its include and its call here, or start-up does not register it.
    WorkforceScreens::registerAll();
}

} // namespace torvane
