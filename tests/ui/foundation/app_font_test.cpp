/*
 * Lays out short texts in the application font and compares the family that supplied their glyphs
 * with the one expected, after checking that applying the font again leaves its family list alone.
 */
#include "ui/foundation/app_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The families the glyphs of `text` are drawn from in the application font, in order.
QString drawnFrom(const QString &text)
{
    QTextLayout layout(text, QApplication::font());
    // Without a line created between these calls the layout has no glyph runs to read.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName();
    // A text drawn from two fonts gives both names with a comma between, so it cannot equal a
    // single family.
    return families.join(u',');
}

TEST(AppFont, EmojiComeFromTheColourFontAndSymbolsFromThePlainFontsTheyHad)
{
    // Which font supplies a glyph depends on what is installed, so a machine without one of these
    // skips the test.
    for (const char *family : {"Noto Sans", "DejaVu Sans", "Noto Sans Symbols2",
             "Noto Sans Symbols", "Noto Color Emoji", "DejaVu Serif"})
        if (!QFontDatabase::hasFamily(QString::fromLatin1(family)))
            GTEST_SKIP() << family << " is not installed";
    // The test program applies it as the application does; again changes nothing.
    const QStringList families = QApplication::font().families();
    AppFont::apply(*qApp);
    EXPECT_EQ(QApplication::font().families(), families);

    struct Case
    {
        QString text;
        QString family;
    };
    // Being an emoji does not decide the font: ✅ comes from the colour font, while ⭐ and 💰 stay
    // with a plain symbol font.
    const Case cases[] = {
        {QStringLiteral("Sales ₹1,250.00"), QStringLiteral("Noto Sans")},
        {QStringLiteral("✅"), QStringLiteral("Noto Color Emoji")},
        {QStringLiteral("⚠"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("✓"), QStringLiteral("DejaVu Sans")},
        {QStringLiteral("⭐"), QStringLiteral("Noto Sans Symbols2")},
        {QStringLiteral("💰"), QStringLiteral("Noto Sans Symbols2")},
        {QStringLiteral("⏲"), QStringLiteral("Noto Sans Symbols2")},
        {QStringLiteral("⛰"), QStringLiteral("Noto Sans Symbols")},
        {QStringLiteral("⤓"), QStringLiteral("DejaVu Serif")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(drawnFrom(c.text).toStdString(), c.family.toStdString()) << c.text.toStdString();
}

} // namespace
} // namespace torvane
