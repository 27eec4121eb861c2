#include "ui/stock/lazy_card_list.h"

#include "ui/foundation/app_style_sheet.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

LazyCardList::LazyCardList(
    int count, std::function<QWidget *(int)> build, QWidget *parent, int batch)
    : QScrollArea(parent)
    , m_count(count)
    , m_batch(std::max(1, batch))
    , m_build(std::move(build))
{
    setObjectName(QStringLiteral("cardList"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("cardListInner"));
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(12);
    m_column->addStretch(1);
    setWidget(inner);
    buildCards(std::min(kFirst, m_batch));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= verticalScrollBar()->maximum())
            buildMore();
    });
}

void LazyCardList::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Cards that leave the view unfilled give nothing to scroll to the end of. One at a time:
    // a card is costly to make, and one past the view's end is enough to scroll to.
    while (m_built < m_count && widget()->sizeHint().height() <= viewport()->height())
        buildCards(1);
}

void LazyCardList::setSpacing(const QMargins &margins, int spacing)
{
    m_column->setContentsMargins(margins);
    m_column->setSpacing(spacing);
}

void LazyCardList::buildMore()
{
    buildCards(m_batch);
}

void LazyCardList::buildCards(int cards)
{
    const int until = qMin(m_count, m_built + cards);
    for (; m_built < until; ++m_built) {
        QWidget *card = m_build(m_built);
        AppStyleSheet::polishApart(card);
        m_column->insertWidget(m_column->count() - 1, card);
    }
}

} // namespace torvane
