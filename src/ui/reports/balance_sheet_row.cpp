#include "ui/reports/balance_sheet_row.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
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
    auto *bar = new GlyphLabel;
    bar->setObjectName("balanceSheetPlaceholder");
    bar->setFixedSize(80, 16);
    bar->setProperty("look", "bsPlaceholder");
    return bar;
}

} // namespace

BalanceSheetRow::BalanceSheetRow(const Look &look, QWidget *parent)
    : QFrame(parent)
    , m_look(look)
{
    setObjectName("balanceSheetRow");
    setProperty("look", "bsRow");
    setProperty("subTotal", look.subTotal);
    setProperty("clickable", look.clickable);
    setAttribute(Qt::WA_Hover);
    if (look.clickable)
        setCursor(Qt::PointingHandCursor);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(10, 6, 10, 6);
    auto *labelSide = new QHBoxLayout;
    labelSide->setSpacing(6);
    if (look.clickable) {
        auto *arrow = new GlyphLabel(QStringLiteral("›"));
        arrow->setProperty("look", "bsArrow");
        labelSide->addWidget(arrow);
    }
    if (!look.icon.isEmpty()) {
        auto *icon = new GlyphLabel(look.icon);
        icon->setProperty("ink", look.iconColor.tone);
        labelSide->addWidget(icon);
    }
    if (!look.badge.isEmpty()) {
        auto *badge = new GlyphLabel(look.badge);
        badge->setObjectName("balanceSheetBadge");
        badge->setProperty("look", "bsBadge");
        badge->setProperty("hue", look.badgeColor.tone);
        labelSide->addWidget(badge);
    }
    auto *name = new GlyphLabel(look.label);
    name->setObjectName("balanceSheetRowLabel");
    TextLook::set(name, TypeScale::Size::Body, "text", look.subTotal);
    labelSide->addWidget(name, 1);
    line->addLayout(labelSide, look.labelStretch);

    QWidget *amount = nullptr;
    if (look.loading) {
        amount = placeholderBar();
    } else {
        auto *text = new GlyphLabel(look.amount);
        text->setObjectName("balanceSheetRowAmount");
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setProperty("look", "bsAmount");
        TextLook::set(text, look.amountColor.tone, look.subTotal);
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
