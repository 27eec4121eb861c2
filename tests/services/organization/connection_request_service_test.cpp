/*
 * Plays several accounts against one test cloud to pin down how organizations find each other, ask
 * for a connection, answer it and end up linked. Control passes by signing in: a test sends as the
 * requester, switches account, answers as the addressee and reads both sides, so what a query
 * returns depends on who is signed in at that moment. A base fixture supplies accounts and
 * organizations, and a derived one looks at the partner accounts that acceptance opens in the
 * books. Direct table writes and failing triggers check that the store keeps the rules when the
 * service is bypassed or a step breaks.
 */
#include "services/base/organization_service.h"
#include "services/organization/connection_request_service.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

using Connections = ConnectionRequestService;

// Gives Asha the organization KBZ-A and Ravi KBZ-B, both open to search, and a third account with
// no organization. Setup ends signed in as the third account, so a test must call as() before it
// acts for one of the others.
class ConnectionRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Signing up also signs in, so the organization created next belongs to this account.
        // Swapping the lines would give it to someone else.
        asha = cloud.signUp("asha@example.in");
        organization("KBZ-A", "Asha Traders");
        ravi = cloud.signUp("ravi@example.in");
        organization("KBZ-B", "Ravi Stores");
        cloud.signUp("third@example.in");
    }

    // Creates an organization for whoever is signed in. The phone, email and password hash are
    // filled so that tests can prove these columns stay hidden from other accounts.
    static void organization(const QString &kbz, const QString &name)
    {
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"city", "Pune"},
                {"phone", "98450 00000"}, {"email", "private@example.in"},
                {"password_hash", "$argon2id$not-for-others"}})
            .execute();
        // The search setting belongs to the account, not to the organization row. While it is off,
        // others can neither read the public profile nor send a first request.
        ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    }

    void as(const char *email) { cloud.signIn(email); }

    // Reads as the signed-in account and so shows just the links that account may see. An empty
    // result for one account says nothing about another.
    static RowList links() { return db().from("organization_connections").select("*").execute(); }

    test::TestCloud cloud;
    QString asha, ravi;
};

TEST_F(ConnectionRequests, TheAddresseeAcceptsInOneUnitAndTheSenderCannot)
{
    as("asha@example.in");
    // Asha can't send in the name of KBZ-B, which is Ravi's, and the next line shows that the
    // addressee must exist.
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-B", "posing as Ravi", "KBZ-A"));
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "nobody", "KBZ-NONE"));
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Let us trade", "KBZ-B"));

    const RowList sent = Connections::getSentRequests("KBZ-A");
    ASSERT_EQ(sent.size(), 1);
    const Row addressee = sent.first().value("to_org").toMap();
    EXPECT_EQ(addressee.value("company_name").toString(), "Ravi Stores");
    EXPECT_EQ(addressee.value("city").toString(), "Pune");
    // The embedded addressee holds public columns such as name and city; contact data, the
    // password hash and the owner's id must be absent as keys, not merely empty.
    for (const char *secret : {"phone", "email", "password_hash", "user_id"})
        EXPECT_FALSE(addressee.contains(secret)) << secret;
    const QVariant id = sent.first().value("id");
    EXPECT_FALSE(Connections::handleRequest("accepted", id)); // the sender cannot accept
    EXPECT_TRUE(links().isEmpty());

    // An outsider sees neither list, and knowing the request's id does not let it answer.
    as("third@example.in");
    EXPECT_TRUE(Connections::getSentRequests("KBZ-A").isEmpty());
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());
    EXPECT_FALSE(Connections::handleRequest("accepted", id));

    as("ravi@example.in");
    const RowList incoming = Connections::getIncomingRequests("KBZ-B");
    ASSERT_EQ(incoming.size(), 1);
    EXPECT_EQ(incoming.first().value("from_org").toMap().value("company_name").toString(),
        "Asha Traders");
    // "approved" is not one of the accepted answers. The call must leave the request pending, or
    // the acceptance on the next line would fail.
    EXPECT_FALSE(Connections::handleRequest("approved", id));
    ASSERT_TRUE(Connections::handleRequest("accepted", id));
    EXPECT_FALSE(Connections::handleRequest("rejected", id)); // no longer pending
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());

    const RowList made = links();
    ASSERT_EQ(made.size(), 1);
    // Side A of a link is the organization that asked and side B the one that accepted.
    EXPECT_EQ(made.first().value("organization_a_id").toString(), "KBZ-A");
    EXPECT_EQ(made.first().value("organization_b_id").toString(), "KBZ-B");
    EXPECT_EQ(made.first().value("connection_type").toString(), "redodivu_partner");
    // Both parties see the single link, while the third account sees none.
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
        // Opens the database file directly, past the client, to plant a trigger that aborts each
        // link insert. The block closes this connection before the test goes on.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_link BEFORE INSERT ON \"organization_connections\" "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    as("ravi@example.in");
    const QVariant id = Connections::getIncomingRequests("KBZ-B").first().value("id");
    // Accepting changes the request and writes the link as one unit. With the link refused, the
    // status change must be undone too, so that the addressee can try again.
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
    // An answered request leaves the addressee's incoming list, but stays in the sender's list
    // with its new status.
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());
    EXPECT_TRUE(links().isEmpty());
    as("asha@example.in");
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status").toString(), "rejected");
}

