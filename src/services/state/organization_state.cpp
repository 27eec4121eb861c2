/*
 * Holds the open organization with its owner and financial year, and the dashboard mode. Setters
 * work out the new values first, then assign and emit changed(), so listeners see a complete
 * state. Only the dashboard mode is stored, through PreferencesHelper.
 */
#include "organization_state.h"

#include "core/models/model_fields.h"
#include "core/preferences_helper.h"
#include "core/row_values.h"

#include <stdexcept>

namespace torvane {

namespace {

constexpr const char *kDashboardKey = "isPlanDashboard";

} // namespace

OrganizationState::OrganizationState(QObject *parent)
    : QObject(parent)
{ }

std::optional<QString> OrganizationState::currentOrganizationId() const
{
    if (!m_organization)
        return std::nullopt;
    return RowValues::optionalText(m_organization->value("organizationId"));
}

std::optional<QString> OrganizationState::financialYearStart() const
{
    if (!m_currentFinancialYear)
        return std::nullopt;
    return RowValues::optionalText(m_currentFinancialYear->value("start_date"));
}

void OrganizationState::setOrganization(
    const Row &organization, const std::optional<QString> &ownerId)
{
    const auto name = ModelFields::text(organization, {"organizationName", "company_name"});
    // The results are dropped; the calls only check the entries. All checks come before the first
    // assignment, so a throw leaves the previous organization in place.
    for (const char *key : {"state", "supabaseUserId", "supabaseEmail"})
        ModelFields::text(organization, {key});

    QVariantList owners;
    const QVariant listed = RowValues::first(organization, {"owners"});
    if (listed.isValid()) {
        if (listed.typeId() != QMetaType::QVariantList)
            ModelFields::fail("owners", "a list");
        owners = listed.toList();
        for (const QVariant &owner : owners)
            if (owner.typeId() != QMetaType::QVariantMap)
                ModelFields::fail("owners", "a list of maps");
    }

    std::optional<QString> chosenName = QStringLiteral("Unknown Owner");
    std::optional<QString> chosenId;
    if (!owners.isEmpty()) {
        Row chosen = owners.first().toMap();
        // With owners A1 and B2, asking for B2 picks the second; asking for C3 matches nothing and
        // keeps A1.
        if (ownerId) {
            for (const QVariant &owner : owners) {
                if (owner.toMap().value("ownerId").toString() == *ownerId) {
                    chosen = owner.toMap();
                    break;
                }
            }
        }
        // Replaces the default even when the chosen owner has no name: "Unknown Owner" is for an
        // empty list only.
        chosenName = RowValues::optionalText(chosen.value("owner_name"));
        chosenId = RowValues::optionalText(chosen.value("ownerId"));
    }

    Row kept = organization;
    // Stripped before the comparison below, as m_organization is; otherwise a map with a password
    // would never equal the kept one.
    kept.remove("password");
    kept.remove("accessPassword");
    // Handing over the organization already open changes nothing a listener shows.
    if (m_organization == kept && m_organizationName == name && m_ownerName == chosenName
        && m_ownerId == chosenId)
        return;
    m_organization = kept;
    m_organizationName = name;
    m_ownerName = chosenName;
    m_ownerId = chosenId;
    emit changed();
}

void OrganizationState::setCurrentFinancialYear(const Row &year)
{
    m_currentFinancialYear = year;
    emit changed();
}

// setOrganization does not touch the year, so a caller opening another organization has to clear
// it here.
void OrganizationState::clearCurrentFinancialYear()
{
    m_currentFinancialYear.reset();
    emit changed();
}

void OrganizationState::toggleDashboardMode()
{
    const bool next = !m_isPlanDashboard;
    // Stored before the member changes, so a failure leaves mode and listeners untouched.
    if (!PreferencesHelper::setString(kDashboardKey, next ? "true" : "false"))
        throw std::runtime_error("The dashboard mode could not be stored");
    m_isPlanDashboard = next;
    emit changed();
}

void OrganizationState::loadDashboardPreference()
{
    // Anything but exactly "true", a missing entry included, means the mode is off.
    const bool plan = PreferencesHelper::getString(kDashboardKey).value_or("false") == "true";
    if (plan == m_isPlanDashboard)
        return;
    m_isPlanDashboard = plan;
    emit changed();
}

} // namespace torvane
