#include "ui/masters/master_screens.h"

#include "ui/masters/account_master_screens.h"
#include "ui/masters/window_broker_management.h"
#include "ui/masters/window_category_management.h"
#include "ui/masters/window_financial_year_management.h"
#include "ui/masters/window_material_center_management.h"
#include "ui/masters/window_product_management.h"
#include "ui/masters/window_transport_management.h"
#include "ui/masters/window_units_management.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void MasterScreens::registerAll()
{
    AccountMasterScreens::registerAll();
    WindowProductManagement::registerDestination();
    DestinationRegistry::registerDestination("WindowCategoryManagement",
        [](const DestinationArgs &a) { return new WindowCategoryManagement(a.organization); });
    DestinationRegistry::registerDestination(
        "WindowMaterialCenterManagement", [](const DestinationArgs &a) {
            return new WindowMaterialCenterManagement(a.organization);
        });
    DestinationRegistry::registerDestination("WindowUnitsManagement",
        [](const DestinationArgs &a) { return new WindowUnitsManagement(a.organization); });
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
}

} // namespace torvane
