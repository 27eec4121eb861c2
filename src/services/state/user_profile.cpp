/*
 * Converts a profile to and from JSON and keeps real passwords out of its authData. fromJson only
 * checks the shape; a caller then runs applyPasswordRule and isValid, in that order, to decide
 * whether the profile can be kept.
 */
#include "user_profile.h"

#include <QJsonValue>

namespace torvane {

namespace {

// An absent value is written as an explicit null, which readOptionalText turns back into an absent
// one.
QJsonValue optionalText(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<QString> readOptionalText(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (value.isString())
        return value.toString();
    return std::nullopt;
}

} // namespace

QJsonObject UserProfile::toJson() const
{
    return QJsonObject {
        {QStringLiteral("userId"), userId},
        {QStringLiteral("email"), email},
        {QStringLiteral("name"), optionalText(name)},
        {QStringLiteral("avatarUrl"), optionalText(avatarUrl)},
        {QStringLiteral("lastLogin"), lastLogin.toString(Qt::ISODateWithMs)},
        {QStringLiteral("authData"), QJsonObject::fromVariantMap(authData)},
    };
}

std::optional<UserProfile> UserProfile::fromJson(const QJsonObject &json)
{
    const QJsonValue userId = json.value(QStringLiteral("userId"));
    const QJsonValue email = json.value(QStringLiteral("email"));
    const QJsonValue lastLogin = json.value(QStringLiteral("lastLogin"));
    if (!userId.isString() || !email.isString() || !lastLogin.isString())
        return std::nullopt;
    QDateTime when = QDateTime::fromString(lastLogin.toString(), Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    // Stored times carry no zone: they are local times.
    when.setTimeSpec(Qt::LocalTime);
    UserProfile profile;
    profile.userId = userId.toString();
    profile.email = email.toString();
    profile.name = readOptionalText(json, QStringLiteral("name"));
    profile.avatarUrl = readOptionalText(json, QStringLiteral("avatarUrl"));
    profile.lastLogin = when;
    const QJsonValue auth = json.value(QStringLiteral("authData"));
    // Missing or null authData leaves the map empty, so the profile is read but fails isValid for
    // want of an email. A number or a list there refuses the profile.
    if (auth.isObject())
        profile.authData = auth.toObject().toVariantMap();
    else if (!auth.isNull() && !auth.isUndefined())
        return std::nullopt;
    return profile;
}

bool UserProfile::applyPasswordRule()
{
    const QString key = QStringLiteral("password");
    const auto it = authData.constFind(key);
    if (it == authData.constEnd())
        return false;
    const QString value = it->toString();
    // "abc" becomes the marker and gives true, "" is removed and gives true, the marker itself
    // gives false. A second call therefore changes nothing.
    if (value.isEmpty()) {
        authData.remove(key);
        return true;
    }
    if (value == kSessionMarker)
        return false;
    authData.insert(key, kSessionMarker);
    return true;
}

bool UserProfile::isValid() const
{
    // Looks at the entry in authData, not at the email member. Presence is what counts, so an
    // empty access_token also passes.
    if (!authData.contains(QStringLiteral("email")))
        return false;
    return authData.contains(QStringLiteral("access_token"))
        || authData.value(QStringLiteral("password")).toString() == kSessionMarker;
}

} // namespace torvane
