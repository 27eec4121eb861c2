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
    const MasterTabPages::Tab &form, const MasterTabPages::Tab &list, const QString &frameTitle)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 16, 16);
    m_tabs = new MasterTabPages({form, list}, body);
    column->addWidget(m_tabs, 1);
    LedgerMasterParts::frame(this, m_organization, frameTitle, body);
}

} // namespace torvane
