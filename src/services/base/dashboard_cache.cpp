/*
 * Keeps dashboard figures as JSON text in the preference store, each with a companion entry for
 * the time its load started. Reading and writing both ask for the signed-in user first and build
 * their entry names through entryName, so a value is found again only under the same user,
 * organization and key.
 */
#include "dashboard_cache.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "core/preferences_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace torvane {

namespace {

const QString kTimeSuffix = QStringLiteral("_time");

// Only arrays and objects keep their content. toObject() gives an empty object for any other
// value, so a bare number would be stored as {}.
QString jsonText(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

bool DashboardCache::isFresh(const QDateTime &storedAt, const QDateTime &now, int limitMinutes)
{
    // Needed because secsTo() returns 0 for an invalid time, which would make an unreadable time
    // look brand new.
    if (!storedAt.isValid())
        return false;
    // Cut toward zero, so a time a few seconds ahead is 0 minutes old.
    const qint64 minutes = storedAt.secsTo(now) / 60;
    // With a limit of 10, an age of 599 seconds is 9 minutes and fresh; 600 seconds is 10 minutes
    // and stale.
    return minutes < limitMinutes;
}

std::optional<QJsonValue> DashboardCache::readFresh(
    const QString &key, const QString &organizationId, const QDateTime &now, int limitMinutes)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return std::nullopt;
    const QString name = entryName(key, *userId, organizationId);
    const auto time
        = PreferencesHelper::getString(entryName(key + kTimeSuffix, *userId, organizationId));
    const auto value = PreferencesHelper::getString(name);
    if (!time || !value
        || !isFresh(QDateTime::fromString(*time, Qt::ISODateWithMs), now, limitMinutes))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(value->toUtf8());
    if (document.isArray())
        return QJsonValue(document.array());
    if (document.isObject())
        return QJsonValue(document.object());
    // Text that does not parse gives a document that is neither array nor object and counts as a
    // miss.
    return std::nullopt;
}

void DashboardCache::write(const QString &key, const QString &organizationId,
    const QJsonValue &value, const QDateTime &startedAt)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return;
    // The value goes first: if only this entry gets written, the new figures sit under the older
    // time and are at worst reloaded early. The other order could pass old figures off as new.
    PreferencesHelper::setString(entryName(key, *userId, organizationId), jsonText(value));
    PreferencesHelper::setString(
        entryName(key + kTimeSuffix, *userId, organizationId), DateFormat::isoLocal(startedAt));
}

QString DashboardCache::entryName(
    const QString &key, const QString &userId, const QString &organizationId)
{
    // One group per account and organization; the ids are percent-encoded so no character in
    // them can reach into another group's entries.
    const auto encoded
        = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // The three-argument arg() fills all places in one pass. Chained calls could take the percent
    // signs of an encoded id, such as "a%2Fb" for "a/b", for further places.
    return QStringLiteral("dashboard/%1/%2/%3").arg(encoded(userId), encoded(organizationId), key);
}

} // namespace torvane
