/*
 * Turns the signed-in account's `units` rows into display maps and inserts the units an import
 * needs. Both reads go through MasterRows, while the insert goes straight to the cloud client with
 * the owner's id written into the row. The calls share no state and may come in any order.
 */
#include "units_service.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/row_values.h"
#include "master_rows.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <exception>

namespace torvane {

// The unit's name goes out under both "name" and "unitName", so the two have to change together. A
// row without a type shows as "count"; one without a creation time gets the time of this call,
// which differs from call to call.
Row UnitsService::displayMap(const Row &row)
{
    return Row {
        {"id", row.value("id")},
        {"name", row.value("unit_name")},
        {"unitName", row.value("unit_name")},
        {"symbol", row.value("unit_symbol")},
        {"unitType", RowValues::valueOr(row, "unit_type", QStringLiteral("count"))},
        {"description", row.value("description")},
        {"accountType", RowValues::valueOr(row, "account_type", QStringLiteral("System"))},
        {"createdAt", RowValues::valueOr(row, "created_at", DateFormat::isoLocalNow())},
    };
}

RowList UnitsService::getUnits()
{
    const auto user = OrganizationService::getCurrentUser();
    if (!user)
        return {};
    RowList maps;
    for (const Row &row : MasterRows::read(user->id, "units", "unit_name"))
        maps.append(displayMap(row));
    return maps;
}

RowList UnitsService::getAllUnits()
{
    return MasterRows::readOrEmpty("units");
}

Row UnitsService::createUnit(
    const QString &organizationId, const QString &unitName, const QString &unitSymbol)
{
    // The owner check sits inside the try, so being signed out comes back as success false with
    // the reason in the message instead of as an exception.
    try {
        const QString owner = SignedInOwner::requireUserId();
        // The account is named by user_id; owner_id takes a fixed text and tells no accounts
        // apart.
        db().from("units")
            .insert(Row {
                {"user_id", owner},
                {"company_id", organizationId},
                {"unit_name", unitName},
                {"unit_symbol", unitSymbol},
                {"unit_type", "Standard"},
                {"description", "Auto-created from import"},
                {"owner_id", "default_owner"},
                {"created_at", DateFormat::isoLocalNow()},
                {"account_type", "User"},
            })
            .execute();
        return Row {{"success", true}, {"message", "Unit created successfully"}};
    } catch (const std::exception &error) {
        return Row {{"success", false},
            {"message", QStringLiteral("Error creating unit: ") + QString::fromUtf8(error.what())}};
    }
}

} // namespace torvane
