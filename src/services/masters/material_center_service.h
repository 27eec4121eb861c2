#pragma once

#include "core/row.h"

namespace torvane {

// The signed-in owner's material centres, and centres created by the import.
class MaterialCenterService
{
public:
    // Rows as stored; empty when signed out or on any error.
    static RowList getAllMaterialCenters();
    // Inserts one centre built from `center` (snake_case or camelCase keys). Throws
    // "User not authenticated" when signed out, and before writing when "editable" or
    // "isEnabled" holds something other than a boolean; cloud errors reach the caller.
    static void addMaterialCenter(const Row &center);

    // The row addMaterialCenter writes, without owner and time.
    static Row centerRow(const Row &center);
};

} // namespace torvane
