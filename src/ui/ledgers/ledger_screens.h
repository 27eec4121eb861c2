#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: one account's ledger, the account
// list, a group's and the party dues.
class LedgerScreens
{
public:
    static void registerAll();
};

} // namespace torvane
