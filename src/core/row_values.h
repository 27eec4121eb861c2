#pragma once

#include "money.h"
#include "row.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>

namespace torvane {

// Values read out of rows in the form a caller needs. One null rule holds for every reader: a
// key the row lacks and a key holding null are the same absence, so a reader gives its fallback
// for both. Stored text and numbers convert as QVariant converts them: "12.5" reads as 12.5 and
// 7 as "7".
class RowValues
{
public:
    static bool isAbsent(const QVariant &value) { return value.isNull(); }
    static bool isPresent(const QVariant &value) { return !value.isNull(); }

    // The value of the first key present; `fallback` when none is.
    static QVariant first(
        const Row &row, std::initializer_list<const char *> keys, const QVariant &fallback = {});
    static QVariant first(const Row &row, const QStringList &keys, const QVariant &fallback = {});
    static QVariant valueOr(const Row &row, const QString &key, const QVariant &fallback);

    // The value's text; an absent value gives `fallback`, an empty text stays empty.
    static QString text(const QVariant &value, const QString &fallback = {});
    static QString text(const Row &row, const QString &key, const QString &fallback = {});
    static QString firstText(
        const Row &row, std::initializer_list<const char *> keys, const QString &fallback = {});
    // As text, but an empty text gives `fallback` too.
    static QString filledText(const QVariant &value, const QString &fallback);
    static QString filledText(const Row &row, const QString &key, const QString &fallback);
    static std::optional<QString> optionalText(const QVariant &value);

    // The value as a number; absent, or a text that is no number, reads as 0.
    static double number(const QVariant &value);
    static double number(const Row &row, const QString &key);
    static double firstNumber(const Row &row, std::initializer_list<const char *> keys);
    // As number, but `fallback` for an absent value and for one that is no number.
    static double numberOr(const QVariant &value, double fallback);

    // The value as an amount, rounded to paise halves away from zero; absent is zero. Throws
    // std::invalid_argument for an amount no money column holds.
    static Money money(const QVariant &value);
    static Money money(const Row &row, const QString &key);

    // An on/off value stored as a boolean, as 1 or 0, or as the text of either number. On: true
    // or 1; off: false or 0. An absent value is neither.
    static bool isOn(const QVariant &value);
    static bool isOff(const QVariant &value);
};

} // namespace torvane
