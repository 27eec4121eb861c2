/*
 * Draws 2000 placeholders of each kind from a generator with a fixed seed, so a failure repeats
 * exactly.
 */
#include "ui/foundation/placeholder_text.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(PlaceholderText, PlaceholdersAreTwoDecimalFiguresOrFiveToFourteenCapitals)
{
    std::mt19937 random(7);
    const QRegularExpression figure(QStringLiteral("^\\d{1,5}\\.\\d{2}$"));
    const QRegularExpression letters(QStringLiteral("^[A-Z]{5,14}$"));
    for (int i = 0; i < 2000; ++i) {
        const QString number = PlaceholderText::of(true, random);
        ASSERT_TRUE(figure.match(number).hasMatch()) << number.toStdString();
        // The pattern alone would let through figures up to 99999.99, so the upper bound is
        // checked apart.
        ASSERT_LE(number.toDouble(), 10000.0);
        const QString word = PlaceholderText::of(false, random);
        ASSERT_TRUE(letters.match(word).hasMatch()) << word.toStdString();
    }
}

} // namespace
} // namespace torvane
