#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvane::cloud {

// The signed-in cloud account as the backend describes it.
struct AuthUser
{
    QString id;
    QString email;
    QVariantMap userMetadata;
};

// A current session: the user and its tokens. Tokens are secrets: never log them.
struct AuthSession
{
    AuthUser user;
    QString accessToken;
    QString refreshToken;
};

// Signing out here only, or on every device the account is signed in on.
enum class SignOutScope { ThisDevice, AllDevices };

// What sign-in and sign-up answer; callers treat a present user as success.
struct AuthResult
{
    std::optional<AuthSession> session;
    std::optional<AuthUser> user;
};

} // namespace torvane::cloud
