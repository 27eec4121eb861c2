#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// Whether a sale or purchase crosses a state border, which decides between IGST and CGST with
// SGST. Each side is known by its state name, else by the first two digits of its GSTIN.
//
//   const bool igst = GstSupplyPlace::isInterState(
//       {GstSupplyPlace::organizationState(organization), {}}, {partyState, partyGstin});
class GstSupplyPlace
{
public:
    struct Side
    {
        QString state;
        QString gstin;
    };

    // The organization's state as its map holds it under any of its spellings, else the state
    // of its GSTIN; empty when neither gives one.
    static QString organizationState(const Row &organization);
    // True only when both sides are known and lie in different states: by GST state code where
    // both resolve to one, else by their names trimmed and lower-cased. A side that is not known
    // keeps the supply within the state.
    static bool isInterState(const Side &first, const Side &second);
    // The GST state code ("27") of a state name in any letter case or of a GSTIN's prefix;
    // empty when neither names a state.
    static QString stateCode(const Side &side);
    // The place of supply as the GST portal writes it, code and name ("27-Maharashtra"); empty
    // when the side names no state.
    static QString placeOfSupply(const Side &side);
};

} // namespace torvane
