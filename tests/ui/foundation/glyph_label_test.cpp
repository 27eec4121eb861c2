#include "ui/foundation/glyph_label.h"

#include "ui/foundation/glyph_text.h"
#include "ui/foundation/glyph_tool_button.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The largest difference of one colour channel between two pictures of one size; blending a
// kept picture over the ground may round a channel by one where drawing directly does not.
int largestDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y), q = right.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q),
                     qAlpha(p) - qAlpha(q)})
                largest = std::max(largest, std::abs(d));
        }
    return largest;
}

struct LabelCase
{
    const char *what;
    QString text;
    std::function<void(QLabel &)> shape;
};

const LabelCase kLabelCases[] = {
    {"an emoji alone", QStringLiteral("🏦"), [](QLabel &) {}},
    {"an emoji and words", QStringLiteral("📅 FY: 2026-04-01"), [](QLabel &) {}},
    {"plain words", QStringLiteral("Total Balance"), [](QLabel &) {}},
    {"a centred tile", QStringLiteral("🧾"),
        [](QLabel &l) {
            l.setFixedSize(34, 34);
            l.setAlignment(Qt::AlignCenter);
        }},
    {"margins and an indent", QStringLiteral("⚡ Quick Actions"),
        [](QLabel &l) {
            l.setContentsMargins(6, 4, 6, 4);
            l.setMargin(3);
            l.setIndent(9);
            l.setAlignment(Qt::AlignRight | Qt::AlignBottom);
        }},
    {"a larger font", QStringLiteral("📈"),
        [](QLabel &l) {
            QFont font = l.font();
            font.setPixelSize(26);
            l.setFont(font);
        }},
    {"wrapped words", QStringLiteral("🔍 Every voucher of the year, with its ledger and party"),
        [](QLabel &l) { l.setWordWrap(true); }},
    {"a minimum width", QStringLiteral("🏆"), [](QLabel &l) { l.setMinimumWidth(60); }},
    {"a minimum width, right-aligned", QStringLiteral("💰 ₹1,25,000"),
        [](QLabel &l) {
            l.setMinimumWidth(40);
            l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }},
    {"a frame and no indent", QStringLiteral("📦 Stock"),
        [](QLabel &l) {
            l.setFrameStyle(QFrame::Box | QFrame::Plain);
            l.setLineWidth(2);
            l.setMargin(1);
        }},
    {"a frame, aligned to the top", QStringLiteral("Ledger"),
        [](QLabel &l) {
            l.setFrameStyle(QFrame::Panel | QFrame::Sunken);
            l.setAlignment(Qt::AlignTop | Qt::AlignLeft);
        }},
    {"two lines", QStringLiteral("⏳\nLoading your analytics..."),
        [](QLabel &l) { l.setAlignment(Qt::AlignCenter); }},
    {"right to left", QStringLiteral("ميزان 📊"), [](QLabel &) {}},
    {"a mnemonic", QStringLiteral("&Save 💾"), [](QLabel &) {}},
    {"a fixed height policy", QStringLiteral("🧾 Recent Sales"),
        [](QLabel &l) {
            QSizePolicy policy = l.sizePolicy();
            policy.setHeightForWidth(true);
            l.setSizePolicy(policy);
        }},
};

// A label measures as a plain label of the same text and shape would, the second one of a text
// (whose measure is kept) as much as the first.
TEST(GlyphLabel, MeasuresAsAPlainLabelWouldEvenWhenKept)
{
    for (const LabelCase &c : kLabelCases) {
        for (int round = 0; round < 2; ++round) {
            QLabel plain(c.text);
            GlyphLabel glyph(c.text);
            c.shape(plain);
            c.shape(glyph);
            EXPECT_EQ(glyph.sizeHint(), plain.sizeHint()) << c.what << " round " << round;
            EXPECT_EQ(glyph.minimumSizeHint(), plain.minimumSizeHint()) << c.what;
            if (plain.hasHeightForWidth())
                for (const int width : {80, 200, 420})
                    EXPECT_EQ(glyph.heightForWidth(width), plain.heightForWidth(width))
                        << c.what << " at " << width;
        }
    }
}

