/*
 * Runs a CloudClient on a RestBackend against a FakeCloud, which is built on the backend of a
 * TestCloud and records the requests it gets. Tests compare both sides of a call: the exact
 * request lines and headers that went out, and the rows, errors or session that came back. Most
 * sign up first, so that table calls carry a session, then clear the recorded requests so that
 * only the call under test is compared. Opening the backend a second time against the same fake
 * plays a restart of the application.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "cloud/rest/rest_backend.h"
#include "support/fake_cloud/fake_cloud.h"
#include "support/test_cloud.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <gtest/gtest.h>

using namespace torvane;
using namespace torvane::cloud;
using torvane::test::FakeCloud;

namespace {

class RestBackendTest : public ::testing::Test
{
protected:
    void SetUp() override { open(1000); }

    // Replaces backend and client but leaves the fake and its data alone, so a second call in a
    // test behaves like a new start. The page size bounds each request of a read that sets no
    // limit of its own.
    void open(int pageSize)
    {
        RestBackend::Options options {fake.url(), FakeCloud::anonKey()};
        options.pageSize = pageSize;
        rest = std::make_shared<RestBackend>(options);
        client = std::make_unique<CloudClient>(rest);
    }

    // The session stays on `rest` afterwards, so later table calls run as this user; the returned
    // id lets a test compare it after a restart.
    QString signUp(const QString &email = "owner@example.com")
    {
        return client->signUp(email, "secret-123").user->id;
    }

    // select() makes the insert hand back the stored row, from which tests take the generated id.
    // A refused insert throws out of here, which the error and rollback tests rely on.
    Row account(const QString &name, const QString &group = "Sundry Debtors")
    {
        return client->from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}})
            .select()
            .single();
    }

    // Declaration order matters: `fake` is initialised from `cloud.backend()`, so `cloud` must
    // come first. Destruction runs the other way, so client and backend go before the server they
    // talk to.
    test::TestCloud cloud;
    FakeCloud fake {cloud.backend()};
    std::shared_ptr<RestBackend> rest;
    std::unique_ptr<CloudClient> client;
};

// Joins code and message with a space, so one comparison covers both. Other exception types pass
// through and fail the test, and a call that succeeds yields "no error", which matches none of the
// expected texts.
QString errorCode(const std::function<void()> &call)
{
    try {
        call();
    } catch (const CloudError &e) {
        return e.code() + u' ' + e.message();
    }
    return "no error";
}

TEST_F(RestBackendTest, QueriesBecomeTheHostedRequestLinesAndFindTheirRows)
{
    signUp();
    // Comma, parentheses, quotes, ampersand, percent sign and a non-ASCII character each have a
    // meaning in the filter syntax or the URL, or need encoding there. The rupee sign, for one,
    // must travel as its three UTF-8 bytes, %E2%82%B9.
    const QString tricky = "A, (B) & \"C\" 100% ₹";
    account(tricky, "Bank (OD)");
    account("Plain", "Cash");
    fake.clear();
    struct Case
    {
        std::function<RowList(CloudClient &)> query;
        // The whole request line, percent-encoded as sent; a query that split into two requests
        // would fail the comparison.
        QString line;
        // Names in the order the rows must arrive, so sorting is checked along with filtering.
        QStringList names;
    };
    const Case cases[] = {
        {[&](CloudClient &c) {
             // After `eq.` the rest of the parameter is the value, so commas and quotes need only
             // percent-encoding, no quoting. With no limit given, the read is ordered by id and
             // bounded by the page size of 1000.
             return c.from("accounts").select("*").eq("account_name", tricky).execute();
         },
            "GET "
            "/rest/v1/"
            "accounts?select=%2A&account_name=eq.A%2C%20%28B%29%20%26%20%22C%22%20100%25%20%E2%82%"
            "B9&order=id.asc.nullslast&limit=1000",
            {tricky}},
        {[&](CloudClient &c) {
             // Inside a list a comma separates values, so the tricky name is wrapped in quotes and
             // its own quotes get a backslash (%5C%22), while Plain stays bare. The id is appended
             // to the caller's order to break ties, which keeps the order fixed from page to page.
             return c.from("accounts")
                 .select("account_name")
                 .in("account_name", {tricky, "Plain"})
                 .order("account_name", Order::Asc)
                 .execute();
         },
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&account_name=in.%28%22A%2C%20%28B%29%20%26%20%5C%22C%5C%"
            "22%20100%25%20%E2%82%B9%22%2CPlain%29&order=account_name.asc.nullslast%2Cid.asc."
            "nullslast&limit=1000",
            {tricky, "Plain"}},
        {[&](CloudClient &c) {
             // The text form arrives unquoted, so the backend has to quote "Bank (OD)" itself, or
             // its parentheses would be read as grouping. The `*` wildcard goes out as `%`,
             // order() without a direction means descending, and an explicit limit keeps the id
             // from being added to the order.
             return c.from("accounts")
                 .select("account_name")
                 .or_("group_account.eq.Bank (OD),account_name.like.Pl*")
                 .order("account_name")
                 .limit(5)
                 .execute();
         },
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&or=%28group_account.eq.%22Bank%20%28OD%29%22%2Caccount_"
            "name.like.Pl%25%29&order=account_name.desc.nullslast&limit=5",
            {"Plain", tricky}},
        {[&](CloudClient &c) {
             // "Plain.,x" holds both separators of the or-syntax; quoted, it stays one value that
             // matches no account. Unquoted, it would break into a condition on "Plain." and a
             // stray "x".
             return c.from("accounts")
                 .select("account_name")
                 .or_({{"account_name", "eq", tricky}, {"account_name", "eq", "Plain.,x"}})
                 .limit(5)
                 .execute();
         },
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&or=%28account_name.eq.%22A%2C%20%28B%29%20%26%20%5C%22C%"
            "5C%22%20100%25%20%E2%82%B9%22%2Caccount_name.eq.%22Plain.%2Cx%22%29&limit=5",
            {tricky}},
        {[&](CloudClient &c) {
             // Range bounds are inclusive, so 0 to 0 becomes limit=1 and offset=0. A null QVariant
             // is written as `is.null`, and Plain drops out because its group is Cash.
             return c.from("accounts")
                 .select("account_name")
                 .not_("group_account", "eq", "Cash")
                 .is("phone_number", QVariant())
                 .range(0, 0)
                 .execute();
         },
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&group_account=not.eq.Cash&phone_number=is.null&limit=1&"
            "offset=0",
            {tricky}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        fake.clear();
        const RowList rows = c.query(*client);
        QStringList names;
        for (const Row &row : rows)
            names << row.value("account_name").toString();
        EXPECT_EQ(fake.lines(), QStringList {c.line});
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(RestBackendTest, WritesSendThePreferencesTheHostedBackendExpects)
{
    signUp();
    fake.clear();
    client->from("accounts")
        .upsert(Row {{"account_name", "Cash"}}, "user_id,account_name")
        .execute();
    client->from("accounts")
        .update(Row {{"phone_number", "98"}})
        .eq("account_name", "Cash")
        .execute();
    // limit=0 asks for no rows, so the 1 has to come from the exact total requested by the
    // count=exact preference checked below.
    EXPECT_EQ(client->from("accounts").count(), 1);
    client->from("accounts").remove().eq("account_name", "Cash").execute();
    EXPECT_EQ(fake.lines(),
        (QStringList {
            "POST /rest/v1/accounts?on_conflict=user_id%2Caccount_name&columns=account_name",
            "PATCH /rest/v1/accounts?account_name=eq.Cash",
            "GET /rest/v1/accounts?select=%2A&limit=0",
            "DELETE /rest/v1/accounts?account_name=eq.Cash"}));
    const auto &sent = fake.requests();
    // Fatal on purpose: the indexes below would run past the end if a request were absent.
    ASSERT_EQ(sent.size(), 4u);
    // Without select() the write asks for no rows back (return=minimal); merge-duplicates is what
    // turns the insert into an upsert.
    EXPECT_EQ(sent[0].headers.value("prefer"),
        "resolution=merge-duplicates,missing=default,return=minimal");
    EXPECT_EQ(sent[2].headers.value("prefer"), "count=exact");
    EXPECT_EQ(sent[0].headers.value("apikey"), FakeCloud::anonKey().toLatin1());
    EXPECT_EQ(sent[0].headers.value("authorization"),
        "Bearer " + rest->currentSession()->accessToken.toLatin1());
    // Confirms the delete, and comes last because counting is itself a request and would have
    // added a fifth line to the list compared above.
    EXPECT_EQ(client->from("accounts").count(), 0);
}

TEST_F(RestBackendTest, SingleAsksForOneObjectAndAnyOtherCountWritesNothing)
{
    signUp();
    const Row cash = account("Cash");
    // This Accept type makes the server answer with one object and refuse any other row count, so
    // the check happens there and not after the reply.
    EXPECT_EQ(fake.requests().back().headers.value("accept"), "application/vnd.pgrst.object+json");
    fake.clear();
    EXPECT_EQ(client->from("accounts").select("id").eq("account_name", "Cash").single().value("id"),
        cash.value("id"));
    EXPECT_EQ(fake.lines(), QStringList {"GET /rest/v1/accounts?select=id&account_name=eq.Cash"});
    EXPECT_EQ(errorCode([&] {
        client->from("accounts").select("*").eq("account_name", "None").single();
    }),
        "PGRST116 JSON object requested, multiple (or no) rows returned");
    // Two inserted rows break the one-row demand only after the insert has been worked out, so the
    // server has to undo the write as well as report the error.
    EXPECT_EQ(errorCode([&] {
        client->from("accounts")
            .insert(RowList {Row {{"account_name", "One"}}, Row {{"account_name", "Two"}}})
            .select()
            .single();
    }),
        "PGRST116 JSON object requested, multiple (or no) rows returned");
    // Only Cash is left: neither One nor Two was kept.
    EXPECT_EQ(client->from("accounts").count(), 1);
}

TEST_F(RestBackendTest, ErrorsCarryTheHostedCodesAndTexts)
{
    signUp();
    account("Cash");
    struct Case
    {
        std::function<void()> call;
        QString error;
    };
    const Case cases[] = {
        {[&] { account("Cash"); },
            "23505 duplicate key value violates unique constraint "
            "\"accounts_user_id_account_name_key\""},
        {[&] { client->from("accounts").select("nope").execute(); },
            "42703 column accounts.nope does not exist"},
        // A quoted name is one column through the request text, never the two it spells.
        {[&] { client->from("accounts").select("id, \"account_name,balance\"").execute(); },
            "42703 column accounts.account_name,balance does not exist"},
        {[&] { client->signIn("owner@example.com", "wrong-password"); },
            "invalid_credentials Invalid login credentials"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorCode(c.call), c.error);
}

// Five rows at two a page take three requests, at offsets 0 (left out of the line), 2 and 4. The
// last page brings a single row, fewer than the page size, and no fourth request follows.
TEST_F(RestBackendTest, WholeReadsArePagedAndExplicitLimitsKept)
{
    open(2);
    signUp();
    for (const QString name : {"A", "B", "C", "D", "E"})
        account(name);
    fake.clear();
    const RowList rows = client->from("accounts")
                             .select("account_name")
                             .order("account_name", Order::Asc)
                             .execute();
    EXPECT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.last().value("account_name").toString(), "E");
    EXPECT_EQ(fake.lines(),
        (QStringList {"GET "
                      "/rest/v1/"
                      "accounts?select=account_name&order=account_name.asc.nullslast%2Cid.asc."
                      "nullslast&limit=2",
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&order=account_name.asc.nullslast%2Cid.asc.nullslast&"
            "limit=2&offset=2",
            "GET "
            "/rest/v1/"
            "accounts?select=account_name&order=account_name.asc.nullslast%2Cid.asc.nullslast&"
            "limit=2&offset=4"}));
    // An explicit limit above the page size of 2 still returns all three rows, so the page size
    // must not cap it.
    EXPECT_EQ(client->from("accounts").select("*").limit(3).execute().size(), 3);
}

TEST_F(RestBackendTest, AFailureInsideAUnitLeavesTheRowsAsTheyWere)
{
    signUp();
    const qint64 cash = account("Cash").value("id").toLongLong();
    account("Bank");
    // Fails only the POST whose body names Third. The update, the delete and the insert of Second
    // have gone through by then, so there is real work to undo.
    fake.setFailure([](const FakeCloud::Request &r) -> std::optional<int> {
        if (r.method == "POST" && r.body.contains("Third"))
            return 500;
        return std::nullopt;
    });
    EXPECT_THROW(client->atomically([&] {
        client->from("accounts").update(Row {{"balance", 500}}).eq("id", cash).execute();
        client->from("accounts").remove().eq("account_name", "Bank").execute();
        account("Second");
        account("Third");
    }),
        CloudError);
    // Lifts the failure before the state is read back.
    fake.setFailure({});
    QStringList seen;
    for (const Row &row :
        client->from("accounts").select("*").order("account_name", Order::Asc).execute())
        seen << row.value("account_name").toString() + u'=' + row.value("balance").toString();
    // Bank is back, the balance of Cash is 0 again instead of 500, and Second is gone although its
    // own request succeeded.
    EXPECT_EQ(seen, (QStringList {"Bank=0", "Cash=0"}));
}

TEST_F(RestBackendTest, BatchesWhoseRowsCarryDifferentKeysNameTheirColumns)
{
    signUp();
    fake.clear();
    client->from("accounts")
        .insert(RowList {Row {{"account_name", "Cash"}},
            Row {{"account_name", "HDFC"}, {"ifsc_code", "HDFC0000001"}}})
        .execute();
    // The `columns` parameter is the union of the keys of both rows; the server needs it because
    // the first row has no ifsc_code.
    EXPECT_EQ(
        fake.lines(), QStringList {"POST /rest/v1/accounts?columns=account_name%2Cifsc_code"});
    EXPECT_TRUE(fake.requests().back().headers.value("prefer").contains("missing=default"));
    const Row cash = client->from("accounts").select("*").eq("account_name", "Cash").single();
    EXPECT_EQ(cash.value("balance").toDouble(), 0.0); // its default, as on the embedded store
    EXPECT_TRUE(cash.value("ifsc_code").isNull());

    // Sent as a client without `columns` would send it, the hosted server refuses the batch.
    struct Case
    {
        QString query;
        QByteArray prefer;
        int status;
        QString stored; // Delhi's balance afterwards, "none" when not stored
    };
    // The same two-row body gives three outcomes. With no `columns` the uneven keys are refused;
    // with it, Delhi's absent balance is stored as null; with missing=default added, it takes the
    // column's default of 0.
    const Case cases[] = {
        {"", "return=minimal", 400, "none"},
        {"?columns=account_name,balance", "return=minimal", 201, "null"},
        {"?columns=account_name,balance", "return=minimal,missing=default", 201, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString() + ' ' + c.prefer.toStdString());
        // Built by hand because the client adds `columns` and missing=default itself and could not
        // produce the first two cases.
        QNetworkRequest request(QUrl(fake.url() + "/rest/v1/accounts" + c.query));
        request.setRawHeader("apikey", FakeCloud::anonKey().toLatin1());
        request.setRawHeader(
            "Authorization", "Bearer " + rest->currentSession()->accessToken.toLatin1());
        request.setRawHeader("Prefer", c.prefer);
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.post(
            request, R"([{"account_name":"Delhi"},{"account_name":"Pune","balance":5}])");
        // post() returns at once and the reply finishes while this loop runs, so connecting after
        // the call loses no signal.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A 204 counts as 201, since both report success here.
        EXPECT_EQ(status == 204 ? 201 : status, c.status);
        if (c.status == 400) {
            EXPECT_TRUE(reply->readAll().contains("All object keys must match"));
        }
        delete reply;
        const auto delhi
            = client->from("accounts").select("balance").eq("account_name", "Delhi").maybeSingle();
        EXPECT_EQ(!delhi                           ? "none"
                : delhi->value("balance").isNull() ? "null"
                                                   : delhi->value("balance").toString(),
            c.stored);
        // Both names must be free again, or the next case would fail on the unique key instead of
        // showing its own outcome.
        client->from("accounts").remove().in("account_name", {"Delhi", "Pune"}).execute();
    }
}

TEST_F(RestBackendTest, SignOutWithTheProjectUnreachableDropsTheSessionAndReportsIt)
{
    signUp();
    ASSERT_TRUE(rest->currentSession());
    fake.stop();
    // The error is still thrown, yet the local session must be gone: being offline may not keep a
    // user signed in.
    EXPECT_EQ(errorCode([&] { client->signOut(); }),
        "network_error The cloud project cannot be reached. Check the internet connection and the "
        "project address.");
    EXPECT_FALSE(rest->currentSession());
}

TEST_F(RestBackendTest, SignOutIgnoresASessionTheProjectNoLongerKnows)
{
    signUp();
    client->signOut();
    EXPECT_FALSE(rest->currentSession());
    EXPECT_EQ(fake.lines("/auth/").last(), "POST /auth/v1/logout");
}

TEST_F(RestBackendTest, AnExpiredTokenIsRefreshedOnceAndTheCallRepeated)
{
    signUp();
    account("Cash");
    const QString before = rest->currentSession()->accessToken;
    // The tokens expire on the server only, so the backend learns of it from the refusal of its
    // first request.
    fake.expireAccessTokens();
    fake.clear();
    EXPECT_EQ(client->from("accounts").select("*").execute().size(), 1);
    EXPECT_NE(rest->currentSession()->accessToken, before);
    // Listing from "/" takes in the auth call too. The identical read appears before and after the
    // refresh, and the caller sees just the one result.
    EXPECT_EQ(fake.lines("/"),
        (QStringList {"GET /rest/v1/accounts?select=%2A&order=id.asc.nullslast&limit=1000",
            "POST /auth/v1/token?grant_type=refresh_token",
            "GET /rest/v1/accounts?select=%2A&order=id.asc.nullslast&limit=1000"}));
}

TEST_F(RestBackendTest, TheSessionSurvivesARestartUntilSignOut)
{
    const QString id = signUp();
    account("Cash");
    open(1000); // a new start of the application
    ASSERT_TRUE(rest->currentSession());
    EXPECT_EQ(rest->currentSession()->user.id, id);
    fake.clear();
    EXPECT_EQ(client->from("accounts").select("*").execute().size(), 1);
    // The reopened backend renews its token before its first table read, rather than waiting for a
    // refusal.
    EXPECT_EQ(fake.lines("/").first(), "POST /auth/v1/token?grant_type=refresh_token");
    client->signOut();
    // A second restart shows that sign-out also removed the kept copy of the session, not just the
    // one in memory.
    open(1000);
    EXPECT_FALSE(rest->currentSession());
}

TEST_F(RestBackendTest, SignUpSendsAPkceChallengeOfTheKeptVerifier)
{
    signUp();
    // The fake has not been cleared, so the first recorded request is the sign-up.
    const auto body = QJsonDocument::fromJson(fake.requests().front().body).object();
    // The challenge is the SHA-256 of the verifier in URL-safe base64 without padding; the
    // standard alphabet or a trailing `=` would not match.
    const QByteArray expected
        = QCryptographicHash::hash(rest->codeVerifier().toLatin1(), QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    EXPECT_EQ(body.value("code_challenge").toString().toLatin1(), expected);
    EXPECT_EQ(body.value("code_challenge_method").toString(), "s256");
    // An empty verifier has a hash too, so the comparison above could pass without one.
    EXPECT_FALSE(rest->codeVerifier().isEmpty());
}

} // namespace
