#pragma once

namespace torvane {

// Registers this area's screens with the destination registry: the audit screen and the
// accountant's tools.
class AuditScreens
{
public:
    static void registerAll();
};

} // namespace torvane
