/*
 * Resolves each side of a supply to a state and compares the two, or writes one of them as a code
 * or place of supply. A name is chosen first, from the state text or else the GSTIN, and is then
 * looked up in the table of Indian states.
 */
#include "services/gst/gst_supply_place.h"

#include "core/organization_map.h"
#include "services/base/indian_state.h"

namespace torvane {

namespace {

QString normalized(const QString &name)
{
    return name.trimmed().toLower();
}

// The side's name: its own state, else the state its GSTIN was issued in.
QString nameOf(const GstSupplyPlace::Side &side)
{
    const QString state = side.state.trimmed();
    // A filled state wins even when the table does not know it, and the GSTIN is then not
    // consulted. A caller that wants the GSTIN as a fallback for unknown names must pass it as a
    // separate side.
    if (!state.isEmpty())
        return state;
    const auto fromGstin = IndianState::byGstin(side.gstin);
    return fromGstin ? fromGstin->name : QString();
}

} // namespace

QString GstSupplyPlace::organizationState(const Row &organization)
{
    return nameOf({OrganizationMap::text(organization, OrganizationMap::kState),
        OrganizationMap::text(organization, OrganizationMap::kGstin)});
}

namespace {

std::optional<IndianState> stateOf(const GstSupplyPlace::Side &side)
{
    const QString name = normalized(nameOf(side));
    for (const IndianState &state : IndianState::all())
        if (normalized(state.name) == name)
            return state;
    return std::nullopt;
}

} // namespace

QString GstSupplyPlace::stateCode(const Side &side)
{
    const auto state = stateOf(side);
    return state ? state->gstStateCode : QString();
}

QString GstSupplyPlace::placeOfSupply(const Side &side)
{
    const auto state = stateOf(side);
    return state ? state->gstStateCode + u'-' + state->name : QString();
}

bool GstSupplyPlace::isInterState(const Side &first, const Side &second)
{
    const QString a = normalized(nameOf(first));
    const QString b = normalized(nameOf(second));
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Codes let a side given as "Maharashtra" match one known only by a GSTIN starting with 27.
    const QString codeA = stateCode(first);
    const QString codeB = stateCode(second);
    if (!codeA.isEmpty() && !codeB.isEmpty())
        return codeA != codeB;
    return a != b;
}

} // namespace torvane
