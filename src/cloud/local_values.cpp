/*
 * Converts values between the callers' QVariants, the SqlValue held in memory and the columns of
 * an SQLite statement. On a write, toStorage checks a value against its column and brings it into
 * the stored form, and bind hands that to a statement. On a read, read takes a result column out
 * and toJson turns it back according to the column's type. An empty SqlValue stands for null
 * throughout. Input that does not fit its column raises CloudError 22P02.
 */
#include "local_values.h"

#include "cloud_error.h"
#include "core/date_format.h"
#include "core/json_text.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>

namespace torvane::cloud {

namespace {

// 22P02 is PostgreSQL's code for text that does not parse as the type. Both texts go in with one
// arg call, so a "%1" inside the refused value is not replaced.
[[noreturn]] void invalid(const Column &column, const QString &text)
{
    throw CloudError(QStringLiteral("22P02"),
        QStringLiteral("invalid input syntax for type %1: \"%2\"").arg(column.typeName, text));
}

// Spells a value for storage as text and for error messages. Doubles take the shortest digits that
// read back to the same number, so 0.1 gives "0.1".
QString plainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return DateFormat::isoLocal(value.toDateTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Bool and text do not count as numbers: for numeric columns toStorage refuses the first and
// parses the second.
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Scale 2 goes through Money and a negative scale leaves the value alone. Other scales format and
// parse back: 1.23456 at scale 3 becomes "1.235", then 1.235.
double roundToScale(double value, int scale)
{
    if (scale == 2)
        return Money::fromDouble(value).toDouble();
    if (scale < 0)
        return value;
    return QString::number(value, 'f', scale).toDouble();
}

SqlValue jsonStorage(const QVariant &value)
{
    QJsonValue json;
    switch (value.typeId()) {
    case QMetaType::QJsonValue:
        json = value.toJsonValue();
        break;
    case QMetaType::QJsonObject:
        json = value.toJsonObject();
        break;
    case QMetaType::QJsonArray:
        json = value.toJsonArray();
        break;
    case QMetaType::QJsonDocument: {
        const QJsonDocument doc = value.toJsonDocument();
        json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
        break;
    }
    default:
        json = QJsonValue::fromVariant(value);
    }
    const auto text = JsonText::encode(json);
    return text ? SqlValue(*text) : SqlValue();
}

} // namespace

SqlValue LocalValues::toStorage(const Column &column, const QVariant &value)
{
    // Null passes for every column type, so this is no check that the column may hold null.
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.type) {
    case ColumnType::Integer: {
        if (value.typeId() == QMetaType::Bool)
            invalid(column, plainText(value));
        if (isNumber(value)) {
            const double d = value.toDouble();
            // A double must be whole: 3.0 is stored as 3, while 3.5 is refused instead of rounded.
            if (value.typeId() == QMetaType::Double && d != std::floor(d))
                invalid(column, plainText(value));
            return qint64(value.toLongLong());
        }
        bool ok = false;
        // Text may have blanks around it but must be an integer: " 42 " gives 42, "4.0" is
        // refused.
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            invalid(column, plainText(value));
        return n;
    }
    case ColumnType::Numeric:
    case ColumnType::Double: {
        bool ok = value.typeId() != QMetaType::Bool;
        const double d
            = isNumber(value) ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            invalid(column, plainText(value));
        return column.type == ColumnType::Numeric ? roundToScale(d, column.scale) : d;
    }
    case ColumnType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return qint64(value.toBool() ? 1 : 0);
        // Numbers also arrive here by their text, so 1 and 0 are accepted and 2 is refused.
        const QString t = value.toString().trimmed().toLower();
        if (t == QStringLiteral("true") || t == QStringLiteral("t") || t == QStringLiteral("1"))
            return qint64(1);
        if (t == QStringLiteral("false") || t == QStringLiteral("f") || t == QStringLiteral("0"))
            return qint64(0);
        invalid(column, plainText(value));
    }
    case ColumnType::Uuid: {
        static const QRegularExpression uuid(QStringLiteral(
            "^[0-9a-fA-F]{8}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{12}$"));
        const QString t = plainText(value);
        if (!uuid.match(t).hasMatch())
            invalid(column, t);
        // Hex digits may come in either case; lower case lets equal ids compare equal as text.
        return t.toLower();
    }
    case ColumnType::Timestamp: {
        // Index 10 is the character after a date: "2024-03-01 09:30" becomes "2024-03-01T09:30",
        // and a bare date of ten characters is left alone.
        QString t = plainText(value);
        if (t.size() > 10 && t.at(10) == u' ')
            t[10] = u'T'; // one spelling, so text order is time order
        return t;
    }
    case ColumnType::Json:
        return jsonStorage(value);
    case ColumnType::Date:
    case ColumnType::Text:
        break;
    }
    // Maps and lists given to a text or date column are stored as JSON text, because QVariant's
    // toString would give an empty string for them.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return jsonStorage(value);
    return plainText(value);
}

