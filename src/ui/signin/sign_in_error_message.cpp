/*
 * Turns raw sign-in error text into a sentence for the user by searching it for known fragments.
 * forSwitchFailure settles the offline case itself and leaves the rest to forError.
 */
#include "sign_in_error_message.h"

#include <QStringList>

namespace torvane {

QString SignInErrorMessage::forError(const QString &error)
{
    struct Rule
    {
        // Must be lower case, because the error is lower-cased before the search.
        QStringList patterns;
        const char *message;
    };
    // Built once, on the first call. Order decides when several rules fit: "Timeout: user not
    // found" matches two of them and gets the network message, as that rule stands first.
    static const Rule kRules[] = {
        {{"invalid login credentials", "invalid_credentials"},
            "Invalid email or password. Please check your credentials and try again."},
        {{"email not confirmed", "email_not_confirmed"},
            "Please verify your email address before signing in."},
        {{"too many requests", "rate_limit"},
            "Too many login attempts. Please wait a moment and try again."},
        {{"network", "connection", "timeout"},
            "Network connection error. Please check your internet and try again."},
        {{"user not found", "user_not_found"}, "No account found with this email address."},
        {{"weak password", "password"},
            "Password requirements not met. Please use a stronger password."},
        {{"signup disabled", "signups_disabled"},
            "New account registration is currently disabled."},
    };
    const QString text = error.toLower();
    for (const Rule &rule : kRules) {
        for (const QString &pattern : rule.patterns) {
            if (text.contains(pattern))
                return QString::fromUtf8(rule.message);
        }
    }
    return QStringLiteral("Login failed. Please try again.");
}

// While offline the error text is ignored, so even "invalid login credentials" yields the
// unreachable-network message.
QString SignInErrorMessage::forSwitchFailure(const QString &error, bool online)
{
    if (!online)
        return QStringLiteral(
            "Network is unreachable. Please check your connection and try again.");
    return forError(error);
}

} // namespace torvane
