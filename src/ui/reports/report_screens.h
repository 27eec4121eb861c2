#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the balance sheet, profit and loss,
// the adjustment centre and the financial year.
class ReportScreens
{
public:
    static void registerAll();
};

} // namespace torvane
