#pragma once

#include "core/row.h"

namespace torvane {

// The signed-in owner's fixed assets for the asset register.
class AssetService
{
public:
    // Z to A by name; empty when signed out or on any error.
    static RowList getAssets();
};

} // namespace torvane
