#pragma once

#include "core/row.h"

namespace torvane {

// Reads the signed-in account's roles and team access keys for the roles screen; never fails.
class RoleService
{
public:
    // Ordered by name, Z before A.
    static RowList getRoles();
    // Newest first.
    static RowList getAccessKeys();
};

} // namespace torvane
