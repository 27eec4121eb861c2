#pragma once

#include "core/row.h"

namespace torvane {

// Flags go out in their column's own type: 1/0 where the column is an integer, true/false
// where it is a boolean.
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
