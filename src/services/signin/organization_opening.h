#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The cloud side of opening an organization: the login record, the account stamps and the
// current financial year. Runs off the UI thread; the screen then sets OrganizationState.
class OrganizationOpening
{
public:
    // Inserts the "Organization Login" row for the signed-in account; false (never a throw) when
    // nobody is signed in or the insert fails.
    static bool saveLoginActivity(const Row &organization, const std::optional<QString> &ownerName);

    // Stamps the software version and device type, then reads the current financial year of the
    // organization (none when it has none or the read fails).
    static std::optional<Row> prepare(const Row &organization);

    // The map handed to the dashboard: `dataPath` filled with the organization id when empty.
    static Row dashboardMap(const Row &organization);
};

} // namespace torvane
