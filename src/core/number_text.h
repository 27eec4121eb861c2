#pragma once

#include <QString>

#include <string>

namespace torvane {

// How the voucher and note forms read the numbers typed into their boxes and write numbers back.
//
//   NumberText::read(" 2.5e1 ")           // 25; "abc" and "" give 0
//   NumberText::shortForm(12)             // "12.0"
//   NumberText::rupees(-50)               // "₹-50.00"
//   NumberText::calculateExpression("10 + 5") // 15
class NumberText
{
public:
    // An optional sign, digits with an optional decimal point and exponent, white space around
    // it ignored. Any other text, and a number too large to hold, reads as 0, so no box rejects
    // what is typed.
    static double read(const QString &text);
    // True when `text` reads as a number by the rule above.
    static bool isNumber(const QString &text);

    // The shortest decimal text that reads back as the same number, ".0" added to whole
    // numbers: 0 gives "0.0", 2.5 gives "2.5".
    static QString shortForm(double value);
    // shortForm added to `out`; a whole number is written with no string of its own.
    static void appendShortForm(std::u16string &out, double value);
    // Exactly two decimals, the decimal value rounded half away from zero: "0.00", "-50.00".
    static QString twoDecimals(double value);
    // `decimals` decimals, the decimal value rounded half away from zero, no digit grouping:
    // fixed(2.25, 1) gives "2.3", fixed(-0.05, 1) "-0.1".
    static QString fixed(double value, int decimals);
    // "₹" and two decimals, no digit grouping, the minus after the symbol: "₹1234.50".
    static QString rupees(double value);

    // A quantity typed as a small sum: spaces removed; a number stands for itself; otherwise the
    // first of "+", "-", "*", "/" that occurs exactly once splits the text into two numbers
    // (a piece that is no number counts as 0) and is applied to them. No precedence, no
    // chaining: "1+2+3" and "abc" give 0, division by 0 gives 0.
    static double calculateExpression(const QString &text);
};

} // namespace torvane