TEST_F(ConnectionRequests, OthersSeeOnlyThePublicProfileAndAGoneSenderFallsBack)
{
    as("third@example.in");
    // Reading the table directly gives nothing for another account's organization, although it is
    // searchable. The public profile is the way to it, and it returns selected columns.
    EXPECT_TRUE(
        db().from("organizations_metadata").select("*").eq("kbz_id", "KBZ-A").execute().isEmpty());
    const auto profile = Connections::publicProfile("KBZ-A");
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ(profile->value("company_name").toString(), "Asha Traders");
    // Here the owner's id is part of the profile, unlike in the organization embedded in a
    // request.
    EXPECT_EQ(profile->value("user_id").toString(), asha);
    for (const char *secret : {"phone", "email", "password_hash", "address"})
        EXPECT_FALSE(profile->contains(secret)) << secret;

    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    // The request outlives the organization that sent it. Ravi must still be able to list it, with
    // placeholder text in place of the missing profile.
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-A").execute();
    as("ravi@example.in");
    const Row sender = Connections::getIncomingRequests("KBZ-B").first().value("from_org").toMap();
    // The whole row is compared, so an additional key would fail the test as well.
    EXPECT_EQ(sender,
        Row({{"company_name", "Unknown Organization"}, {"gst_number", "N/A"}, {"city", "Unknown"},
            {"state", "Unknown"}}));

    // Signed out, these calls answer with an empty list or false and do not throw.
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
    // Even an exact id does not reveal a hidden organization, and a request to it is refused, so
    // ids can't be tried out to learn which exist.
    EXPECT_FALSE(Connections::publicProfile("KBZ-H").has_value());
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-H"));
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-B"));
    const QVariant request = Connections::getSentRequests("KBZ-A").first().value("id");

    // Each entry names the account to act as and a write that goes straight to a table or a stored
    // function. The service's own checks are thereby skipped, and the refusal must come from the
    // store.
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
                // Ravi is a true party to this connection, yet still may not insert the link
                // himself: links come from accepting a request.
                db().from("organization_connections")
                    .insert(Row {{"sender_user_id", asha}, {"organization_a_id", "KBZ-A"},
                        {"organization_b_id", "KBZ-B"}})
                    .execute();
            }},
        {"a request accepted without its link", "ravi@example.in",
            [&] {
                // Ravi is the addressee and may accept, but changing the status alone would leave
                // an accepted request without a link.
                db().from("connection_requests")
                    .update(Row {{"status", "accepted"}})
                    .eq("id", request)
                    .execute();
            }},
        {"the sender accepting its own request", "asha@example.in",
            [&] {
                db().rpc("accept_connection_request", {{"p_request_id", request}});
            }},
        {"a request from an organization the sender does not own", "ravi@example.in",
            [&] {
                // KBZ-H belongs to the third account, so Ravi can't name it as the sender, even in
                // a request addressed to himself.
                db().from("connection_requests")
                    .insert(Row {{"receiver_user_id", ravi}, {"from_organization_id", "KBZ-H"},
                        {"to_organization_id", "KBZ-B"}})
                    .execute();
            }},
    };
    for (const Forgery &f : forgeries) {
        // The sign-in has to come before the write, because the store judges each write by the
        // current account.
        as(f.as);
        EXPECT_THROW(f.write(), cloud::CloudError) << f.what;
    }
    // The last forgery leaves Ravi signed in, so this is his view; Asha's list is checked next and
    // still holds the one true request as pending.
    EXPECT_TRUE(links().isEmpty());
    as("asha@example.in");
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").size(), 1);
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status"), "pending");

    // A request opens the sender's public columns to the addressee, and nothing to the sender.
    as("third@example.in");
    // Search is opened just long enough for Asha's request to reach KBZ-H. Both accounts then turn
    // it off, so whatever is visible below comes from the request alone.
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    as("asha@example.in");
    ASSERT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Hello", "KBZ-H"));
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(false));
    as("third@example.in");
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(false));
    EXPECT_EQ(Connections::publicProfile("KBZ-A")->value("company_name"), "Asha Traders");
    as("asha@example.in");
    EXPECT_FALSE(Connections::publicProfile("KBZ-H").has_value());
    const RowList sent = Connections::getSentRequests("KBZ-A");
    // Asha has now sent two requests, so the one to KBZ-H is looked up by its addressee instead of
    // by position.
    const auto toHidden = std::find_if(sent.begin(), sent.end(),
        [](const Row &r) { return r.value("to_organization_id") == "KBZ-H"; });
    ASSERT_NE(toHidden, sent.end());
    EXPECT_EQ(toHidden->value("to_org").toMap().value("company_name"), "Unknown Organization");
    // A forged request that an older store still holds opens nothing either.
    cloud::QueryDraft forged;
    // Ravi appears as both sender and receiver, for an organization he does not own.
    // writeAsDefiner stores the row that the checks refused above; reading must then verify
    // ownership by itself.
    forged.table = "connection_requests";
    forged.action = cloud::QueryDraft::Action::Insert;
    forged.rows = {Row {{"user_id", ravi}, {"receiver_user_id", ravi},
        {"from_organization_id", "KBZ-H"}, {"to_organization_id", "KBZ-B"}}};
    cloud.backend().writeAsDefiner(forged);
    as("ravi@example.in");
    EXPECT_FALSE(Connections::publicProfile("KBZ-H").has_value());
}

