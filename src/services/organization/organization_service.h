#pragma once

#include "cloud/auth_session.h"

#include <optional>

namespace torvane {

class OrganizationService
{
public:
    // The signed-in cloud user of the client's current session, or nothing.
    static std::optional<cloud::AuthUser> getCurrentUser();
};

} // namespace torvane
