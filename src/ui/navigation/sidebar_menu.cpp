/*
 * Holds the fixed tables behind the sidebar, the menu items of each section and the list its
 * search box looks through, and answers queries against that list. Both are built once, on first
 * use, and handed out by reference. The search list leans on the menu: many of its rows take their
 * target from a menu item found by label, and menu screens it lacks are then appended. A menu
 * label that changes must therefore change in the search rows that refer to it too.
 */
#include "ui/navigation/sidebar_menu.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace torvane {

namespace {

using A = NavTarget::Action;
using G = NavTarget::Args;
using K = SidebarMenuItem::Kind;

SidebarMenuItem screen(const char *label, const char *destination, G args = G::Map)
{
    return {QString::fromUtf8(label), K::Plain, {A::Push, QString::fromUtf8(destination), args}};
}

SidebarMenuItem smooth(const char *label, const char *destination)
{
    return {QString::fromUtf8(label), K::Plain,
        {A::SmoothPush, QString::fromUtf8(destination), G::Map}};
}

// The empty destination matters: sameScreen compares actions when there is no destination, so all
// items made here look alike to it, and addMenuScreens has to leave them out by their kind.
SidebarMenuItem soon(const char *label)
{
    return {QString::fromUtf8(label), K::ComingSoon, {A::ComingSoon, {}, G::None}};
}

// The order within a section is the order in which the sidebar shows the items. Labels are keys as
// well as texts: search rows look items up by them, and the sidebar uses them to mark the chosen
// option and to find a page that is already open.
QMap<SidebarSection, QList<SidebarMenuItem>> buildMenu()
{
    using S = SidebarSection;
    QMap<S, QList<SidebarMenuItem>> menu;
    menu[S::company] = {
        screen("Profile Center", "OrganizationProfile"),
        screen("Bar Code", "BarcodeScannerWidget"),
        screen("Role & Permissions", "RoleAndPermission"),
        screen("Zamko Networking", "WindowZamkoNetworking"),
        screen("Saved Data", "DataSavedScreen"),
        screen("Data Security", "DataSecurity"),
        {"Ledger", K::Plain, {A::LedgerDialog, {}, G::Map}},
    };
    menu[S::configuration] = {
        smooth("Account Management", "WindowAccountManagement"),
        smooth("Group Account Management", "WindowGroupAccountManagement"),
        screen("Products Management", "WindowProductManagement"),
        screen("Category Management", "WindowCategoryManagement"),
        screen("Material Centers", "WindowMaterialCenterManagement"),
        screen("Units Management", "WindowUnitsManagement"),
        screen("Bill Sundry Management", "WindowBillsundryManagement"),
        screen("Transport Management", "WindowTransportManagement"),
        screen("Broker Management", "WindowBrokerManagement"),
        screen("Print And Share", "WindowPrintAndShare"),
    };
    menu[S::transaction] = {
        screen("Sales Management", "WindowSalesManagement"),
        screen("Purchase Management", "WindowPurchaseManagement"),
        {"Rental Management", K::Plain, {A::RentalSheet, {}, G::Map}},
        screen("Payment Management", "WindowPaymentManagement"),
        screen("Receipt Management", "WindowReceiptManagement"),
        screen("Contra Management", "ContraManagement"),
        screen("Journal Management", "WindowJournalManagement"),
        soon("Loan Management"),
        soon("Sales Return"),
        soon("Purchase Return"),
        soon("Debit Note"),
        soon("Credit Note"),
    };
    menu[S::balanceSheet] = {
        screen("View Balance Sheet", "BalanceSheet"),
        screen("Assets Management", "WindowAssetsManagement"),
        screen("Cash Book", "WindowCashbookScreen", G::None),
        screen("Day Book", "BookReportScreen", G::None),
        screen("Adjustment Center", "WindowAdjustmentCenter"),
        screen("Payable Amounts", "WindowPayableAmount"),
        screen("Receivable Amounts", "WindowReceivableAmount"),
        screen("Financial Year Report", "WindowFinancialYearScreen", G::MapFlagCallback),
        screen("Financial Year MNG", "WindowFinancialYearManagement"),
    };
    // Tax Management here opens TaxManagementScreen, while the row of the same label under
    // gstTaxes opens TaxManagement. A lookup by label reaches this one, since features is declared
    // before gstTaxes.
    menu[S::features] = {
        screen("Employee Management", "WindowEmployeeManagement"),
        screen("Synchronization", "TransactionSynchronization"),
        screen("Visual Praph", "WindowVisualGraphScreen", G::MapFalseNoop),
        screen("Contractor Management", "WindowContractorManagement"),
        soon("Node Editor"),
        screen("Notes Management", "NotesManagementScreen"),
        screen("ZamkoSheet", "ZamkoSheetScreen"),
        screen("Budget Management", "WindowBudgetManagement"),
        screen("Table Editor", "TableEditor", G::None),
        screen("CA Tools", "CATools", G::MapFlagCallback),
        screen("Audit Management", "AuditManagementScreen", G::MapFlagCallback),
        screen("Tax Management", "TaxManagementScreen", G::MapFlagCallback),
        screen("Services", "ServiceOptionsScreen", G::MapFlagCallback),
        soon("Monitor Config"),
    };
    menu[S::analytics] = {
        screen("Account Analysis", "AccountSelectionScreen"),
        screen("Sales Analytics", "SalesAnalytics"),
        screen("Purchase Analytics", "PurchaseAnalytics"),
        screen("Product Analytics", "ProductAnalytics"),
        screen("Stock Analytics", "StockAnalytics"),
        screen("Cash Analytics", "CashAnalytics"),
        screen("Bank Analytics", "BankAnalytics"),
        screen("GST Analytics", "GSTAnalytics", G::MapFlagCallback),
        screen("Transactions Analytics", "TransactionsAnalytics"),
        screen("Expenses Analytics", "ExpensesAnalytics"),
        screen("Profit & Loss Analytics", "ProfitLossAnalyticsScreen"),
        screen("Profit & Loss Raw Analysis", "ProfitLossRawAnalysisScreen", G::None),
        screen("Advanced Analytics", "AdvancedAnalytics"),
    };
    menu[S::gstTaxes] = {
        screen("GST Account", "WindowGstAccountManagement"),
        screen("Tax Management", "TaxManagement"),
        screen("GST Return Filing", "WindowGstReturnFiling", G::MapFlagCallback),
    };
    menu[S::banking] = {
        screen("Cheque Management", "ChequeManagementScreen"),
        screen("Bank Transaction", "WindowBankTransactionScreen"),
        screen("Banks Accounts", "BankingManagement", G::MapFlagCallback),
    };
    menu[S::admin] = {
        screen("Stock Dashboard", "WindowStockDashboard"),
        screen("Stock Status", "StockStatus"),
        screen("Stock Transactions", "StockTransactions"),
        screen("Stock Adjustment", "WindowStockAdjustment"),
        screen("Stock Threshold", "StockThreshold"),
    };
    menu[S::settings] = {
        screen("Import & Export", "SelectSoftware"),
        screen("Sidebar Settings", "SidebarManager", G::None),
        screen("System Settings", "SystemSettings", G::None),
        {"System Control", K::UpdateIndicator, {A::Push, "SoftwareInfoScreen", G::Map}},
        screen("Check Update", "ZamkoUpdateScreen", G::MapFalseNoop),
        screen("Recent Activity", "RecentActivity", G::MapFlagCallback),
        soon("Delete Organization Logs"),
        screen("Brelmor Works", "Brelmor", G::MapFalseNoop),
    };
    menu[S::hidden] = {screen("Hidden Option 1", "PlaceholderPage:Hidden Option 1", G::None)};
    return menu;
}

// Takes the first item with exactly this label, going through the sections in declaration order. A
// label that matches nothing yields a default item, whose target is a Push with an empty
// destination, so callers must spell the label as in buildMenu, case and punctuation included.
const SidebarMenuItem &itemNamed(const QString &label)
{
    for (auto section : SidebarSections::declarationOrder())
        for (const auto &item : SidebarMenu::items(section))
            if (item.label == label)
                return item;
    static const SidebarMenuItem none;
    return none;
}

// Borrows the target of a menu item, so both open the same thing with the same args. Label and
// section are free to differ: Cash Flow Forecast takes the target of Cash Analytics, and Stock
// Status is listed under Balance Sheet though the menu keeps it in the admin section.
SearchableOption same(const char *label, const char *section, const char *menuLabel)
{
    return {QString::fromUtf8(label), QString::fromUtf8(section),
        itemNamed(QString::fromUtf8(menuLabel)).target};
}

// For screens the menu does not open, or opens in another way: Group Account uses Push where the
// menu item uses SmoothPush, and Credit Note opens a screen where the menu item shows a notice.
SearchableOption own(
    const char *label, const char *section, A action, const char *destination, G args)
{
    return {QString::fromUtf8(label), QString::fromUtf8(section),
        {action, QString::fromUtf8(destination), args}};
}

// Row order matters: filter returns its matches in this order, and addMenuScreens attaches an
// alias to the first row that leads to the screen.
QList<SearchableOption> buildSearch()
{
    // "Tax Management" exists twice in the menu; the search leads to the tax account master.
    const NavTarget taxMaster = SidebarMenu::items(SidebarSection::gstTaxes).at(1).target;
    // taxMaster was taken by position, index 1 of the gstTaxes list, so a row inserted before it
    // there would change what the search opens.
    return {
        own("Dashboard", "Main", A::SmoothPush, "ZamkoDashboardScreen", G::Dashboard),
        own("My Organization", "Company", A::SmoothPush, "OrganizationProfile", G::Map),
        own("Saved Data", "Company", A::SmoothPush, "DataSavedScreen", G::Map),
        own("Table Editor", "Company", A::SmoothPush, "TableEditor", G::None),
        own("Exit Company", "Company", A::SmoothPush, "SelectOrganizationScreen", G::None),
        same("Ledger", "Company", "Ledger"),
        same("Account Manager", "Configuration", "Account Management"),
        own("Group Account", "Configuration", A::Push, "WindowGroupAccountManagement", G::Map),
        same("Products", "Configuration", "Products Management"),
        same("Category", "Configuration", "Category Management"),
        same("Material Centers", "Configuration", "Material Centers"),
        same("Units Management", "Configuration", "Units Management"),
        same("Bill Sundry", "Configuration", "Bill Sundry Management"),
        same("Transport", "Configuration", "Transport Management"),
        same("Broker", "Configuration", "Broker Management"),
        same("GST Account", "Configuration", "GST Account"),
        {"Tax Management", "Configuration", taxMaster},
        same("Print And Share", "Configuration", "Print And Share"),
        same("Sales Management", "Transaction", "Sales Management"),
        same("Purchase Management", "Transaction", "Purchase Management"),
        same("Payment Management", "Transaction", "Payment Management"),
        same("Receipt Management", "Transaction", "Receipt Management"),
        same("Contra Management", "Transaction", "Contra Management"),
        same("Journal Management", "Transaction", "Journal Management"),
        own("Credit Note", "Transaction", A::Push, "CreditNoteScreen", G::None),
        own("Debit Note", "Transaction", A::Push, "DebitNoteScreen", G::None),
        same("View Balance Sheet", "Balance Sheet", "View Balance Sheet"),
        same("Stock Status", "Balance Sheet", "Stock Status"),
        same("Stock Transactions", "Balance Sheet", "Stock Transactions"),
        same("Stock Adjustment", "Balance Sheet", "Stock Adjustment"),
        same("Adjustment Center", "Balance Sheet", "Adjustment Center"),
        same("Payable Amounts", "Balance Sheet", "Payable Amounts"),
        same("Stock Dashboard", "Balance Sheet", "Stock Dashboard"),
        own("Financial Year Report", "Balance Sheet", A::Push, "WindowFinancialYearScreen",
            G::MapFalseNoop),
        own("Import / Export", "Settings", A::Push, "BusyImportScreen", G::Map),
        same("Import / Export", "Settings", "Import & Export"),
        own("Community", "Settings", A::Push, "CommunityScreen", G::None),
        same("System Control", "Settings", "System Control"),
        same("Recent Activity", "Settings", "Recent Activity"),
        same("Brelmor Works", "Settings", "Brelmor Works"),
        own("Node", "Features", A::Push, "SavedProjectsScreen", G::None),
        same("Notes", "Features", "Notes Management"),
        own("Loan Management", "Features", A::Push, "WindowLoanManagment", G::Map),
        same("Budget Management", "Features", "Budget Management"),
        same("Data Security", "Features", "Data Security"),
        same("Sales Analytics", "Analytics", "Sales Analytics"),
        same("Purchase Analytics", "Analytics", "Purchase Analytics"),
        same("Advanced Analytics", "Analytics", "Advanced Analytics"),
        same("Cash Flow Forecast", "Analytics", "Cash Analytics"),
        same("Bank Transaction", "Banking", "Bank Transaction"),
    };
}

// Equal destinations make the same screen, whatever the action and args: the search's Financial
// Year Report passes other args than the menu's, yet both are WindowFinancialYearScreen. Without a
// destination the action decides, so the ledger dialog differs from the rental sheet. A target
// with a destination does not equal one without.
bool sameScreen(const NavTarget &a, const NavTarget &b)
{
    return a.destination.isEmpty() ? a.action == b.action && b.destination.isEmpty()
                                   : a.destination == b.destination;
}

// The menu's screens the search table leaves out, each under its section's title.
void addMenuScreens(QList<SearchableOption> &options)
{
    for (SidebarSection section : SidebarSections::declarationOrder()) {
        if (section == SidebarSection::hidden)
            continue;
        for (const SidebarMenuItem &item : SidebarMenu::items(section)) {
            // These targets are all the same to sameScreen. Without this check the first would
            // become a search result and the others its aliases.
            if (item.kind == SidebarMenuItem::Kind::ComingSoon)
                continue;
            const auto known = std::find_if(options.begin(), options.end(),
                [&item](const SearchableOption &o) { return sameScreen(o.target, item.target); });
            // A new screen gets its own entry, such as Bar Code under Organization. A known one
            // only gains the menu label as an alias: Profile Center leads to OrganizationProfile,
            // which My Organization already opens, so either name finds that one entry. A label
            // that is already there is not added twice. The iterator must not be used after
            // append, which may invalidate it.
            if (known == options.end())
                options.append({item.label, SidebarSections::title(section), item.target});
            else if (known->label != item.label && !known->aliases.contains(item.label))
                known->aliases.append(item.label);
        }
    }
}

// Expects words in lower case, as filter makes them, because only the option's own text is lowered
// here. Words match as parts of the text, so "cat" finds Category.
bool holdsEveryWord(const SearchableOption &option, const QStringList &words)
{
    // The line break keeps the fields apart. Without it the label Products and the section
    // Configuration would run together, and the word "sconf" would match.
    const QString text = (QStringList {option.label, option.section} + option.aliases)
                             .join(QLatin1Char('\n'))
                             .toLower();
    return std::all_of(
        words.cbegin(), words.cend(), [&text](const QString &word) { return text.contains(word); });
}

} // namespace

