#include "services/organization/connection_request_service.h"
#include "services/organization/organization_service.h"

#include "cloud/cloud_error.h"
#include "cloud/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace torvane {
namespace {

using Connections = ConnectionRequestService;

class ConnectionRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        asha = cloud.signUp("asha@example.in");
        organization("KBZ-A", "Asha Traders");
        ravi = cloud.signUp("ravi@example.in");
        organization("KBZ-B", "Ravi Stores");
        cloud.signUp("third@example.in");
    }

    static void organization(const QString &kbz, const QString &name)
    {
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"city", "Pune"},
                {"phone", "98450 00000"}, {"email", "private@example.in"},
                {"password_hash", "$argon2id$not-for-others"}})
            .execute();
        ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    }

    void as(const char *email) { cloud.signIn(email); }

    static RowList links() { return db().from("organization_connections").select("*").execute(); }

    test::TestCloud cloud;
    QString asha, ravi;
};

TEST_F(ConnectionRequests, TheAddresseeAcceptsInOneUnitAndTheSenderCannot)
{
    as("asha@example.in");
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-B", "posing as Ravi", "KBZ-A"));
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "nobody", "KBZ-NONE"));
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Let us trade", "KBZ-B"));

    const RowList sent = Connections::getSentRequests("KBZ-A");
    ASSERT_EQ(sent.size(), 1);
    const Row addressee = sent.first().value("to_org").toMap();
    EXPECT_EQ(addressee.value("company_name").toString(), "Ravi Stores");
    EXPECT_EQ(addressee.value("city").toString(), "Pune");
    for (const char *secret : {"phone", "email", "password_hash", "user_id"})
        EXPECT_FALSE(addressee.contains(secret)) << secret;
    const QVariant id = sent.first().value("id");
    EXPECT_FALSE(Connections::handleRequest("accepted", id)); // the sender cannot accept
    EXPECT_TRUE(links().isEmpty());

    as("third@example.in");
    EXPECT_TRUE(Connections::getSentRequests("KBZ-A").isEmpty());
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());
    EXPECT_FALSE(Connections::handleRequest("accepted", id));

    as("ravi@example.in");
    const RowList incoming = Connections::getIncomingRequests("KBZ-B");
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming.first().value("from_org").toMap().value("company_name").toString(),
        "Asha Traders");
    EXPECT_FALSE(Connections::handleRequest("approved", id));
    ASSERT_TRUE(Connections::handleRequest("accepted", id));
    EXPECT_FALSE(Connections::handleRequest("rejected", id)); // no longer pending
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());

    const RowList made = links();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().value("organization_a_id").toString(), "KBZ-A");
    EXPECT_EQ(made.first().value("organization_b_id").toString(), "KBZ-B");
    EXPECT_EQ(made.first().value("connection_type").toString(), "redodivu_partner");
    as("asha@example.in");
    EXPECT_EQ(links().size(), 1);
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status").toString(), "accepted");
    as("third@example.in");
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(ConnectionRequests, AFailedLinkLeavesTheRequestPending)
{
    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_link BEFORE INSERT ON \"organization_connections\" "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    as("ravi@example.in");
    const QVariant id = Connections::getIncomingRequests("KBZ-B").first().value("id");
    EXPECT_FALSE(Connections::handleRequest("accepted", id));
    const RowList still = Connections::getIncomingRequests("KBZ-B");
    ASSERT_EQ(still.size(), 1);
    EXPECT_EQ(still.first().value("status").toString(), "pending");
    EXPECT_TRUE(links().isEmpty());
}

TEST_F(ConnectionRequests, ARejectionStaysWithTheSenderAndWritesNoLink)
{
    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    as("ravi@example.in");
    ASSERT_TRUE(Connections::handleRequest(
        "rejected", Connections::getIncomingRequests("KBZ-B").first().value("id")));
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());
    EXPECT_TRUE(links().isEmpty());
    as("asha@example.in");
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status").toString(), "rejected");
}

TEST_F(ConnectionRequests, OthersSeeOnlyThePublicProfileAndAGoneSenderFallsBack)
{
    as("third@example.in");
    EXPECT_TRUE(
        db().from("organizations_metadata").select("*").eq("kbz_id", "KBZ-A").execute().isEmpty());
    const auto profile = Connections::publicProfile("KBZ-A");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->value("company_name").toString(), "Asha Traders");
    EXPECT_EQ(profile->value("user_id").toString(), asha);
    for (const char *secret : {"phone", "email", "password_hash", "address"})
        EXPECT_FALSE(profile->contains(secret)) << secret;

    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-A").execute();
    as("ravi@example.in");
    const Row sender = Connections::getIncomingRequests("KBZ-B").first().value("from_org").toMap();
    EXPECT_EQ(sender,
        Row({{"company_name", "Unknown Organization"}, {"gst_number", "N/A"}, {"city", "Unknown"},
            {"state", "Unknown"}}));

    SupabaseService::signOut();
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-B", "x", "KBZ-A"));
}

} // namespace
} // namespace torvane

