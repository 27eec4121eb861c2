/*
 * Translates a stored organization row into the map the screens work with. convert() gathers what
 * the row lacks, namely the signed-in user, the e-mail and the owner rows, and passes it to
 * build(), which does no cloud reads and only arranges its arguments. Both take the id from
 * organizationId(), so the owner query and the finished map refer to the same organization.
 * Missing details are logged or replaced by defaults and do not stop the conversion.
 */
#include "organization_map_builder.h"

#include "cloud/client/supabase_service.h"
#include "core/organization_map.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "services/base/indian_state.h"
#include "services/base/signed_in_owner.h"

#include <exception>

namespace torvane {

namespace {
const QString kTag = QStringLiteral("SelectOrganizationScreen");

// Serves the log lines only: an absent value is written as the word "null", which would otherwise
// show as an empty gap.
QString orNull(const QVariant &value)
{
    return RowValues::isAbsent(value) ? QStringLiteral("null") : value.toString();
}
} // namespace

// An absent id is returned as an invalid QVariant, so callers can test it with isAbsent()
// whichever column was looked at.
QVariant OrganizationMapBuilder::organizationId(const Row &row)
{
    const QVariant kbzId = row.value(QStringLiteral("kbz_id"));
    if (!RowValues::isAbsent(kbzId))
        return kbzId;
    const QVariant id = row.value(QStringLiteral("id"));
    return RowValues::isAbsent(id) ? QVariant() : id;
}

QString OrganizationMapBuilder::state(const Row &row)
{
    // Trimmed before the test, so a state made of blanks counts as not stored and the GSTIN is
    // asked instead.
    const QString stored = row.value(QStringLiteral("state")).toString().trimmed();
    if (!stored.isEmpty())
        return stored;
    const auto fromGstin = IndianState::byGstin(row.value(QStringLiteral("gst_number")).toString());
    return fromGstin ? fromGstin->name : QString();
}

Row OrganizationMapBuilder::build(const Row &row, const QString &userId,
    const std::optional<QString> &email, const RowList &owners)
{
    const QVariant id = organizationId(row);
    const QVariant storedName = row.value(QStringLiteral("company_name"));
    // The placeholder goes into all three name keys below, so a screen and a printed document show
    // the same name.
    const QString name = RowValues::isAbsent(storedName) ? QStringLiteral("Unknown Organization")
                                                         : storedName.toString();
    const QVariant phone = row.value(QStringLiteral("phone"));
    const QVariant gstin = row.value(QStringLiteral("gst_number"));
    // The id keeps its stored type under kId but is text under kDataPath, and empty there when
    // absent. The two account e-mails differ without a signed-in address: `ownerEmail` is then
    // null, while `supabaseEmail` falls back to the row's own e-mail.
    Row map {
        {OrganizationMap::kId, id},
        {OrganizationMap::kName, name},
        {OrganizationMap::kAddress, row.value(QStringLiteral("address"))},
        {OrganizationMap::kPhone, phone},
        {OrganizationMap::kEmail, row.value(QStringLiteral("email"))},
        {OrganizationMap::kGstin, gstin},
        {OrganizationMap::kState, state(row)},
        {OrganizationMap::kPan, row.value(QStringLiteral("pan_number"))},
        {QStringLiteral("financial_year_start"), row.value(QStringLiteral("financial_year_start"))},
        {QStringLiteral("user_id"), userId},
        {QStringLiteral("ownerEmail"), email ? QVariant(*email) : QVariant()},
        {QStringLiteral("dataSource"), QStringLiteral("cloud")},
        {QStringLiteral("accessType"), QStringLiteral("online")},
        {OrganizationMap::kDataPath, RowValues::isAbsent(id) ? QString() : id.toString()},
        // The spellings the printed documents read the organization's particulars under.
        {QStringLiteral("name"), name},
        {QStringLiteral("company_name"), name},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("gst_number"), gstin},
        {QStringLiteral("supabaseEmail"), email ? QVariant(*email) : row.value("email")},
        {QStringLiteral("city"), row.value(QStringLiteral("city"))},
        {QStringLiteral("pincode"), row.value(QStringLiteral("pincode"))},
    };
    QVariantList entries;
    for (const Row &owner : owners) {
        // Compared as text, so a row without a `user_id` is dropped unless `userId` is empty too.
        if (owner.value(QStringLiteral("user_id")).toString() != userId)
            continue;
        // Only the id and the name are copied. convert() selects all columns of the owner rows,
        // and whatever else they hold stays out of the map.
        entries.append(Row {
            {QStringLiteral("ownerId"), owner.value(QStringLiteral("owner_id")).toString()},
            {QStringLiteral("owner_name"), owner.value(QStringLiteral("owner_name"))},
        });
    }
    // Set even when no owner matched, so readers find an empty list and not a missing key.
    map.insert(QStringLiteral("owners"), entries);
    return map;
}

Row OrganizationMapBuilder::convert(const Row &row)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    const std::optional<QString> email = SupabaseService::getCurrentUserEmail();
    ZamkoLogger::debug(QStringLiteral("Converting organization to cloud format"), kTag);
    ZamkoLogger::debug(QStringLiteral("Converting for user: %1 (%2)")
                           .arg(userId, email.value_or(QStringLiteral("null"))),
        kTag);
    const QVariant id = organizationId(row);
    const QVariant name = row.value(QStringLiteral("company_name"));
    // Both texts go in through a single arg() call, so a "%2" inside the id is not taken for the
    // second placeholder.
    ZamkoLogger::debug(
        QStringLiteral("Organization ID: %1, Name: %2").arg(orNull(id), orNull(name)), kTag);
    if (RowValues::isAbsent(id))
        ZamkoLogger::warning(QStringLiteral("Organization ID is null"), kTag);
    if (RowValues::isAbsent(name))
        ZamkoLogger::warning(QStringLiteral("Organization name is null"), kTag);

    RowList owners;
    // Without an id there is nothing to filter the owners by, so the query is skipped and the map
    // is still built, with an empty owner list.
    if (RowValues::isAbsent(id)) {
        ZamkoLogger::error(QStringLiteral("Error fetching owners"), kTag,
            QStringLiteral("Organization ID is null"));
    } else {
        try {
            owners = SignedInOwner::from(QStringLiteral("owner_profiles"), userId)
                         .select(QStringLiteral("*"))
                         .eq(QStringLiteral("kbz_id"), id.toString())
                         .execute();
            ZamkoLogger::debug(QStringLiteral("Owners count: %1").arg(owners.size()), kTag);
        } catch (const std::exception &error) {
            // The error ends here on purpose of the result: the organization can still be opened,
            // only without its owners.
            ZamkoLogger::error(
                QStringLiteral("Error fetching owners"), kTag, QString::fromUtf8(error.what()));
            owners.clear();
        }
    }
    Row map = build(row, userId, email, owners);
    ZamkoLogger::debug(QStringLiteral("Organization conversion completed"), kTag);
    return map;
}

} // namespace torvane
