/*
 * Sorts the screen names stored with activity entries into the categories the recent-activity
 * screen filters by. One constant table pairs screen names with categories; categoryOf turns it
 * into a hash on first use and answers from that, so a new screen needs only a new row here. A
 * name without a row falls into "System", which is why no row mentions that category.
 */
#include "activity_screens.h"

#include <QHash>

namespace torvane {

namespace {

// Holds bare pointers to string literals, which live as long as the program, so the table can be
// constexpr.
struct ScreenCategory
{
    const char *screen;
    const char *category;
};

// Writers' names first; the snake_case names are those of screens that file their entries
// under their own keys.
constexpr ScreenCategory kTable[] = {
    {ActivityScreens::kAccount, "Account"},
    {ActivityScreens::kTransport, "Transport"},
    {ActivityScreens::kPurchase, "Purchase"},
    {ActivityScreens::kPayment, "Payment"},
    {ActivityScreens::kReceipt, "Receipt"},
    {ActivityScreens::kJournal, "Journal"},
    {ActivityScreens::kVoucherView, "Journal"},
    {ActivityScreens::kRental, "Sales"},
    {ActivityScreens::kOrganizationLogin, "Organization"},
    {ActivityScreens::kPasswordChange, "Organization"},
    {ActivityScreens::kCategory, "Category"},
    {ActivityScreens::kUnits, "Stock"},
    {"group_account_management", "Group Account"},
    {"sales_management", "Sales"},
    {"purchase_management", "Purchase"},
    {"payment_management", "Payment"},
    {"receipt_management", "Receipt"},
    {"journal_management", "Journal"},
    {"contra_management", "Contra"},
    {"tax_management", "Tax"},
    {"stock_dashboard", "Stock"},
    {"stock_adjustment", "Stock"},
    {"stock_transactions", "Stock"},
    {"stock_status", "Stock"},
    {"dashboard", "Dashboard"},
    {"balance_sheet", "Reports"},
    {"account_ledger", "Reports"},
    {"ledger_list", "Reports"},
    {"organization_profile", "Organization"},
    {"employee_management", "Organization"},
    {"contractor_management", "Organization"},
    {"import_export", "Import/Export"},
    {"select_software", "Import/Export"},
    {"zamko_log", "Settings"},
    {"zamko_log_cleanup", "Settings"},
};

} // namespace

QStringList ActivityScreens::categories()
{
    return {"All", "System", "Account", "Group Account", "Sales", "Purchase", "Payment", "Receipt",
        "Journal", "Contra", "Category", "Tax", "Stock", "Dashboard", "Reports", "Organization",
        "Import/Export", "Settings"};
}

QString ActivityScreens::categoryOf(const QString &screenName)
{
    // Built once, on the first call, and only read afterwards.
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> map;
        // insert() replaces an earlier value, so of two rows with the same screen name the later
        // one would win.
        for (const ScreenCategory &entry : kTable)
            map.insert(QString::fromUtf8(entry.screen), QString::fromUtf8(entry.category));
        return map;
    }();
    // The name must match to the last blank: " Dud - Payment Management" gives "Payment", the same
    // text without its leading blank gives "System".
    return index.value(screenName, QStringLiteral("System"));
}

} // namespace torvane
