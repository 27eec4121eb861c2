/*
 * One static call passes on to four screen classes in turn, and each does its own registering, so
 * a further screen here needs its own line.
 */
#include "ui/gst/gst_screens.h"

#include "ui/gst/tax_management.h"
#include "ui/gst/tax_management_screen.h"
#include "ui/gst/window_gst_account_management.h"
#include "ui/gst/window_gst_return_filing.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void GstScreens::registerAll()
{
    WindowGstReturnFiling::registerDestination();
    WindowGstAccountManagement::registerDestination();
    TaxManagement::registerDestination();
    TaxManagementScreen::registerDestination();
}

} // namespace torvane
