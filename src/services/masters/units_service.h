#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// The signed-in owner's units of measure, and units created by the import.
class UnitsService
{
public:
    // Unit display maps, Z to A by name; empty when signed out; cloud errors reach the caller.
    static RowList getUnits();
    // The rows as stored; empty when signed out or on any error.
    static RowList getAllUnits();
    // {success, message}; never throws. Imported units are the owner's own: account type "User".
    static Row createUnit(
        const QString &organizationId, const QString &unitName, const QString &unitSymbol);

    // The display map of one `units` row.
    static Row displayMap(const Row &row);
};

} // namespace torvane
