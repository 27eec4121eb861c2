/*
 * Converts values between the JSON-typed form callers use and the null, integer, real or text
 * forms SQLite stores. On the way in, toStorage checks a value against its column and either
 * brings it to one agreed spelling or throws a CloudError with a PostgreSQL error code. On the way
 * out, read takes a cell as stored and toJson gives it back its column's type, with readJson as a
 * shortcut through both. The bind functions and jsonArray pass stored values to statements.
 */
#include "cloud/local/local_values.h"

#include "cloud/client/cloud_error.h"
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

#include <charconv>
#include <cmath>
#include <limits>

namespace torvane::cloud {

namespace {

[[noreturn]] void invalid(const Column &column, const QString &text)
{
    throw CloudError(QStringLiteral("22P02"),
        QStringLiteral("invalid input syntax for type %1: \"%2\"").arg(column.typeName, text));
}

// Dates, booleans and reals are spelled out here, so stored text and error messages do not depend
// on QVariant's own formatting.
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

// Bool is left out on purpose: a boolean must not slip into a numeric column as 0 or 1.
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

// The hosted database refuses what a column cannot hold instead of storing something else.
void checkPrecision(const Column &column, double rounded)
{
    // The table covers the usual powers of ten without a call to pow, which serves only for
    // exponents outside 0 to 18.
    static const double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    // Precision 5 with scale 2 leaves 3 digits before the point, so 999.99 passes and 1000 is
    // refused. A negative precision means no limit.
    const int digits = column.precision - column.scale;
    const double limit = digits >= 0 && digits < 19 ? kPowers[digits] : std::pow(10.0, digits);
    if (column.precision < 0 || std::fabs(rounded) < limit)
        return;
    throw CloudError(QStringLiteral("22003"), QStringLiteral("numeric field overflow"),
        QStringLiteral("A field with precision %1, scale %2 must round to an absolute value less "
                       "than 10^%3.")
            .arg(column.precision)
            .arg(column.scale)
            .arg(digits));
}

// Lower-case hex in groups of 8-4-4-4-12, as the store keeps every uuid.
bool isCanonicalUuid(const QString &text)
{
    // Upper-case hex fails here too, which sends such a key down the slower path that rewrites it.
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < 36; ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        if (dash ? c != u'-' : !hex)
            return false;
    }
    return true;
}

void checkText(const QString &text)
{
    // PostgreSQL text cannot hold a null character, so it is refused here as well.
    if (text.contains(QChar(u'\0')))
        throw CloudError(QStringLiteral("54000"), QStringLiteral("null character not permitted"));
}

[[noreturn]] void outOfRange(const Column &column, const QString &text)
{
    throw CloudError(QStringLiteral("22003"),
        QStringLiteral("value \"%1\" is out of range for type %2").arg(text, column.typeName));
}

qint64 checkedInteger(const Column &column, qint64 n)
{
    // A limit of 0 stands for a type without a narrower range than qint64. The lower bound reaches
    // one further than the upper: smallint runs from -32768 to 32767.
    const qint64 limit = column.typeName == QLatin1String("integer") ? 2147483647LL
        : column.typeName == QLatin1String("smallint")               ? 32767LL
                                                                     : 0;
    if (limit && (n > limit || n < -limit - 1))
        outOfRange(column, QString::number(n));
    return n;
}

void appendJsonString(QString &out, const QString &text)
{
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

double roundToScale(double value, int scale)
{
    // Scale 2 goes through Money, so a stored amount rounds exactly as money does elsewhere. A
    // negative scale means the value is kept unrounded; other scales round through decimal text,
    // so 1.23456 at scale 3 becomes 1.235.
    if (scale == 2)
        return Money::fromDouble(value).toDouble();
    if (scale < 0)
        return value;
    return QString::number(value, 'f', scale).toDouble();
}

// Qt's own JSON types are unwrapped by hand and anything else goes through fromVariant. When the
// encoder gives no text the result is null.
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
    // The encoded text is searched, since a null character inside a string shows there as an
    // escape.
    if (text && text->contains(QStringLiteral("\\u0000")))
        throw CloudError(QStringLiteral("22P05"),
            QStringLiteral("unsupported Unicode escape sequence"),
            QStringLiteral("\\u0000 cannot be converted to text."));
    return text ? SqlValue(*text) : SqlValue();
}

} // namespace

