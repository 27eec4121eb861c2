/*
 * Joins two tab descriptions into one MasterTabPages widget and gives it to the working-screen
 * frame as its body; index, tab bar and change signal come from that widget.
 */
#include "ui/masters/master_frame.h"

#include "ui/masters/master_tab_pages.h"

namespace torvane {

namespace {

MasterTabPages *twoTabs(const MasterFrame::Tab &first, const MasterFrame::Tab &second)
{
    const auto tab = [](const MasterFrame::Tab &t) {
        return MasterTabPages::Tab {t.label, t.glyph, t.page,
            t.objectName.isEmpty() ? t.label : t.objectName, t.icon, t.build};
    };
    return new MasterTabPages({tab(first), tab(second)});
}

} // namespace

// twoTabs() runs while the base is built, before m_tabs exists, so m_tabs takes the widget back
// from body(); the cast needs body() to return that same widget.
MasterFrame::MasterFrame(const Row &organization, const Layout &layout, const Tab &first,
    const Tab &second, QWidget *parent)
    : WorkingScreenFrame(organization, layout, twoTabs(first, second), parent)
    , m_tabs(static_cast<MasterTabPages *>(body()))
{
    setObjectName("masterFrame");
    connect(m_tabs, &MasterTabPages::currentChanged, this, &MasterFrame::currentChanged);
}

int MasterFrame::currentIndex() const
{
    return m_tabs->currentIndex();
}

void MasterFrame::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

QTabBar *MasterFrame::tabBar() const
{
    return m_tabs->tabBar();
}

} // namespace torvane
