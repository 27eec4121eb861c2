#pragma once

namespace torvane {

// Registers the receipt, payment, journal and contra screens and the day book with the
// destination registry.
class VoucherScreens
{
public:
    static void registerAll();
};

} // namespace torvane
