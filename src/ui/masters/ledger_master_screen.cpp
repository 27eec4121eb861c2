/*
 * Puts a form tab and a list tab into a MasterFrame that fills the screen. setUpPages() sets
 * m_tabs, which currentTab() reads, so it has to run first.
 */
#include "ui/masters/ledger_master_screen.h"

#include <QVBoxLayout>

namespace torvane {

LedgerMasterScreen::LedgerMasterScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{ }

int LedgerMasterScreen::currentTab() const
{
    return m_tabs->currentIndex();
}

void LedgerMasterScreen::setUpPages(
    const MasterFrame::Tab &form, const MasterFrame::Tab &list, MasterFrame::Layout layout)
{
    // Written into the by-value copy, so the caller's layout stays as it was.
    layout.sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}};
    auto *frame = new MasterFrame(m_organization, layout, form, list, this);
    m_tabs = frame->tabPages();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame);
}

} // namespace torvane
