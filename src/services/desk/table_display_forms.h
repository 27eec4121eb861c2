#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <string>

namespace torvane {

// The cell texts of the table browser: dates as day/month/year, amounts with "₹", flags as
// words, and the plain text form of any stored value.
class TableDisplayForms
{
public:
    // "2024-03-05" gives "5/3/2024"; a time with "Z" or an offset is taken to UTC first; a text
    // that is no ISO-8601 date gives "N/A".
    static QString formatDate(const QString &text);
    // A stored number: 0 when missing or null; none when it is a text that is no number.
    static std::optional<double> number(const QVariant &value);
    // "Yes" when the flag is set or missing, "No" otherwise.
    static QString flag(const QVariant &value);
    static bool isFlagSet(const QVariant &value);
    // Texts as they are; numbers in decimal; lists as "[a, b]"; maps as "{k: v, l: w}"; flags
    // as true or false; a missing value as "null".
    static QString textForm(const QVariant &value);
    static void appendTextForm(std::u16string &out, const QVariant &value);
    // A whole number without a fraction ("18"), a real number in its shortest form with at
    // least one decimal ("18.0"); a text that is no number as it is.
    static QString storedNumber(const QVariant &value);
};

} // namespace torvane
