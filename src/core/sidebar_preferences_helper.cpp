/*
 * Keeps sidebar settings as JSON text in a SQLite table, one row per built id. Save, load and
 * clear each take databaseMutex, then get the shared connection from getDatabase, which opens it
 * or opens another when the path has changed. Errors from encoding, SQLite or a type check are
 * thrown inside and caught at the end of each of the three, where they are printed and become
 * false or nothing.
 */
#include "sidebar_preferences_helper.h"

#include "app_paths.h"
#include "console.h"
#include "date_format.h"
#include "json_text.h"
#include "sqlite_process_settings.h"

#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace torvane {

namespace {

std::mutex &databaseMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<SQLite::Database> &databaseHandle()
{
    static std::unique_ptr<SQLite::Database> handle;
    return handle;
}

// The result is a temporary; SQLiteCpp's bind copies the text, so it need not outlive the call.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Binding an index without a value stores NULL, which keeps an absent owner or organization apart
// from an empty text in its column.
void bindOptional(SQLite::Statement &statement, int index, const std::optional<QString> &text)
{
    if (text)
        statement.bind(index, utf8(*text));
    else
        statement.bind(index);
}

} // namespace

QString SidebarPreferencesHelper::databasePath()
{
    return QDir(AppPaths::appData()).filePath(QStringLiteral("zamko_sidebar_preferences.db"));
}

// Joins the given parts with "_" and leaves no gap for an absent one: "menu", "width" and
// organization "7" without an owner give "menu_width_7". Saved rows are found by this text, so
// changing the order or the separator would leave them unreachable.
QString SidebarPreferencesHelper::buildPreferenceId(const QString &category, const QString &key,
    const std::optional<QString> &organizationId, const std::optional<QString> &ownerId)
{
    QStringList parts {category, key};
    if (organizationId)
        parts.append(*organizationId);
    if (ownerId)
        parts.append(*ownerId);
    return parts.join(QLatin1Char('_'));
}

// Callers hold databaseMutex().
SQLite::Database &SidebarPreferencesHelper::getDatabase()
{
    auto &handle = databaseHandle();
    const std::string path = utf8(databasePath());
    // The data folder can change under a running process (another home), and the file with it.
    if (handle && handle->getFilename() == path)
        return *handle;
    // The old connection is closed before the new one opens; if opening fails, the handle stays
    // empty and the next call tries again.
    handle.reset();
    SqliteProcessSettings::apply();
    try {
        // Held locally until the table is ready: an error in the set-up closes this connection,
        // and the shared handle never gets a half-prepared database.
        auto database = std::make_unique<SQLite::Database>(
            path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // A new SQLite file has user_version 0, so the table is made once and the version then set
        // to 1. If the process stops between the two, the next open repeats the step, which IF NOT
        // EXISTS allows.
        if (database->execAndGet("PRAGMA user_version").getInt() < 1) {
            database->exec("CREATE TABLE IF NOT EXISTS sidebar_preferences ("
                           "id TEXT PRIMARY KEY, category TEXT NOT NULL, key TEXT NOT NULL, "
                           "value TEXT NOT NULL, organization_id TEXT, owner_id TEXT, "
                           "created_at TEXT NOT NULL, updated_at TEXT NOT NULL)");
            database->exec("PRAGMA user_version = 1");
        }
        handle = std::move(database);
        return *handle;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error creating sidebar preferences database: ")
            + QString::fromUtf8(error.what()));
        // Raised again for the calling method's own catch, so a failed open prints two messages.
        throw;
    }
}

bool SidebarPreferencesHelper::saveSidebarPreference(const QString &category, const QString &key,
    const QJsonValue &value, const std::optional<QString> &organizationId,
    const std::optional<QString> &ownerId)
{
    try {
        // Encoded before the lock is taken, so a value that cannot be stored never reaches the
        // database.
        const auto json = JsonText::encode(value);
        if (!json)
            throw std::invalid_argument("value cannot be encoded as JSON");
        // Declared before the statement, so the statement is destroyed while the lock is still
        // held.
        std::lock_guard lock(databaseMutex());
        // The id is the primary key, so saving the same preference again replaces its row.
        SQLite::Statement insert(getDatabase(),
            "INSERT OR REPLACE INTO sidebar_preferences (id, category, key, "
            "value, organization_id, owner_id, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const std::string now = utf8(DateFormat::isoLocalNow());
        insert.bind(1, utf8(buildPreferenceId(category, key, organizationId, ownerId)));
        insert.bind(2, utf8(category));
        insert.bind(3, utf8(key));
        insert.bind(4, utf8(*json));
        bindOptional(insert, 5, organizationId);
        bindOptional(insert, 6, ownerId);
        insert.bind(7, now);
        insert.bind(8, now);
        insert.exec();
        return true;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error saving sidebar preference: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

std::optional<QJsonValue> SidebarPreferencesHelper::loadSidebarPreference(const QString &category,
    const QString &key, QJsonValue::Type expected, const std::optional<QString> &organizationId,
    const std::optional<QString> &ownerId)
{
    try {
        std::lock_guard lock(databaseMutex());
        SQLite::Statement query(
            getDatabase(), "SELECT value FROM sidebar_preferences WHERE id = ?");
        query.bind(1, utf8(buildPreferenceId(category, key, organizationId, ownerId)));
        // A preference never saved is an ordinary case: it gives nothing and prints nothing,
        // unlike the failures below.
        if (!query.executeStep())
            return std::nullopt;
        const auto value = JsonText::decode(QString::fromStdString(query.getColumn(0).getString()));
        if (!value)
            throw std::runtime_error("stored value is not JSON");
        // Types are compared without conversion: a stored 240 loaded as Bool is printed as an
        // error and gives nothing.
        if (value->type() != expected)
            throw std::runtime_error("stored value is of another type than expected");
        return value;
    } catch (const std::exception &error) {
        Console::print(
            QStringLiteral("Error loading sidebar preference: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

bool SidebarPreferencesHelper::clearAllSidebarPreferences()
{
    try {
        std::lock_guard lock(databaseMutex());
        // Empties the table for every category, organization and owner, but leaves the table and
        // its version, so the open connection stays usable.
        getDatabase().exec("DELETE FROM sidebar_preferences");
        Console::print(QStringLiteral("All sidebar preferences cleared"));
        return true;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error clearing sidebar preferences: ")
            + QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace torvane
