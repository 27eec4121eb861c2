/*
 * Pins the colours, gradients and shadows a theme gives for its light and dark looks. Calls that
 * take a widget pick the look from that widget's palette, so these tests build palettes with a
 * chosen window colour. Calls that take a role are told the look as a bool and are run for both.
 * The role tests hold pairs of colours to a least contrast and send each CSS value through Qt's
 * own style sheet parser.
 */
#include "ui/foundation/app_theme.h"

#include "support/text_contrast.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

using torvane::AppTheme;

namespace {

QPalette windowPalette(QRgb window)
{
    QPalette palette;
    // The value is 0xAARRGGBB, so the leading FF makes the window opaque. The other palette roles
    // keep their defaults.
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
    // Ends at the same height make this gradient run across, unlike the card's, which runs
    // diagonally.
    EXPECT_EQ(background.start().y(), background.finalStop().y());

    // Alpha may be rounded to a step of 1/255: 0.5 can come back as 128/255, about 0.502, and 0.08
    // as 20/255, about 0.078. The tolerance of 0.01 allows for that.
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
    // This one sets no palette, so it inherits the section's dark window colour and not the root's
    // light one.
    QWidget inner(&section);
    EXPECT_FALSE(AppTheme::isDark(&root));
    EXPECT_TRUE(AppTheme::isDark(&inner));
    // The palette only decides the look; the colour is the theme's own, which is why 0x1E1E1E in
    // the palette yields 0x1A1A1A here.
    EXPECT_EQ(AppTheme::getBackgroundColor(&inner).rgba(), 0xFF1A1A1Au);
}

TEST(AppTheme, TextRolesStandOutFromWhatTheyAreDrawnOnInBothLooks)
{
    using Role = AppTheme::Role;
    // Each row must hold in both looks. Eight rows share the card as background, so a change to
    // its colour has to satisfy them together.
    struct Case
    {
        Role text;
        Role background;
        double minimum;
    } cases[] = {
        {Role::Text, Role::Page, 4.5},
        {Role::Text, Role::Card, 4.5},
        {Role::Text, Role::Neutral, 4.5},
        {Role::MutedText, Role::Card, 3},
        {Role::MutedText, Role::Surface, 3},
        {Role::Positive, Role::Card, 3},
        {Role::Negative, Role::Card, 3},
        {Role::Warning, Role::Card, 3},
        {Role::BrandText, Role::Card, 3},
        {Role::Link, Role::Card, 3},
        {Role::Selection, Role::Card, 3},
        {Role::Selection, Role::SelectionSoft, 3},
        {Role::Selection, Role::SelectionPale, 3},
        {Role::Positive, Role::PositiveSoft, 3},
        {Role::WarningOnSoft, Role::WarningSoft, 3},
        {Role::OnFill, Role::Brand, 3},
        {Role::OnFill, Role::Negative, 3},
        {Role::OnFill, Role::Selection, 3},
    };
    for (const Case &c : cases) {
        for (bool dark : {false, true}) {
            EXPECT_GE(torvane::test::contrastRatio(
                          AppTheme::color(c.text, dark), AppTheme::color(c.background, dark)),
                c.minimum)
                << AppTheme::name(c.text).toStdString() << " on "
                << AppTheme::name(c.background).toStdString() << (dark ? " dark" : " light");
        }
    }
}

TEST(AppTheme, EveryRoleHasItsOwnNameAndACssValueQtReadsBack)
{
    QStringList names;
    for (int i = 0; i < AppTheme::kRoleCount; ++i) {
        // The cast relies on the roles being numbered from 0 to kRoleCount - 1 without gaps.
        const auto role = AppTheme::Role(i);
        names << AppTheme::name(role);
        for (bool dark : {false, true}) {
            QWidget probe;
            probe.setStyleSheet(
                QStringLiteral("QWidget { color: %1; }").arg(AppTheme::css(role, dark)));
            // Qt moves style sheet colours into the palette when the widget is polished. The probe
            // is never shown, so polishing has to be forced before the palette is read.
            probe.ensurePolished();
            EXPECT_EQ(probe.palette().color(QPalette::WindowText), AppTheme::color(role, dark))
                << names.last().toStdString();
        }
    }
    // Two roles with one name would leave fewer names than roles. A single unnamed role would
    // still count as distinct, hence the separate check for an empty name.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), AppTheme::kRoleCount);
    EXPECT_FALSE(names.contains(QString()));
}
