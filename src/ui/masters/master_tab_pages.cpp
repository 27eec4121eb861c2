#include "ui/masters/master_tab_pages.h"

#include <QTabBar>

namespace torvane {

namespace {

QList<TabConfig> configs(const QList<MasterTabPages::Tab> &tabs)
{
    QList<TabConfig> out;
    for (const MasterTabPages::Tab &tab : tabs) {
        const QString text
            = tab.icon.isEmpty() ? tab.label : tab.icon + QStringLiteral("  ") + tab.label;
        QWidget *page = tab.page;
        out << TabConfig {text, tab.image, [page] { return page; }};
    }
    return out;
}

} // namespace

MasterTabPages::MasterTabPages(const QList<Tab> &tabs, QWidget *parent)
    : CentralizedTabBarView(configs(tabs), Pages::Kept, parent)
{
    setObjectName("masterTabPages");
    tabBar()->setObjectName("masterTabBar");
    tabBar()->setDocumentMode(true);
    tabBar()->setMinimumHeight(40);
    for (int i = 0; i < tabs.size(); ++i)
        tabBar()->setAccessibleTabName(i, tabs[i].objectName);
    tabBar()->setProperty("look", "masterTabs");
}

} // namespace torvane
