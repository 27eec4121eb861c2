/*
 * Lets the rental management and rental receipt screens each enter themselves in the destination
 * registry through one call.
 */
#include "ui/rentals/rental_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/rentals/window_rental_management.h"
#include "ui/rentals/window_rental_receipt.h"

namespace torvane {

void RentalScreens::registerAll()
{
    WindowRentalManagement::registerDestination();
    WindowRentalReceipt::registerDestination();
}

} // namespace torvane
