/*
 * Reads one value from a row or a QVariant and gives it back as text, a number, an amount or an
 * on/off answer. The overloads that take a row only look the key up and pass the result to the
 * QVariant overloads, where null and conversion are settled. Those that take several keys choose a
 * value through first and convert it afterwards. Nothing here keeps state, so calls may come in
 * any order.
 */
#include "row_values.h"

namespace torvane {

QVariant RowValues::first(
    const Row &row, std::initializer_list<const char *> keys, const QVariant &fallback)
{
    for (const char *key : keys) {
        const auto found = row.constFind(QString::fromUtf8(key));
        // A key holding null is passed over like a missing one: with a null and b 7, asking for a,
        // b gives 7.
        if (found != row.constEnd() && isPresent(*found))
            return *found;
    }
    return fallback;
}

QVariant RowValues::first(const Row &row, const QStringList &keys, const QVariant &fallback)
{
    for (const QString &key : keys) {
        const auto found = row.constFind(key);
        if (found != row.constEnd() && isPresent(*found))
            return *found;
    }
    return fallback;
}

QVariant RowValues::valueOr(const Row &row, const QString &key, const QVariant &fallback)
{
    const QVariant value = row.value(key);
    return isAbsent(value) ? fallback : value;
}

QString RowValues::text(const QVariant &value, const QString &fallback)
{
    return isAbsent(value) ? fallback : value.toString();
}

QString RowValues::text(const Row &row, const QString &key, const QString &fallback)
{
    return text(row.value(key), fallback);
}

QString RowValues::firstText(
    const Row &row, std::initializer_list<const char *> keys, const QString &fallback)
{
    // Only null moves the search on: an empty text under the first key is returned, even if a
    // later key holds words.
    return text(first(row, keys), fallback);
}

QString RowValues::filledText(const QVariant &value, const QString &fallback)
{
    // Read without a fallback, null becomes an empty text, so one test covers both.
    const QString read = text(value);
    return read.isEmpty() ? fallback : read;
}

QString RowValues::filledText(const Row &row, const QString &key, const QString &fallback)
{
    return filledText(row.value(key), fallback);
}

std::optional<QString> RowValues::optionalText(const QVariant &value)
{
    if (isAbsent(value))
        return std::nullopt;
    return value.toString();
}

double RowValues::number(const QVariant &value)
{
    // The stored amounts are doubles: read in place, without the conversion's look-up.
    if (value.typeId() == QMetaType::Double)
        return *static_cast<const double *>(value.constData());
    return isAbsent(value) ? 0.0 : value.toDouble();
}

double RowValues::number(const Row &row, const QString &key)
{
    return number(row.value(key));
}

double RowValues::firstNumber(const Row &row, std::initializer_list<const char *> keys)
{
    return number(first(row, keys));
}

double RowValues::numberOr(const QVariant &value, double fallback)
{
    bool ok = false;
    const double read = value.toDouble(&ok);
    // A null variant of a numeric type can convert to 0 with ok set, so presence is tested as
    // well.
    return isPresent(value) && ok ? read : fallback;
}

Money RowValues::money(const QVariant &value)
{
    return Money::fromDouble(number(value));
}

Money RowValues::money(const Row &row, const QString &key)
{
    return money(row.value(key));
}

bool RowValues::isOn(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    bool ok = false;
    const double read = value.toDouble(&ok);
    return ok && read == 1.0;
}

bool RowValues::isOff(const QVariant &value)
{
    // Null has to leave first, since a typed null converts to false or 0 and would read as off.
    if (isAbsent(value))
        return false;
    if (value.typeId() == QMetaType::Bool)
        return !value.toBool();
    bool ok = false;
    const double read = value.toDouble(&ok);
    return ok && read == 0.0;
}

} // namespace torvane
