#include "zamko_dashboard_screen.h"

namespace torvane {

ZamkoDashboardScreen::ZamkoDashboardScreen(
    Row organization, int ownerPosition, QString ownerId, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_ownerPosition(ownerPosition)
    , m_ownerId(std::move(ownerId))
{
    setObjectName(QStringLiteral("zamkoDashboardScreen"));
}

} // namespace torvane
