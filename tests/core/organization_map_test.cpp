/*
 * Checks how rows with older key spellings are read. One table of cases goes through both ways of
 * reading, a direct lookup of one key and a rewritten row, so the two cannot drift apart. The
 * second test pins down that rewriting only adds keys.
 */
#include "core/organization_map.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(OrganizationMap, OlderSpellingsReadAsTheKeysOfThisSystem)
{
    using M = OrganizationMap;
    struct Case
    {
        const char *label;
        Row map;
        QString key;
        QString expected;
    };
    // An own key with text beats an older spelling, so the first case gives "K1" and not "OLD". An
    // own key that is empty or null counts as unfilled, and the search goes on to the older one.
    const Case cases[] = {
        {"own key", {{"organizationId", "K1"}, {"companyId", "OLD"}}, M::kId, "K1"},
        {"companyId", {{"companyId", "K2"}}, M::kId, "K2"},
        {"kbzId", {{"kbzId", "K3"}}, M::kId, "K3"},
        {"an empty own key gives way", {{"organizationId", ""}, {"kbz_id", "K4"}}, M::kId, "K4"},
        {"a null own key gives way", {{"organizationId", QVariant()}, {"kbzId", "K5"}}, M::kId,
            "K5"},
        {"companyName", {{"companyName", "Asha Stores"}}, M::kName, "Asha Stores"},
        {"company_name", {{"company_name", "Ravi Traders"}}, M::kName, "Ravi Traders"},
        {"companyState", {{"companyState", "Kerala"}}, M::kState, "Kerala"},
        {"company_state", {{"company_state", "Goa"}}, M::kState, "Goa"},
        {"organizationState", {{"organizationState", "Punjab"}}, M::kState, "Punjab"},
        {"organization_state", {{"organization_state", "Assam"}}, M::kState, "Assam"},
        {"phone", {{"phone", "98200"}}, M::kPhone, "98200"},
        {"gst_number", {{"gst_number", "27AAPFU0939F1ZV"}}, M::kGstin, "27AAPFU0939F1ZV"},
        {"path", {{"path", "K6"}}, M::kDataPath, "K6"},
        {"pan_number", {{"pan_number", "AAPFU0939F"}}, M::kPan, "AAPFU0939F"},
        {"nothing", {{"unrelated", "x"}}, M::kState, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(M::text(c.map, c.key), c.expected) << c.label;
        // Where no spelling matches, the key is absent from the canonical row; value() then gives
        // an invalid QVariant, whose text is the expected empty string.
        EXPECT_EQ(M::canonical(c.map).value(c.key).toString(), c.expected) << c.label;
    }
}

TEST(OrganizationMap, CanonicalAddsKeysAndRemovesNothing)
{
    const Row old {{"companyId", "K1"}, {"companyName", "Asha"}, {"owners", QVariantList {}}};
    const Row tidy = OrganizationMap::canonical(old);
    EXPECT_EQ(tidy.value("organizationId"), "K1");
    EXPECT_EQ(tidy.value("organizationName"), "Asha");
    // The old key stays beside the new one, so code still reading "companyId" keeps working.
    EXPECT_EQ(tidy.value("companyId"), "K1");
    EXPECT_TRUE(tidy.contains("owners"));
    EXPECT_FALSE(tidy.contains("state")); // no spelling held one
}

} // namespace
} // namespace torvane
