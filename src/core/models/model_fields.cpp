/*
 * Reads typed values out of loosely typed rows for the models. The readers that take a list of
 * keys let RowValues::first pick the value, return nothing when there is none, and then check the
 * kind before converting, because QVariant's own conversions would quietly turn a wrong kind into
 * a default. Date text goes through parseLenient, which reports failure as an empty result;
 * parseStrict turns that into a ModelTypeError. isoText is the way back from a time to text.
 */
#include "model_fields.h"

#include "core/date_format.h"
#include "core/row_values.h"

#include <QRegularExpression>

namespace torvane {

void ModelFields::fail(const char *key, const char *expected)
{
    throw ModelTypeError(QString("type error: \"%1\" is not %2").arg(key, expected).toStdString());
}

bool ModelFields::isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool ModelFields::isBool(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool;
}

// Goes by the stored type, not by what could be converted: the text "5", the real 5.0 and a
// boolean all give false.
bool ModelFields::isInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool ModelFields::isNumber(const QVariant &value)
{
    return isInteger(value) || value.typeId() == QMetaType::Double
        || value.typeId() == QMetaType::Float;
}

namespace {
// Names the field in error messages by its first spelling, even when the value was found under a
// later key. The list must not be empty.
const char *firstKeyOf(std::initializer_list<const char *> keys)
{
    return *keys.begin();
}
} // namespace

std::optional<QString> ModelFields::text(const Row &map, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(map, keys);
    if (!value.isValid())
        return std::nullopt;
    if (!isText(value))
        fail(firstKeyOf(keys), "a text");
    return value.toString();
}

QString ModelFields::text(
    const Row &map, std::initializer_list<const char *> keys, const QString &fallback)
{
    return text(map, keys).value_or(fallback);
}

// A kind that QVariant cannot turn into text gives an empty string, not an error.
std::optional<QString> ModelFields::asText(const Row &map, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(map, keys);
    if (!value.isValid())
        return std::nullopt;
    if (isBool(value))
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

std::optional<double> ModelFields::asReal(const Row &map, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(map, keys);
    if (!value.isValid())
        return std::nullopt;
    if (!isNumber(value))
        fail(firstKeyOf(keys), "a number");
    return value.toDouble();
}

std::optional<qint64> ModelFields::integer(const Row &map, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(map, keys);
    if (!value.isValid())
        return std::nullopt;
    if (!isInteger(value))
        fail(firstKeyOf(keys), "an integer");
    return value.toLongLong();
}

std::optional<bool> ModelFields::boolean(const Row &map, std::initializer_list<const char *> keys)
{
    const QVariant value = RowValues::first(map, keys);
    if (!value.isValid())
        return std::nullopt;
    if (!isBool(value))
        fail(firstKeyOf(keys), "a boolean");
    return value.toBool();
}

bool ModelFields::oneOrTrue(const QVariant &value)
{
    if (isBool(value))
        return value.toBool();
    // Other integers count as false, as do the text "1" and the real 1.0, and nothing throws.
    return isInteger(value) && value.toLongLong() == 1;
}

std::optional<QDateTime> ModelFields::parseLenient(const QString &text)
{
    // The forms the store writes, read without the pattern and the general parser.
    if (const auto plain = DateFormat::plainIsoTime(text))
        return plain->isValid() ? plain : std::nullopt;
    // Checks the layout before Qt's parser sees the text; being static, the pattern is built once.
    // Seconds, fraction and zone are optional, and a date may stand alone.
    static const QRegularExpression shape(QStringLiteral(
        "^\\d{4}-\\d{2}-\\d{2}([T ]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?(Z|[+-]\\d{2}:?\\d{2})?)?$"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    QString normal = trimmed;
    // Position 10 is just past "yyyy-MM-dd", so "2024-05-01 10:20" becomes "2024-05-01T10:20".
    if (normal.size() > 10 && normal.at(10) == QLatin1Char(' '))
        normal[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(normal, Qt::ISODateWithMs);
    // The pattern counts digits but not their range: month 13 gets through it and is rejected
    // here.
    if (!parsed.isValid())
        return std::nullopt;
    // Brings offsets to UTC, so 2024-05-01T10:20:30+05:30 becomes 04:50:30 UTC. A text without a
    // zone stays local.
    if (parsed.timeSpec() != Qt::LocalTime)
        parsed = parsed.toUTC();
    return parsed;
}

QDateTime ModelFields::parseStrict(const QString &text, const char *key)
{
    const auto parsed = parseLenient(text);
    if (!parsed)
        throw ModelTypeError(
            QString("format error: \"%1\" is not a date-time: %2").arg(key, text).toStdString());
    return *parsed;
}

std::optional<QDateTime> ModelFields::dateTimeLenient(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    // Unreadable text gives nothing instead of throwing; a number ends the same way unless its
    // digits form a date.
    return parseLenient(value.toString());
}

QString ModelFields::isoText(const QDateTime &time)
{
    const QString body = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The Z is what lets parseLenient tell a UTC time from a local one when the text is read back.
    return time.timeSpec() == Qt::UTC ? body + QLatin1Char('Z') : body;
}

QDateTime ModelFields::requiredDateTime(const Row &map, const char *key)
{
    const QVariant value = RowValues::first(map, {key});
    if (!value.isValid())
        throw ModelTypeError(QString("\"%1\" is required").arg(key).toStdString());
    // Returned with its own time zone setting; the change to UTC applies to parsed text alone.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (!isText(value))
        fail(key, "a date-time text");
    return parseStrict(value.toString(), key);
}

std::optional<QDateTime> ModelFields::optionalDateTime(const Row &map, const char *key)
{
    // Tests for absence first, because requiredDateTime throws on it. A value that is present must
    // still be valid.
    if (!RowValues::first(map, {key}).isValid())
        return std::nullopt;
    return requiredDateTime(map, key);
}

QVariant ModelFields::isoTextOrNull(const std::optional<QDateTime> &time)
{
    return time ? QVariant(isoText(*time)) : QVariant();
}

} // namespace torvane
