#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: employees, contractors and the
// service options.
class WorkforceScreens
{
public:
    static void registerAll();
};

} // namespace torvane
