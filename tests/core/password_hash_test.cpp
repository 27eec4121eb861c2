/*
 * Checks that a password hash verifies only against its own password and that the chosen cost
 * shows in the hash text. The cost is a setting shared by the whole process, so the second test
 * puts back what it found.
 */
#include "core/password_hash.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(PasswordHash, VerifiesOnlyTheHashedPasswordAndSaltsEachHash)
{
    const QString first = PasswordHash::hash("12345678");
    const QString second = PasswordHash::hash("12345678");
    EXPECT_TRUE(first.startsWith("$argon2id$"));
    EXPECT_FALSE(first.contains("12345678"));
    // Equal passwords must give different texts, which is why a check has to go through verify and
    // not compare hashes.
    EXPECT_NE(first, second);

    struct Case
    {
        QString stored;
        QString typed;
        bool ok;
    };
    // A stored plain password fails even against itself, and empty never matches empty.
    const Case cases[] = {
        {first, "12345678", true},
        {second, "12345678", true},
        {first, "12345679", false},
        {first, "", false},
        {"12345678", "12345678", false},
        {"", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PasswordHash::verify(c.stored, c.typed), c.ok) << c.stored.toStdString();
}

TEST(PasswordHash, EachCostHashesWithItsOwnArgon2idLimits)
{
    const PasswordHash::Cost kept = PasswordHash::cost();
    struct Case
    {
        PasswordHash::Cost cost;
        // The prefix records memory in KiB (m), passes (t) and lanes (p); 65536 is 64 MiB.
        const char *limits;
    };
    const Case cases[] = {
        {PasswordHash::Cost::Interactive, "$argon2id$v=19$m=65536,t=2,p=1$"},
        {PasswordHash::Cost::Least, "$argon2id$v=19$m=8,t=1,p=1$"},
    };
    for (const Case &c : cases) {
        PasswordHash::setCost(c.cost);
        const QString hash = PasswordHash::hash("12345678");
        EXPECT_TRUE(hash.startsWith(c.limits)) << hash.toStdString();
        EXPECT_TRUE(PasswordHash::verify(hash, "12345678"));
    }
    // Without this, later tests would hash at the least cost.
    PasswordHash::setCost(kept);
}

} // namespace
} // namespace torvane
