/*
 * Checks how the gate decides which sign-in passwords are asked for, how long a wrong attempt
 * makes the user wait, and which owner digits are accepted. The flag and delay checks call static
 * functions on plain values. The owner checks sign accounts up in a test cloud and insert owner
 * rows as the account signed in at that moment, so the order of signUp and insert decides whose
 * row it is.
 */
#include "services/signin/password_gate.h"

#include "cloud/client/supabase_service.h"
#include "core/password_hash.h"
#include "services/base/organization_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(PasswordGate, ReadsTheRequirementFlags)
{
    struct Case
    {
        const char *label;
        std::optional<Row> settings;
        bool org;
        bool owner;
    };
    // Only a real false switches a requirement off. Absent settings, absent keys and values of
    // another type, such as the text "no" or the number 0, all leave the password required.
    const Case cases[] = {
        {"both", Row {{"require_org_password", true}, {"require_owner_password", true}}, true,
            true},
        {"organization only",
            Row {{"require_org_password", true}, {"require_owner_password", false}}, true, false},
        {"owner only", Row {{"require_org_password", false}, {"require_owner_password", true}},
            false, true},
        {"none", Row {{"require_org_password", false}, {"require_owner_password", false}}, false,
            false},
        {"absent settings", std::nullopt, true, true},
        {"absent keys", Row {}, true, true},
        {"unreadable values", Row {{"require_org_password", "no"}, {"require_owner_password", 0}},
            true, true},
    };
    for (const Case &c : cases) {
        const PasswordGate gate = PasswordGate::fromSettings(c.settings);
        EXPECT_EQ(gate.organizationRequired, c.org) << c.label;
        EXPECT_EQ(gate.ownerRequired, c.owner) << c.label;
    }
}

TEST(PasswordGate, WaitsLongerAfterEachWrongAttempt)
{
    // The wait doubles from 1 second and is capped: five failures give 16, and a sixth would give
    // 32 but is held at 30.
    const int expected[] = {0, 1, 2, 4, 8, 16, 30, 30, 30};
    for (int failures = 0; failures < 9; ++failures)
        EXPECT_EQ(PasswordGate::delayAfterFailures(failures), expected[failures]) << failures;
    // A count this large would overflow a plain doubling, so the cap has to hold here too.
    EXPECT_EQ(PasswordGate::delayAfterFailures(1000), 30);
}

TEST(PasswordGate, ChecksOwnerDigitsAgainstTheStoredHash)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "K"}, {"owner_id", "O1"},
            {"owner_password", PasswordHash::hash("99998888")}})
        .execute();
    // Both accounts hold a row with the same K and O1, so only the signed-in account tells the two
    // hashes apart.
    cloud.signUp("asha@example.in");
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", "K"}, {"owner_id", "O1"},
            {"owner_password", PasswordHash::hash("11112222")}})
        .execute();
    struct Case
    {
        const char *owner;
        const char *digits;
        bool ok;
    };
    const Case cases[] = {
        {"O1", "11112222", true},
        {"O1", "99998888", false}, // another account's owner row
        {"O1", "11112223", false},
        {"O1", "", false},
        {"O2", "11112222", false}, // no such owner and no default set
        {"", "11112222", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordGate::verifyOwnerPassword("K", c.owner, c.digits), c.ok)
            << c.owner << " " << c.digits;
}

TEST(PasswordGate, UsesTheInstallationDefaultForAnOwnerWithoutPassword)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("owner_profiles").insert(Row {{"kbz_id", "K"}, {"owner_id", "O1"}}).execute();
    qputenv("TORVANE_DEFAULT_OWNER_PASSWORD_HASH", PasswordHash::hash("55556666").toUtf8());
    EXPECT_TRUE(PasswordGate::verifyOwnerPassword("K", "O1", "55556666"));
    EXPECT_FALSE(PasswordGate::verifyOwnerPassword("K", "O1", "55556667"));
    // The variable belongs to the whole process and would reach later tests. Clearing it also
    // shows that an earlier match is not remembered.
    qunsetenv("TORVANE_DEFAULT_OWNER_PASSWORD_HASH");
    EXPECT_FALSE(PasswordGate::verifyOwnerPassword("K", "O1", "55556666"));
}

} // namespace
} // namespace torvane
