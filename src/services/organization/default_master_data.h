#pragma once

#include "core/row.h"

namespace torvane {

// The starting roles, GST rates, material centres and units of a new organization, as the
// column values of their cloud rows (user_id excluded). A new list at every call, in the order
// they are written.
class DefaultMasterData
{
public:
    static RowList roles(); // 11
    static RowList gstRates(); // 25
    static RowList materialCenters(); // 7
    static RowList units(); // 29
};

} // namespace torvane