TEST_F(ConnectionRequests, LinkedOrganizationsAreListedFromEitherSideAndAGoneOneIsSkipped)
{
    // Sends from one organization and accepts in the other, which leaves the accepting account
    // signed in. Later steps must sign in again if they act for someone else.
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
    // The deletion has to be done by the owner, and after linking, so that the link remains while
    // its organization is gone.
    as("fourth@example.in");
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-D").execute();

    as("asha@example.in");
    // KBZ-A has three links: it asked in the first and was asked in the other two. The one to
    // KBZ-D is left out, so two remain, in the order they were made.
    const RowList linked = Connections::getLinkedOrganizations("KBZ-A");
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0].value("id"), "KBZ-B");
    EXPECT_EQ(linked[0].value("organizationName"), "Ravi Stores");
    // KBZ-B was stored without an industry or a state, so both fall back to default text, giving
    // "Pune, Unknown".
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

namespace torvane {
namespace {

class ConnectionRequestsLinking : public ConnectionRequests
{
protected:
    // Leaves Asha signed in and returns the id of the first request in her list. That is the new
    // one as long as she has no others. A failed send is recorded but does not stop the test,
    // because a function that returns a value can't use ASSERT_TRUE.
    QVariant sendAsAsha()
    {
        as("asha@example.in");
        EXPECT_TRUE(Connections::sendConnectionRequest("KBZ-A", "Let us trade", "KBZ-B"));
        return Connections::getSentRequests("KBZ-A").value(0).value("id");
    }
    // The accounts that stand for a partner, as the signed-in account sees its books.
    static RowList partnerAccounts()
    {
        return db().from("accounts").select("*").eq("account_type", "ZOCC").execute();
    }
};

TEST_F(ConnectionRequestsLinking, AcceptingOpensOneAccountEachSideAndARetryAddsNone)
{
    // Acceptance opens an account for the requester in Ravi's books and one for Ravi in Asha's,
    // and writes one link. The second attempt has to throw and add nothing to any of them.
    const QVariant id = sendAsAsha();
    as("ravi@example.in");
    Connections::acceptConnection(id, "Sundry Creditors");
    EXPECT_THROW(Connections::acceptConnection(id, "Sundry Creditors"), std::exception);
    // The counterpart step is also reachable by itself, so it must check that the request is still
    // pending.
    EXPECT_THROW(db().rpc("auto_create_account_for_requester",
                     {{"request_id", id}, {"accepting_org_id", "KBZ-B"}}),
        cloud::CloudError); // no longer pending
    const RowList own = partnerAccounts();
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().value("account_name"), "Asha Traders");
    EXPECT_EQ(own.first().value("group_account"), "Sundry Creditors");
    EXPECT_EQ(own.first().value("created_by"), "connection_request");
    // Asha's organization has a phone number, but the account is built from her public profile,
    // which does not include it.
    EXPECT_TRUE(own.first().value("phone_number").isNull());
    EXPECT_EQ(links().size(), 1);
    EXPECT_TRUE(Connections::getIncomingRequests("KBZ-B").isEmpty());

