#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the organization's profile,
// security, roles, links and networking.
class OrganizationScreens
{
public:
    static void registerAll();
};

} // namespace torvane
