/*
 * Checks that the registered screens and the sidebar agree on destination names. The first test
 * builds six housekeeping screens by name and checks their types; the second walks the menu and
 * the search options and collects page targets that nobody registered.
 */
#include "app/screen_catalog.h"

#include "ui/housekeeping/brelmor.h"
#include "ui/housekeeping/delete_organization_screen.h"
#include "ui/housekeeping/software_info_screen.h"
#include "ui/housekeeping/system_settings.h"
#include "ui/housekeeping/transaction_synchronization.h"
#include "ui/housekeeping/window_visual_graph_screen.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/sidebar_menu.h"

#include <gtest/gtest.h>

#include <memory>

namespace torvane {
namespace {

TEST(ScreenCatalog, BuildsTheHousekeepingScreensUnderTheNamesTheSidebarUses)
{
    ScreenCatalog::registerAll();
    const DestinationArgs args {.organization = {{"organizationId", "ORG1"}}};
    const auto built = [&](const char *name) {
        return std::unique_ptr<QWidget>(DestinationRegistry::build(name, name, args));
    };
    // The temporary pointer lives to the end of the statement, so the cast sees a live screen that
    // is then deleted. A null result from build() and a screen of another type both fail, as
    // qobject_cast gives null for either.
    EXPECT_NE(qobject_cast<SystemSettings *>(built("SystemSettings").get()), nullptr);
    EXPECT_NE(qobject_cast<Brelmor *>(built("Brelmor").get()), nullptr);
    EXPECT_NE(
        qobject_cast<WindowVisualGraphScreen *>(built("WindowVisualGraphScreen").get()), nullptr);
    EXPECT_NE(qobject_cast<TransactionSynchronization *>(built("TransactionSynchronization").get()),
        nullptr);
    EXPECT_NE(
        qobject_cast<DeleteOrganizationScreen *>(built("DeleteOrganizationScreen").get()), nullptr);
    EXPECT_NE(qobject_cast<SoftwareInfoScreen *>(built("SoftwareInfoScreen").get()), nullptr);
}

TEST(ScreenCatalog, HasAScreenForEverySidebarOptionAndSearchResult)
{
    ScreenCatalog::registerAll();
    QStringList missing;
    const auto check = [&](const QString &label, const NavTarget &target) {
        // The hidden section's options are placeholders by design.
        const bool opensPage = (target.action == NavTarget::Action::Push
                                   || target.action == NavTarget::Action::SmoothPush)
            && !target.destination.startsWith(QLatin1String("PlaceholderPage:"));
        // Collecting the names instead of failing at once lets one run report every gap. Targets
        // with other actions are passed over.
        if (opensPage && !DestinationRegistry::isRegistered(target.destination))
            missing << label + " (" + target.destination + ")";
    };
    // Items marked as coming soon are left out, whereas the search options below are all checked.
    for (SidebarSection section : SidebarSections::declarationOrder())
        for (const SidebarMenuItem &item : SidebarMenu::items(section))
            if (item.kind != SidebarMenuItem::Kind::ComingSoon)
                check(item.label, item.target);
    for (const SearchableOption &option : SidebarMenu::searchableOptions())
        check(option.label, option.target);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

} // namespace
} // namespace torvane
