/*
 * Checks how the place of supply is worked out for two sides and when trade between them crosses a
 * state border. The organization's row is first turned into a state name, which is then compared
 * with the party's state and GSTIN.
 */
#include "services/gst/gst_supply_place.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(GstSupplyPlace, CrossesTheBorderOnlyWhenBothSidesAreKnownAndDiffer)
{
    struct Case
    {
        Row organization;
        GstSupplyPlace::Side party;
        bool interState;
    };
    // A state name is matched trimmed and in any letter case, and it outranks the GSTIN beside it:
    // "Maharashtra" with a GSTIN starting 24 stays inside the state. A side that gives neither
    // makes the answer false, while two unlisted names are still compared as text.
    const Case cases[] = {
        {{{"state", "Maharashtra"}}, {" gujarat ", ""}, true},
        {{{"state", "Maharashtra"}}, {"MAHARASHTRA ", ""}, false},
        {{{"gstinNumber", "27AAPFU0939F1ZV"}}, {"Maharashtra", ""}, false},
        {{{"companyState", "Karnataka"}}, {"", "27AAPFU0939F1ZV"}, true},
        {{{"state", "Maharashtra"}}, {"", "24AAPFU0939F1ZV"}, true},
        {{{"state", "Maharashtra"}}, {"Maharashtra", "24AAPFU0939F1ZV"}, false},
        {{}, {"Gujarat", ""}, false},
        {{{"state", "Maharashtra"}}, {"", ""}, false},
        {{{"state", "Atlantis"}}, {"atlantis", ""}, false},
        {{{"state", "Atlantis"}}, {"Lemuria", ""}, true},
    };
    for (const Case &c : cases) {
        const GstSupplyPlace::Side organization {
            GstSupplyPlace::organizationState(c.organization), {}};
        EXPECT_EQ(GstSupplyPlace::isInterState(organization, c.party), c.interState)
            << c.organization.keys().join(',').toStdString() << " " << c.party.state.toStdString();
    }
}

TEST(GstSupplyPlace, TakesTheOrganizationStateFromItsMapElseItsGstin)
{
    EXPECT_EQ(GstSupplyPlace::organizationState({{"state", " Goa "}}), "Goa");
    EXPECT_EQ(GstSupplyPlace::organizationState({{"gstinNumber", "24AAPFU0939F1ZV"}}), "Gujarat");
    // The state comes from the two leading digits of a GSTIN, so "AB" gives an empty name and not
    // an error.
    EXPECT_EQ(GstSupplyPlace::organizationState({{"gstinNumber", "AB"}}), "");
    EXPECT_EQ(GstSupplyPlace::stateCode({"tamil nadu", ""}), "33");
}

} // namespace
} // namespace torvane
