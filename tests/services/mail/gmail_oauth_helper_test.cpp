/*
 * Exercises the Gmail sign-in, from building the authorization address to renewing and checking
 * tokens, against a fake mail service instead of the real one. A sign-in runs on a worker thread
 * while the test plays the browser: it catches the address, takes the state from it and calls the
 * local redirect port. Token tests queue the answer first, make the call, then compare the result,
 * the held token, the secret store and the request that was sent. The console lines collected
 * meanwhile are searched for codes and tokens.
 */
#include "services/mail/gmail_oauth_helper.h"

#include "cloud/rest/http_exchange.h"
#include "core/preferences_helper.h"
#include "core/secret_store.h"
#include "support/fake_mail_service.h"
#include "support/manual_clock.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace torvane {
namespace {

using OAuth = GmailOAuthHelper;

// Console and log lines written while it lives.
class MailLogLines
{
public:
    // The list is static and outlives the object, so it is emptied here, or lines of an earlier
    // test would count again.
    MailLogLines()
    {
        lines().clear();
        // Qt takes a plain function pointer as handler, so the lambda can capture nothing and
        // reaches the list and its lock through static functions.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) {
                std::lock_guard lock(mutex());
                lines() << text;
            });
    }
    ~MailLogLines() { qInstallMessageHandler(m_previous); }
    // Read once the threads that write have ended.
    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }
    static std::mutex &mutex()
    {
        static std::mutex lock;
        return lock;
    }

private:
    QtMessageHandler m_previous;
};

void storeMailTokens(const QString &access, const QString &refresh)
{
    SecretStore::write("gmail_access_token", access);
    SecretStore::write("gmail_refresh_token", refresh);
}

TEST(GmailOAuthHelper, TheAuthorizationAddressCarriesItsKeysInOrderWithAFreshChallenge)
{
    test::FakeMailService mail;
    const QUrl url(OAuth::getAuthorizationUrl());
    EXPECT_EQ(url.path(), "/o/oauth2/auth");
    const QString query = url.query(QUrl::FullyEncoded);
    QStringList keys;
    for (const QString &item : query.split('&'))
        keys << item.section('=', 0, 0);
    EXPECT_EQ(keys,
        QStringList({"client_id", "redirect_uri", "scope", "response_type", "access_type", "prompt",
            "state", "code_challenge", "code_challenge_method"}));
    EXPECT_TRUE(query.contains("scope=https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fgmail.readonly+"
                               "https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fgmail.send+"));
    EXPECT_TRUE(query.contains(
        QStringLiteral("redirect_uri=http%3A%2F%2Flocalhost%3A%1&").arg(mail.redirectPort())));
    EXPECT_TRUE(query.endsWith("code_challenge_method=S256"));
    const QUrlQuery items(url);
    // 43 characters is what 32 bytes give in unpadded base64url; a second address must bring
    // another state.
    EXPECT_GE(items.queryItemValue("state").size(), 43);
    EXPECT_NE(items.queryItemValue("state"),
        QUrlQuery(QUrl(OAuth::getAuthorizationUrl())).queryItemValue("state"));
    // The well-known PKCE example pair, which pins S256 as the SHA-256 of the verifier in unpadded
    // base64url.
    EXPECT_EQ(OAuth::codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
        "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

// A sign-in run on a worker, as the screen runs it; the browser is the test.
class GmailSignIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The opener hands the address from the worker to the test through the promise, which can
        // be set only once per test.
        OAuth::setBrowserOpener([this](const QUrl &url) {
            m_opened.set_value(url);
            return true;
        });
        m_run = std::async(std::launch::async,
            [this] { return OAuth::authenticateWithLocalServer(&m_signInClock); });
        // Blocks until the worker has asked for the browser, so test bodies start with a known
        // address.
        m_url = m_opened.get_future().get();
    }
    // The opener captures this fixture, so it must not outlive it.
    void TearDown() override { OAuth::setBrowserOpener({}); }
    QString redirect(const QString &pathAndQuery)
    {
        return QString::fromUtf8(
            cloud::HttpExchange::get(QUrl(QStringLiteral("http://127.0.0.1:%1%2")
                                              .arg(m_mail.redirectPort())
                                              .arg(pathAndQuery)),
                {}, 5000)
                .body);
    }
    bool portFree()
    {
        // Listening succeeds only if the sign-in has let go of the port; the probe releases it
        // again when it goes out of scope.
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, m_mail.redirectPort());
    }

    // Order matters: members are destroyed in reverse, and the future of std::async waits for its
    // worker, so the clock, promise and fake it uses, and the log handler, are still alive then.
    MailLogLines m_log;
    test::FakeMailService m_mail;
    test::ManualClock m_signInClock;
    std::promise<QUrl> m_opened;
    std::future<std::optional<QString>> m_run;
    QUrl m_url;
};

