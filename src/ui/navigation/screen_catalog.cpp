#include "ui/navigation/screen_catalog.h"

#include "ui/masters/account_master_screens.h"
#include "ui/masters/window_broker_management.h"
#include "ui/masters/window_financial_year_management.h"
#include "ui/masters/window_transport_management.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void ScreenCatalog::registerAll()
{
    // Each area adds its screens here, one line per screen or one call per area.
    DestinationRegistry::registerDestination(
        "WindowFinancialYearManagement", [](const DestinationArgs &args) {
            return new WindowFinancialYearManagement(args.organization);
        });
    DestinationRegistry::registerDestination("WindowBrokerManagement",
        [](const DestinationArgs &args) { return new WindowBrokerManagement(args.organization); });
    DestinationRegistry::registerDestination(
        "WindowTransportManagement", [](const DestinationArgs &args) {
            return new WindowTransportManagement(args.organization);
        });
    AccountMasterScreens::registerAll();
}

} // namespace torvane