    as("asha@example.in");
    const RowList theirs = partnerAccounts();
    ASSERT_EQ(theirs.size(), 1);
    EXPECT_EQ(theirs.first().value("account_name"), "Ravi Stores");
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").first().value("status"), "accepted");
    // Being linked blocks a new request between the two.
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "Again", "KBZ-B")); // linked
}

TEST_F(ConnectionRequestsLinking, AStepFailingLeavesNothingAndTheRetryOpensOneCounterpart)
{
    const QVariant id = sendAsAsha();
    as("ravi@example.in");
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse_link BEFORE INSERT ON \"organization_connections\" "
                 "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    }
    // The link insert fails here. The account in Ravi's books and the answer to the request must
    // not remain either, so he is left with no partner account and a request still pending.
    EXPECT_THROW(Connections::acceptConnection(id, "Sundry Debtors"), std::exception);
    EXPECT_TRUE(partnerAccounts().isEmpty());
    EXPECT_EQ(Connections::getIncomingRequests("KBZ-B").size(), 1);
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("DROP TRIGGER refuse_link");
    }
    // An account of the requester's name already in the books is the one used.
    db().from("accounts")
        .insert(Row {{"account_name", "Asha Traders"}, {"group_account", "Sundry Debtors"}})
        .execute();
    // The retry finds the account just added under the requester's name and uses it. A second
    // "Asha Traders" would split the partner's entries over two accounts.
    Connections::acceptConnection(id, "Sundry Debtors");
    EXPECT_EQ(
        db().from("accounts").select("id").eq("account_name", "Asha Traders").execute().size(), 1);
    EXPECT_EQ(links().size(), 1);
    as("asha@example.in");
    // Asha gets one counterpart, although acceptance was attempted twice.
    EXPECT_EQ(partnerAccounts().size(), 1);
}

