#include "ui/foundation/app_style.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/type_scale.h"

#include "support/text_contrast.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Role = AppTheme::Role;

// The colour of a widget's text as drawn: of the pixels not of its commonest colour (what lies
// behind), the one that stands out most.
QColor inkOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    QRgb ink = background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (test::contrastRatio(QColor(it.key()), QColor(background))
            > test::contrastRatio(QColor(ink), QColor(background)))
            ink = it.key();
    return QColor(ink);
}

TEST(TypeScale, SizesFollowTheTextScaleWithinItsBounds)
{
    struct Case
    {
        TypeScale::Size size;
        double factor;
        int pixels;
    } cases[] = {{TypeScale::Size::Body, 1.0, 14}, {TypeScale::Size::Title, 1.2, 22},
        {TypeScale::Size::Caption, 0.8, 9}, {TypeScale::Size::Title, 1.5, 22},
        {TypeScale::Size::Display, 0.5, 22}};
    for (const Case &c : cases)
        EXPECT_EQ(TypeScale::pixels(c.size, c.factor), c.pixels) << c.factor;
}

TEST(AppStyle, TheSheetIsWhollyFilledAndItsFontSizesAreTheScales)
{
    for (bool dark : {false, true}) {
        for (double factor : {1.0, 1.2}) {
            const QString sheet = AppStyle::styleSheet(dark, factor);
            EXPECT_FALSE(sheet.contains("${")) << dark;
            EXPECT_FALSE(sheet.contains("@{")) << dark;
            QSet<int> allowed;
            for (auto size : {TypeScale::Size::Caption, TypeScale::Size::Small,
                     TypeScale::Size::Body, TypeScale::Size::Subtitle, TypeScale::Size::Title,
                     TypeScale::Size::Headline, TypeScale::Size::Display, TypeScale::Size::Glyph})
                allowed.insert(TypeScale::pixels(size, factor));
            const QRegularExpression fontSize(QStringLiteral("font-size:\\s*(\\d+)px"));
            int seen = 0;
            for (const auto &match : fontSize.globalMatch(sheet)) {
                ++seen;
                EXPECT_TRUE(allowed.contains(match.captured(1).toInt()))
                    << match.captured(0).toStdString();
            }
            EXPECT_GT(seen, 0);
        }
    }
}

TEST(AppStyle, ALookFollowsTheSwitchAndAStateChangeRestylesAtOnce)
{
    QLabel label(QStringLiteral("Opening balance"));
    label.setProperty("look", "muted");
    label.resize(200, 30);
    for (bool dark : {false, true, false}) {
        AppStyle::apply(dark);
        EXPECT_EQ(inkOf(&label), AppTheme::color(Role::MutedText, dark)) << dark;
    }

    QLabel amount(QStringLiteral("1,250.00"));
    amount.setProperty("look", "rowTitle");
    amount.ensurePolished();
    EXPECT_FALSE(amount.font().bold());
    AppStyle::setState(&amount, "selected", true);
    EXPECT_TRUE(amount.font().bold());
}

} // namespace
} // namespace torvane
