/*
 * Caches the label's height per width, since laying out wrapped text is costly. The cache is valid
 * for one set of text, font and margins and is emptied when these or the style change.
 */
#include "ui/foundation/wrapping_label.h"

#include <QEvent>

namespace torvane {

WrappingLabel::WrappingLabel(const QString &text, QWidget *parent)
    : GlyphLabel(text, parent)
{
    setWordWrap(true);
    m_heights.fill(QSize(-1, 0));
}

WrappingLabel::Measured WrappingLabel::measured() const
{
    return {text(), font(), contentsMargins(), margin(), indent(), wordWrap()};
}

int WrappingLabel::heightForWidth(int width) const
{
    const Measured now = measured();
    if (!(now == m_measured)) {
        m_measured = now;
        m_heights.fill(QSize(-1, 0));
    }
    for (const QSize &known : m_heights)
        if (known.width() == width)
            return known.height();
    const int height = GlyphLabel::heightForWidth(width);
    // Used as a ring: with 16 slots, the seventeenth different width overwrites the oldest entry.
    m_heights[m_next] = QSize(width, height);
    m_next = (m_next + 1) % kWidths;
    return height;
}

void WrappingLabel::changeEvent(QEvent *event)
{
    // Emptied before the base class reacts, so a height it asks for is measured afresh.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_heights.fill(QSize(-1, 0));
    GlyphLabel::changeEvent(event);
}

} // namespace torvane
