/*
 * Lays out and paints one row of a sales table without a widget for each cell. The constructor
 * gives every cell two spacer items, a place that stretches by the cell's share and a gap after
 * it, and placeParts() sets their sizes. The layout then settles the geometry that painting and
 * tooltips read back. The lists of cells, places and gaps run in step, so one index serves all
 * three.
 */
#include "ui/analytics/sales_recent_row.h"

#include "ui/foundation/painted_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QSpacerItem>
#include <QToolTip>

namespace torvane {

namespace {

constexpr int kCellLeast = 20;

} // namespace

SalesRecentRow::SalesRecentRow(
    const QList<Cell> &cells, QWidget *last, int lastShare, QWidget *parent)
    : QFrame(parent)
    , m_cells(cells)
    , m_last(last)
{
    setObjectName("saleRow");
    setProperty("look", "analysisRule");
    setAccessibleName(texts().join(QStringLiteral(", ")));
    // As the labels' row was laid: every cell its share of the room, however long its text.
    // Places take no spacing: the gaps are places too.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(0);
    for (const Cell &cell : m_cells) {
        auto *place = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        auto *gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_places.append(place);
        m_gaps.append(gap);
        row->addItem(place);
        // The index is that of the place just added. Two cells give items 0 to 3, with the shares
        // on 0 and 2 and no stretch on the gaps, and m_last follows as item 4.
        row->setStretch(row->count() - 1, cell.share);
        row->addItem(gap);
    }
    row->addWidget(m_last, lastShare);
    placeParts();
}

QStringList SalesRecentRow::texts() const
{
    QStringList out;
    for (const Cell &cell : m_cells)
        out.append(cell.text);
    if (auto *label = qobject_cast<QLabel *>(m_last))
        out.append(label->text());
    return out;
}

QFont SalesRecentRow::cellFont(const Cell &cell) const
{
    QFont shown = font();
    if (cell.strong)
        shown.setWeight(QFont::DemiBold);
    return shown;
}

void SalesRecentRow::placeParts()
{
    if (m_places.isEmpty()) // restyled before its places are made
        return;
    const int gap = PaintedLabel::layoutSpacing(this, Qt::Horizontal);
    for (QSpacerItem *place : std::as_const(m_gaps))
        place->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A cell's label ignored its text's width and kept 20 pixels at least: its room is its
    // share alone.
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const QSize size = PaintedLabel::textSize(cellFont(m_cells.at(i)), m_cells.at(i).text);
        m_places.at(i)->changeSize(
            kCellLeast, size.height(), QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // A spacer resized while it sits in a layout takes its new size only once that layout is
    // invalidated.
    if (layout())
        layout()->invalidate();
}

bool SalesRecentRow::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QFrame::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const QRect room = m_places.at(i)->geometry();
        if (room.contains(help->pos()) && !m_cells.at(i).text.isEmpty()) {
            QToolTip::showText(help->globalPos(), m_cells.at(i).text, this, room);
            return true;
        }
    }
    // No cell with text lies under the pointer: an old tooltip is taken down, and the ignored
    // event lets Qt offer it to the parent widget.
    QToolTip::hideText();
    event->ignore();
    return true;
}

void SalesRecentRow::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Text heights are measured with the row's font, so a new font or style would otherwise leave
    // the places at their old sizes.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeParts();
}

void SalesRecentRow::paintEvent(QPaintEvent *event)
{
    // The frame paints first so that the cells' texts land on top of it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const bool dark = AppTheme::isDark(window());
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const Cell &cell = m_cells.at(i);
        const QRect room = m_places.at(i)->geometry();
        // A label draws inside itself alone.
        painter.setClipRect(room);
        PaintedLabel::draw(&painter, this, room, cellFont(cell), AppTheme::color(cell.ink, dark),
            cell.text, cell.alignment | Qt::AlignVCenter);
    }
}

} // namespace torvane
