#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the choice of software and the
// spreadsheet and Busy imports.
class ImportScreens
{
public:
    static void registerAll();
};

} // namespace torvane
