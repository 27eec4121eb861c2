/*
 * Checks that one account can neither see nor change what belongs to another, on an embedded
 * database that enforces row-level policies. Calls through db() act as the account signed in last,
 * so each test depends on who that is; the fixture leaves Bob signed in, with Alice's rows as the
 * target. Refusal takes two forms: rows hidden by a policy are silently absent from reads, updates
 * and deletes, while a write that would produce a forbidden row, or that lacks the privilege,
 * throws.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace torvane;
using cloud::CloudError;

namespace {

class RowSecurity : public ::testing::Test
{
protected:
    // No row names its owner, so each belongs to the account signed in when it is inserted.
    // Alice's rows must therefore come before Bob's sign-up, which also makes him the current
    // account for the tests.
    void SetUp() override
    {
        alice = cloud.signUp("alice@example.com");
        aliceParty = db().from("parties")
                         .insert(Row {{"name", "Alice's"}, {"rating", 1}})
                         .select("id")
                         .single()
                         .value("id");
        aliceBill = db().from("bills")
                        .insert(Row {{"party_id", aliceParty}, {"bill_no", "A-1"}})
                        .select("id")
                        .single()
                        .value("id");
        bob = cloud.signUp("bob@example.com");
        bobParty = db().from("parties")
                       .insert(Row {{"name", "Bob's"}})
                       .select("id")
                       .single()
                       .value("id");
    }

    // Reads the row as Alice, because Bob would not find it. It ends signed in as Bob whoever was
    // signed in before, so call it only where Bob should be current.
    Row aliceRow()
    {
        cloud.signIn("alice@example.com");
        const Row row
            = db().from("parties").select("name, rating, user_id").eq("id", aliceParty).single();
        cloud.signIn("bob@example.com");
        return row;
    }

    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    QString alice, bob;
    QVariant aliceParty, aliceBill, bobParty;
};

} // namespace

TEST_F(RowSecurity, AnotherAccountsRowsCannotBeReadThroughAnyCall)
{
    EXPECT_EQ(db().from("parties").count(), 1);
    EXPECT_EQ(db().from("parties").select("name").execute(), (RowList {{{"name", "Bob's"}}}));
    EXPECT_EQ(db().from("parties").select().eq("id", aliceParty).maybeSingle(), std::nullopt);
    // Alice's bill stays hidden when the query embeds another table, and the next line tries the
    // same from the parties side with an inner join.
    EXPECT_EQ(db().from("bills").select("*, parties(name)").count(), 0);
    EXPECT_EQ(db().from("parties").select("*, bills!inner(*)").count(), 0);
    // Both alternatives describe Alice's party, but the policy is combined with the whole filter,
    // so an `or` cannot widen what Bob sees.
    EXPECT_EQ(db().from("parties").or_({{"user_id", "eq", alice}, {"rating", "eq", 1}}).count(), 0);
    EXPECT_THROW(db().from("parties").select().eq("id", aliceParty).single(), CloudError);
}

TEST_F(RowSecurity, AnotherAccountsRowsCannotBeChangedOrDeleted)
{
    const Row before = aliceRow();
    // To Bob the row does not exist, so the update matches nothing and returns an empty list
    // instead of an error. The deletes below behave the same way.
    EXPECT_TRUE(db().from("parties")
                    .update(Row {{"rating", 9}})
                    .eq("id", aliceParty)
                    .select()
                    .execute()
                    .isEmpty());
    EXPECT_TRUE(db().from("parties").remove().eq("id", aliceParty).select().execute().isEmpty());
    EXPECT_TRUE(db().from("bills").remove().eq("id", aliceBill).select().execute().isEmpty());

    struct Case
    {
        const char *what;
        std::function<void()> call;
        QString message;
    } cases[] = {
        {"upsert onto her row",
            [&] {
                // The id is already taken, so the upsert turns into an update of a row Bob may not
                // see. That is why the message names the USING expression, unlike the two cases
                // below.
                db().from("parties").upsert(Row {{"id", aliceParty}, {"name", "Mine"}}).execute();
            },
            "new row violates row-level security policy (USING expression) for table \"parties\""},
        {"insert as her",
            [&] {
                db().from("parties").insert(Row {{"name", "Forged"}, {"user_id", alice}}).execute();
            },
            "new row violates row-level security policy for table \"parties\""},
        {"give his row to her",
            [&] {
                // The row is Bob's, so he may update it, but the result would belong to Alice and
                // the check on the new row refuses it.
                db().from("parties").update(Row {{"user_id", alice}}).eq("id", bobParty).execute();
            },
            "new row violates row-level security policy for table \"parties\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "not refused";
        } catch (const CloudError &e) {
            EXPECT_EQ(e.code(), "42501");
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Compares name, rating and owner with the copy taken before the attempts, since an error
    // alone does not prove that nothing was written.
    EXPECT_EQ(aliceRow(), before);
    // The counts must be taken as Alice; Bob would get 0 bills whether or not hers survived.
    cloud.signIn("alice@example.com");
    EXPECT_EQ(db().from("bills").count(), 1);
    EXPECT_EQ(db().from("parties").count(), 1);
}

TEST_F(RowSecurity, GlobalTablesAreReadableByAllAndWritableByNone)
{
    {
        // The rates go in through a direct connection because no account may write them. The inner
        // scope closes it before the queries start.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("INSERT INTO rates (code, rate) VALUES ('GST5', 5), ('GST18', 18)");
    }
    EXPECT_EQ(db().from("rates").count(), 2);
    EXPECT_TRUE(db().from("rates")
                    .update(Row {{"rate", 0}})
                    .eq("code", "GST5")
                    .select()
                    .execute()
                    .isEmpty());
    EXPECT_TRUE(db().from("rates").remove().eq("code", "GST5").select().execute().isEmpty());
    cloud.signIn("alice@example.com");
    // The rate is still 5, so the update to 0 was really without effect and not just reported as
    // empty.
    EXPECT_DOUBLE_EQ(
        db().from("rates").select("rate").eq("code", "GST5").single().value("rate").toDouble(),
        5.0);
    db().signOut();
    EXPECT_EQ(db().from("rates").count(), 0); // not signed in: policies are for signed-in accounts
}

TEST_F(RowSecurity, CrossAccountRequestsAreSeenBySenderAndReceiverOnly)
{
    cloud.signIn("alice@example.com");
    const QVariant id = db().from("requests")
                            .insert(Row {{"receiver_user_id", bob}})
                            .select("id")
                            .single()
                            .value("id");
    // Alice may not file a request in Bob's name: the sender has to be the account that inserts
    // it.
    EXPECT_THROW(db().from("requests")
                     .insert(Row {{"receiver_user_id", alice}, {"sender_user_id", bob}})
                     .execute(),
        CloudError);
    // The sender sees the request but may not accept it on the receiver's behalf, so the update
    // matches no row and the status is still pending when Bob reads it.
    EXPECT_TRUE(db().from("requests")
                    .update(Row {{"status", "accepted"}})
                    .eq("id", id)
                    .select()
                    .execute()
                    .isEmpty());

    cloud.signIn("bob@example.com");
    EXPECT_EQ(
        db().from("requests").select("status").eq("id", id).single().value("status"), "pending");
    EXPECT_EQ(db().from("requests")
                  .update(Row {{"status", "accepted"}})
                  .eq("id", id)
                  .select("status")
                  .single()
                  .value("status"),
        "accepted");

    // Only the status may change: who sent it and to whom stays fixed.
    try {
        // Bob may update this row, so here it is the missing privilege on the column that refuses,
        // with an error instead of an empty result.
        db().from("requests").update(Row {{"sender_user_id", bob}}).eq("id", id).execute();
        ADD_FAILURE() << "sender changed";
    } catch (const CloudError &e) {
        EXPECT_EQ(e.code(), "42501");
        EXPECT_EQ(e.message(), "permission denied for table requests");
    }

    // A third account, neither sender nor receiver, finds nothing.
    cloud.signUp("carol@example.com");
    EXPECT_EQ(db().from("requests").count(), 0);
}

TEST_F(RowSecurity, NobodySignedInSeesAndWritesNothing)
{
    db().signOut();
    EXPECT_EQ(db().from("parties").count(), 0);
    // An insert has no existing row to hide, so it throws where the read and the delete merely
    // come back empty.
    EXPECT_THROW(db().from("parties").insert(Row {{"name", "Anon"}}).execute(), CloudError);
    EXPECT_TRUE(db().from("parties").remove().eq("id", bobParty).select().execute().isEmpty());
}

// Permissive policies widen access, and one that applies is enough; a restrictive one must hold as
// well. notes_open has no check clause, so its USING condition also judges new rows, and a closed
// note is refused even when the owner check passes.
TEST(RowSecurityShapes, RestrictivePoliciesDistinctOwnersAndRevokedCommandsHoldAsHosted)
{
    test::TestCloud cloud(
        "create table public.notes (id bigint generated always as identity primary key, user_id "
        "uuid default auth.uid(), editor uuid, status text, body text);\n"
        "alter table public.notes enable row level security;\n"
        "create policy notes_owner on public.notes for all to authenticated using (user_id = "
        "auth.uid()) with check (user_id = auth.uid());\n"
        "create policy notes_open on public.notes as restrictive for all to authenticated using "
        "(status = 'open');\n"
        "create policy notes_handed on public.notes for select to authenticated using (editor is "
        "distinct from auth.uid() and status = 'open');\n"
        "revoke delete on public.notes from authenticated;\n");
    const QString owner = cloud.signUp("owner@example.com");
    db().from("notes").insert(Row {{"status", "open"}, {"body", "seen"}}).execute();
    try {
        db().from("notes").insert(Row {{"status", "closed"}}).execute();
        ADD_FAILURE() << "a restrictive policy let a row through";
    } catch (const CloudError &e) {
        EXPECT_EQ(e.code(), "42501");
    }
    // Stores a closed note past the policies. Without it the read below could not tell a hidden
    // row from one that was never there.
    cloud::QueryDraft closed;
    closed.table = "notes";
    closed.action = cloud::QueryDraft::Action::Insert;
    closed.rows = {Row {{"user_id", owner}, {"status", "closed"}, {"body", "hidden"}}};
    cloud.backend().writeAsDefiner(closed);
    // The restrictive policy hides closed notes even from their owner.
    const RowList seen = db().from("notes").select("body").execute();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().value("body"), "seen");
    // The note is visible and Bob's equivalent here, its owner, passes the policies, so only the
    // revoked privilege can stop the delete, and it does so with an error.
    try {
        db().from("notes").remove().eq("status", "open").execute();
        ADD_FAILURE() << "a revoked delete ran";
    } catch (const CloudError &e) {
        EXPECT_EQ(e.code(), "42501");
        EXPECT_EQ(e.message(), "permission denied for table notes");
    }
    // Another account sees open notes it does not edit.
    cloud.signUp("reader@example.com");
    // The note's editor is null. `is distinct from` counts null as different and lets the reader
    // in, where a plain `<>` would yield null and hide the row.
    EXPECT_EQ(db().from("notes").select("body").execute().size(), 1);
}
