/*
 * Makes the eight housekeeping screens reachable by calling the static registerDestination of each
 * in turn.
 */
#include "ui/housekeeping/housekeeping_screens.h"

#include "ui/housekeeping/brelmor.h"
#include "ui/housekeeping/delete_organization_screen.h"
#include "ui/housekeeping/recent_activity.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/system_settings.h"
#include "ui/housekeeping/transaction_synchronization.h"
#include "ui/housekeeping/window_visual_graph_screen.h"
#include "ui/housekeeping/zamko_update_screen.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

// A new screen in this area needs its own call here. Registering RecentActivity only hands over a
// factory, so its log cleanup and loading begin when the screen is built, not here.
void HousekeepingScreens::registerAll()
{
    SystemSettings::registerDestination();
    Brelmor::registerDestination();
    SoftwareInfoScreen::registerDestination();
    DeleteOrganizationScreen::registerDestination();
    WindowVisualGraphScreen::registerDestination();
    TransactionSynchronization::registerDestination();
    RecentActivity::registerDestination();
    ZamkoUpdateScreen::registerDestination();
}

} // namespace torvane
