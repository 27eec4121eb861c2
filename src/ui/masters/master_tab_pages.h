#pragma once

#include "ui/tables/centralized_tab_bar_view.h"

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

namespace torvane {

// The two-tab bar of the master screens (form and list) over pages that are kept while the
// other tab shows, so a half-filled form survives a look at the list. With a tab built when
// first shown, the view keeps its pages once shown (CentralizedTabBarView::Pages::KeptOnceShown).
// The selected tab is white on the purple gradient.
class MasterTabPages : public CentralizedTabBarView
{
    Q_OBJECT

public:
    struct Tab
    {
        QString label;
        QString icon; // a short glyph shown before the label; none when empty
        QWidget *page;
        QString objectName; // the tab's accessible name
        QIcon image = {};
        // Builds the page when its tab is first shown, in place of `page`; a screen that opens
        // on its other tab then never builds it.
        std::function<QWidget *()> build = {};
    };

    explicit MasterTabPages(const QList<Tab> &tabs, QWidget *parent = nullptr);
};

} // namespace torvane
