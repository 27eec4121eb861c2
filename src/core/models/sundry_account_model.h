#pragma once

#include <QString>

#include <optional>

namespace torvane {

// The small account record the bill-sundry master builds for a new sundry (name, group and
// whether the sundry adds to a bill); it has no map conversion.
struct SundryAccountModel
{
    QString accountName;
    QString groupAccount;
    std::optional<bool> isPositive;
};

} // namespace torvane
