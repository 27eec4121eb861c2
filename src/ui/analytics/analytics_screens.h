#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the analysis hub, accounts, bank,
// cash, expenses, transactions, profit and loss, GST, purchases, sales, stock and products.
class AnalyticsScreens
{
public:
    static void registerAll();
};

} // namespace torvane
