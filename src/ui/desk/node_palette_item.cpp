/*
 * Builds a palette card and starts a drag from it once the pointer has moved far enough. The press
 * handler records where the card was grabbed; the move handler measures from that point and uses
 * it for both the drag's data and the picture's hot spot, so the two agree.
 */
#include "ui/desk/node_palette_item.h"

#include "ui/desk/node_canvas.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvane {

NodePaletteItem::NodePaletteItem(const char *type, const char *badge, const char *title,
    const char *description, QWidget *parent)
    : QFrame(parent)
    , m_type(QString::fromUtf8(type))
{
    setObjectName(QStringLiteral("nodePaletteItem_") + m_type);
    setProperty("look", "nodeItem");
    auto *row = new QHBoxLayout(this);
    auto *mark = new GlyphLabel(QString::fromUtf8(badge));
    mark->setFixedSize(36, 36);
    mark->setAlignment(Qt::AlignCenter);
    mark->setProperty("look", "nodeMark");
    auto *texts = new QVBoxLayout;
    auto *name = new GlyphLabel(QString::fromUtf8(title));
    TextLook::set(name, "text");
    name->setProperty("textWeight", "600");
    auto *about = new GlyphLabel(QString::fromUtf8(description));
    TextLook::set(about, TypeScale::Size::Caption, "muted");
    texts->addWidget(name);
    texts->addWidget(about);
    row->addWidget(mark);
    row->addLayout(texts, 1);
}

QByteArray NodePaletteItem::dragData(const QPoint &hotSpot) const
{
    // A card of type add grabbed at (12, 8) gives "add|12|8"; the type must hold no bar if the
    // three fields are to stay separable.
    return QStringLiteral("%1|%2|%3").arg(m_type).arg(hotSpot.x()).arg(hotSpot.y()).toUtf8();
}

void NodePaletteItem::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position().toPoint();
}

void NodePaletteItem::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes, so 6 right and 5 down counts as 11. Below the system's
    // threshold the move is still part of a click.
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
        return;
    // The drag takes ownership of this data in setMimeData, so it is not deleted here.
    auto *data = new QMimeData;
    data->setData(NodeCanvas::kNodeMime, dragData(m_pressedAt));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressedAt);
    drag->exec(Qt::CopyAction);
}

} // namespace torvane
