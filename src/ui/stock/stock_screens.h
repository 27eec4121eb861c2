#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the stock dashboard, status,
// movements, adjustments and thresholds.
class StockScreens
{
public:
    static void registerAll();
};

} // namespace torvane
