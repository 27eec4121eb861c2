/*
 * Turns an organization model into label and value rows for display. Two of the functions work
 * from the model alone and put placeholder words where a value is missing, while additionalInfo
 * mostly leaves missing details out and reads the current financial year from the store. Rows
 * appear in the order they are appended.
 */
#include "organization_profile_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"

#include <QLocale>

namespace torvane {

using Rows = OrganizationProfileService::Rows;

Rows OrganizationProfileService::organizationInfo(const OrganizationModel &organization)
{
    const QString &state = organization.state;
    const QString &country = organization.country;
    QString location = QStringLiteral("Not specified");
    // Both parts give "Delhi, India", one part stands alone without a comma, and neither leaves
    // "Not specified".
    if (!state.isEmpty() && !country.isEmpty())
        location = state + QStringLiteral(", ") + country;
    else if (!state.isEmpty() || !country.isEmpty())
        location = state.isEmpty() ? country : state;
    QString gst = QStringLiteral("Not Registered");
    // The switch decides before the number does: a stored GSTIN with GST off still shows "Not
    // Registered".
    if (organization.enableGST)
        gst = organization.gstinNumber.isEmpty() ? QStringLiteral("Enabled")
                                                 : QStringLiteral("Registered ✨");
    // The C locale keeps the month names English whatever the user's system language is.
    const QString created = organization.createdAt
        ? QLocale::c().toString(organization.createdAt->date(), QStringLiteral("d MMM yyyy"))
        : QStringLiteral("Unknown");
    return {{QStringLiteral("Name"),
                organization.organizationName.isEmpty() ? QStringLiteral("Unknown")
                                                        : organization.organizationName},
        {QStringLiteral("Industry"),
            organization.industryType.value_or(QStringLiteral("Not specified"))},
        {QStringLiteral("Location"), location}, {QStringLiteral("GST Status"), gst},
        {QStringLiteral("Created"), created}};
}

Rows OrganizationProfileService::ownersDetails(
    const OrganizationModel &organization, const std::optional<QString> &activeOwnerId)
{
    const auto &owners = organization.owners;
    if (owners.isEmpty())
        return {{QStringLiteral("Status"), QStringLiteral("No owners")}};
    Rows rows {{QStringLiteral("Total Owners"), QString::number(owners.size())}};
    // The explicit qsizetype is needed because the literal 3 is an int and size() is not, so
    // std::min could not deduce one type. With 5 owners this gives three rows, and "+2 more"
    // follows.
    for (int i = 0; i < std::min<qsizetype>(3, owners.size()); ++i) {
        // Without an active owner id no row is marked.
        const bool active = activeOwnerId && owners[i].ownerId == *activeOwnerId;
        rows.append({QStringLiteral("Owner %1").arg(i + 1),
            owners[i].ownerName + (active ? QStringLiteral(" (Active)") : QString())});
    }
    if (owners.size() > 3)
        rows.append({QStringLiteral("More"), QStringLiteral("+%1 more").arg(owners.size() - 3)});
    return rows;
}

Rows OrganizationProfileService::additionalInfo(const OrganizationModel &organization)
{
    Rows rows;
    // Skips an absent value and an empty one alike, so no label is shown with a blank beside it.
    const auto add = [&rows](const char *label, const std::optional<QString> &value) {
        if (value && !value->isEmpty())
            rows.append({QString::fromLatin1(label), *value});
    };
    add("Industry", organization.industryType);
    add("Phone", organization.telNo);
    add("Email", organization.redodivuEmail);
    add("Website", organization.website);
    add("PAN", organization.panNumber);
    add("GSTIN", organization.gstinNumber);
    rows.append({QStringLiteral("Currency"),
        organization.currencySymbol.isEmpty() ? QStringLiteral("INR")
                                              : organization.currencySymbol});
    add("Establishment Date", organization.establishmentDate);
    // Without an id there is no year to look up, so the rows gathered so far are the result.
    if (!organization.organizationId)
        return rows;
    // The rows above are already in place, so an error here is printed and does not cost them.
    try {
        const auto year = db().from("financial_years")
                              .select("year_name, start_date, end_date")
                              .eq("kbz_id", *organization.organizationId)
                              .eq("is_current", true)
                              .maybeSingle();
        if (year) {
            add("Financial Year", year->value("year_name").toString());
            const QString start = year->value("start_date").toString();
            const QString end = year->value("end_date").toString();
            // The period needs both ends; a year with one date missing still shows its name.
            if (!start.isEmpty() && !end.isEmpty())
                rows.append({QStringLiteral("FY Period"), start + QStringLiteral(" to ") + end});
        }
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error fetching financial year: ") + error.what());
    }
    return rows;
}

} // namespace torvane
