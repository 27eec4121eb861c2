#pragma once

#include "core/row.h"
#include "ui/navigation/working_screen_frame.h"

#include <QIcon>

#include <functional>

class QTabBar;

namespace torvane {

class MasterTabPages;

// The page of the two-tab master screens: the shared working-screen frame around the two-tab bar
// and the two tab pages. Both tab pages are kept while the other one shows, so a half-filled
// form survives a look at the list.
//
//   MasterFrame::Layout layout {.headerTitle = "Dud - Units Management",
//       .shortTitle = "Units Management"};
//   auto *frame = new MasterFrame(organization, layout, {"Add New", icon, form},
//       {"All Units", icon, list}, this);
class MasterFrame : public WorkingScreenFrame
{
    Q_OBJECT

public:
    struct Tab
    {
        QString label;
        QIcon icon;
        QWidget *page;
        QString glyph = {}; // a short text shown before the label instead of an icon
        QString objectName = {};
        // Builds the page when its tab is first shown, in place of `page`.
        std::function<QWidget *()> build = {};
    };

    MasterFrame(const Row &organization, const Layout &layout, const Tab &first, const Tab &second,
        QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    MasterTabPages *tabPages() const { return m_tabs; }
    QTabBar *tabBar() const;

signals:
    void currentChanged(int index);

private:
    MasterTabPages *m_tabs;
};

} // namespace torvane
