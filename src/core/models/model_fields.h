#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace torvane {

// Value conversion shared by the typed models' map constructors, over RowValues' look-up: a key
// present with a null value counts as absent; the first key with a value wins. A value of a kind
// a field cannot take raises ModelTypeError and no record is made.
class ModelTypeError : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

class ModelFields
{
public:
    static bool isText(const QVariant &value);
    static bool isNumber(const QVariant &value);
    static bool isBool(const QVariant &value);
    static bool isInteger(const QVariant &value);

    // The value must already be a text.
    static std::optional<QString> text(const Row &map, std::initializer_list<const char *> keys);
    static QString text(
        const Row &map, std::initializer_list<const char *> keys, const QString &fallback);
    // Any kind, in its text form.
    static std::optional<QString> asText(const Row &map, std::initializer_list<const char *> keys);
    // Any number as a real; a text fails.
    static std::optional<double> asReal(const Row &map, std::initializer_list<const char *> keys);
    static std::optional<qint64> integer(const Row &map, std::initializer_list<const char *> keys);
    static std::optional<bool> boolean(const Row &map, std::initializer_list<const char *> keys);
    // True when the value equals the integer 1 or the boolean true.
    static bool oneOrTrue(const QVariant &value);

    // ISO-8601 date or date-time; a trailing Z or an offset gives UTC, none a local time.
    static std::optional<QDateTime> parseLenient(const QString &text);
    static QDateTime parseStrict(const QString &text, const char *key);
    // A date-time object taken unchanged, else its text parsed leniently.
    static std::optional<QDateTime> dateTimeLenient(const QVariant &value);
    // 2024-05-01T10:20:30.000, with a trailing Z for a UTC time.
    static QString isoText(const QDateTime &time);
    // A date-time object, or a text that must parse; a missing one fails.
    static QDateTime requiredDateTime(const Row &map, const char *key);
    // The same, nothing when absent.
    static std::optional<QDateTime> optionalDateTime(const Row &map, const char *key);
    // isoText of the time, or null.
    static QVariant isoTextOrNull(const std::optional<QDateTime> &time);

    [[noreturn]] static void fail(const char *key, const char *expected);
};

} // namespace torvane
