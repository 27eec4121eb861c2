/*
 * Checks the helpers that read loosely typed row values as texts, numbers, amounts and flags. Most
 * tests read one mixed row, so the same odd values meet each helper. Absence is settled first,
 * since fallbacks and the search through several keys depend on it; numbers held as text and flags
 * come after.
 */
#include "core/row_values.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

// A row as the two stores and the screens hand them over: a missing key, a null of the
// embedded store, a JSON null of the hosted one, an empty text, numbers as numbers and as text.
Row mixedRow()
{
    // "null" is an invalid QVariant and "json_null" a valid one wrapping nullptr, so isValid()
    // alone could not treat them alike. "empty" and "blank" likewise pair a null QString with an
    // empty one.
    return Row {{"null", QVariant()}, {"json_null", QVariant::fromValue(nullptr)},
        {"empty", QString()}, {"blank", QStringLiteral("")}, {"name", "Cash"}, {"count", 7},
        {"rate", 2.675}, {"rate_text", "2.675"}, {"negative", -0.125}, {"word", "abc"}};
}

TEST(RowValues, MissingAndNullAreOneAbsence)
{
    const Row row = mixedRow();
    for (const char *key : {"missing", "null", "json_null"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(RowValues::isAbsent(row.value(key)));
        EXPECT_EQ(RowValues::text(row, key, "N/A"), "N/A");
        EXPECT_EQ(RowValues::filledText(row, key, "N/A"), "N/A");
        EXPECT_FALSE(RowValues::optionalText(row.value(key)).has_value());
        EXPECT_EQ(RowValues::number(row, key), 0.0);
        EXPECT_EQ(RowValues::numberOr(row.value(key), 80.0), 80.0);
        EXPECT_TRUE(RowValues::money(row, key).isZero());
        EXPECT_EQ(RowValues::valueOr(row, key, 1), QVariant(1));
        EXPECT_FALSE(RowValues::isOn(row.value(key)));
        EXPECT_FALSE(RowValues::isOff(row.value(key)));
    }
    // An empty text is a value: only filledText passes it over.
    for (const char *key : {"empty", "blank"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(RowValues::isPresent(row.value(key)));
        EXPECT_EQ(RowValues::text(row, key, "N/A"), "");
        EXPECT_EQ(RowValues::filledText(row, key, "N/A"), "N/A");
        // A null and an empty QString compare equal, so this fits both keys; an empty optional
        // would fail it.
        EXPECT_EQ(RowValues::optionalText(row.value(key)), QString());
    }
}

TEST(RowValues, FirstPresentKeyWins)
{
    const Row row = mixedRow();
    EXPECT_EQ(RowValues::first(row, {"missing", "null", "json_null", "name"}), QVariant("Cash"));
    // An empty text is present and ends the search, so "Cash" is not reached.
    EXPECT_EQ(RowValues::first(row, {"empty", "name"}).toString(), "");
    EXPECT_FALSE(RowValues::first(row, {"missing", "null"}).isValid());
    EXPECT_EQ(RowValues::first(row, {"missing"}, 5), QVariant(5));
    EXPECT_EQ(RowValues::firstText(row, {"null", "count"}), "7");
    EXPECT_EQ(RowValues::firstText(row, {"null", "missing"}, "Unknown"), "Unknown");
    // The order of the keys decides: the JSON null is skipped, and "rate_text" is taken before
    // "count".
    EXPECT_EQ(RowValues::firstNumber(row, {"json_null", "rate_text", "count"}), 2.675);
}

TEST(RowValues, ReadsNumbersStoredAsTextAndRoundsAmountsToPaise)
{
    const Row row = mixedRow();
    struct Case
    {
        const char *key;
        double number;
        std::int64_t paise;
    };
    // Halves of a paisa round away from zero: -0.125 rupees is -12.5 paise and becomes -13. 2.675
    // becomes 268 whether stored as a number or as text, and words count as 0.
    const Case cases[] = {
        {"count", 7.0, 700},
        {"rate", 2.675, 268},
        {"rate_text", 2.675, 268},
        {"negative", -0.125, -13},
        {"word", 0.0, 0},
        {"name", 0.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RowValues::number(row, c.key), c.number);
        EXPECT_EQ(RowValues::money(row, c.key).paise(), c.paise);
    }
    // Text that is no number takes the fallback here, where number() gives 0, so the two are not
    // interchangeable.
    EXPECT_EQ(RowValues::numberOr(row.value("word"), 95.0), 95.0);
    EXPECT_EQ(RowValues::numberOr(row.value("rate_text"), 95.0), 2.675);
    EXPECT_EQ(RowValues::text(row, "count"), "7");
    // So many paise do not fit in 64 bits; the call throws instead of returning a wrong amount.
    EXPECT_THROW(RowValues::money(QVariant(1e300)), std::invalid_argument);
}

TEST(RowValues, FlagsAreBooleansOrOneAndZero)
{
    for (const QVariant &on : {QVariant(true), QVariant(1), QVariant(1.0), QVariant("1")})
        EXPECT_TRUE(RowValues::isOn(on) && !RowValues::isOff(on)) << qPrintable(on.toString());
    for (const QVariant &off : {QVariant(false), QVariant(0), QVariant(0.0), QVariant("0")})
        EXPECT_TRUE(RowValues::isOff(off) && !RowValues::isOn(off)) << qPrintable(off.toString());
    // These are neither on nor off, even the text "true", so a caller must not take "not on" to
    // mean off.
    for (const QVariant &neither : {QVariant(2), QVariant("true"), QVariant("yes"), QVariant("")})
        EXPECT_FALSE(RowValues::isOn(neither) || RowValues::isOff(neither))
            << qPrintable(neither.toString());
}

} // namespace
} // namespace torvane