TEST_F(ConnectionRequestsLinking, RefusedAcceptancesWriteNothing)
{
    const QVariant id = sendAsAsha();
    as("ravi@example.in");
    // Ravi owns this second organization too. It serves the case below in which he accepts with an
    // organization that is his but is not the one addressed.
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-B2"}, {"company_name", "Ravi Exports"}})
        .execute();
    struct Case
    {
        const char *what;
        const char *as;
        std::function<void()> attempt;
    };
    const Case cases[] = {
        {"a third account", "third@example.in",
            [&] { Connections::acceptConnection(id, "Sundry Debtors"); }},
        {"a third account's counterpart", "third@example.in",
            [&] {
                db().rpc("auto_create_account_for_requester",
                    {{"request_id", id}, {"accepting_org_id", "KBZ-B"}});
            }},
        {"another accepting organization", "ravi@example.in",
            [&] {
                db().rpc("auto_create_account_for_requester",
                    {{"request_id", id}, {"accepting_org_id", "KBZ-B2"}});
            }},
        {"the sender", "asha@example.in",
            [&] { Connections::acceptConnection(id, "Sundry Debtors"); }},
    };
    for (const Case &c : cases) {
        as(c.as);
        // Some attempts go through the service and some straight to the store, so the common base
        // class of their exceptions is expected.
        EXPECT_THROW(c.attempt(), std::exception) << c.what;
    }
    // Without a readable requester profile nothing is written either.
    as("asha@example.in");
    // Acceptance takes the new account's name from the requester's profile. With the profile gone
    // it must stop before writing, and the request stays open.
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-A").execute();
    as("ravi@example.in");
    EXPECT_THROW(Connections::acceptConnection(id, "Sundry Debtors"), std::exception);
    EXPECT_TRUE(partnerAccounts().isEmpty());
    EXPECT_TRUE(links().isEmpty());
    EXPECT_EQ(Connections::getIncomingRequests("KBZ-B").size(), 1);
    as("asha@example.in");
    EXPECT_TRUE(partnerAccounts().isEmpty());

    // An answered request is refused as well.
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    as("ravi@example.in");
    // Rejecting still works without the requester's profile, since it opens no account.
    ASSERT_TRUE(Connections::handleRequest("rejected", id));
    EXPECT_THROW(Connections::acceptConnection(id, "Sundry Debtors"), std::exception);
    EXPECT_TRUE(partnerAccounts().isEmpty());
}

TEST_F(ConnectionRequestsLinking, ASecondRequestBetweenThePairIsRefusedWhilePending)
{
    sendAsAsha();
    // A pending request blocks the pair in both directions, so the two sides can't each hold an
    // open request to the other. Once it is rejected, either may ask again, as the last line shows
    // from Ravi's side.
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-A", "Once more", "KBZ-B"));
    as("ravi@example.in");
    EXPECT_FALSE(Connections::sendConnectionRequest("KBZ-B", "The other way", "KBZ-A"));
    ASSERT_TRUE(Connections::handleRequest(
        "rejected", Connections::getIncomingRequests("KBZ-B").first().value("id")));
    EXPECT_TRUE(Connections::sendConnectionRequest("KBZ-B", "After the answer", "KBZ-A"));
}

TEST_F(ConnectionRequestsLinking, OnlyTheSendersOwnPendingRequestIsDeleted)
{
    const QVariant id = sendAsAsha();
    as("ravi@example.in");
    // The addressee can answer a request but not remove it, and an outsider can do neither.
    EXPECT_FALSE(Connections::deleteRequest(id));
    as("third@example.in");
    EXPECT_FALSE(Connections::deleteRequest(id));
    as("asha@example.in");
    EXPECT_TRUE(Connections::deleteRequest(id));
    // The second deletion finds nothing and reports false, so true means that a row really went.
    EXPECT_FALSE(Connections::deleteRequest(id));
    EXPECT_TRUE(Connections::getSentRequests("KBZ-A").isEmpty());

    // The first request is gone by now, so the helper returns the id of this new one.
    const QVariant answered = sendAsAsha();
    as("ravi@example.in");
    ASSERT_TRUE(Connections::handleRequest("rejected", answered));
    as("asha@example.in");
    // Once answered, a request stays in the sender's list and can't be withdrawn.
    EXPECT_FALSE(Connections::deleteRequest(answered));
    EXPECT_EQ(Connections::getSentRequests("KBZ-A").size(), 1);
}

