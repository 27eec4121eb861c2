#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The owner records written when an organization is made (`owner_profiles`, one per owner).
class OwnerProfileService
{
public:
    // The signed-in account's record of this owner of this organization (`kbz_id`), with
    // `owner_name` and `owner_phone`; nothing when there is none, when either id is empty or
    // when nobody is signed in. Raises on a failed read.
    static std::optional<Row> find(const QString &organizationId, const QString &ownerId);
};

} // namespace torvane