namespace torvane {
namespace {

TEST_F(ConnectionRequests, HiddenOrganizationsCannotBeWalkedAndLinksCannotBeForged)
{
    // The organization's own flag is not the account's search setting, which is off.
    as("third@example.in");
    db().from("organizations_metadata")
        .insert(
            Row {{"kbz_id", "KBZ-H"}, {"company_name", "Hidden Works"}, {"is_searchable", true}})
        .execute();
    as("asha@example.in");
    EXPECT_FALSE(Connections::publicProfile("KBZ-H").has_value());
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-H"));
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    const QVariant request = Connections::getSentRequests("KBZ-A").first().value("id");

    struct Forgery
    {
        const char *what;
        const char *as;
        std::function<void()> write;
    };
    const Forgery forgeries[] = {
        {"a request made as accepted", "asha@example.in",
            [&] {
                db().from("connection_requests")
                    .insert(Row {{"receiver_user_id", ravi}, {"from_organization_id", "KBZ-A"},
                        {"to_organization_id", "KBZ-B"}, {"status", "accepted"}})
                    .execute();
            }},
        {"a link written by hand", "ravi@example.in",
            [&] {
                db().from("organization_connections")
                    .insert(Row {{"sender_user_id", asha}, {"organization_a_id", "KBZ-A"},
                        {"organization_b_id", "KBZ-B"}})
                    .execute();
            }},
        {"a request accepted without its link", "ravi@example.in",
            [&] {
                db().from("connection_requests")
                    .update(Row {{"status", "accepted"}})
                    .eq("id", request)
                    .execute();
            }},
        {"the sender accepting its own request", "asha@example.in",
            [&] {
                db().rpc("accept_connection_request", {{"p_request_id", request}});
            }},
    };
    for (const Forgery &f : forgeries) {
        as(f.as);
        EXPECT_THROW(f.write(), cloud::CloudError) << f.what;
    }
    EXPECT_TRUE(links().isEmpty());
    as("asha@example.in");
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").size(), 1);
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status"), "pending");

    // A request already joining two accounts lets each see the other's public columns.
    as("third@example.in");
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-H"));
    as("third@example.in");
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(false));
    as("asha@example.in");
    EXPECT_EQ(Connections::publicProfile("KBZ-H")->value("company_name"), "Hidden Works");
    as("ravi@example.in");
    EXPECT_FALSE(Connections::publicProfile("KBZ-H").has_value());
}

TEST_F(ConnectionRequests, LinkedOrganizationsAreListedFromEitherSideAndAGoneOneIsSkipped)
{
    const auto link
        = [this](const char *fromEmail, const char *from, const char *toEmail, const char *to) {
              as(fromEmail);
              ASSERT_TRUE(Connections::sendConnectionRequest(from, "Let us trade", to));
              as(toEmail);
              ASSERT_TRUE(Connections::handleRequest(
                  "accepted", Connections::getIncomingRequests(to).first().value("id")));
          };
    as("third@example.in");
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-C"}, {"company_name", "Chandra Mills"}, {"city", "Surat"},
            {"state", "Gujarat"}, {"industry_type", "Textiles"}, {"gst_number", "24ABCDE1234F1Z5"}})
        .execute();
    cloud.signUp("fourth@example.in");
    organization("KBZ-D", "Dinesh & Co");
    link("asha@example.in", "KBZ-A", "ravi@example.in", "KBZ-B");
    link("third@example.in", "KBZ-C", "asha@example.in", "KBZ-A");
    link("fourth@example.in", "KBZ-D", "asha@example.in", "KBZ-A");
    as("fourth@example.in");
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-D").execute();

    as("asha@example.in");
    const RowList linked = Connections::getLinkedOrganizations("KBZ-A");
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0].value("id"), "KBZ-B");
    EXPECT_EQ(linked[0].value("organizationName"), "Ravi Stores");
    EXPECT_EQ(linked[0].value("industry"), "Duroriro");
    EXPECT_EQ(linked[0].value("location"), "Pune, Unknown");
    EXPECT_EQ(linked[1].value("id"), "KBZ-C");
    EXPECT_EQ(linked[1].value("organizationName"), "Chandra Mills");
    EXPECT_EQ(linked[1].value("industry"), "Textiles");
    EXPECT_EQ(linked[1].value("location"), "Surat, Gujarat");
    EXPECT_EQ(linked[1].value("gst_number"), "24ABCDE1234F1Z5");

    as("ravi@example.in");
    const RowList fromB = Connections::getLinkedOrganizations("KBZ-B");
    ASSERT_EQ(fromB.size(), 1);
    EXPECT_EQ(fromB[0].value("organizationName"), "Asha Traders");
    EXPECT_TRUE(Connections::getLinkedOrganizations("").isEmpty());
}

} // namespace
} // namespace torvane
