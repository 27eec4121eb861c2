#include "ui/masters/master_tab_pages.h"

#include <QTabBar>

#include <algorithm>

namespace torvane {

namespace {

QList<TabConfig> configs(const QList<MasterTabPages::Tab> &tabs)
{
    QList<TabConfig> out;
    for (const MasterTabPages::Tab &tab : tabs) {
        const QString text
            = tab.icon.isEmpty() ? tab.label : tab.icon + QStringLiteral("  ") + tab.label;
        QWidget *page = tab.page;
        out << TabConfig {text, tab.image, tab.build ? tab.build : [page] { return page; }};
    }
    return out;
}

CentralizedTabBarView::Pages pagesOf(const QList<MasterTabPages::Tab> &tabs)
{
    const bool later = std::any_of(
        tabs.cbegin(), tabs.cend(), [](const MasterTabPages::Tab &tab) { return bool(tab.build); });
    return later ? CentralizedTabBarView::Pages::KeptOnceShown : CentralizedTabBarView::Pages::Kept;
}

} // namespace

MasterTabPages::MasterTabPages(const QList<Tab> &tabs, QWidget *parent)
    : CentralizedTabBarView(configs(tabs), pagesOf(tabs), parent)
{
    for (int i = 0; i < tabs.size(); ++i)
        if (!tabs[i].build)
            keepBuilt(i, tabs[i].page);
    setObjectName("masterTabPages");
    tabBar()->setObjectName("masterTabBar");
    tabBar()->setDocumentMode(true);
    tabBar()->setMinimumHeight(40);
    for (int i = 0; i < tabs.size(); ++i)
        tabBar()->setAccessibleTabName(i, tabs[i].objectName);
    tabBar()->setProperty("look", "masterTabs");
}

} // namespace torvane