SqlValue LocalValues::toStorage(const Column &column, const QVariant &value)
{
    // Null is settled before the type is looked at, so it passes for every column; whether a
    // column may be null is not decided here.
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.type) {
    case ColumnType::Integer: {
        // QVariant would turn a boolean into 0 or 1, so it is refused before any conversion.
        if (value.typeId() == QMetaType::Bool)
            invalid(column, plainText(value));
        if (isNumber(value)) {
            const double d = value.toDouble();
            // 2.5 is refused, not cut to 2.
            if (value.typeId() == QMetaType::Double && d != std::floor(d))
                invalid(column, plainText(value));
            // This has to come before the conversion below: from 2^63 up a double has no qint64 to
            // become.
            if (value.typeId() == QMetaType::Double && std::fabs(d) >= 9.2233720368547758e18)
                outOfRange(column, plainText(value));
            if (value.typeId() == QMetaType::ULongLong
                && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
                outOfRange(column, plainText(value));
            return checkedInteger(column, qint64(value.toLongLong()));
        }
        const QString t = value.toString().trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) {
            // Digits that would not parse are too large rather than malformed:
            // "99999999999999999999" raises 22003, while "12a" raises 22P02.
            static const QRegularExpression digits(QStringLiteral("^[-+]?[0-9]+$"));
            if (digits.match(t).hasMatch())
                outOfRange(column, t);
            invalid(column, plainText(value));
        }
        return checkedInteger(column, n);
    }
    case ColumnType::Numeric:
    case ColumnType::Double: {
        bool ok = value.typeId() != QMetaType::Bool;
        const double d
            = isNumber(value) ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        // Text such as "nan" or "inf" parses as a double, so success alone is not enough.
        if (!ok || !std::isfinite(d))
            invalid(column, plainText(value));
        if (column.type == ColumnType::Double)
            return d;
        if (column.precision > 0 && std::fabs(d) >= std::pow(10.0, column.precision))
            checkPrecision(column, d); // too large to round as money
        // The limit is tested again after rounding, because rounding can cross it: with precision
        // 5 and scale 2, 999.996 becomes 1000.00 and is refused.
        const double rounded = roundToScale(d, column.scale);
        checkPrecision(column, rounded);
        return rounded;
    }
    case ColumnType::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return qint64(value.toBool() ? 1 : 0);
        // Numbers arrive here as well and are judged by their text, so 1 and 0 are taken and 2 is
        // refused.
        const QString t = value.toString().trimmed().toLower();
        if (t == QStringLiteral("true") || t == QStringLiteral("t") || t == QStringLiteral("1"))
            return qint64(1);
        if (t == QStringLiteral("false") || t == QStringLiteral("f") || t == QStringLiteral("0"))
            return qint64(0);
        invalid(column, plainText(value));
    }
    case ColumnType::Uuid: {
        if (value.typeId() == QMetaType::QString && isCanonicalUuid(value.toString()))
            return value.toString(); // the common case: a key read from the store
        static const QRegularExpression uuid(QStringLiteral(
            "^[0-9a-fA-F]{8}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{4}-?[0-9a-fA-F]{12}$"));
        // Braces, missing dashes and capitals are accepted on the way in; the groups are then cut
        // again from the 32 bare digits at 8, 12, 16 and 20.
        QString t = plainText(value).trimmed();
        if (t.startsWith(u'{') && t.endsWith(u'}'))
            t = t.mid(1, t.size() - 2);
        if (!uuid.match(t).hasMatch())
            invalid(column, plainText(value));
        // One spelling, as the hosted database prints it, so two spellings are one key.
        t.remove(u'-');
        return (t.left(8) + u'-' + t.mid(8, 4) + u'-' + t.mid(12, 4) + u'-' + t.mid(16, 4) + u'-'
            + t.mid(20))
            .toLower();
    }
    case ColumnType::Timestamp: {
        // The text is not parsed as a time; only the separator is made uniform. A space sorts
        // before "T", so with both spellings in a column a later time on the same day could come
        // first.
        QString t = plainText(value);
        checkText(t);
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
    // QVariant has no text for a map or a list, so in a date or text column they are kept as JSON.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return jsonStorage(value);
    const QString text = plainText(value);
    checkText(text);
    return text;
}

// A cell whose stored form does not fit its column's type is not an error: it leaves the switch
// and comes back as text.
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
        // SQLite may keep a whole number as an integer in a numeric column, so 5 has to be turned
        // back into the double 5.0.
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
            // Text that does not decode as JSON is handed back unchanged instead of being lost.
            const auto json = JsonText::decode(*t);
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
    return read(sqlite3_column_value(statement, index));
}

