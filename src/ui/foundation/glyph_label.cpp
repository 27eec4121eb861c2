/*
 * Answers size questions from a cache shared by all these labels and paints plain texts with
 * colour glyphs through GlyphText. Each hint first asks measuredOnce(); a label that passes is
 * looked up by measureKey() and laid out only on a miss, while the rest go to QLabel. Heights for
 * wrapped text gather by width in the same entry. lineSize() and paintEvent() repeat QLabel's
 * margin and indent arithmetic, so a change to one needs a matching change to the other.
 */
#include "ui/foundation/glyph_label.h"

#include "ui/foundation/glyph_text.h"

#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace torvane {

namespace {

// The measures of the texts labels have shown; a few thousand at most, then begun again.
QHash<QString, GlyphLabel::Measures> &keptMeasures()
{
    static QHash<QString, GlyphLabel::Measures> measures;
    // Clearing happens before the reference is handed out, so a caller must not hold an entry from
    // an earlier call across this one.
    if (measures.size() > 4096)
        measures.clear();
    return measures;
}

} // namespace

GlyphLabel::GlyphLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{ }

GlyphLabel::GlyphLabel(QWidget *parent)
    : QLabel(parent)
{ }

bool GlyphLabel::measuredOnce() const
{
    // Pixmaps, buddies with their mnemonics, selectable text and rich text are measured and drawn
    // by QLabel alone, since the key and the plain-text arithmetic here do not cover them.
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
    const QSize least = minimumSize(), most = maximumSize();
    // Whatever changes a label's size has to be in this list, or two labels that differ only in
    // that would share one measure.
    const int figures[] = {int(alignment()), wordWrap(), margin(), indent(), margins.left(),
        margins.top(), margins.right(), margins.bottom(), frameWidth(), least.width(),
        least.height(), most.width(), most.height(), int(layoutDirection()), int(textFormat())};
    QString key = font().key();
    for (const int figure : figures)
        key += u'|' + QString::number(figure);
    // The text goes last, after a fixed number of figures, so a '|' inside it cannot be taken for
    // a separator.
    return key + u'|' + text();
}

bool GlyphLabel::oneLineAtAnyWidth() const
{
    // A mnemonic is measured with its ampersand hidden: left to QLabel.
    return !wordWrap() && !text().contains(u'&');
}

QSize GlyphLabel::lineSize() const
{
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text();
    const int align = int(QStyle::visualAlignment(
        shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment()));
    int across = 2 * margin();
    int down = across;
    int shift = indent();
    // A negative indent means QLabel's automatic one, which applies only with a frame. With an 'x'
    // 8 wide and a margin of 1 this reserves 6, twice the 3 by which paintEvent() shifts the text.
    if (shift < 0 && frameWidth())
        shift = metrics.horizontalAdvance(u'x') - 2 * margin();
    // The indent counts only along an edge the text is aligned to; centred text gets none.
    if (shift > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            across += shift;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            down += shift;
    }
    const QMargins edges = contentsMargins();
    across += edges.left() + edges.right();
    down += edges.top() + edges.bottom();
    // Unwrapped, the room's width moves the text but never resizes it.
    const QRect box = metrics.boundingRect(
        0, 0, 2000 - across, 2000, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), shown);
    // QLabel's own hints respect the minimum size too, which is why that size is part of the key.
    return QSize(box.width() + across, box.height() + down).expandedTo(minimumSize());
}

// The reference points into the shared hash and holds only until the next insertion or clearing,
// so callers read it at once.
GlyphLabel::Measures &GlyphLabel::measures() const
{
    QHash<QString, Measures> &kept = keptMeasures();
    const QString key = measureKey();
    auto known = kept.find(key);
    if (known == kept.end()) {
        // QLabel lays a text out three times for its two hints, decoding every emoji each time;
        // one line of text is the same size at every width, so one layout gives both.
        if (oneLineAtAnyWidth()) {
            const QSize line = lineSize();
            known = kept.insert(key, {line, line, {}});
        } else {
            const QSize minimum = QLabel::minimumSizeHint();
            known = kept.insert(key, {QLabel::sizeHint(), minimum, {}});
        }
    }
    return *known;
}

QSize GlyphLabel::minimumSizeHint() const
{
    // Polishing may bring a new font from the style sheet, and the font is part of the key, so it
    // must come before the lookup.
    ensurePolished();
    return measuredOnce() ? measures().minimum : QLabel::minimumSizeHint();
}

QSize GlyphLabel::sizeHint() const
{
    ensurePolished();
    return measuredOnce() ? measures().size : QLabel::sizeHint();
}

int GlyphLabel::heightForWidth(int width) const
{
    if (!measuredOnce())
        return QLabel::heightForWidth(width);
    if (oneLineAtAnyWidth())
        return measures().size.height();
    // Wrapped text has a height for each width, and layouts ask for the same few widths again and
    // again.
    QHash<int, int> &heights = measures().heights;
    if (auto known = heights.constFind(width); known != heights.cend())
        return *known;
    const int height = QLabel::heightForWidth(width);
    heights.insert(width, height);
    return height;
}

void GlyphLabel::paintEvent(QPaintEvent *event)
{
    // Text without a colour glyph gains nothing from GlyphText, so QLabel paints it even when its
    // size came from the cache.
    if (!measuredOnce() || !GlyphText::holdsColourGlyph(text()))
        return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    // The room QLabel gives a plain text: the contents less the margin and the indent.
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Direction follows the text, not the widget, so a right-to-left text in a left-to-right form
    // still starts from the right.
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
    // The direction is forced to the one the alignment was worked out for, so the drawing cannot
    // settle on another.
    const int flags = align | Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0)
        | (leftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    GlyphText::drawItemText(&painter, this, room, flags, text(), foregroundRole());
}

} // namespace torvane
