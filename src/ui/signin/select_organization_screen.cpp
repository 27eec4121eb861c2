#include "select_organization_screen.h"

namespace torvane {

SelectOrganizationScreen::SelectOrganizationScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("selectOrganizationScreen"));
}

} // namespace torvane
