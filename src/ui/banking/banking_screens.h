#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: banking, bank transactions and
// cheques.
class BankingScreens
{
public:
    static void registerAll();
};

} // namespace torvane
