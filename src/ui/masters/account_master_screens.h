#pragma once

namespace torvane {

// Registers the account, group account and bill sundry masters under the sidebar's names.
class AccountMasterScreens
{
public:
    static void registerAll();
};

} // namespace torvane
