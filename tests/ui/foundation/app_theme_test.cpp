#include "ui/foundation/app_theme.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

using torvane::AppTheme;

namespace {

QPalette windowPalette(QRgb window)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor::fromRgba(window));
    return palette;
}

} // namespace

TEST(AppTheme, GivesEachLooksValues)
{
    QWidget light;
    light.setPalette(windowPalette(0xFFFFFFFF));
    QWidget dark;
    dark.setPalette(windowPalette(0xFF1A1A1A));

    EXPECT_FALSE(AppTheme::isDark(&light));
    EXPECT_TRUE(AppTheme::isDark(&dark));
    EXPECT_EQ(AppTheme::getTextColor(&light).rgba(), 0xFF1F2937u);
    EXPECT_EQ(AppTheme::getTextColor(&dark).rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(AppTheme::getSecondaryTextColor(&dark).rgba(), 0xFFA0AEC0u);
    EXPECT_EQ(AppTheme::getSurfaceColor(&light).rgba(), 0xFFF8FAFCu);
    EXPECT_EQ(AppTheme::getCardColor(&dark).rgba(), 0xFF2D2D2Du);

    const QLinearGradient card = AppTheme::getCardGradient(&dark);
    EXPECT_EQ(card.start(), QPointF(0, 0));
    EXPECT_EQ(card.finalStop(), QPointF(1, 1));
    EXPECT_EQ(card.stops().last().second.rgba(), 0xFF404040u);
    const QLinearGradient background = AppTheme::getBackgroundGradient(&light);
    EXPECT_EQ(background.start().y(), background.finalStop().y());

    EXPECT_NEAR(AppTheme::getCardShadow(&dark).color.alphaF(), 0.5, 0.01);
    EXPECT_EQ(AppTheme::getCardShadows(&dark).first().offset, QPointF(0, 10));
    EXPECT_NEAR(AppTheme::getCardShadows(&light).first().color.alphaF(), 0.08, 0.01);
}

TEST(AppTheme, AChildUnderAnOverriddenPaletteFollowsThatPalette)
{
    QWidget root;
    root.setPalette(windowPalette(0xFFFFFFFF));
    QWidget section(&root);
    section.setPalette(windowPalette(0xFF1E1E1E));
    QWidget inner(&section);
    EXPECT_FALSE(AppTheme::isDark(&root));
    EXPECT_TRUE(AppTheme::isDark(&inner));
    EXPECT_EQ(AppTheme::getBackgroundColor(&inner).rgba(), 0xFF1A1A1Au);
}