// The menu lives until the program ends, so the returned reference may be kept. buildMenu fills
// every section of the enum; a value without an entry would get the shared empty list.
const QList<SidebarMenuItem> &SidebarMenu::items(SidebarSection section)
{
    static const QMap<SidebarSection, QList<SidebarMenuItem>> menu = buildMenu();
    static const QList<SidebarMenuItem> empty;
    const auto it = menu.constFind(section);
    return it == menu.constEnd() ? empty : *it;
}

const QList<SearchableOption> &SidebarMenu::searchableOptions()
{
    // The table rows must be there before addMenuScreens runs, as it compares the menu against
    // them. Its additions therefore follow the table, in the results as well.
    static const QList<SearchableOption> options = [] {
        QList<SearchableOption> all = buildSearch();
        addMenuScreens(all);
        return all;
    }();
    return options;
}

// For "forecast cash" the words are "forecast" and "cash", and Cash Flow Forecast matches although
// the order differs. The result holds copies of the options.
QList<SearchableOption> SidebarMenu::filter(const QString &query)
{
    QList<SearchableOption> matches;
    if (query.isEmpty())
        return matches;
    const QString needle = query.toLower();
    const QStringList words
        = needle.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const auto &option : searchableOptions()) {
        // A query of blanks has no words, and holdsEveryWord would then accept every option. It is
        // compared as it stands instead, with label and section only: one space finds Saved Data
        // but not Dashboard in Main.
        const bool found = words.isEmpty()
            ? option.label.toLower().contains(needle) || option.section.toLower().contains(needle)
            : holdsEveryWord(option, words);
        if (found)
            matches.append(option);
    }
    return matches;
}

QString SidebarMenu::comingSoonText(const QString &label)
{
    return QStringLiteral("Coming Soon - ") + label;
}

} // namespace torvane
