#pragma once

namespace torvane {

// Registers every business screen with the destination registry, once at start-up.
class ScreenCatalog
{
public:
    static void registerAll();
};

} // namespace torvane