// A kept measure belongs to its text and font: a label changed after it was measured asks for
// what a plain label of its new text and font asks.
TEST(GlyphLabel, MeasuresAnewAfterItsTextOrFontChanges)
{
    GlyphLabel label(QStringLiteral("🏦"));
    const QSize before = label.sizeHint();
    label.setText(QStringLiteral("🏦 Bank of the Hills"));
    QLabel longer(QStringLiteral("🏦 Bank of the Hills"));
    EXPECT_EQ(label.sizeHint(), longer.sizeHint());
    EXPECT_GT(label.sizeHint().width(), before.width());
    QFont larger = label.font();
    larger.setPixelSize(30);
    label.setFont(larger);
    longer.setFont(larger);
    EXPECT_EQ(label.sizeHint(), longer.sizeHint());
    EXPECT_EQ(label.minimumSizeHint(), longer.minimumSizeHint());
}

QImage drawn(QWidget &widget)
{
    widget.ensurePolished();
    widget.resize(widget.sizeHint().expandedTo(QSize(120, 40)));
    return widget.grab().toImage();
}

// A label drawn from its kept picture looks as a plain label does, in the colour it has now:
// again after a change of colour or of its enabled state, and for each shape of label.
TEST(GlyphLabel, DrawsAsAPlainLabelInItsPresentColour)
{
    // The application's style keeps pictures too: the plain label draws through Fusion itself.
    const std::unique_ptr<QStyle> direct(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const LabelCase &c : kLabelCases) {
        for (const QColor ink : {QColor(0x1B, 0x5E, 0x20), QColor(0xC6, 0x28, 0x28)}) {
            for (const bool enabled : {true, false}) {
                QLabel plain(c.text);
                plain.setStyle(direct.get());
                GlyphLabel glyph(c.text);
                for (QLabel *label : {&plain, static_cast<QLabel *>(&glyph)}) {
                    c.shape(*label);
                    label->setStyleSheet(
                        QStringLiteral("color: %1; background: white;").arg(ink.name()));
                    label->setEnabled(enabled);
                }
                const QImage expected = drawn(plain);
                drawn(glyph);
                const QImage kept = drawn(glyph);
                ASSERT_EQ(kept.size(), expected.size()) << c.what;
                EXPECT_LE(largestDifference(kept, expected), 2)
                    << c.what << " in " << qPrintable(ink.name()) << (enabled ? "" : " disabled");
            }
        }
    }
}

// Text drawn through GlyphText into a room looks as the text drawn directly, its first time and
// from the kept picture after; a scaled painter is drawn on directly.
TEST(GlyphText, DrawsAsTheDirectDrawingWouldInEveryRoom)
{
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(0x4A, 0x14, 0x8C));
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case
    {
        const char *what;
        QString text;
        QRect room;
        int flags;
        qreal scale;
    };
    const Case cases[] = {
        {"an emoji button", QStringLiteral("🔔"), QRect(10, 6, 30, 24), Qt::AlignCenter, 1},
        {"an emoji and words", QStringLiteral("📆  Yearly"), QRect(3, 3, 110, 30),
            Qt::AlignLeft | Qt::AlignVCenter, 1},
        {"words alone", QStringLiteral("Refresh"), QRect(0, 0, 80, 20), Qt::AlignCenter, 1},
        {"a scaled painter", QStringLiteral("🏆 First"), QRect(2, 2, 60, 16), Qt::AlignCenter, 1.5},
    };
    for (const Case &c : cases) {
        const auto directly = [&](QPainter *painter, const QRect &room) {
            style->drawItemText(
                painter, room, c.flags, palette, true, c.text, QPalette::ButtonText);
        };
        const auto paint = [&](bool throughGlyphText) {
            QImage image(140, 50, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(0xF5, 0xF5, 0xF0));
            QPainter painter(&image);
            painter.scale(c.scale, c.scale);
            if (throughGlyphText)
                GlyphText::draw(&painter, c.room, c.flags, palette, true, c.text,
                    QPalette::ButtonText, directly);
            else
                directly(&painter, c.room);
            return image;
        };
        const QImage expected = paint(false);
        EXPECT_LE(largestDifference(paint(true), expected), 2) << c.what << " first";
        EXPECT_LE(largestDifference(paint(true), expected), 2) << c.what << " kept";
    }
}

