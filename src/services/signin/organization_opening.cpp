/*
 * Does the cloud work around opening an organization and reports failed writes or reads through
 * its return values and the console. The three functions do not call each other and share no
 * state; each works from the organization map it is given. prepare() writes its stamps before it
 * reads the financial year, and dashboardMap() touches no service at all.
 */
#include "organization_opening.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/organization_map.h"
#include "services/base/financial_year_service.h"
#include "services/base/organization_service.h"

#include <exception>

namespace torvane {

bool OrganizationOpening::saveLoginActivity(
    const Row &organization, const std::optional<QString> &ownerName)
{
    try {
        const std::optional<QString> userId = SupabaseService::getCurrentUserId();
        // Without a user there is no account to file the login under, so nothing is sent and
        // nothing is printed.
        if (!userId)
            return false;
        // Taken once, so `login_time` and `created_at` of one login are identical.
        const QString now = DateFormat::isoLocalNow();
        db().from(QStringLiteral("recent_activities"))
            .insert(Row {
                {QStringLiteral("user_id"), *userId},
                {QStringLiteral("screen_name"), QStringLiteral("Organization Login")},
                {QStringLiteral("organization_name"),
                    organization.value(QStringLiteral("organizationName"))},
                {QStringLiteral("owner_name"), ownerName ? QVariant(*ownerName) : QVariant()},
                {QStringLiteral("change_type"), QStringLiteral("LOGIN")},
                {QStringLiteral("activity_type"), QStringLiteral("ORGANIZATION_LOGIN")},
                {QStringLiteral("login_time"), now},
                {QStringLiteral("created_at"), now},
            })
            .execute();
        return true;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error saving login activity: %1").arg(QString::fromUtf8(error.what())));
        return false;
    }
}

std::optional<Row> OrganizationOpening::prepare(const Row &organization)
{
    OrganizationService::updateSoftwareVersion();
    OrganizationService::saveCurrentDeviceType();
    // Checked after the two stamps, which do not depend on the organization: a map without an id
    // still gets them, but no year is looked up.
    const QString id = OrganizationMap::text(organization, OrganizationMap::kId);
    if (id.isEmpty())
        return std::nullopt;
    try {
        return FinancialYearService::getCurrentFinancialYear(id);
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error loading financial year: %1")
                           .arg(QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

Row OrganizationOpening::dashboardMap(const Row &organization)
{
    Row map = organization;
    // Works on a copy and leaves the caller's map as it was. An empty or missing `dataPath` with
    // the organization id 42 becomes "42"; a filled one is kept.
    if (map.value(QStringLiteral("dataPath")).toString().isEmpty())
        map.insert(QStringLiteral("dataPath"),
            organization.value(QStringLiteral("organizationId")).toString());
    return map;
}

} // namespace torvane
