/*
 * Draws a small figure card and turns mouse drags into position requests. The card never moves
 * itself: press stores the grab point, and move and release emit dragged with the wanted top-left
 * corner, which the receiver may limit before it moves the card.
 */
#include "ui/housekeeping/graph_card.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kDotSize = 10;

} // namespace

GraphCard::GraphCard(const QString &caption, const char *tone, Dot dot, QWidget *parent)
    : QFrame(parent)
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::OpenHandCursor);
    setProperty("look", "graphCard");
    setProperty("tint", tone);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto *title = new GlyphLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    TextLook::set(title, TypeScale::Size::Caption, tone, true);
    column->addWidget(title);
    m_amount = new GlyphLabel(this);
    m_amount->setObjectName(QStringLiteral("graphCardAmount"));
    m_amount->setAlignment(Qt::AlignCenter);
    TextLook::set(m_amount, TypeScale::Size::Body, "text", true);
    column->addWidget(m_amount);
    auto *connector = new GlyphLabel(this);
    connector->setFixedSize(kDotSize, kDotSize);
    connector->setProperty("look", "graphDot");
    connector->setProperty("fill", tone);
    // The dot is placed by hand, outside the column. With a 120 by 80 card and a dot of 10, it
    // sits at x 110 or 0 and at y 35, halfway down.
    connector->move(dot == Dot::Right ? kWidth - kDotSize : 0, (kHeight - kDotSize) / 2);
    // Lets presses on the labels reach the card, so a drag can start anywhere on it. This has to
    // come after the last label is created.
    for (QLabel *part : findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GraphCard::setAmount(const QString &amount)
{
    m_amount->setText(amount);
}

QString GraphCard::amount() const
{
    return m_amount->text();
}

void GraphCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    m_dragging = true;
    m_grab = event->position().toPoint();
    setCursor(Qt::ClosedHandCursor);
}

void GraphCard::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QFrame::mouseMoveEvent(event);
    // Going through the parent's coordinates keeps the result right while the card moves under the
    // pointer. A card at (200, 200) grabbed at (30, 20), with the pointer now at (50, 25) inside
    // it, asks for (250, 225) - (30, 20) = (220, 205).
    emit dragged(mapToParent(event->position().toPoint()) - m_grab);
}

void GraphCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QFrame::mouseReleaseEvent(event);
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    emit dragged(mapToParent(event->position().toPoint()) - m_grab);
}

} // namespace torvane