QVariant LocalValues::toJson(const Column &column, const SqlValue &value)
{
    if (isNull(value))
        return {};
    switch (column.type) {
    case ColumnType::Integer:
        if (const auto *n = std::get_if<qint64>(&value))
            return qlonglong(*n);
        break;
    case ColumnType::Numeric:
    case ColumnType::Double:
        // SQLite may hold a whole number such as 5.0 as the integer 5, depending on the column's
        // affinity, so both kinds come back as a double.
        if (const auto *n = std::get_if<qint64>(&value))
            return double(*n);
        if (const auto *d = std::get_if<double>(&value))
            return *d;
        break;
    case ColumnType::Boolean:
        if (const auto *n = std::get_if<qint64>(&value))
            return *n != 0;
        break;
    case ColumnType::Json:
        if (const auto *t = std::get_if<QString>(&value)) {
            const auto json = JsonText::decode(*t);
            // Stored text that does not decode as JSON is returned as plain text, so the row can
            // still be read.
            return json ? json->toVariant() : QVariant(*t);
        }
        break;
    default:
        break;
    }
    return text(value);
}

SqlValue LocalValues::read(sqlite3_stmt *statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_NULL:
        return {};
    default: {
        // Blobs take this path as well. The text must be fetched before its byte count, so that
        // the count is that of the UTF-8 form. fromUtf8 copies, so the result outlives the next
        // step of the statement.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement, index));
    }
    }
}

void LocalValues::bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    if (const auto *n = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *n);
    } else if (const auto *d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, index, *d);
    } else if (const auto *t = std::get_if<QString>(&value)) {
        const QByteArray utf8 = t->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes; utf8 is gone at the end of this block,
        // before the statement is stepped.
        rc = sqlite3_bind_text(
            statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_null(statement, index);
    }
    // Binding fails, for example, on an index outside 1 to the parameter count or on a statement
    // that was stepped and not reset.
    if (rc != SQLITE_OK)
        throw SQLite::Exception(sqlite3_db_handle(statement), rc);
}

void LocalValues::bind(SQLite::Statement &statement, int index, const SqlValue &value)
{
    if (const auto *n = std::get_if<qint64>(&value))
        statement.bind(index, static_cast<int64_t>(*n));
    else if (const auto *d = std::get_if<double>(&value))
        statement.bind(index, *d);
    else if (const auto *t = std::get_if<QString>(&value))
        statement.bind(index, t->toStdString());
    else
        statement.bind(index);
}

// Null becomes the word "null" here; toJson handles null before it falls back to this.
QString LocalValues::text(const SqlValue &value)
{
    if (const auto *n = std::get_if<qint64>(&value))
        return QString::number(*n);
    if (const auto *d = std::get_if<double>(&value))
        return QString::number(*d, 'g', QLocale::FloatingPointShortest);
    if (const auto *t = std::get_if<QString>(&value))
        return *t;
    return QStringLiteral("null");
}

} // namespace torvane::cloud
