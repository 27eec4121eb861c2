#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvane {

// One cloud account that has signed in on this desktop. authData holds "email", the session's
// "access_token" and "refresh_token" and the marker "password" = "session_based"; never an
// account password (see withPasswordRule).
struct UserProfile
{
    QString userId;
    QString email;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    QDateTime lastLogin;
    QVariantMap authData;

    static inline const QString kSessionMarker = QStringLiteral("session_based");

    QJsonObject toJson() const;
    // Null when "userId", "email" or "lastLogin" is missing or not text, or the date is unreadable.
    static std::optional<UserProfile> fromJson(const QJsonObject &json);

    // A real password becomes the marker and an empty one goes; true when anything changed.
    bool applyPasswordRule();
    // "email" plus an "access_token" or the session marker.
    bool isValid() const;
};

} // namespace torvane
