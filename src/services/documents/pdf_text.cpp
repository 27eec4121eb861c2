/*
 * Picks the document font and measures and draws text with it. Measuring and drawing build the
 * font through the same method from the same style, and this is what lets a caller reserve a
 * height first and fill it later. Measurements hold for the device passed in, so it should be the
 * one painted on.
 */
#include "services/documents/pdf_text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <limits>

namespace torvane {

QString PdfText::family()
{
    // Chosen once, at the first call; fonts installed later don't change it. Qt's font database
    // needs a QGuiApplication by then.
    static const QString chosen = QFontDatabase::hasFamily(QStringLiteral("Noto Sans"))
        ? QStringLiteral("Noto Sans")
        : QStringLiteral("DejaVu Sans");
    return chosen;
}

QFont PdfText::font(const TextStyle &style)
{
    QFont font(family());
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    // Unhinted, so what is measured is what the page shows.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters for anyone who searches or copies the text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (style.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return font;
}

qreal PdfText::width(QPaintDevice *device, const QString &text, const TextStyle &style)
{
    return QFontMetricsF(font(style), device).horizontalAdvance(text);
}

qreal PdfText::lineHeight(QPaintDevice *device, const TextStyle &style)
{
    return QFontMetricsF(font(style), device).height();
}

qreal PdfText::height(
    QPaintDevice *device, const QString &text, const TextStyle &style, qreal width)
{
    const QFontMetricsF metrics(font(style), device);
    // An empty text still takes one line, so a row of blank cells doesn't collapse.
    if (text.isEmpty())
        return metrics.height();
    // Wrapping needs a positive width, so narrower boxes are measured as 1 wide; downwards the
    // room is in effect unlimited.
    const QRectF room(0, 0, qMax<qreal>(width, 1), std::numeric_limits<int>::max() / 4.0);
    return metrics.boundingRect(room, Qt::TextWordWrap, text).height();
}

void PdfText::draw(QPainter &painter, const QRectF &box, const QString &text,
    const TextStyle &style, Qt::Alignment align, bool wrap)
{
    // Saved and restored so that the font and pen set here don't leak into what the caller draws
    // next.
    painter.save();
    painter.setFont(font(style));
    painter.setPen(style.color);
    painter.drawText(box, int(align) | (wrap ? Qt::TextWordWrap : 0), text);
    painter.restore();
}

} // namespace torvane
