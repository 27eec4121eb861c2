#include "ui/housekeeping/graph_card.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kDotSize = 10;

} // namespace

GraphCard::GraphCard(const QString &caption, QColor color, Dot dot, QWidget *parent)
    : QFrame(parent)
{
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::OpenHandCursor);
    QColor fill = color;
    fill.setAlpha(30);
    // Styled by class: the screen names each card.
    setStyleSheet(QStringLiteral("torvane--GraphCard { background: rgba(%1, %2, %3, %4);"
                                 " border: 2px solid %5; border-radius: 8px; }")
                      .arg(fill.red())
                      .arg(fill.green())
                      .arg(fill.blue())
                      .arg(fill.alpha())
                      .arg(color.name()));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);
    auto *title = new QLabel(caption, this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 11px; font-weight: bold; color: %1;"
                                        " background: transparent; border: none;")
                             .arg(color.darker(130).name()));
    column->addWidget(title);
    m_amount = new QLabel(this);
    m_amount->setObjectName(QStringLiteral("graphCardAmount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold; color: #212121;"
                                           " background: transparent; border: none;"));
    column->addWidget(m_amount);
    auto *connector = new QLabel(this);
    connector->setFixedSize(kDotSize, kDotSize);
    connector->setStyleSheet(QStringLiteral("background: %1; border: 1px solid white;"
                                            " border-radius: 5px;")
                                 .arg(color.name()));
    connector->move(dot == Dot::Right ? kWidth - kDotSize : 0, (kHeight - kDotSize) / 2);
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