TEST_F(GmailSignIn, TakesOnlyTheRedirectOfThisRunAndFreesThePort)
{
    const QString state = QUrlQuery(m_url).queryItemValue("state");
    QTcpSocket other;
    other.connectToHost(QHostAddress::LocalHostIPv6, m_mail.redirectPort());
    EXPECT_FALSE(other.waitForConnected(1000)) << "only 127.0.0.1 listens";
    redirect("/favicon.ico");
    redirect("/?code=stale-code&state=someone-else");
    // Neither the icon request nor the code with a foreign state may end the run, so it must still
    // be waiting.
    EXPECT_EQ(m_run.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_TRUE(
        redirect("/?code=genuine-code&state=" + state).contains("Success! Close this window."));
    EXPECT_EQ(m_run.get(), QString("genuine-code"));
    EXPECT_TRUE(portFree());
    for (const QString &line : MailLogLines::lines())
        for (const QString &secret : {QString("genuine-code"), QString("stale-code"), state})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST_F(GmailSignIn, GivesUpAfterAMinuteAndFreesThePort)
{
    // Moving the manual clock by the whole limit ends the wait without spending that time for
    // real.
    m_signInClock.advance(OAuth::kSignInLimitMs);
    EXPECT_EQ(m_run.get(), std::nullopt);
    EXPECT_TRUE(portFree());
}

// Signs in through the fake's token endpoint: access-1 and refresh-1 are held and stored.
void signInMail(test::FakeMailService &mail)
{
    mail.queueTokenAnswer(200, {{"access_token", "access-1"}, {"refresh_token", "refresh-1"}});
    ASSERT_TRUE(OAuth::exchangeCodeForToken("code-1"));
}

TEST(GmailOAuthHelper, RefreshAnswersKeepOrClearTheTokens)
{
    // Each case starts from access-1 and refresh-1. An answer without a refresh token keeps the
    // old one; 400 invalid_grant and 401 clear both tokens, while 503 clears neither, since an
    // outage says nothing about their validity.
    const struct Case
    {
        const char *name;
        int status;
        QJsonObject answer;
        bool result;
        std::optional<QString> access, refresh;
    } cases[] {
        {"renewed", 200, {{"access_token", "access-2"}}, true, "access-2", "refresh-1"},
        {"rotated", 200, {{"access_token", "access-2"}, {"refresh_token", "refresh-2"}}, true,
            "access-2", "refresh-2"},
        {"revoked", 400, {{"error", "invalid_grant"}}, false, std::nullopt, std::nullopt},
        {"unauthorised", 401, {}, false, std::nullopt, std::nullopt},
        {"unavailable", 503, {}, false, "access-1", "refresh-1"},
    };
    MailLogLines log;
    for (const auto &c : cases) {
        test::FakeMailService mail;
        signInMail(mail);
        mail.queueTokenAnswer(c.status, c.answer);
        EXPECT_EQ(OAuth::refreshAccessToken(), c.result) << c.name;
        EXPECT_EQ(OAuth::accessToken(), c.access) << c.name;
        EXPECT_EQ(SecretStore::read("gmail_access_token"), c.access) << c.name;
        EXPECT_EQ(SecretStore::read("gmail_refresh_token"), c.refresh) << c.name;
        const auto refresh = mail.requests().last();
        EXPECT_EQ(refresh.body,
            "client_id=fake-client.id&client_secret=fake-mail-secret&refresh_token=refresh-1"
            "&grant_type=refresh_token");
    }
    for (const QString &line : MailLogLines::lines())
        for (const char *secret : {"access-1", "refresh-1", "access-2", "fake-mail-secret"})
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
}

TEST(GmailOAuthHelper, AnExchangeWithoutRefreshTokenSucceedsAndKeepsTheStoredOne)
{
    test::FakeMailService mail;
    storeMailTokens("old-access", "old-refresh");
    mail.queueTokenAnswer(200, {{"access_token", "access-9"}});
    EXPECT_TRUE(OAuth::exchangeCodeForToken("code-9"));
    EXPECT_EQ(OAuth::accessToken(), QString("access-9"));
    EXPECT_EQ(SecretStore::read("gmail_refresh_token"), QString("old-refresh"));
    const QByteArray form = mail.requests().last().body;
    EXPECT_TRUE(form.startsWith("client_id=fake-client.id&client_secret=fake-mail-secret"
                                "&code=code-9&grant_type=authorization_code&redirect_uri="));
    EXPECT_TRUE(form.contains("&code_verifier="));
    // A 200 answer alone is not success: without an access token the exchange fails and access-9
    // stays.
    mail.queueTokenAnswer(200, {{"token_type", "Bearer"}});
    EXPECT_FALSE(OAuth::exchangeCodeForToken("code-10")) << "no access token in the answer";
    EXPECT_EQ(OAuth::accessToken(), QString("access-9"));
}

TEST(GmailOAuthHelper, AnExpiredTokenIsRefreshedOnceWhileValidating)
{
    test::FakeMailService mail;
    signInMail(mail);
    mail.setValidToken("something-else");
    const auto before = mail.requests().size();
    EXPECT_TRUE(OAuth::isAuthenticated());
    // Two requests, the refused check and the refresh; the new token is not checked again.
    EXPECT_EQ(mail.requests().size(), before + 2);
    EXPECT_EQ(mail.requests().last().path, "/token");

    mail.refuseEveryToken();
    mail.queueTokenAnswer(400, {{"error", "invalid_grant"}});
    EXPECT_FALSE(OAuth::isAuthenticated());
    EXPECT_EQ(OAuth::accessToken(), std::nullopt);
}

TEST(GmailOAuthHelper, AnUnreachableCheckWithATokenCountsAsSignedIn)
{
    test::FakeMailService mail;
    signInMail(mail);
    // With the service gone the token can be neither confirmed nor refused, so it is kept; only
    // the profile comes back empty.
    mail.stop();
    EXPECT_TRUE(OAuth::isAuthenticated());
    EXPECT_EQ(OAuth::accessToken(), QString("access-1"));
    EXPECT_EQ(OAuth::getUserProfile(), std::nullopt);
}

TEST(GmailOAuthHelper, PlainLeftoversAreMovedIntoTheSecretStore)
{
    test::FakeMailService mail;
    PreferencesHelper::setString("gmail_access_token", "plain-access");
    PreferencesHelper::setString("gmail_refresh_token", "plain-refresh");
    // Reading the access token is what triggers the move, and it takes the refresh token along.
    EXPECT_EQ(OAuth::accessToken(), QString("plain-access"));
    EXPECT_EQ(PreferencesHelper::getString("gmail_access_token"), std::nullopt);
    EXPECT_EQ(PreferencesHelper::getString("gmail_refresh_token"), std::nullopt);
    EXPECT_EQ(SecretStore::read("gmail_refresh_token"), QString("plain-refresh"));
}

} // namespace
} // namespace torvane