SqlValue LocalValues::read(sqlite3_value *cell)
{
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(cell));
    case SQLITE_FLOAT:
        return sqlite3_value_double(cell);
    case SQLITE_NULL:
        return {};
    default: {
        // The text is fetched before its length, since sqlite3_value_bytes then counts the bytes
        // of the UTF-8 form just made. Blobs take this path too.
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        return QString::fromUtf8(text, sqlite3_value_bytes(cell));
    }
    }
}

QVariant LocalValues::readJson(sqlite3_stmt *statement, int index, const Column &column)
{
    return readJson(sqlite3_column_value(statement, index), column);
}

QVariant LocalValues::readJson(sqlite3_value *cell, const Column &column)
{
    // Only pairs of cell and column type that need no conversion are answered here. The rest, such
    // as an integer in a boolean or numeric column, take the full way through toJson, so both ways
    // must agree.
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (column.type == ColumnType::Integer)
            return qlonglong(sqlite3_value_int64(cell));
        break;
    case SQLITE_FLOAT:
        if (column.type == ColumnType::Numeric || column.type == ColumnType::Double)
            return sqlite3_value_double(cell);
        break;
    case SQLITE_TEXT:
        if (column.type != ColumnType::Json) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(cell));
            return QString::fromUtf8(text, sqlite3_value_bytes(cell));
        }
        break;
    default:
        break;
    }
    return toJson(column, read(cell));
}

void LocalValues::bind(sqlite3_stmt *statement, int index, const SqlValue &value)
{
    int rc = SQLITE_OK;
    if (const auto *n = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(statement, index, *n);
    } else if (const auto *d = std::get_if<double>(&value)) {
        rc = sqlite3_bind_double(statement, index, *d);
    } else if (const auto *t = std::get_if<QString>(&value)) {
        // The bytes live only to the end of this branch, so SQLITE_TRANSIENT is needed to make
        // SQLite take its own copy.
        const QByteArray utf8 = t->toUtf8();
        rc = sqlite3_bind_text(
            statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_null(statement, index);
    }
    // The connection is passed along so that the exception carries SQLite's own message for the
    // failure.
    if (rc != SQLITE_OK)
        throw SQLite::Exception(sqlite3_db_handle(statement), rc);
}

// Errors need no check here, as SQLiteCpp throws by itself. Binding an index without a value binds
// null.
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

QString LocalValues::jsonArray(const std::vector<SqlValue> &values)
{
    QString out = QStringLiteral("[");
    out.reserve(qsizetype(values.size()) * 8);
    for (const SqlValue &v : values) {
        // Anything beyond the opening bracket means a value is already written and a comma is due.
        if (out.size() > 1)
            out += u',';
        if (const auto *n = std::get_if<qint64>(&v)) {
            // The longest qint64 takes 20 characters with its sign, so to_chars cannot run out of
            // room.
            char digits[24];
            const auto end = std::to_chars(std::begin(digits), std::end(digits), *n).ptr;
            out += QLatin1StringView(digits, end - digits);
        } else if (const auto *d = std::get_if<double>(&v)) {
            // Seventeen significant digits bring every finite double back exactly. A whole one
            // loses its point: 5.0 is written as 5, which SQLite compares as equal.
            out += QString::number(*d, 'g', 17);
        } else if (const auto *t = std::get_if<QString>(&v)) {
            appendJsonString(out, *t);
        } else {
            out += QStringLiteral("null");
        }
    }
    return out + u']';
}

// Reals take the shortest digits that read back the same, so 0.1 prints as "0.1". A stored boolean
// prints as 1 or 0, since no column type is known here.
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

std::optional<QDate> LocalValues::dayParam(const QVariantMap &params, const QString &name)
{
    const QVariant value = params.value(name);
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toString().trimmed();
    // Only the first ten characters make the day, so "2024-03-05T10:00" gives 5 March. The
    // separator is checked next, which refuses "2024-03-05x", but what follows it is not looked
    // at. Empty text is not null and is refused.
    const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
    if (!day.isValid() || (text.size() > 10 && text.at(10) != u'T' && text.at(10) != u' '))
        throw CloudError(QStringLiteral("22007"),
            QStringLiteral("invalid input syntax for type date: \"%1\"").arg(text));
    return day;
}

} // namespace torvane::cloud
