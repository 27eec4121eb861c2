/*
 * Compares the heights a WrappingLabel gives with those of a plain word-wrapping QLabel set up the
 * same way. Each case asks for some widths, makes one change and asks again, so a height
 * remembered from before the change would show up as a mismatch.
 */
#include "ui/foundation/wrapping_label.h"

#include <QFont>
#include <QLabel>

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QString kWrappingLabelText
    = QStringLiteral("Keep your transactions synchronized across all platforms with "
                     "real-time updates, every ledger and every voucher");

// The height a plain wrapping label gives for the same text, font and margins.
int plainLabelHeight(const WrappingLabel &label, int width)
{
    // The plain label must copy each property that a case below changes; otherwise the two heights
    // would belong to different settings.
    QLabel plain(label.text());
    plain.setWordWrap(true);
    plain.setFont(label.font());
    plain.setContentsMargins(label.contentsMargins());
    plain.setMargin(label.margin());
    return plain.heightForWidth(width);
}

// Whatever changed since a width was last asked, the label answers as a plain one would.
TEST(WrappingLabel, AnswersAsAPlainLabelAfterEachChange)
{
    struct Case
    {
        const char *what;
        std::function<void(WrappingLabel &)> change;
    };
    const Case cases[] = {
        {"nothing", [](WrappingLabel &) {}},
        {"a shorter text", [](WrappingLabel &l) { l.setText(QStringLiteral("Cash")); }},
        {"a longer text",
            [](WrappingLabel &l) { l.setText(kWrappingLabelText + u' ' + kWrappingLabelText); }},
        {"a larger font",
            [](WrappingLabel &l) {
                QFont font = l.font();
                // pointSize() is -1 for a font sized in pixels, so the doubling relies on a font
                // sized in points.
                font.setPointSize(font.pointSize() * 2);
                l.setFont(font);
            }},
        {"margins", [](WrappingLabel &l) { l.setContentsMargins(0, 20, 0, 30); }},
        {"a margin", [](WrappingLabel &l) { l.setMargin(12); }},
    };
    for (const Case &c : cases) {
        WrappingLabel label(kWrappingLabelText);
        // The results are dropped: these calls only give the label a chance to remember heights
        // before the change.
        for (const int width : {120, 300, 600})
            label.heightForWidth(width);
        c.change(label);
        // 121 was not asked before the change and lies one pixel from 120, so it checks that a new
        // width gets its own answer.
        for (const int width : {120, 300, 600, 121})
            EXPECT_EQ(label.heightForWidth(width), plainLabelHeight(label, width))
                << c.what << " at " << width;
    }
}

TEST(WrappingLabel, WrapsItsText)
{
    WrappingLabel label(kWrappingLabelText);
    EXPECT_TRUE(label.wordWrap());
    EXPECT_GT(label.heightForWidth(120), label.heightForWidth(600));
}

} // namespace
} // namespace torvane
