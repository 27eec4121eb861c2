#pragma once

#include "cloud/local/schema.h"

#include <QDate>
#include <QVariant>

#include <optional>
#include <variant>
#include <vector>

namespace SQLite {
class Statement;
} // namespace SQLite

struct sqlite3_stmt;
struct sqlite3_value;

namespace torvane::cloud {

// A value as the embedded store keeps it.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

// Turns JSON-typed values into what SQLite stores for a column type and back, so a boolean
// comes back a boolean and a JSON object an object.
class LocalValues
{
public:
    // Raises 22P02 for a value the column type cannot hold.
    static SqlValue toStorage(const Column &column, const QVariant &value);
    static QVariant toJson(const Column &column, const SqlValue &value);
    static SqlValue read(sqlite3_stmt *statement, int index);
    // The same for a cell of the current row (sqlite3_column_value): each sqlite3_column_* call
    // looks the cell up again under the connection's mutex, so a cell read in parts is read so.
    static SqlValue read(sqlite3_value *cell);
    // The same as toJson(column, read(statement, index)), without the stored value between.
    static QVariant readJson(sqlite3_stmt *statement, int index, const Column &column);
    static QVariant readJson(sqlite3_value *cell, const Column &column);
    static void bind(SQLite::Statement &statement, int index, const SqlValue &value);
    static void bind(sqlite3_stmt *statement, int index, const SqlValue &value);
    // A JSON array of the values, as json_each reads them back.
    static QString jsonArray(const std::vector<SqlValue> &values);
    // The value as PostgreSQL prints it in error details.
    static QString text(const SqlValue &value);
    // A procedure's date parameter: none when null, else its day; what is no day (a date with
    // anything but a time after it) is refused as PostgreSQL does.
    static std::optional<QDate> dayParam(const QVariantMap &params, const QString &name);
    static bool isNull(const SqlValue &value)
    {
        return std::holds_alternative<std::monostate>(value);
    }
};

} // namespace torvane::cloud
