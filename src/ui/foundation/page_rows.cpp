#include "ui/foundation/page_rows.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

PageRows::PageRows(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
}

void PageRows::reckonSoon()
{
    // Rows and sections just added to a shown page are shown by calls it has queued, and a
    // reckoning before they land sees the column where it was, above sections that take no room
    // yet. A call queued now comes after theirs; only the last one asked for reckons.
    QMetaObject::invokeMethod(
        this,
        [this, asked = ++m_asked] {
            if (asked == m_asked)
                makeWhileNeeded();
        },
        Qt::QueuedConnection);
}

void PageRows::setRows(int count, std::function<QWidget *(int)> make)
{
    clearLayout(m_column);
    m_make = std::move(make);
    m_count = count;
    m_made = 0;
    m_rowHeight = 0;
    // Further rows wait for the page's layout, which says where the column has landed.
    makeBatch();
    reckonSoon();
}

void PageRows::setSpacing(int spacing)
{
    m_column->setSpacing(spacing);
}

void PageRows::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        for (QWidget *above = parentWidget(); above && !m_page; above = above->parentWidget())
            m_page = qobject_cast<QScrollArea *>(above);
        if (m_page) {
            QScrollBar *bar = m_page->verticalScrollBar();
            connect(bar, &QScrollBar::valueChanged, this, &PageRows::makeWhileNeeded);
            connect(bar, &QScrollBar::rangeChanged, this, &PageRows::reckonSoon);
        }
    }
    reckonSoon();
}

void PageRows::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    reckonSoon();
}

void PageRows::makeWhileNeeded()
{
    if (m_made >= m_count || !m_shown)
        return;
    if (!m_page || !m_page->widget()) {
        while (m_made < m_count)
            makeBatch();
        return;
    }
    // Near the end means less than a quarter of the page's height of rows below what the page
    // shows: a row costs more to make than to scroll to. Rows just made are not laid out yet, so
    // the column's end is reckoned from the first row's height; one batch at a time, asked again
    // as the page lays the column out and as it is scrolled. The page is laid out first: the
    // sections just shown above the column have not taken their room yet.
    if (QLayout *sections = m_page->widget()->layout())
        sections->activate();
    const int bottom = mapTo(m_page->widget(), QPoint(0, 0)).y() + m_made * m_rowHeight;
    const int viewport = m_page->viewport()->height();
    if (bottom - m_page->verticalScrollBar()->value() - viewport < viewport / 4)
        makeBatch();
}

void PageRows::makeBatch()
{
    const int upTo = std::min(m_count, m_made + kBatch);
    for (; m_made < upTo; ++m_made) {
        QWidget *row = m_make(m_made);
        AppStyleSheet::polishApart(row);
        m_column->addWidget(row);
        if (m_rowHeight == 0)
            m_rowHeight = row->sizeHint().height() + m_column->spacing();
    }
}

} // namespace torvane
