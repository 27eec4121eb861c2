#include "ui/foundation/app_style_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/type_scale.h"

#include "support/text_contrast.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Role = AppTheme::Role;

QColor inkOf(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    return test::drawnColours(image, image.rect()).ink;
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

TEST(AppStyleSheet, TheSheetIsWhollyFilledAndItsFontSizesAreTheScales)
{
    for (bool dark : {false, true}) {
        for (double factor : {1.0, 1.2}) {
            const QString sheet = AppStyleSheet::styleSheet(dark, factor);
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

TEST(AppStyleSheet, ALookFollowsTheSwitchAndAStateChangeRestylesAtOnce)
{
    QLabel label(QStringLiteral("Opening balance"));
    label.setProperty("look", "muted");
    // Large and bold, so whole pixels of the text carry its colour.
    QFont font = label.font();
    font.setPixelSize(28);
    font.setBold(true);
    label.setFont(font);
    label.resize(320, 40);
    for (bool dark : {false, true, false}) {
        AppStyleSheet::apply(dark);
        EXPECT_EQ(inkOf(&label), AppTheme::color(Role::MutedText, dark)) << dark;
    }

    QLabel amount(QStringLiteral("1,250.00"));
    amount.setProperty("look", "rowTitle");
    amount.ensurePolished();
    EXPECT_FALSE(amount.font().bold());
    AppStyleSheet::setState(&amount, "selected", true);
    EXPECT_TRUE(amount.font().bold());
}

TEST(AppStyleSheet, AStateSetBeforeAWidgetIsFirstStyledHoldsOnceItIs)
{
    AppStyleSheet::apply(false);
    struct Case
    {
        QList<bool> states; // set one after the other before the first styling
        bool bold;
    };
    const Case cases[] = {{{true}, true}, {{true, false}, false}, {{false, true}, true}};
    for (const Case &c : cases) {
        QWidget window;
        auto *row = new QLabel(QStringLiteral("Cash"), &window);
        row->setProperty("look", "rowTitle");
        for (bool state : c.states)
            AppStyleSheet::setState(row, "selected", state);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(row->font().bold(), c.bold) << c.states.size();
        AppStyleSheet::setState(row, "selected", !c.bold);
        EXPECT_EQ(row->font().bold(), !c.bold) << "and restyles at once afterwards";
    }
}

} // namespace
} // namespace torvane
