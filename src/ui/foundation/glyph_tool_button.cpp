/*
 * Works out a tool button's size hint from its icon, its text and its style, taking the text's
 * part from a table shared by all these buttons. The contents are added up first, then the menu
 * arrow, and the style has the last word on the frame around them.
 */
#include "ui/foundation/glyph_tool_button.h"

#include <QHash>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace torvane {

namespace {

// What QToolButton measures of a text: its size with its mnemonic shown, widened by a blank on
// either side; for each font and text, a few thousand at most, then begun again.
QSize textRoom(const QWidget *button, const QString &text)
{
    static QHash<QString, QSize> kept;
    if (kept.size() > 4096)
        kept.clear();
    const QString key
        = button->font().key() + u'|' + QString::number(button->logicalDpiY()) + u'|' + text;
    if (auto known = kept.constFind(key); known != kept.cend())
        return *known;
    const QFontMetrics metrics = button->fontMetrics();
    QSize room = metrics.size(Qt::TextShowMnemonic, text);
    room.rwidth() += metrics.horizontalAdvance(u' ') * 2;
    kept.insert(key, room);
    return room;
}

} // namespace

GlyphToolButton::GlyphToolButton(QWidget *parent)
    : QToolButton(parent)
{ }

QSize GlyphToolButton::sizeHint() const
{
    // The style sheet may set the font, and the font is part of textRoom's key, so polishing must
    // come first.
    ensurePolished();
    QStyleOptionToolButton option;
    initStyleOption(&option);
    int w = 0, h = 0;
    if (option.toolButtonStyle != Qt::ToolButtonTextOnly) {
        w = option.iconSize.width();
        h = option.iconSize.height();
    }
    if (option.toolButtonStyle != Qt::ToolButtonIconOnly) {
        const QSize text = textRoom(this, this->text());
        // With a 16 by 16 icon and a text of 40 by 15, text under the icon gives 40 by 35, and
        // text beside it 60 by 16.
        if (option.toolButtonStyle == Qt::ToolButtonTextUnderIcon) {
            h += 4 + text.height();
            w = qMax(w, text.width());
        } else if (option.toolButtonStyle == Qt::ToolButtonTextBesideIcon) {
            w += 4 + text.width();
            h = qMax(h, text.height());
        } else {
            w = text.width();
            h = text.height();
        }
    }
    option.rect.setSize(QSize(w, h));
    if (popupMode() == MenuButtonPopup)
        w += style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this);
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(w, h), this);
}

} // namespace torvane
