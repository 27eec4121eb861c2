/*
 * Checks when the welcome sheet is shown and what its header line says. The sheet depends on the
 * signed-in account's own global_settings row and appears unless that row says it was seen.
 * markSeen() updates an existing row but never creates one, so the order of insert and markSeen()
 * matters.
 */
#include "services/signin/welcome_status.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(WelcomeStatus, ShownUntilTheAccountsOwnRowSaysSeen)
{
    test::TestCloud cloud;
    EXPECT_TRUE(WelcomeStatus::shouldShow()); // nobody signed in: nothing to read

    cloud.signUp("other@example.in");
    db().from("global_settings").insert(Row {{"welcome_message", true}}).execute();
    cloud.signUp("asha@example.in");
    EXPECT_TRUE(WelcomeStatus::shouldShow()); // another account's flag does not count

    // Without a row of its own, completing stores nothing and the sheet comes back.
    WelcomeStatus::markSeen();
    EXPECT_TRUE(WelcomeStatus::shouldShow());
    EXPECT_TRUE(db().from("global_settings").select("id").execute().isEmpty());

    // With a row of its own, the account's markSeen() now has something to update.
    db().from("global_settings").insert(Row {{"welcome_message", false}}).execute();
    EXPECT_TRUE(WelcomeStatus::shouldShow());
    WelcomeStatus::markSeen();
    EXPECT_FALSE(WelcomeStatus::shouldShow());
    // single() also requires that there is one row only, so marking did not add a second.
    const Row row = db().from("global_settings").select("*").single();
    EXPECT_FALSE(row.value("updated_at").isNull());
}

TEST(WelcomeStatus, HeaderLineFallsBackThroughTheNames)
{
    struct Case
    {
        std::optional<QString> state;
        Row map;
        std::optional<QString> owner;
        const char *line;
    };
    // The state name comes first, then the map's name, then its organizationName, then the fixed
    // text. An absent or empty owner also drops the separator, which gives "Org" and not "Org | ".
    const Case cases[] = {
        {"Asha Traders", {{"name", "Map"}}, "Ravi", "Asha Traders | Ravi"},
        {std::nullopt, {{"name", "Map"}, {"organizationName", "Org"}}, std::nullopt, "Map"},
        {std::nullopt, {{"organizationName", "Org"}}, "", "Org"},
        {std::nullopt, {}, std::nullopt, "Your Duroriro"},
        {std::nullopt, {}, "Ravi", "Your Duroriro | Ravi"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WelcomeStatus::headerLine(c.state, c.map, c.owner), c.line);
}

} // namespace
} // namespace torvane
