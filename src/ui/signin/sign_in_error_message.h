#pragma once

#include <QString>

namespace torvane {

// The user's message for a failed cloud sign-in: the first rule whose pattern the lower-cased
// error holds, in table order.
class SignInErrorMessage
{
public:
    static QString forError(const QString &error);
    // Switching to a saved profile failed: an unreachable network is never called bad credentials.
    static QString forSwitchFailure(const QString &error, bool online);
};

} // namespace torvane
