#include "ui/navigation/destination_registry.h"

#include "ui/navigation/placeholder_page.h"
#include "ui/navigation/sidebar_manager.h"
#include "ui/signin/select_organization_screen.h"

#include <QMap>

namespace torvane {

namespace {

QMap<QString, DestinationRegistry::Builder> &builders()
{
    // The screens of the navigation shell itself; later screens register their own.
    static QMap<QString, DestinationRegistry::Builder> map = {
        {"SidebarManager", [](const DestinationArgs &) -> QWidget * { return new SidebarManager; }},
        {"SelectOrganizationScreen",
            [](const DestinationArgs &) -> QWidget * { return new SelectOrganizationScreen; }},
    };
    return map;
}

const QString kPlaceholderPrefix = QStringLiteral("PlaceholderPage:");

} // namespace

void DestinationRegistry::registerDestination(const QString &name, Builder builder)
{
    builders().insert(name, std::move(builder));
}

void DestinationRegistry::unregisterDestination(const QString &name)
{
    builders().remove(name);
}

bool DestinationRegistry::isRegistered(const QString &name)
{
    return builders().contains(name);
}

QWidget *DestinationRegistry::build(
    const QString &name, const QString &title, const DestinationArgs &args)
{
    if (name.startsWith(kPlaceholderPrefix))
        return new PlaceholderPage(name.mid(kPlaceholderPrefix.size()));
    const auto it = builders().constFind(name);
    if (it != builders().constEnd())
        return (*it)(args);
    return new PlaceholderPage(title, PlaceholderPage::notBuiltText(title));
}

} // namespace torvane
