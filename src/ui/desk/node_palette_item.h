#pragma once

#include <QFrame>

namespace torvane {

// A card of the node palette; dragging it carries its node type and where it was taken hold of,
// so the node lands where the card is let go.
class NodePaletteItem : public QFrame
{
    Q_OBJECT

public:
    NodePaletteItem(const char *type, const char *badge, const char *title, const char *description,
        QWidget *parent = nullptr);

    QString type() const { return m_type; }
    // What a drag of this card, taken hold of at `hotSpot`, carries.
    QByteArray dragData(const QPoint &hotSpot) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QString m_type;
    QPoint m_pressedAt;
};

} // namespace torvane
