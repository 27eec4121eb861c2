/*
 * Covers the pure rules behind sign-in: error text to user message, the wording for a failed
 * account switch, and whether another account may be added. No window or cloud is involved, so a
 * table of inputs and expected results is enough for most of it.
 */
#include "ui/signin/sign_in_error_message.h"

#include "ui/signin/profile_switch_rules.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SignInErrorMessage, TriesTheRulesInTableOrder)
{
    struct Case
    {
        const char *error;
        const char *message;
    };
    // Matching ignores case and looks for fragments. Order matters where a text fits two rules:
    // "network error while resetting password" must hit the network rule before the password rule,
    // or a lost connection would be shown as a weak password.
    const Case cases[] = {
        {"AuthApiError: Invalid Login Credentials",
            "Invalid email or password. Please check your credentials and try again."},
        {"invalid_credentials",
            "Invalid email or password. Please check your credentials and try again."},
        {"Email not confirmed", "Please verify your email address before signing in."},
        {"429 rate_limit", "Too many login attempts. Please wait a moment and try again."},
        {"network error while resetting password",
            "Network connection error. Please check your internet and try again."},
        {"Connection refused",
            "Network connection error. Please check your internet and try again."},
        {"request timeout", "Network connection error. Please check your internet and try again."},
        {"user_not_found", "No account found with this email address."},
        {"Password should be at least 6 characters",
            "Password requirements not met. Please use a stronger password."},
        {"Signups_Disabled", "New account registration is currently disabled."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SignInErrorMessage::forError(c.error), QString::fromUtf8(c.message)) << c.error;
}

TEST(SignInErrorMessage, CallsAnOfflineSwitchAnUnreachableNetwork)
{
    // The same error text is used twice, so only the online flag makes the difference. When
    // online, the ordinary table applies.
    EXPECT_EQ(SignInErrorMessage::forSwitchFailure("Invalid login credentials", false),
        "Network is unreachable. Please check your connection and try again.");
    EXPECT_EQ(SignInErrorMessage::forSwitchFailure("Invalid login credentials", true),
        "Invalid email or password. Please check your credentials and try again.");
}

TEST(ProfileSwitchRules, AllowsTwoAccountsAndReplacesTheSameEmail)
{
    auto profile = [](const char *email) {
        UserProfile p;
        p.userId = QString::fromUtf8(email);
        p.email = QString::fromUtf8(email);
        return p;
    };
    const QList<UserProfile> none;
    const QList<UserProfile> one {profile("a@x.in")};
    const QList<UserProfile> two {profile("a@x.in"), profile("b@x.in")};
    struct Case
    {
        // Points at the lists above instead of copying them, so they must outlive the table.
        const QList<UserProfile> *profiles;
        const char *email;
        bool refused;
    };
    const Case cases[] = {
        {&none, "a@x.in", false},
        {&one, "b@x.in", false},
        {&two, "c@x.in", true},
        {&two, "B@x.in ", false},
    };
    for (const Case &c : cases) {
        const std::optional<QString> refusal = ProfileSwitchRules::refuseAdd(*c.profiles, c.email);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.email;
        // The text is read only when a refusal exists, since dereferencing an empty optional is
        // undefined.
        if (refusal) {
            EXPECT_EQ(*refusal, "Maximum 2 accounts allowed per device");
        }
    }
}

} // namespace
} // namespace torvane
