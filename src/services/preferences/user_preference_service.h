#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace torvane {

// The balance-sheet layout in the preference store, and the sidebar and search-bar records of
// the sidebar preference database.
class UserPreferenceService
{
public:
    static inline const QString kBalanceSheetKey = QStringLiteral("balance_sheet_preferences");

    static void savePreference(const QVariantMap &preferences);
    static void saveBalanceSheetPreferences(const QVariantMap &preferences);

    // The sidebar saves return false when the store could not write.
    static bool saveSidebarPreferences(
        const QString &organizationId, const QString &ownerId, const QVariantMap &layout);
    // An empty map when nothing is stored.
    static QVariantMap loadSidebarPreferences(
        const QString &organizationId, const QString &ownerId);

    static bool saveSearchbarPreference(const QJsonValue &value);
    static std::optional<QJsonValue> loadSearchbarPreference(QJsonValue::Type expected);
};

} // namespace torvane
