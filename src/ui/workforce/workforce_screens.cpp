/*
 * Puts three screens in the destination registry. The contractor screen gets its factory here,
 * built with the organization from the opening arguments; the other two supply their own through
 * registerDestination().
 */
#include "ui/workforce/workforce_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/workforce/service_options_screen.h"
#include "ui/workforce/window_contractor_management.h"
#include "ui/workforce/window_employee_management.h"

namespace torvane {

void WorkforceScreens::registerAll()
{
    DestinationRegistry::registerDestination(
        "WindowContractorManagement", [](const DestinationArgs &args) {
            return new WindowContractorManagement(args.organization);
        });
    WindowEmployeeManagement::registerDestination();
    ServiceOptionsScreen::registerDestination();
}

} // namespace torvane
