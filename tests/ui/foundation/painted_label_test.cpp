#include "ui/foundation/painted_label.h"

#include <QFont>
#include <QLabel>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Measures are kept for the process: a text asked again in another font is that font's size,
// not the one kept for the first, and each is what a plain label takes for it.
TEST(PaintedLabel, MeasuresEachTextInEachFontAsAPlainLabelDoes)
{
    QFont small;
    small.setPixelSize(11);
    QFont bold = small;
    bold.setWeight(QFont::Bold);
    QFont large = small;
    large.setPixelSize(24);
    for (const char *text : {"Avg Purchase", "₹-12,34,567", "🛒", "Profit Margin"}) {
        for (int round = 0; round < 2; ++round)
            for (const QFont &font : {small, bold, large}) {
                SCOPED_TRACE(std::string(text) + " at " + font.key().toStdString());
                QLabel label(QString::fromUtf8(text));
                label.setFont(font);
                EXPECT_EQ(PaintedLabel::textSize(font, QString::fromUtf8(text)), label.sizeHint());
            }
        EXPECT_LT(PaintedLabel::textSize(small, QString::fromUtf8(text)).width(),
            PaintedLabel::textSize(large, QString::fromUtf8(text)).width());
    }
}

} // namespace
} // namespace torvane
