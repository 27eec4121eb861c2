#include "ui/foundation/glyph_label.h"

#include "ui/foundation/glyph_text.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace torvane {

namespace {

struct Measures
{
    QSize size;
    QSize minimum;
    QHash<int, int> heights;
};

// The measures of the texts labels have shown; a few thousand at most, then begun again.
QHash<QString, Measures> &keptMeasures()
{
    static QHash<QString, Measures> measures;
    if (measures.size() > 4096)
        measures.clear();
    return measures;
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

GlyphLabel::GlyphLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

bool GlyphLabel::measuredOnce() const
{
    if (!pixmap().isNull() || buddy()
        || (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return false;
    const QString shown = text();
    return !(textFormat() == Qt::RichText
        || (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown)));
}

QString GlyphLabel::measureKey() const
{
    const QMargins margins = contentsMargins();
    return QStringLiteral("%1|%2|%3|%4,%5|%6,%7,%8,%9|%10|%11|%12|%13|%14|%15")
        .arg(font().key())
        .arg(int(alignment()))
        .arg(wordWrap())
        .arg(margin())
        .arg(indent())
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(frameWidth())
        .arg(sizeText(minimumSize()))
        .arg(sizeText(maximumSize()))
        .arg(int(layoutDirection()))
        .arg(int(textFormat()))
        .arg(text());
}

QSize GlyphLabel::minimumSizeHint() const
{
    ensurePolished();
    if (!measuredOnce())
        return QLabel::minimumSizeHint();
    const QString key = measureKey();
    QHash<QString, Measures> &measures = keptMeasures();
    if (auto known = measures.constFind(key); known != measures.cend())
        return known->minimum;
    const QSize minimum = QLabel::minimumSizeHint();
    measures.insert(key, {QLabel::sizeHint(), minimum, {}});
    return minimum;
}

QSize GlyphLabel::sizeHint() const
{
    ensurePolished();
    if (!measuredOnce())
        return QLabel::sizeHint();
    minimumSizeHint();
    return keptMeasures().value(measureKey()).size;
}

int GlyphLabel::heightForWidth(int width) const
{
    if (!measuredOnce())
        return QLabel::heightForWidth(width);
    minimumSizeHint();
    Measures &measures = keptMeasures()[measureKey()];
    if (auto known = measures.heights.constFind(width); known != measures.heights.cend())
        return *known;
    const int height = QLabel::heightForWidth(width);
    measures.heights.insert(width, height);
    return height;
}

void GlyphLabel::paintEvent(QPaintEvent *event)
{
    if (!measuredOnce() || !GlyphText::holdsColourGlyph(text()))
        return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    // The room QLabel gives a plain text: the contents less the margin and the indent.
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const bool leftToRight = !text().isRightToLeft();
    const int align = int(
        QStyle::visualAlignment(leftToRight ? Qt::LeftToRight : Qt::RightToLeft, alignment()));
    int shift = indent();
    if (shift < 0 && frameWidth())
        shift = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (shift > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + shift);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - shift);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + shift);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - shift);
    }
    const int flags = align | Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0)
        | (leftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    GlyphText::drawItemText(&painter, this, room, flags, text(), foregroundRole());
}

} // namespace torvane
