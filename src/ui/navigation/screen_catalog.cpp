#include "ui/navigation/screen_catalog.h"

#include "ui/navigation/destination_registry.h"
#include "ui/onboarding/data_saved_screen.h"

namespace torvane {

void ScreenCatalog::registerAll()
{
    // Each area adds its screens here, one line per screen or one call per area.
    DestinationRegistry::registerDestination("DataSavedScreen", [](const DestinationArgs &args) {
        return new DataSavedScreen(args.organizationId.isEmpty()
                ? args.organization.value(QStringLiteral("organizationId")).toString()
                : args.organizationId);
    });
}

} // namespace torvane
