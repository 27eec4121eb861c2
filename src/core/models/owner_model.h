#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// One owner of an organization as the organization map lists it.
struct OwnerModel
{
    QString ownerId; // "ownerId"
    QString ownerName; // "owner_name", else "ownerName"

    // Also accepts the owner's e-mail, phone, PAN and profile password keys (texts or absent)
    // and keeps none of them. Throws ModelTypeError on a value of the wrong kind.
    static OwnerModel fromMap(const Row &map);
};

} // namespace torvane
