/*
 * Gives the destination registry one factory for each of the three master pages, keyed by page
 * name. Registering builds no page: a page is constructed when its factory runs, and the factory
 * takes only the organization from the arguments and passes no parent.
 */
#include "ui/masters/account_master_screens.h"

#include "ui/masters/window_account_management.h"
#include "ui/masters/window_billsundry_management.h"
#include "ui/masters/window_group_account_management.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void AccountMasterScreens::registerAll()
{
    DestinationRegistry::registerDestination("WindowAccountManagement",
        [](const DestinationArgs &args) { return new WindowAccountManagement(args.organization); });
    DestinationRegistry::registerDestination(
        "WindowGroupAccountManagement", [](const DestinationArgs &args) {
            return new WindowGroupAccountManagement(args.organization);
        });
    DestinationRegistry::registerDestination(
        "WindowBillsundryManagement", [](const DestinationArgs &args) {
            return new WindowBillsundryManagement(args.organization);
        });
}

} // namespace torvane
