/*
 * Forwards one call to both screens' own registration functions, the audit management screen
 * before the tools.
 */
#include "ui/audit/audit_screens.h"

#include "ui/audit/audit_management_screen.h"
#include "ui/audit/ca_tools.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void AuditScreens::registerAll()
{
    AuditManagementScreen::registerDestination();
    CATools::registerDestination();
}

} // namespace torvane
