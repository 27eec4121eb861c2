/*
 * Puts the page of the selected tab in a stack under a tab bar and governs when pages are built
 * and dropped. A tab change, by click or setCurrentIndex(), comes through the bar's currentChanged
 * to showTab(), which treats the three Pages modes apart. Until the first showEvent(), pages are
 * only parked as hidden children of the stack and m_page remembers the wanted one; showEvent()
 * then fills the stack once, and from there on new pages join it directly.
 */
#include "ui/tables/centralized_tab_bar_view.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_tab_bar.h"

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
    , m_bar(new GlyphTabBar(this))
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
    // Connected after the tabs are added, as adding the first one already emits currentChanged,
    // before m_kept is filled. The page turns before the signal is passed on, so a listener finds
    // the new one in currentPage().
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showTab(index);
        emit currentChanged(index);
    });
    if (m_pages == Pages::Kept)
        for (const TabConfig &tab : m_tabs)
            m_kept.append(park(tab.content ? tab.content() : new QWidget));
    if (m_pages == Pages::KeptOnceShown) {
        m_kept.resize(m_tabs.size());
        // The index is read when the call runs: a screen that turned to tab 1 meanwhile gets
        // showTab(1) a second time, which finds the page made and emits no second pageBuilt.
        QMetaObject::invokeMethod(
            this, [this] { showTab(currentIndex()); }, Qt::QueuedConnection);
    } else if (!m_tabs.isEmpty()) {
        showTab(0);
    }
}

QWidget *CentralizedTabBarView::keptPage(int index)
{
    if (index < 0 || index >= m_kept.size())
        return nullptr;
    if (!m_kept[index]) {
        const TabConfig &tab = m_tabs[index];
        // The builder may have handed its page to keepBuilt already.
        keepBuilt(index, tab.content ? tab.content() : new QWidget);
    }
    return m_kept[index];
}

void CentralizedTabBarView::keepBuilt(int index, QWidget *page)
{
    if (m_pages != Pages::KeptOnceShown || !page || index < 0 || index >= m_kept.size()
        || m_kept[index])
        return;
    m_kept[index] = page;
    if (m_stackFilled)
        join(page);
    else
        park(page);
}

QWidget *CentralizedTabBarView::park(QWidget *page)
{
    // Until the view first shows, its pages wait beside the stack: the stack would show (and so
    // style) its first page at once, and the page would be styled again when the screen reaches
    // its window.
    if (page && !m_stackFilled) {
        page->setParent(m_stack);
        page->hide();
    }
    return page;
}

void CentralizedTabBarView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stackFilled)
        return;
    m_stackFilled = true;
    if (m_pages != Pages::RebuiltOnShow) {
        for (const QPointer<QWidget> &page : std::as_const(m_kept))
            if (page)
                join(page);
    } else if (m_page) {
        join(m_page);
    }
    // A stack shows the first page it gets, so a tab chosen before the first show has to be
    // brought up here: with tab 2 selected in a Kept view, page 0 would show instead.
    if (m_page)
        m_stack->setCurrentWidget(m_page);
}

void CentralizedTabBarView::join(QWidget *page)
{
    AppStyleSheet::polishApart(page);
    m_stack->addWidget(page);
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
    if (m_pages == Pages::KeptOnceShown) {
        // Read before keptPage() fills the slot; a page handed to keepBuilt() beforehand emits no
        // pageBuilt.
        const bool made = index >= 0 && index < m_kept.size() && !m_kept[index];
        m_page = keptPage(index);
        if (m_page && m_stackFilled)
            m_stack->setCurrentWidget(m_page);
        if (made)
            emit pageBuilt(index);
        return;
    }
    if (m_pages == Pages::Kept) {
        if (m_stackFilled) {
            // Relies on the pages having joined in tab order; KeptOnceShown pages can join in the
            // order they are built, hence setCurrentWidget() above.
            m_stack->setCurrentIndex(index);
            m_page = m_stack->currentWidget();
        } else {
            m_page = m_kept.value(index);
        }
        return;
    }
    if (m_page) {
        m_stack->removeWidget(m_page);
        // Deferred because the switch may come from a handler inside this page, which has to
        // return before the page goes.
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (index < 0 || index >= m_tabs.size() || !m_tabs[index].content)
        return;
    m_page = m_tabs[index].content();
    if (m_page && m_stackFilled)
        join(m_page);
    else
        park(m_page);
}

} // namespace torvane
