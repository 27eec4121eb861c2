#pragma once

#include <QString>

#include <optional>

namespace torvane {

// A unit of measure; conversionFactor is how many base units make one of this unit
// (12 for a dozen of pieces).
struct UnitModel
{
    QString name;
    QString symbol;
    std::optional<QString> description;
    std::optional<double> conversionFactor;
    std::optional<QString> baseUnit;
    QString unitType;
    QString accountType;
};

} // namespace torvane
