/*
 * Orders texts by the numbers in them, so that "INV-9" comes before "INV-10". less walks both
 * texts side by side, comparing digit runs by value and other characters by code unit. digitsKey
 * gives a second order, in which the digits of the whole text are joined into one number and the
 * text itself only settles ties.
 */
#include "core/natural_order.h"

namespace torvane {

namespace {

// The digit run of `text` that starts at `from`, without its leading zeros (one kept); `end` is
// set past the run.
QStringView digitRun(const QString &text, qsizetype from, qsizetype &end)
{
    end = from;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    while (end - from > 1 && text.at(from) == QLatin1Char('0'))
        ++from;
    return QStringView(text).sliced(from, end - from);
}

} // namespace

bool NaturalOrder::less(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype ei = i, ej = j;
            const QStringView x = digitRun(a, i, ei), y = digitRun(b, j, ej);
            // Without leading zeros the longer run is the larger number, so runs of any length
            // compare without being converted and cannot overflow.
            if (x.size() != y.size())
                return x.size() < y.size();
            if (x != y)
                return x < y;
            i = ei;
            j = ej;
        } else {
            if (a.at(i) != b.at(j))
                return a.at(i) < b.at(j);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Texts that differ only in leading zeros tie up to here; the plain comparison puts "a07"
    // before "a7", so different texts do not count as equal.
    return a < b;
}

bool NaturalOrder::DigitsKey::operator<(const DigitsKey &other) const
{
    // Texts without a digit go after those that have one.
    if (noDigits != other.noDigits)
        return !noDigits;
    if (digits.size() != other.digits.size())
        return digits.size() < other.digits.size();
    if (digits != other.digits)
        return digits < other.digits;
    return text < other.text;
}

NaturalOrder::DigitsKey NaturalOrder::digitsKey(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // Zeros go only from the front of the joined digits, and one digit stays: "A-007" gives "7",
    // "000" gives "0", and "7/007" gives "7007".
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return {digits.isEmpty(), digits, number};
}

} // namespace torvane
