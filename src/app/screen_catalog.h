#pragma once

namespace torvane {

// Registers every business screen with the destination registry, once at start-up: one call
// per area, each area's function in that area's folder.
class ScreenCatalog
{
public:
    static void registerAll();
};

} // namespace torvane
