/*
 * Compares version texts, first as a yes or no answer on whether a candidate is newer than 1.1.4,
 * then by the sign of compare() on parsed versions.
 */
#include "core/version_number.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(VersionNumber, ComparesReleasesAsNumbersAgainstTheRunningVersion)
{
    struct Case
    {
        const char *candidate;
        bool newer;
    };
    const Case cases[] = {
        {"1.1.5", true},
        {"1.2", true},
        {"2.0.0", true},
        {"1.1.10", true},
        {"1.1.4.1", true},
        {"1.1.5-beta", true},
        {" 1.1.5 ", true},
        {"1.1.4", false},
        {"1.1.4 ", false},
        {"1.1.3", false},
        {"1.1", false},
        {"", false},
        {"1.1.4-beta", false},
        {"1.0.9", false},
        {"abc", false},
        {"1..5", false},
        {"1.1.4.0", false},
        {"v2", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VersionNumber::isNewer(QString::fromUtf8(c.candidate), "1.1.4"), c.newer)
            << c.candidate;
}

TEST(VersionNumber, OrdersPreReleasesBeforeTheirRelease)
{
    const auto beta = VersionNumber::parse("2.0-beta");
    const auto rc = VersionNumber::parse("2.0-rc");
    const auto release = VersionNumber::parse("2.0.0");
    // Parsing can yield nothing, so all three must hold a value before they are dereferenced
    // below.
    ASSERT_TRUE(beta && rc && release);
    EXPECT_LT(beta->compare(*release), 0);
    EXPECT_LT(beta->compare(*rc), 0);
    EXPECT_GT(release->compare(*rc), 0);
    EXPECT_EQ(release->compare(*VersionNumber::parse("2")), 0);
}

} // namespace
} // namespace torvane
