/*
 * Calls registerDestination on five screen classes in turn, so that a single call to registerAll
 * covers the whole area. A screen added here needs a line of its own in that function.
 */
#include "ui/organization/organization_screens.h"

#include "ui/navigation/destination_registry.h"
#include "ui/organization/data_security.h"
#include "ui/organization/organization_profile.h"
#include "ui/organization/role_and_permission.h"
#include "ui/organization/window_link_organizations.h"
#include "ui/organization/window_zamko_networking.h"

namespace torvane {

void OrganizationScreens::registerAll()
{
    DataSecurity::registerDestination();
    RoleAndPermission::registerDestination();
    WindowLinkOrganizations::registerDestination();
    OrganizationProfile::registerDestination();
    WindowZamkoNetworking::registerDestination();
}

} // namespace torvane
