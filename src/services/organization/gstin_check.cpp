/*
 * Checks a GSTIN's form first and its state second, so the state code is read from well-formed
 * text only.
 */
#include "gstin_check.h"

#include "core/gstin.h"

namespace torvane {

std::optional<QString> GstinCheck::problem(const QString &gstin, const QString &stateName)
{
    if (const auto problem = Gstin::problem(gstin))
        return problem;
    const auto state = IndianState::byName(stateName);
    // A GSTIN starting with 27 against Haryana gives "GSTIN state code 27 (Maharashtra) does not
    // match the state Haryana (code 06)."
    if (state && state->gstStateCode != Gstin::stateCode(gstin)) {
        const auto issuer = IndianState::byGstin(gstin);
        const QString owner = issuer ? QStringLiteral(" (%1)").arg(issuer->name) : QString();
        return QStringLiteral("GSTIN state code %1%2 does not match the state %3 (code %4).")
            .arg(Gstin::stateCode(gstin), owner, state->name, state->gstStateCode);
    }
    return std::nullopt;
}

std::optional<IndianState> GstinCheck::stateOf(const QString &gstin)
{
    if (Gstin::problem(gstin))
        return std::nullopt;
    return IndianState::byGstin(gstin);
}

} // namespace torvane
