/*
 * Sends view preferences to two stores: the balance-sheet map goes as compact JSON text to
 * PreferencesHelper under one fixed key, the sidebar and search-bar values go through
 * SidebarPreferencesHelper under a pair of fixed names. Failures are reported differently: the
 * balance-sheet save answers nothing and only prints to the console, while the other saves hand
 * the helper's result to the caller.
 */
#include "user_preference_service.h"

#include "core/console.h"
#include "core/preferences_helper.h"
#include "core/sidebar_preferences_helper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <exception>

namespace torvane {

namespace {

const QString kSidebar = QStringLiteral("sidebar");
const QString kLayoutKey = QStringLiteral("preferences");
const QString kSearchbar = QStringLiteral("searchbar");
const QString kSearchbarKey = QStringLiteral("preference");

} // namespace

// The whole map is written as one value, so an entry left out of it is missing from the stored
// text.
void UserPreferenceService::savePreference(const QVariantMap &preferences)
{
    try {
        const QString json = QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(preferences)).toJson(QJsonDocument::Compact));
        // A refused write is thrown so that it ends in the same console message as any other
        // failure; it does not reach the caller.
        if (!PreferencesHelper::setString(kBalanceSheetKey, json))
            throw std::runtime_error("the preference store refused the value");
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error saving preference %1: %2")
                           .arg(kBalanceSheetKey, QString::fromUtf8(error.what())));
    }
}

void UserPreferenceService::saveBalanceSheetPreferences(const QVariantMap &preferences)
{
    savePreference(preferences);
}

bool UserPreferenceService::saveSidebarPreferences(
    const QString &organizationId, const QString &ownerId, const QVariantMap &layout)
{
    return SidebarPreferencesHelper::saveSidebarPreference(
        kSidebar, kLayoutKey, QJsonObject::fromVariantMap(layout), organizationId, ownerId);
}

QVariantMap UserPreferenceService::loadSidebarPreferences(
    const QString &organizationId, const QString &ownerId)
{
    const auto stored = SidebarPreferencesHelper::loadSidebarPreference(
        kSidebar, kLayoutKey, QJsonValue::Object, organizationId, ownerId);
    // Nothing stored and a stored empty layout both come back as an empty map, so the caller
    // cannot tell them apart.
    return stored ? stored->toObject().toVariantMap() : QVariantMap();
}

bool UserPreferenceService::saveSearchbarPreference(const QJsonValue &value)
{
    return SidebarPreferencesHelper::saveSidebarPreference(kSearchbar, kSearchbarKey, value);
}

// The search-bar value may be of any JSON type, so the caller names the one it expects, where the
// sidebar loader fixes it to an object.
std::optional<QJsonValue> UserPreferenceService::loadSearchbarPreference(QJsonValue::Type expected)
{
    return SidebarPreferencesHelper::loadSidebarPreference(kSearchbar, kSearchbarKey, expected);
}

} // namespace torvane
