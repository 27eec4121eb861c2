/*
 * Copies an owner's id and name from a map; the text calls with unused results are there for their
 * type check, which throws.
 */
#include "owner_model.h"

#include "model_fields.h"

namespace torvane {

OwnerModel OwnerModel::fromMap(const Row &map)
{
    OwnerModel owner;
    owner.ownerId = ModelFields::text(map, {"ownerId"}, {});
    owner.ownerName = ModelFields::text(map, {"owner_name", "ownerName"}, {});
    ModelFields::text(map, {"ownerEmail"});
    ModelFields::text(map, {"ownerMobile", "ownerPhone"});
    ModelFields::text(map, {"ownerPan"});
    ModelFields::text(map, {"ownerProfileAccessPassword"});
    return owner;
}

} // namespace torvane
