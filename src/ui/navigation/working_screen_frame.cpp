#include "ui/navigation/working_screen_frame.h"

#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvane {

WorkingScreenFrame::WorkingScreenFrame(const Row &organization, const std::optional<QString> &title,
    QWidget *body, int ownerIndex, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_title(title)
    , m_ownerIndex(ownerIndex)
    , m_body(body)
{
    setObjectName("workingScreenFrame");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_column = new QVBoxLayout;
    m_column->setSpacing(16);
    row->addLayout(m_column, 1);
    m_body->setParent(this);
    m_column->addWidget(m_body, 1);
    rebuildChrome();
}

void WorkingScreenFrame::setSidebarCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    // Rebuilt after the pressed button's handler has returned, since the button goes too.
    QMetaObject::invokeMethod(
        this, [this] { rebuildChrome(); }, Qt::QueuedConnection);
}

void WorkingScreenFrame::rebuildChrome()
{
    auto *row = static_cast<QHBoxLayout *>(layout());
    delete m_sidebar;
    delete m_header;
    m_sidebar = nullptr;
    const auto toggle = [this](bool collapsed) { setSidebarCollapsed(collapsed); };
    if (!m_collapsed) {
        m_sidebar = new WindowGlobalSidebar(m_organization, false, toggle, m_ownerIndex, this);
        m_sidebar->setFixedWidth(290);
        row->insertWidget(0, m_sidebar);
    }
    m_header = new GlobalHeader(m_organization, m_collapsed, toggle, m_title, false, this);
    m_column->insertWidget(0, m_header);
}

} // namespace torvane
