#include "ui/foundation/batched_list.h"

#include "ui/foundation/app_style_sheet.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

BatchedList::BatchedList(int count, Builder build, QWidget *parent)
    : QScrollArea(parent)
    , m_build(std::move(build))
    , m_count(std::max(count, 0))
{
    setWidgetResizable(true);
    auto *rows = new QWidget;
    m_column = new QVBoxLayout(rows);
    m_column->addStretch(1);
    setWidget(rows);
    buildRows(batchSize);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BatchedList::buildWhileNeeded);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &BatchedList::buildWhileNeeded);
}

void BatchedList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    buildWhileNeeded();
}

void BatchedList::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    buildWhileNeeded();
}

void BatchedList::buildWhileNeeded()
{
    // Until it is shown the box has no size of its own (a new widget's is 640 by 480), so it
    // would be filled for a height it never has.
    if (!isVisible())
        return;
    // Near the end means less than a third of the box's height below what is shown, so a row
    // is there before a step of the wheel reaches it; a row costs more to make than to scroll
    // to. One row at a time, so no more are made than that. The column's own size counts: the
    // bar's range lags its layout.
    while (m_built < m_count) {
        const int below
            = m_column->sizeHint().height() - verticalScrollBar()->value() - viewport()->height();
        if (below >= viewport()->height() / 3)
            return;
        buildRows(1);
    }
}

void BatchedList::buildRows(int rows)
{
    const int upTo = std::min(m_count, m_built + rows);
    // Rows go before the closing stretch and whatever was added after them.
    for (; m_built < upTo; ++m_built)
        if (QWidget *row = m_build(m_built)) {
            AppStyleSheet::polishApart(row);
            m_column->insertWidget(m_placed++, row);
        }
}

} // namespace torvane
