/*
 * Holds the rows in a column and turns the drag of one of them into a moved() signal. addRow()
 * numbers each row, the row's drag carries that number, and dropEvent() notes where it came from
 * and where it should go. The row calls commitDrop() once its drag is over, and only then is the
 * signal sent; the list does not rearrange the rows itself.
 */
#include "ui/reports/balance_sheet_row_list.h"

#include "ui/foundation/clear_layout.h"
#include "ui/reports/balance_sheet_row.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QVBoxLayout>

#include <utility>

namespace torvane {

BalanceSheetRowList::BalanceSheetRowList(const QString &objectName, QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(objectName);
    setAcceptDrops(true);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(2);
}

void BalanceSheetRowList::clear()
{
    clearLayout(m_column);
}

void BalanceSheetRowList::addRow(BalanceSheetRow *row)
{
    // Counted before the row is added, so the first row gets 0.
    row->setDragPosition(int(rows().size()));
    m_column->addWidget(row);
}

QList<BalanceSheetRow *> BalanceSheetRowList::rows() const
{
    QList<BalanceSheetRow *> out;
    for (int i = 0; i < m_column->count(); ++i)
        if (auto *row = qobject_cast<BalanceSheetRow *>(m_column->itemAt(i)->widget()))
            out.append(row);
    return out;
}

namespace {

// The position a drag from this list carries, or -1 for any other drag.
int draggedPosition(const QMimeData *mime, const QObject *source, const QWidget *list)
{
    const auto *row = qobject_cast<const BalanceSheetRow *>(source);
    if (!row || row->parentWidget() != list
        || !mime->hasFormat(QString::fromLatin1(BalanceSheetRow::dragMimeType)))
        return -1;
    return mime->data(QString::fromLatin1(BalanceSheetRow::dragMimeType)).toInt();
}

} // namespace

void BalanceSheetRowList::dragEnterEvent(QDragEnterEvent *event)
{
    if (draggedPosition(event->mimeData(), event->source(), this) >= 0)
        event->acceptProposedAction();
}

void BalanceSheetRowList::dragMoveEvent(QDragMoveEvent *event)
{
    if (draggedPosition(event->mimeData(), event->source(), this) >= 0)
        event->acceptProposedAction();
}

void BalanceSheetRowList::dropEvent(QDropEvent *event)
{
    const int from = draggedPosition(event->mimeData(), event->source(), this);
    if (from < 0)
        return;
    event->acceptProposedAction();
    const int to = positionAt(event->position().toPoint().y());
    // The target is a gap counted with the dragged row still in place, so both gaps next to it
    // mean no move: row 2 dropped at 2 or 3 stays. In a list of three, row 0 dropped at the end
    // gives 3.
    if (to != from && to != from + 1) {
        m_dropFrom = from;
        m_dropTo = to;
    }
}

void BalanceSheetRowList::commitDrop()
{
    // Taking the values also resets them, so a later drag that ends without a drop does not report
    // this move again.
    const int from = std::exchange(m_dropFrom, -1);
    const int to = std::exchange(m_dropTo, -1);
    if (from >= 0)
        emit moved(from, to);
}

int BalanceSheetRowList::positionAt(int y) const
{
    const QList<BalanceSheetRow *> all = rows();
    // Above the middle of a row means the gap before it; below all the middles means the end.
    for (int i = 0; i < all.size(); ++i)
        if (y < all.at(i)->geometry().center().y())
            return i;
    return int(all.size());
}

} // namespace torvane
