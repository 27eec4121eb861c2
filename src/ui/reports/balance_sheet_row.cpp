#include "ui/reports/balance_sheet_row.h"

#include "ui/reports/balance_sheet_look.h"
#include "ui/reports/balance_sheet_row_list.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

namespace torvane {

namespace {

QLabel *placeholderBar()
{
    auto *bar = new QLabel;
    bar->setObjectName("balanceSheetPlaceholder");
    bar->setFixedSize(80, 16);
    bar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                      "stop:0 #E5E7EB, stop:0.5 #F3F4F6, stop:1 #E5E7EB); "
                                      "border-radius: 4px;"));
    return bar;
}

} // namespace

BalanceSheetRow::BalanceSheetRow(const Look &look, QWidget *parent)
    : QFrame(parent)
    , m_look(look)
{
    setObjectName("balanceSheetRow");
    setProperty("bsRow", true);
    setAttribute(Qt::WA_Hover);
    const QString base = look.subTotal ? QStringLiteral("background: #EFF6FF;")
                                       : QStringLiteral("background: transparent;");
    setStyleSheet(QStringLiteral("QFrame[bsRow=\"true\"] { %1 border: 1px solid transparent; "
                                 "border-radius: 6px; }")
                      .arg(base)
        + (look.clickable ? QStringLiteral("QFrame[bsRow=\"true\"]:hover { background: "
                                           "rgba(37, 99, 235, 13); border: 1px solid "
                                           "rgba(37, 99, 235, 77); }")
                          : QString()));
    if (look.clickable)
        setCursor(Qt::PointingHandCursor);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(10, 6, 10, 6);
    auto *labelSide = new QHBoxLayout;
    labelSide->setSpacing(6);
    if (look.clickable) {
        auto *arrow = new QLabel(QStringLiteral("›"));
        arrow->setStyleSheet(QStringLiteral("color: #2563EB; font-weight: bold;"));
        labelSide->addWidget(arrow);
    }
    if (!look.icon.isEmpty()) {
        auto *icon = new QLabel(look.icon);
        icon->setStyleSheet(
            QStringLiteral("color: %1;").arg(BalanceSheetLook::css(look.iconColor)));
        labelSide->addWidget(icon);
    }
    if (!look.badge.isEmpty()) {
        auto *badge = new QLabel(look.badge);
        badge->setObjectName("balanceSheetBadge");
        badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; "
                                            "padding: 1px 6px; font-size: 11px; font-weight: bold;")
                                 .arg(BalanceSheetLook::css(look.badgeColor)));
        labelSide->addWidget(badge);
    }
    auto *name = new QLabel(look.label);
    name->setObjectName("balanceSheetRowLabel");
    name->setStyleSheet(QStringLiteral("font-size: %1px; %2")
                            .arg(look.subTotal ? 14 : 13)
                            .arg(look.subTotal ? QStringLiteral("font-weight: bold;") : QString()));
    labelSide->addWidget(name, 1);
    line->addLayout(labelSide, look.labelStretch);

    QWidget *amount = nullptr;
    if (look.loading) {
        amount = placeholderBar();
    } else {
        auto *text = new QLabel(look.amount);
        text->setObjectName("balanceSheetRowAmount");
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setStyleSheet(
            QStringLiteral("color: %1; font-family: monospace; %2")
                .arg(BalanceSheetLook::css(look.amountColor))
                .arg(look.subTotal ? QStringLiteral("font-weight: bold;") : QString()));
        amount = text;
    }
    line->addWidget(amount, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void BalanceSheetRow::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressedAt = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void BalanceSheetRow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || m_position < 0
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
            < QApplication::startDragDistance())
        return QFrame::mouseMoveEvent(event);
    m_pressed = false;
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(dragMimeType), QByteArray::number(m_position));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
    if (auto *list = qobject_cast<BalanceSheetRowList *>(parentWidget()))
        list->commitDrop();
}

void BalanceSheetRow::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tapped = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QFrame::mouseReleaseEvent(event);
    if (tapped && m_look.clickable)
        emit clicked();
}

} // namespace torvane
