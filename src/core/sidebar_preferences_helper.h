#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace torvane {

// The sidebar's own settings in the local SQLite file "zamko_sidebar_preferences.db": one row
// per category and key, optionally narrowed to an organization and an owner, holding JSON text.
// The database opens on first use and stays open while the data folder stays the same. Failures are
// printed, never raised: a failed load gives nothing, so callers fall back to their defaults.
class SidebarPreferencesHelper
{
public:
    // False when the value could not be written (the failure is printed too).
    static bool saveSidebarPreference(const QString &category, const QString &key,
        const QJsonValue &value, const std::optional<QString> &organizationId = std::nullopt,
        const std::optional<QString> &ownerId = std::nullopt);
    // The stored value when it is of the expected JSON type; nothing otherwise.
    static std::optional<QJsonValue> loadSidebarPreference(const QString &category,
        const QString &key, QJsonValue::Type expected,
        const std::optional<QString> &organizationId = std::nullopt,
        const std::optional<QString> &ownerId = std::nullopt);
    static bool clearAllSidebarPreferences();

    static QString databasePath();
    static QString buildPreferenceId(const QString &category, const QString &key,
        const std::optional<QString> &organizationId, const std::optional<QString> &ownerId);

private:
    static SQLite::Database &getDatabase();
};

} // namespace torvane
