/*
 * Draws 200 generated passwords and checks their length, their characters, that none repeats and
 * that they spread over the alphabet.
 */
#include "core/password_security.h"

#include <QSet>

#include <gtest/gtest.h>

using torvane::PasswordSecurity;

TEST(PasswordSecurity, MakesSixteenCharactersFromTheAlphabet)
{
    const QString alphabet = PasswordSecurity::alphabet();
    // The spread check at the end is worked out for 88 characters, so another size stops the test
    // here.
    ASSERT_EQ(alphabet.size(), 88);
    QSet<QChar> seen;
    QSet<QString> passwords;
    for (int i = 0; i < 200; ++i) {
        const QString password = PasswordSecurity::generateSecurePassword();
        ASSERT_EQ(password.size(), 16);
        for (QChar c : password) {
            ASSERT_TRUE(alphabet.contains(c)) << password.toStdString();
            seen.insert(c);
        }
        passwords.insert(password);
    }
    EXPECT_EQ(passwords.size(), 200);
    // 3,200 draws from 88 characters reach nearly all of them; a narrower source would not.
    EXPECT_GT(seen.size(), 80);
}
