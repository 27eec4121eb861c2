/*
 * Fills the destination registry from one place, pairing text keys with functions that build
 * screens. Code that wants a screen can then ask DestinationRegistry for it by key and hand over a
 * DestinationArgs, without including the screen's header; the includes gather here instead. Some
 * screens are registered inline, with a lambda that picks the fields their constructor takes,
 * while the others register through a static method of their own class or area. Registration has
 * to come before the first request for a screen, since the registry learns the keys here.
 */
#include "ui/navigation/screen_catalog.h"

#include "ui/analytics/account_analysis.h"
#include "ui/analytics/account_selection_screen.h"
#include "ui/analytics/gst_analytics.h"
#include "ui/analytics/bank_analytics.h"
#include "ui/analytics/cash_analytics.h"
#include "ui/analytics/window_cashbook_screen.h"
#include "ui/analytics/analytics_hub.h"
#include "ui/analytics/expense_analytics.h"
#include "ui/analytics/profit_loss_analytics_screen.h"
#include "ui/analytics/profit_loss_raw_analysis_screen.h"
#include "ui/analytics/purchase_analytics.h"
#include "ui/analytics/transactions_analytics.h"
#include "ui/assets/window_assets_management.h"
#include "ui/assistant/assistant_screens.h"
#include "ui/audit/audit_management_screen.h"
#include "ui/audit/ca_tools.h"
#include "ui/banking/banking_management.h"
#include "ui/banking/cheque_management_screen.h"
#include "ui/banking/window_bank_transaction_screen.h"
#include "ui/budgets/window_budget_management.h"
#include "ui/dashboard/owner_profile.h"
#include "ui/documents/window_print_and_share.h"
#include "ui/gst/tax_management.h"
#include "ui/gst/tax_management_screen.h"
#include "ui/gst/window_gst_account_management.h"
#include "ui/gst/window_gst_return_filing.h"
#include "ui/housekeeping/brelmor.h"
#include "ui/housekeeping/delete_organization_screen.h"
#include "ui/housekeeping/recent_activity.h"
#include "ui/housekeeping/system_settings.h"
#include "ui/housekeeping/transaction_synchronization.h"
#include "ui/housekeeping/window_visual_graph_screen.h"
#include "ui/housekeeping/zamko_update_screen.h"
#include "ui/imports/busy_import_screen.h"
#include "ui/imports/excel_import_screen.h"
#include "ui/imports/select_software.h"
#include "ui/ledgers/party_dues_screen.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/ledgers/window_ledgers_account_list.h"
#include "ui/loans/window_loan_managment.h"
#include "ui/masters/account_master_screens.h"
#include "ui/masters/window_broker_management.h"
#include "ui/masters/window_category_management.h"
#include "ui/masters/window_financial_year_management.h"
#include "ui/masters/window_material_center_management.h"
#include "ui/masters/window_product_management.h"
#include "ui/masters/window_transport_management.h"
#include "ui/masters/window_units_management.h"
#include "ui/navigation/destination_registry.h"
#include "ui/notes/note_form_screen.h"
#include "ui/onboarding/data_saved_screen.h"
#include "ui/organization/data_security.h"
#include "ui/organization/role_and_permission.h"
#include "ui/purchase/window_purchase_management.h"
#include "ui/rentals/window_rental_management.h"
#include "ui/rentals/window_rental_receipt.h"
#include "ui/reports/balance_sheet_screen.h"
#include "ui/reports/balancesheet_profit_loss.h"
#include "ui/reports/window_adjustment_center.h"
#include "ui/reports/window_financial_year_screen.h"
#include "ui/sales/window_sales_management.h"
#include "ui/signin/zamko_dashboard_screen.h"
#include "ui/stock/stock_status.h"
#include "ui/stock/stock_threshold.h"
#include "ui/stock/stock_transactions.h"
#include "ui/stock/window_stock_adjustment.h"
#include "ui/stock/window_stock_dashboard.h"
#include "ui/tally/tally_sync_import.h"
#include "ui/vouchers/voucher_screens.h"
#include "ui/workforce/service_options_screen.h"
#include "ui/workforce/window_contractor_management.h"
#include "ui/workforce/window_employee_management.h"

