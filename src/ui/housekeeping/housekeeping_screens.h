#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: settings, information, deletion, the
// visual graph, synchronisation, recent activity and updates.
class HousekeepingScreens
{
public:
    static void registerAll();
};

} // namespace torvane
