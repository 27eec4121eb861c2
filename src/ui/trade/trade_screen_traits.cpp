/*
 * Holds the fixed settings that turn one shared voucher screen into a sales screen or a purchase
 * screen. Two builder functions each fill a whole settings value, and a lookup by kind builds both
 * once and hands out references to them. The screen reads them at run time for its texts, its row
 * keys and its choice of steps, so a change here alters the form, the list, saving and deleting.
 * The builders must stay in step: a setting added to the struct needs a value in both.
 */
#include "ui/trade/trade_screen_traits.h"

#include "services/base/activity_screens.h"
#include "services/trade/trade_voucher_traits.h"

namespace torvane {

namespace {

using Traits = TradeScreenTraits;

// The flags, the delay and the kind have no defaults in the struct, so each must be set here; one
// left out would hold an undefined value. The texts left out, numberRequiredText, activityType and
// activityScreen, stay empty, which means no refusal and no activity trail.
Traits sales()
{
    Traits s;
    s.kind = TradeKind::Sale;
    s.formTab = QStringLiteral("Add Sales");
    s.listTab = QStringLiteral("Sales List");
    s.headerTitle = QStringLiteral("Dud - Sales Management");
    s.shortTitle = QStringLiteral("Sales Management");
    s.listTexts = {.title = QStringLiteral("Sales Management"),
        .subtitle = QStringLiteral("Manage and track all your sales transactions"),
        .searchHint = QStringLiteral("Search sales by voucher, account, or notes..."),
        .partyKey = QStringLiteral("account"),
        .emptyTitle = QStringLiteral("No Sales Records Found"),
        .emptyLine = QStringLiteral("Create your first sales voucher to see it here"),
        .createText = QStringLiteral("+ Create Sale")};
    s.keyHints = {QStringLiteral("Tab moves between boxes"),
        QStringLiteral("Enter or Space opens a picker box"),
        QStringLiteral("Enter in Notes picks the first item"),
        QStringLiteral("Enter in Amount goes to the next item")};
    s.partyLabel = QStringLiteral("Account");
    s.partyHint = QStringLiteral("Select account");
    s.partyField = QStringLiteral("accountField");
    s.numberTakenText = TradeVoucherTraits::of(TradeKind::Sale).numberCheckedTakenText;
    s.dateFieldOpensParty = false;
    s.dateTitle = QStringLiteral("Voucher Date");
    s.itemsTitle = QStringLiteral("Sales Items");
    s.grandTotalLabel = QStringLiteral("Grand Total");
    s.colorsSundryTotal = false;
    s.preselectsFirstProduct = false;
    s.stockLineByStock = true;
    s.quantityAfterProductMs = 500;
    s.unitPickerNamesCompany = false;
    // Together with reloadClearsSearch below, each switch to the list tab reads the store again
    // and opens on the unsearched list.
    s.listReloadsOnItsTab = true;
    s.reloadClearsSearch = true;
    s.sortKeepsWholeList = true;
    s.marksDeletingRow = false;
    s.totalsPartyText = QStringLiteral("All Accounts");
    s.listedPartyKey = QStringLiteral("Account");
    s.listedItemsKey = QStringLiteral("sale_items");
    s.statedSundryKey = QStringLiteral("total_bs_amount");
    s.sundryRowsKey = QStringLiteral("bill_sundry_items");
    s.sundryFromTotal = false;
    s.sortsByDay = false;
    s.sortsNumbersNaturally = false;
    s.sortsQuantity = false;
    s.searchesQuantityForNumbersOnly = false;
    s.confirmsSave = true;
    s.savedText = QStringLiteral("Sale saved & stock updated successfully!");
    s.saveFailedText = QStringLiteral("Failed to save sale");
    s.saveErrorText = QStringLiteral("Failed to save sales entry: %1");
    s.afterSaveShowsList = false;
    s.deleteTitle = QStringLiteral("Delete Sales Voucher");
    s.idKeys = {QStringLiteral("id")};
    s.deleteFailedText = QStringLiteral("Failed to delete voucher. Please try again.");
    // Copies the text set just above, so it has to stay after that line or it would be empty.
    s.missingIdText = s.deleteFailedText;
    s.deletedText = QStringLiteral("Voucher %1 deleted successfully!");
    return s;
}

Traits purchases()
{
    Traits s;
    s.kind = TradeKind::Purchase;
    s.formTab = QStringLiteral("Add Purchase");
    s.listTab = QStringLiteral("Purchase List");
    s.headerTitle = QString::fromLatin1(ActivityScreens::kPurchase);
    s.shortTitle = QStringLiteral("Purchase Management");
    s.listTexts = {.title = QStringLiteral("Purchase Management"),
        .subtitle = QStringLiteral("Manage and track all your purchase transactions"),
        .searchHint = QStringLiteral("Search purchases by voucher, party, or notes..."),
        .partyKey = QStringLiteral("party"),
        .emptyTitle = QStringLiteral("No Purchase Records Found"),
        .emptyLine = QStringLiteral("Create your first purchase voucher to see it here"),
        .createText = QStringLiteral("+ Create Purchase")};
    s.keyHints = {QStringLiteral("Tab moves between boxes"),
        QStringLiteral("Enter or Space opens a picker box"),
        QStringLiteral("Enter in Amount goes to the next item")};
    s.partyLabel = QStringLiteral("Party Name");
    s.partyHint = QStringLiteral("Select party");
    s.partyField = QStringLiteral("partyField");
    s.numberRequiredText = QStringLiteral("Voucher Number is required");
    s.numberTakenText = TradeVoucherTraits::of(TradeKind::Purchase).numberTakenText;
    s.dateFieldOpensParty = true;
    s.dateTitle = QStringLiteral("Date");
    s.itemsTitle = QStringLiteral("Purchase Items");
    s.grandTotalLabel = QStringLiteral("Grand Total:");
    s.colorsSundryTotal = true;
    s.preselectsFirstProduct = true;
    s.stockLineByStock = false;
    s.quantityAfterProductMs = 300;
    s.unitPickerNamesCompany = true;
    // The list is read on the first switch to its tab and redrawn on later ones; a save or a
    // delete reloads it by itself.
    s.listReloadsOnItsTab = false;
    s.reloadClearsSearch = false;
    s.sortKeepsWholeList = false;
    s.marksDeletingRow = true;
    s.totalsPartyText = QStringLiteral("All Parties");
    s.listedPartyKey = QStringLiteral("party");
    s.listedItemsKey = QStringLiteral("purchase_items");
    s.statedSundryKey = QStringLiteral("billSundryAmount");
    s.sundryRowsKey = QStringLiteral("billSundryItems");
    s.sundryFromTotal = true;
    s.sortsByDay = true;
    s.sortsNumbersNaturally = true;
    s.sortsQuantity = true;
    s.searchesQuantityForNumbersOnly = true;
    s.confirmsSave = false;
    s.savedText = QStringLiteral("Purchase saved successfully!");
    s.saveFailedText = QStringLiteral("Failed to save purchase");
    s.saveErrorText = QStringLiteral("Error saving purchase: %1");
    // The list tab opens once the reload has ended. As listReloadsOnItsTab is false here, that
    // switch does not start a second read.
    s.afterSaveShowsList = true;
    s.deleteTitle = QStringLiteral("Delete Purchase");
    // The first key with a non-empty value wins: a row with no purchase_id and an id of 7 is
    // deleted as 7.
    s.idKeys = {QStringLiteral("purchase_id"), QStringLiteral("id")};
    s.missingIdText = QStringLiteral("Invalid purchase ID");
    s.deleteFailedText = QStringLiteral("Failed to delete purchase");
    s.deletedText = QStringLiteral("Purchase voucher \"%1\" deleted successfully!");
    // A non-empty type is what switches the activity trail on for creating, changing and deleting.
    s.activityType = QStringLiteral("Purchase Transaction");
    s.activityScreen = QString::fromLatin1(ActivityScreens::kPurchase);
    return s;
}

} // namespace

// The reference stays valid until the program ends, so callers may keep it.
const TradeScreenTraits &TradeScreenTraits::of(TradeKind kind)
{
    // Built on the first call, by one thread even if several arrive together. The order must
    // follow the values of TradeKind, sales at 0 and purchases at 1, since the kind is the index
    // below.
    static const Traits allTraits[] = {sales(), purchases()};
    return allTraits[static_cast<int>(kind)];
}

} // namespace torvane
