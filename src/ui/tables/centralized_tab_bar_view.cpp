#include "ui/tables/centralized_tab_bar_view.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace torvane {

CentralizedTabBarView::CentralizedTabBarView(const QList<TabConfig> &tabs, QWidget *parent)
    : CentralizedTabBarView(tabs, Pages::RebuiltOnShow, parent)
{ }

CentralizedTabBarView::CentralizedTabBarView(
    const QList<TabConfig> &tabs, Pages pages, QWidget *parent)
    : QWidget(parent)
    , m_tabs(tabs)
    , m_pages(pages)
    , m_bar(new QTabBar(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName("centralizedTabBarView");
    m_bar->setObjectName("centralizedTabBar");
    m_bar->setElideMode(Qt::ElideRight);
    m_bar->setExpanding(true);
    m_bar->setProperty("look", "centralTabs");
    for (const TabConfig &tab : m_tabs)
        m_bar->addTab(tab.icon, tab.label);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_bar);
    column->addWidget(m_stack, 1);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showTab(index);
        emit currentChanged(index);
    });
    if (m_pages == Pages::Kept)
        for (const TabConfig &tab : m_tabs)
            m_stack->addWidget(tab.content ? tab.content() : new QWidget);
    if (!m_tabs.isEmpty())
        showTab(0);
}

int CentralizedTabBarView::currentIndex() const
{
    return m_bar->currentIndex();
}

void CentralizedTabBarView::setCurrentIndex(int index)
{
    m_bar->setCurrentIndex(index);
}

void CentralizedTabBarView::showTab(int index)
{
    if (m_pages == Pages::Kept) {
        m_stack->setCurrentIndex(index);
        m_page = m_stack->currentWidget();
        return;
    }
    if (m_page) {
        m_stack->removeWidget(m_page);
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (index < 0 || index >= m_tabs.size() || !m_tabs[index].content)
        return;
    m_page = m_tabs[index].content();
    if (m_page)
        m_stack->addWidget(m_page);
}

} // namespace torvane
