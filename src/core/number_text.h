#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <string>

namespace torvane {

// Numbers read from what is typed and written in every form the screens show. Reading:
//
//   NumberText::read(" 2.5e1 ")               // 25; "abc" and "" give 0
//   NumberText::calculateExpression("10 + 5") // 15
//
// Writing, halves rounded away from zero, the minus sign after "₹":
//
//   plain        shortForm(12) "12.0"   twoDecimals(-50) "-50.00"   rupees(1234.5) "₹1234.50"
//                wholeRupees(1250.5) "₹1251"   rupeesMinusFirst(-12.5) "-₹12.50"
//   Indian       indian(100000) "1,00,000"   indianRupees(-1234) "₹-1,234"
//                indianTwoDecimals(1234567.5) "12,34,567.50"   indianUpToTwoDecimals(1000) "1,000"
//                indianRupeesTwoDecimals(-2500) "₹-2,500.00"
//   thousands    thousands(1234.5, 1) "1,234.5"   thousandsRupees(-2500) "₹-2,500"
//   compact      compact(150000) "1.5L"   compactRupees(1e7) "₹1.0Cr"   axisRupees(1500) "₹1.5K"
class NumberText
{
public:
    // An optional sign, digits with an optional decimal point and exponent, white space around
    // it ignored. Any other text, and a number too large to hold, reads as 0, so no box rejects
    // what is typed.
    static double read(const QString &text);
    // True when `text` reads as a number by the rule above.
    static bool isNumber(const QString &text);
    // The number a value holds as a number or as numeric text; anything else ("abc", absent,
    // a boolean, not finite) reads as 0.
    static double numberOf(const QVariant &value);

    // A quantity typed as a small sum: spaces removed; a number stands for itself; otherwise the
    // first of "+", "-", "*", "/" that occurs exactly once splits the text into two numbers
    // (a piece that is no number counts as 0) and is applied to them. No precedence, no
    // chaining: "1+2+3" and "abc" give 0, division by 0 gives 0.
    static double calculateExpression(const QString &text);

    // The shortest decimal text that reads back as the same number, ".0" added to whole
    // numbers: 0 gives "0.0", 2.5 gives "2.5".
    static QString shortForm(double value);
    // shortForm added to `out`; a whole number is written with no string of its own.
    static void appendShortForm(std::u16string &out, double value);
    // Exactly two decimals, no digit grouping: "0.00", "-50.00".
    static QString twoDecimals(double value);
    // `decimals` decimals, no digit grouping: fixed(2.25, 1) gives "2.3", fixed(-0.05, 1) "-0.1".
    static QString fixed(double value, int decimals);
    // `decimals` decimals of the double as it is held, as printf writes it: heldDecimals(1.005, 2)
    // gives "1.00" (1.005 is held as 1.00499…), heldDecimals(-0.001, 2) "-0.00", NaN "nan".
    static QString heldDecimals(double value, int decimals);

    // "₹" and two decimals, no digit grouping: "₹1234.50", "₹-250.00"; not finite "₹0.00".
    static QString rupees(double value);
    // The same with the minus sign before "₹": "-₹12.50".
    static QString rupeesMinusFirst(double value);
    // "₹" and whole rupees, no digit grouping: "₹1251", "₹-250".
    static QString wholeRupees(double value);
    // "₹" directly before fixed's text: fixedRupees(1234.4999999999998) "₹1235", where
    // wholeRupees, rounding the double itself, writes "₹1234".
    static QString fixedRupees(double value, int decimals = 0);

    // Whole rupees in Indian digit grouping: "1,00,000", "-1,501"; a negative amount that
    // rounds to zero keeps its sign ("-0").
    static QString indian(double value);
    // "₹" directly before indian's text: "₹-1,234".
    static QString indianRupees(double value);
    // Rupees and paise in Indian grouping: "12,34,567.50", "0.50", "-2,500.00".
    static QString indianTwoDecimals(double value);
    // The same for the number numberOf reads out of `value`.
    static QString indianTwoDecimalsOf(const QVariant &value);
    // "₹" directly before indianTwoDecimals' text: "₹-2,500.00".
    static QString indianRupeesTwoDecimals(double value);
    // Indian grouping with at most two decimals, none for whole rupees: "1,23,456.5", "1,000".
    static QString indianUpToTwoDecimals(double value);

    // Grouped in threes with a fixed count of decimals ("#,##0.0"): thousands(1234.5, 1) is
    // "1,234.5"; a value that rounds to zero has no sign.
    static QString thousands(double value, int decimals = 0);
    // "₹" directly before thousands' text: "₹-1,234".
    static QString thousandsRupees(double value, int decimals = 0);

    // Thousands, lakhs and crores with one decimal and the suffix right after it ("1.0K",
    // "2.5L", "1.2Cr"), no grouping; below a thousand, and every negative amount, the whole
    // number ("999", "-5000").
    static QString compact(double value);
    // "₹" before compact's text: "₹1.0L", "₹-5000".
    static QString compactRupees(double value);
    // "₹" and the short English units of chart axes: "₹950", "₹1.5K", "₹15K", "₹1.2M", "₹3B",
    // "₹-2K"; one decimal below ten of a unit, none from ten up.
    static QString axisRupees(double value);

    // The rupees and whole rupees texts of one table's amounts: an amount written shortly
    // before shares its text, as amounts repeat over an import's rows.
    class SharedRupees
    {
    public:
        QString rupees(double value);
        QString wholeRupees(double value);

    private:
        struct Slot
        {
            std::int64_t key = 0;
            QString text;
        };
        using Slots = std::array<Slot, 64>;

        // The slot of `key`; it holds no text, or the text of another key, when the key is new.
        static Slot &slotOf(Slots &kept, std::int64_t key);

        Slots m_paise;
        Slots m_rupees;
    };
};

} // namespace torvane
