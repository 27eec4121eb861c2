#include "ui/stock/lazy_card_list.h"

#include <QScrollBar>
#include <QVBoxLayout>

namespace torvane {

LazyCardList::LazyCardList(int count, std::function<QWidget *(int)> build, QWidget *parent)
    : QScrollArea(parent)
    , m_count(count)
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
    buildMore();
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= verticalScrollBar()->maximum())
            buildMore();
    });
    // Cards too few to scroll leave nothing to scroll to: the next come at once.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (maximum == 0 && isVisible())
            buildMore();
    });
}

void LazyCardList::buildMore()
{
    const int until = qMin(m_count, m_built + kBatch);
    for (; m_built < until; ++m_built)
        m_column->insertWidget(m_column->count() - 1, m_build(m_built));
}

} // namespace torvane
