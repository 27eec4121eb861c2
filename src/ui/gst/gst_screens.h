#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: GST returns, GST accounts and the
// tax screens.
class GstScreens
{
public:
    static void registerAll();
};

} // namespace torvane
