#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: accounts and their groups, products,
// categories, material centres, units, financial years, brokers and transports.
class MasterScreens
{
public:
    static void registerAll();
};

} // namespace torvane
