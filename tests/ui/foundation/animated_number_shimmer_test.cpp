/*
 * Draws placeholder texts from a seeded generator and checks their form, then puts a cell on a
 * page and turns the page's palette from light to dark to see the cell's ink follow.
 */
#include "ui/foundation/animated_number_shimmer.h"

#include "ui/foundation/app_style_sheet.h"

#include <QPalette>
#include <QWidget>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(AnimatedNumberShimmer, PlaceholdersAreTwoDecimalFiguresOrFiveToFourteenCapitals)
{
    // One fixed seed feeds both kinds of placeholder, so the draws can be repeated when one fails.
    std::mt19937 random(7);
    const QRegularExpression figure(QStringLiteral("^\\d{1,5}\\.\\d{2}$"));
    const QRegularExpression letters(QStringLiteral("^[A-Z]{5,14}$"));
    for (int i = 0; i < 2000; ++i) {
        const QString number = AnimatedNumberShimmer::placeholder(true, random);
        ASSERT_TRUE(figure.match(number).hasMatch()) << number.toStdString();
        // The pattern alone would let five digits run up to 99999.99; this holds figures to 10000.
        ASSERT_LE(number.toDouble(), 10000.0);
        const QString word = AnimatedNumberShimmer::placeholder(false, random);
        ASSERT_TRUE(letters.match(word).hasMatch()) << word.toStdString();
    }
}

// The faint ink is the column's role in the look the cell sits in, and follows a switch.
TEST(AnimatedNumberShimmer, InkFollowsTheLookItSitsIn)
{
    QWidget page;
    page.setPalette(AppStyleSheet::palette(false));
    auto *cell = new AnimatedNumberShimmer(true, AppTheme::Role::Positive, nullptr, &page);
    const auto ink = [cell] { return cell->palette().color(QPalette::WindowText); };
    EXPECT_EQ(ink().rgb(), AppTheme::color(AppTheme::Role::Positive, false).rgb());
    // rgb() leaves alpha out, so the faintness needs its own check.
    EXPECT_NEAR(ink().alphaF(), 0.7, 0.01);

    page.setPalette(AppStyleSheet::palette(true));
    EXPECT_EQ(ink().rgb(), AppTheme::color(AppTheme::Role::Positive, true).rgb());
    // Were both looks' values equal, the check after the switch would pass without any change.
    EXPECT_NE(AppTheme::color(AppTheme::Role::Positive, false).rgb(),
        AppTheme::color(AppTheme::Role::Positive, true).rgb());
}

} // namespace
} // namespace torvane