namespace torvane {

// Registering builds no screen in the inline entries: each lambda runs when its key is requested
// and reads the arguments given at that moment. It captures nothing, so no organization or session
// data is held between requests. The screen comes back from a bare new with no parent passed, so
// the receiving side has to give it an owner.
void ScreenCatalog::registerAll()
{
    // Each area adds its screens here, one line per screen or one call per area.
    DestinationRegistry::registerDestination("DataSavedScreen", [](const DestinationArgs &args) {
        // An explicit organizationId wins over the one in the organization map. With
        // organizationId empty and the map holding "org7", the screen gets "org7"; with
        // organizationId "org9" the map is not read at all.
        return new DataSavedScreen(args.organizationId.isEmpty()
                ? args.organization.value(QStringLiteral("organizationId")).toString()
                : args.organizationId);
    });
    // This and the entries down to WindowAssetsManagement hand over just the organization. Other
    // fields a caller sets in the arguments, such as accountName, do not reach these screens;
    // passing one on means changing both the lambda and the constructor.
    DestinationRegistry::registerDestination("WindowCategoryManagement",
        [](const DestinationArgs &a) { return new WindowCategoryManagement(a.organization); });
    DestinationRegistry::registerDestination(
        "WindowMaterialCenterManagement", [](const DestinationArgs &a) {
            return new WindowMaterialCenterManagement(a.organization);
        });
    DestinationRegistry::registerDestination("WindowUnitsManagement",
        [](const DestinationArgs &a) { return new WindowUnitsManagement(a.organization); });
    // A different class from WindowFinancialYearScreen, which is registered further down by its
    // own method; neither entry stands in for the other.
    DestinationRegistry::registerDestination(
        "WindowFinancialYearManagement", [](const DestinationArgs &args) {
            return new WindowFinancialYearManagement(args.organization);
        });
    DestinationRegistry::registerDestination(
        "WindowContractorManagement", [](const DestinationArgs &args) {
            return new WindowContractorManagement(args.organization);
        });
    DestinationRegistry::registerDestination("WindowBrokerManagement",
        [](const DestinationArgs &args) { return new WindowBrokerManagement(args.organization); });
    DestinationRegistry::registerDestination(
        "WindowTransportManagement", [](const DestinationArgs &args) {
            return new WindowTransportManagement(args.organization);
        });
    // The key is spelled letter for letter like the class, "WindowLoanManagment". Keys are plain
    // text, so the compiler does not notice when a caller's spelling differs from the one
    // registered here.
    DestinationRegistry::registerDestination("WindowLoanManagment",
        [](const DestinationArgs &args) { return new WindowLoanManagment(args.organization); });
    DestinationRegistry::registerDestination("WindowAssetsManagement",
        [](const DestinationArgs &args) { return new WindowAssetsManagement(args.organization); });
    // From here to AssistantScreens the classes register themselves, so their keys and their
    // choice of arguments are kept in their own sources, not in this list. A new screen of this
    // kind needs its include above and its call here. This registerAll belongs to
    // AccountMasterScreens, so the call does not recurse.
    AccountMasterScreens::registerAll();
    WindowProductManagement::registerDestination();
    GSTAnalytics::registerDestination();
    WindowSalesManagement::registerDestination();
    WindowRentalManagement::registerDestination();
    WindowRentalReceipt::registerDestination();
    WindowStockDashboard::registerDestination();
    StockStatus::registerDestination();
    StockTransactions::registerDestination();
    WindowStockAdjustment::registerDestination();
    StockThreshold::registerDestination();
    TallySyncImport::registerDestination();
    VoucherScreens::registerAll();
    WindowBankTransactionScreen::registerDestination();
    ChequeManagementScreen::registerDestination();
    WindowBudgetManagement::registerDestination();
    WindowEmployeeManagement::registerDestination();
    ServiceOptionsScreen::registerDestination();
    AuditManagementScreen::registerDestination();
    CATools::registerDestination();
    BankingManagement::registerDestination();
    AccountSelectionScreen::registerDestination();
    AccountAnalysis::registerDestination();
    BankAnalytics::registerDestination();
    CashAnalytics::registerDestination();
    WindowCashbookScreen::registerDestination();
    ExpensesAnalytics::registerDestination();
    TransactionsAnalytics::registerDestination();
    AdvancedAnalytics::registerDestination();
    // The two profit and loss screens are separate classes with separate headers, so each needs
    // its own call.
    ProfitLossAnalyticsScreen::registerDestination();
    ProfitLossRawAnalysisScreen::registerDestination();
    WindowPrintAndShare::registerDestination();
    // LedgerQuickDialog requests "WindowAccountLedgerScreen" by text and does not include this
    // class. Removing the call would therefore still compile, and the dialog would give no hint of
    // it until a row is opened.
    WindowAccountLedgerScreen::registerDestination();
    WindowLedgersAccountList::registerDestination();
    WindowGroupLedgerView::registerDestination();
    BalanceSheetScreen::registerDestination();
    BalancesheetProfitLoss::registerDestination();
    PartyDuesScreen::registerDestinations();
    NoteFormScreen::registerDestinations();
    WindowPurchaseManagement::registerDestination();
    PurchaseAnalytics::registerDestination();
    WindowGstReturnFiling::registerDestination();
    WindowGstAccountManagement::registerDestination();
    // TaxManagement and TaxManagementScreen differ by one word but are two classes, and both calls
    // are needed.
    TaxManagement::registerDestination();
    TaxManagementScreen::registerDestination();
    OwnerProfile::registerDestination();
    DataSecurity::registerDestination();
    RoleAndPermission::registerDestination();
    SelectSoftware::registerDestination();
    ExcelImportScreen::registerDestination();
    BusyImportScreen::registerDestination();
    WindowAdjustmentCenter::registerDestination();
    WindowFinancialYearScreen::registerDestination();
    SystemSettings::registerDestination();
    Brelmor::registerDestination();
    DeleteOrganizationScreen::registerDestination();
    WindowVisualGraphScreen::registerDestination();
    TransactionSynchronization::registerDestination();
    RecentActivity::registerDestination();
    ZamkoUpdateScreen::registerDestination();
    AssistantScreens::registerAll();
    // Registered inline because this screen takes more than the organization: the sidebar state
    // with its toggle callback, the owner's index and the two ids are unpacked one by one. They
    // are passed by position, so a change in the constructor's parameter order has to be repeated
    // here.
    DestinationRegistry::registerDestination(
        "ZamkoDashboardScreen", [](const DestinationArgs &args) {
            // Unlike the DataSavedScreen entry, organizationId goes through as given: if it is
            // empty while the map holds "org7", the screen receives the empty id along with the
            // map. The closing false is fixed, so no field of the arguments can alter it.
            return new ZamkoDashboardScreen(args.organization, args.isCollapsed,
                args.onToggleSidebar, args.ownerIndex, args.organizationId, args.ownerId, false);
        });
}

} // namespace torvane
