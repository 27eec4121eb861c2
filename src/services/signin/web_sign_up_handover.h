#pragma once

#include "cloud/client/auth_session.h"
#include "core/row.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace torvane {

// The account a web sign-up made for this installation: the sign-up address carries a random
// hand-over token, and only the row stored with that token is taken, once, by the cloud.
class WebSignUpHandover
{
public:
    // 32 random bytes as hex.
    static QString newToken();
    // The installation's "web_signup_url" with "handover=<token>" added; empty when unset.
    static QUrl signUpAddress(const QString &token);
    // "email" and "temp_password" of the row made for `token`, which the cloud marks processed
    // and clears in the same step; nothing while no such row is pending.
    static std::optional<Row> take(const QString &token);
    // Signs in with the row's account; throws when refused.
    static cloud::AuthResult signIn(const Row &callback);
};

} // namespace torvane