TEST_F(ConnectionRequestsLinking, ConnectionsShowThePartnerSideAndTheOwnAccount)
{
    // Unlike a plain handleRequest, this acceptance also opens the accounts, and "Sundry
    // Creditors" is the group the accepting side picks for its own books.
    const auto link = [this](const char *fromEmail, const QString &from, const char *toEmail,
                          const QString &to) {
        as(fromEmail);
        ASSERT_TRUE(Connections::sendConnectionRequest(from, "Let us trade", to));
        as(toEmail);
        Connections::acceptConnection(
            Connections::getIncomingRequests(to).first().value("id"), "Sundry Creditors");
    };
    // The comma and the closing bracket have a meaning in Supabase filter text. An id that
    // contains them must still be matched as a plain value.
    const QString odd = "KBZ,C)x";
    as("third@example.in");
    organization(odd, "Chandra Mills");
    link("asha@example.in", "KBZ-A", "ravi@example.in", "KBZ-B");
    link("third@example.in", odd, "asha@example.in", "KBZ-A");
    as("asha@example.in");
    // Run as Asha, this sets the balance of Chandra Mills in her own books, which the list must
    // then show.
    db().from("accounts")
        .update(Row {{"balance", 1250.5}})
        .eq("account_name", "Chandra Mills")
        .execute();

    const RowList fromA = Connections::getConnections("KBZ-A");
    ASSERT_EQ(fromA.size(), 2);
    EXPECT_EQ(fromA[0].value("organization").toMap().value("company_name"), "Ravi Stores");
    // Asha was the requester here, so her account was opened for her under "Sundry Debtors".
    // Chandra Mills she accepted herself, and that account has the group she picked.
    EXPECT_EQ(fromA[0].value("account").toMap().value("group_account"), "Sundry Debtors");
    const Row chandra = fromA[1].value("organization").toMap();
    EXPECT_EQ(chandra.value("company_name"), "Chandra Mills");
    EXPECT_EQ(chandra.value("kbz_id"), odd);
    EXPECT_EQ(fromA[1].value("account").toMap().value("group_account"), "Sundry Creditors");
    EXPECT_DOUBLE_EQ(fromA[1].value("account").toMap().value("balance").toDouble(), 1250.5);

    as("third@example.in");
    const RowList fromC = Connections::getConnections(odd);
    ASSERT_EQ(fromC.size(), 1);
    EXPECT_EQ(fromC[0].value("organization").toMap().value("company_name"), "Asha Traders");

    // A partner whose profile went falls back alone.
    as("ravi@example.in");
    // Ravi's profile is removed, but nothing here deletes the link or Asha's account for him. The
    // entry must stay, with a placeholder name and no account, and leave its neighbour unchanged.
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-B").execute();
    as("asha@example.in");
    const RowList after = Connections::getConnections("KBZ-A");
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].value("organization").toMap().value("company_name"), "Unknown Organization");
    EXPECT_FALSE(after[0].contains("account"));
    EXPECT_EQ(after[1].value("organization").toMap().value("company_name"), "Chandra Mills");
}

TEST_F(ConnectionRequestsLinking, TheSearchListsOthersPublicColumnsForTheCallerOnly)
{
    cloud.signUp("quiet@example.in");
    // This account has never stored a search setting, and a missing setting counts as off.
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-Q"}, {"company_name", "Quiet Works"}})
        .execute(); // no settings row at all
    as("third@example.in");
    organization("KBZ-T", "Third Foods");
    ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(false));
    as("asha@example.in");
    const RowList found = Connections::getSearchableOrganizations();
    // Four organizations exist. Asha's own is left out of her results, the quiet and the third are
    // not searchable, and Ravi's remains.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().value("company_name"), "Ravi Stores");
    EXPECT_EQ(found.first().value("kbz_id"), "KBZ-B");
    EXPECT_EQ(found.first().value("city"), "Pune");
    for (const char *secret : {"phone", "email", "password_hash", "user_id"})
        EXPECT_FALSE(found.first().contains(secret)) << secret;
    EXPECT_TRUE(Connections::isCurrentAccountSearchable());
    // The stored function takes a user id as an argument, but refuses one that is not the
    // caller's, so nobody can search as someone else.
    EXPECT_THROW(
        db().rpc("get_searchable_organizations", {{"current_user_id", ravi}}), cloud::CloudError);
    as("quiet@example.in");
    EXPECT_FALSE(Connections::isCurrentAccountSearchable());
    as("third@example.in");
    EXPECT_FALSE(Connections::isCurrentAccountSearchable());
    SupabaseService::signOut();
    EXPECT_TRUE(Connections::getSearchableOrganizations().isEmpty());
}

} // namespace
} // namespace torvane
