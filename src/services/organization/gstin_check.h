#pragma once

#include "services/base/indian_state.h"

#include <QString>

#include <optional>

namespace torvane {

// The one check of a typed GSTIN, for the organization wizard and the account master alike: its
// form with the check character, and the state its first two digits name against a chosen state.
//
//   if (const auto problem = GstinCheck::problem(gstin, stateName)) showError(*problem);
class GstinCheck
{
public:
    // What is wrong, in words for the user; nothing when `gstin` is well formed and, with a
    // state chosen, was issued in that state. An unknown `stateName` is not compared.
    static std::optional<QString> problem(const QString &gstin, const QString &stateName = {});
    // The state a well-formed GSTIN was issued in; nothing for any other text.
    static std::optional<IndianState> stateOf(const QString &gstin);
};

} // namespace torvane
