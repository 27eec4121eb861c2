/*
 * Checks that application-wide state, reached through static facades, belongs to an
 * ApplicationContext. One test fills the facades, resets the context and looks for anything left
 * over; the other nests a second context and checks that registrations cross in neither direction.
 */
#include "app/application_context.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/organization_data_preservation.h"
#include "services/analytics/purchase_analytics_ffi.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/tally/tally_xml_parser_ffi.h"
#include "support/test_cloud.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// What a run leaves behind in every facade the context owns.
void leaveTraces(QObject *owner, Navigator *navigator)
{
    // Each call below has a matching check after the reset in the first test, so a facade added
    // here needs one there too.
    AppState::organization()->setOrganization({{"organizationId", "KBZ100001"}}, QString("O1"));
    DestinationRegistry::registerDestination(
        "ContextProbe", [](const DestinationArgs &) { return new QWidget; });
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, owner, [] {});
    Navigator::setRoot(navigator);
    OverlayManager::instance().showOverlay(navigator, new QWidget);
    OrganizationDataPreservation::preserveControllerData("organizationName", "Sharma Traders");
    TallyXMLParserFFI::setLibraryFolder("/nowhere");
    PurchaseAnalyticsFFI::setLibraryFolder("/nowhere");
}

TEST(ApplicationContext, ResetLeavesNothingOfTheRunBeforeInAnyFacade)
{
    ApplicationContext context;
    test::TestCloud cloud;
    QObject owner;
    Navigator navigator;
    leaveTraces(&owner, &navigator);
    // Shows that a client is installed before the reset; without this, the exception expected at
    // the end could merely mean there never was one.
    ASSERT_NO_THROW(SupabaseService::client());

    context.reset();

    EXPECT_EQ(AppState::organization()->currentOrganizationId(), std::nullopt);
    EXPECT_FALSE(DestinationRegistry::isRegistered("ContextProbe"));
    // The navigation shell's own screens come with every context.
    EXPECT_TRUE(DestinationRegistry::isRegistered("SidebarManager"));
    EXPECT_FALSE(ShortcutActionManager::hasHandler(ShortcutIntent::Save));
    EXPECT_EQ(Navigator::root(), nullptr);
    EXPECT_EQ(OverlayManager::instance().current(), nullptr);
    // The lookup uses a prefixed key, unlike the bare "organizationName" handed to
    // preserveControllerData(), and must stay in step with how that call builds its keys.
    EXPECT_FALSE(OrganizationDataPreservation::hasPreservedData("controller_organizationName"));
    EXPECT_EQ(TallyXMLParserFFI::libraryFolder(), QString());
    EXPECT_EQ(PurchaseAnalyticsFFI::libraryFolder(), QString());
    // A try block rather than EXPECT_THROW, because the message is checked as well as the type.
    try {
        SupabaseService::client();
        ADD_FAILURE() << "the client of the run before is still installed";
    } catch (const cloud::CloudError &error) {
        EXPECT_EQ(error.message(), "Supabase client is not initialized");
    }
}

TEST(ApplicationContext, HandsTheFacadesBackToTheContextItWasMadeIn)
{
    DestinationRegistry::registerDestination(
        "OuterProbe", [](const DestinationArgs &) { return new QWidget; });
    {
        // The inner block ends this context's life before the last two checks, which need the
        // outer registrations to be current again.
        ApplicationContext inner;
        EXPECT_FALSE(DestinationRegistry::isRegistered("OuterProbe"));
        DestinationRegistry::registerDestination(
            "InnerProbe", [](const DestinationArgs &) { return new QWidget; });
    }
    EXPECT_TRUE(DestinationRegistry::isRegistered("OuterProbe"));
    EXPECT_FALSE(DestinationRegistry::isRegistered("InnerProbe"));
}

} // namespace
} // namespace torvane
