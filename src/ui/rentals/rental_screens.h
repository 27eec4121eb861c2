#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the rentals and their receipts.
class RentalScreens
{
public:
    static void registerAll();
};

} // namespace torvane
