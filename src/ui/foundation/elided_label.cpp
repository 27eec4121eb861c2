/*
 * Compares the text's full width with the room inside the label, and derives both the drawn text
 * and the tooltip from that one test. The full width is kept until the text or font differs from
 * the measured one. Painting, resizing and font or style changes all refresh the tooltip.
 */
#include "elided_label.h"

#include "ui/foundation/glyph_text.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace torvane {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : GlyphLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWordWrap(false);
}

QString ElidedLabel::shownText() const
{
    if (!isElided())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::isElided() const
{
    return fullWidth() > contentsRect().width();
}

int ElidedLabel::fullWidth() const
{
    // Laying the text out is what costs; the label asks again at every resize and restyle.
    if (m_fullWidth < 0 || m_measuredText != text() || m_measuredFont != font()) {
        m_measuredText = text();
        m_measuredFont = font();
        // Measured by GlyphText, which also draws the text, rather than by the plain font metrics.
        m_fullWidth = GlyphText::width(this, m_measuredText);
    }
    return m_fullWidth;
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize full = GlyphLabel::minimumSizeHint();
    // The floor is the room for "Abc…" plus the margins; a text narrower than that keeps its own
    // smaller minimum, so a short label is never padded out.
    const int few = fontMetrics().horizontalAdvance(QStringLiteral("Abc…"));
    const QMargins margins = contentsMargins();
    return {qMin(full.width(), few + margins.left() + margins.right()), full.height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    // setText() is not virtual, so a new text is first seen here.
    updateToolTip();
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The base paintEvent() is not called, so a style sheet's background and border have to be
    // drawn here, before the text.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    GlyphText::drawItemText(&painter, this, contentsRect(), int(alignment()) | Qt::TextSingleLine,
        shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    GlyphLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    GlyphLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    const QString tip = isElided() ? text() : QString();
    // Every paint comes through here, and setToolTip() sends the widget an event even for an equal
    // text, so only a real change is passed on.
    if (toolTip() != tip)
        setToolTip(tip);
}

} // namespace torvane
