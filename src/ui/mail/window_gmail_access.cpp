/*
 * Wraps the mail dashboard in a page without margins and registers a factory for it, so navigation
 * can build the page by name from a destination's arguments, of which only the organization is
 * used.
 */
#include "window_gmail_access.h"

#include "ui/mail/gmail_dashboard.h"
#include "ui/navigation/destination_registry.h"

#include <QVBoxLayout>

namespace torvane {

WindowGmailAccess::WindowGmailAccess(const Row &organization, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WindowGmailAccess"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GmailDashboard(organization));
}

void WindowGmailAccess::registerDestination()
{
    DestinationRegistry::registerDestination("WindowGmailAccess",
        [](const DestinationArgs &args) { return new WindowGmailAccess(args.organization); });
}

} // namespace torvane
