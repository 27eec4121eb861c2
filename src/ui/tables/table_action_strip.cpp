#include "ui/tables/table_action_strip.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace torvane {

namespace {

constexpr int kSideMargin = 4;
constexpr int kRadius = 6;

} // namespace

TableActionStrip::TableActionStrip(
    QList<TableAction> actions, std::function<void(int action)> pressed, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_pressed(std::move(pressed))
{
    setObjectName(QStringLiteral("tableActions"));
}

QRect TableActionStrip::buttonRect(int action) const
{
    const int top = (height() - kButtonSize) / 2;
    return {kSideMargin + action * (kButtonSize + kSpacing), top, kButtonSize, kButtonSize};
}

int TableActionStrip::buttonAt(const QPoint &point) const
{
    for (int a = 0; a < count(); ++a)
        if (buttonRect(a).contains(point))
            return a;
    return -1;
}

QSize TableActionStrip::sizeHint() const
{
    const int buttons = count() * kButtonSize + std::max(0, count() - 1) * kSpacing;
    return {2 * kSideMargin + buttons, kButtonSize + 12};
}

bool TableActionStrip::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int a = buttonAt(help->pos());
        if (a >= 0 && !m_actions[a].toolTip.isEmpty())
            QToolTip::showText(help->globalPos(), m_actions[a].toolTip, this, buttonRect(a));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TableActionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this);
    for (int a = 0; a < count(); ++a) {
        const QRect button = buttonRect(a);
        QPainterPath shape;
        shape.addRoundedRect(button, kRadius, kRadius);
        painter.fillPath(shape, AppTheme::color(m_actions[a].fill, this));
        // By its pixmap, as a button draws it: an icon engine keeps its pixmaps, not its paint.
        QRect icon(0, 0, side, side);
        icon.moveCenter(button.center());
        painter.drawPixmap(icon, m_actions[a].icon.pixmap(icon.size(), devicePixelRatioF()));
    }
}

void TableActionStrip::mousePressEvent(QMouseEvent *event)
{
    m_down = event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    if (m_down < 0)
        QWidget::mousePressEvent(event);
}

void TableActionStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const int down = std::exchange(m_down, -1);
    if (down >= 0 && event->button() == Qt::LeftButton
        && buttonAt(event->position().toPoint()) == down && m_pressed)
        m_pressed(down);
    else
        QWidget::mouseReleaseEvent(event);
}

} // namespace torvane
