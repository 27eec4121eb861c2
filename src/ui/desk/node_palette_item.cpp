#include "ui/desk/node_palette_item.h"

#include "ui/desk/node_canvas.h"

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
    setStyleSheet(QStringLiteral("NodePaletteItem, QFrame#%1 { background: #F8FAFC; border: 1px "
                                 "solid #E2E8F0; border-radius: 10px; }")
                      .arg(objectName()));
    auto *row = new QHBoxLayout(this);
    auto *mark = new QLabel(QString::fromUtf8(badge));
    mark->setFixedSize(36, 36);
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(QStringLiteral(
        "color: white; font-weight: 700; border-radius: 8px; background: qlineargradient(x1:0, "
        "y1:0, x2:1, y2:1, stop:0 #667EEA, stop:1 #764BA2);"));
    auto *texts = new QVBoxLayout;
    auto *name = new QLabel(QString::fromUtf8(title));
    name->setStyleSheet(QStringLiteral("font-weight: 600; border: none;"));
    auto *about = new QLabel(QString::fromUtf8(description));
    about->setStyleSheet(QStringLiteral("color: #718096; font-size: 11px; border: none;"));
    texts->addWidget(name);
    texts->addWidget(about);
    row->addWidget(mark);
    row->addLayout(texts, 1);
}

QByteArray NodePaletteItem::dragData(const QPoint &hotSpot) const
{
    return QStringLiteral("%1|%2|%3").arg(m_type).arg(hotSpot.x()).arg(hotSpot.y()).toUtf8();
}

void NodePaletteItem::mousePressEvent(QMouseEvent *event)
{
    m_pressedAt = event->position().toPoint();
}

void NodePaletteItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
        return;
    auto *data = new QMimeData;
    data->setData(NodeCanvas::kNodeMime, dragData(m_pressedAt));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressedAt);
    drag->exec(Qt::CopyAction);
}

} // namespace torvane