// A tool button asks the size a plain tool button asks, for every shape of button, its text
// measured once or anew after a change.
TEST(GlyphToolButton, AsksTheSizeAPlainToolButtonAsks)
{
    struct Case
    {
        const char *what;
        std::function<void(QToolButton &)> shape;
    };
    const Case cases[] = {
        {"an emoji", [](QToolButton &b) { b.setText(QStringLiteral("🔔")); }},
        {"a symbol", [](QToolButton &b) { b.setText(QStringLiteral("☰")); }},
        {"a symbol changed",
            [](QToolButton &b) {
                b.setText(QStringLiteral("☰"));
                b.sizeHint();
                b.setText(QStringLiteral("☰›"));
            }},
        {"words beside an icon",
            [](QToolButton &b) {
                b.setText(QStringLiteral("🧮 Calculator"));
                b.setIcon(QIcon(QPixmap(16, 16)));
                b.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            }},
        {"words under an icon",
            [](QToolButton &b) {
                b.setText(QStringLiteral("Activity"));
                b.setIcon(QIcon(QPixmap(16, 16)));
                b.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            }},
        {"a menu button",
            [](QToolButton &b) {
                b.setText(QStringLiteral("⋯"));
                b.setPopupMode(QToolButton::MenuButtonPopup);
            }},
        {"a padded look",
            [](QToolButton &b) {
                b.setText(QStringLiteral("🤖"));
                b.setStyleSheet(QStringLiteral("padding: 6px 10px; font-size: 18px;"));
            }},
    };
    for (const Case &c : cases)
        for (int round = 0; round < 2; ++round) {
            QToolButton plain;
            GlyphToolButton glyph;
            c.shape(plain);
            c.shape(glyph);
            EXPECT_EQ(glyph.sizeHint(), plain.sizeHint()) << c.what << " round " << round;
        }
}

// A text's width is kept for each font and text: a later widget of the same text in another
// font, or of another text, is measured for itself.
TEST(GlyphText, KeepsEachTextsWidthForItsFont)
{
    struct Case
    {
        const char *what;
        QString text;
        int pixelSize;
        bool bold;
    };
    const Case cases[] = {
        {"an emoji and words", QStringLiteral("🏢 Asha Stores"), 12, false},
        {"the same, larger", QStringLiteral("🏢 Asha Stores"), 18, false},
        {"the same, bold", QStringLiteral("🏢 Asha Stores"), 18, true},
        {"words alone", QStringLiteral("Asha Stores"), 18, true},
        {"nothing", QString(), 12, false},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case &c : cases) {
            QWidget widget;
            QFont font = widget.font();
            font.setPixelSize(c.pixelSize);
            font.setBold(c.bold);
            widget.setFont(font);
            EXPECT_EQ(GlyphText::width(&widget, c.text),
                QFontMetrics(font, &widget).horizontalAdvance(c.text))
                << c.what << (pass ? " kept" : " first");
        }
    }
}

TEST(GlyphText, TellsColourGlyphsFromPlainText)
{
    EXPECT_TRUE(GlyphText::holdsColourGlyph(QStringLiteral("🏦 Bank")));
    EXPECT_TRUE(GlyphText::holdsColourGlyph(QStringLiteral("⚡")));
    EXPECT_TRUE(GlyphText::holdsColourGlyph(QStringLiteral("❤️")));
    EXPECT_FALSE(GlyphText::holdsColourGlyph(QStringLiteral("₹1,25,000.00")));
    EXPECT_FALSE(GlyphText::holdsColourGlyph(QString()));
}

} // namespace
} // namespace torvane
