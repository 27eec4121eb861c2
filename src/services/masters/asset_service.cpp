#include "asset_service.h"

#include "master_rows.h"

namespace torvane {

RowList AssetService::getAssets()
{
    return MasterRows::readOrEmpty("assets", "asset_name");
}

} // namespace torvane
