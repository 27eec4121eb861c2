#pragma once

#include "core/models/organization_model.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace torvane {

// The rows of the organization profile's overview cards, each a label and its value in the
// order shown.
class OrganizationProfileService
{
public:
    using Rows = QList<std::pair<QString, QString>>;

    // Name, Industry, Location, GST Status, Created ("5 Mar 2025").
    static Rows organizationInfo(const OrganizationModel &organization);
    // Total Owners and the first three owners (the signed-in one marked " (Active)"), then
    // "+<n> more"; "Status" "No owners" without any.
    static Rows ownersDetails(
        const OrganizationModel &organization, const std::optional<QString> &activeOwnerId);
    // The details present, the currency ("INR" without a symbol) and the current financial year
    // of the organization, read from the store; a failed year read leaves the year rows out.
    static Rows additionalInfo(const OrganizationModel &organization);
};

} // namespace torvane
