/*
 * Builds the screen asked for by name from a map of builder functions, and falls back to a
 * placeholder page when the name is not in it.
 */
#include "ui/navigation/destination_registry.h"

#include "core/context_slot.h"
#include "ui/navigation/placeholder_page.h"
#include "ui/navigation/sidebar_manager.h"
#include "ui/signin/select_organization_screen.h"

namespace torvane {

namespace {

QMap<QString, DestinationRegistry::Builder> &builders()
{
    return ContextSlot<DestinationRegistry::Map>::get().builders;
}

const QString kPlaceholderPrefix = QStringLiteral("PlaceholderPage:");

} // namespace

DestinationRegistry::Map::Map()
    : builders {
        {"SidebarManager", [](const DestinationArgs &) -> QWidget * { return new SidebarManager; }},
        {"SelectOrganizationScreen",
            [](const DestinationArgs &) -> QWidget * { return new SelectOrganizationScreen; }},
    }
{ }

void DestinationRegistry::registerDestination(const QString &name, Builder builder)
{
    // A name already in the map gets the new builder in place of the old one.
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
    // Tested before the map, so a builder registered under a name with this prefix is not reached.
    // "PlaceholderPage:Reports" gives a page for "Reports", and title and args go unused.
    if (name.startsWith(kPlaceholderPrefix))
        return new PlaceholderPage(name.mid(kPlaceholderPrefix.size()));
    const auto it = builders().constFind(name);
    if (it != builders().constEnd())
        return (*it)(args);
    return new PlaceholderPage(title, PlaceholderPage::notBuiltText(title));
}

} // namespace torvane
