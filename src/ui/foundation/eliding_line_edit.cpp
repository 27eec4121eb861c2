/*
 * Leaves painting to QLineEdit unless the text or hint is too wide and the box has no focus; then
 * it draws the panel itself and the shortened text over it. The width test and the drawing share
 * textRect(), so they agree on the room.
 */
#include "ui/foundation/eliding_line_edit.h"

#include "ui/foundation/app_style.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace torvane {

namespace {

// The room QLineEdit leaves between its contents and its text on each side.
constexpr int kSideMargin = 2;

} // namespace

ElidingLineEdit::ElidingLineEdit(QWidget *parent)
    : QLineEdit(parent)
{ }

// Contents 100 pixels wide with text margins of 8 on each side leave 100 - 16 - 4 = 80 for the
// text.
QRect ElidingLineEdit::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins())
        .adjusted(kSideMargin, 0, -kSideMargin, 0);
}

QString ElidingLineEdit::shownText() const
{
    return text().isEmpty() ? placeholderText() : text();
}

bool ElidingLineEdit::isElided() const
{
    const QString shown = shownText();
    // In the other echo modes what QLineEdit shows is not text(), so drawing text() here would
    // reveal a password.
    return !hasFocus() && echoMode() == Normal && !shown.isEmpty()
        && fontMetrics().horizontalAdvance(shown) > textRect().width();
}

void ElidingLineEdit::paintEvent(QPaintEvent *event)
{
    if (!isElided())
        return QLineEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect room = textRect();
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(
        palette().color(group, text().isEmpty() ? QPalette::PlaceholderText : QPalette::Text));
    // Only the horizontal alignment is kept, mirrored for right-to-left layouts; the text is
    // centred vertically whatever the box's own setting.
    painter.drawText(room,
        QStyle::visualAlignment(layoutDirection(), alignment() & Qt::AlignHorizontal_Mask)
            | Qt::AlignVCenter,
        AppStyle::elided(fontMetrics(), shownText(), room.width()));
}

} // namespace torvane
