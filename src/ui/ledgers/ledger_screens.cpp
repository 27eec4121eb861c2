/*
 * Passes registration on to the static method of each of four screen classes; it keeps no state,
 * and a screen whose call is missing from registerAll() is not registered here.
 */
#include "ui/ledgers/ledger_screens.h"

#include "ui/ledgers/party_dues_screen.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/ledgers/window_ledgers_account_list.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void LedgerScreens::registerAll()
{
    WindowAccountLedgerScreen::registerDestination();
    WindowLedgersAccountList::registerDestination();
    WindowGroupLedgerView::registerDestination();
    PartyDuesScreen::registerDestinations();
}

} // namespace torvane
