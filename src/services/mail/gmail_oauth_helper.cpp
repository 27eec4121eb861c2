/*
 * Obtains, stores and renews the OAuth tokens for the mailbox. A sign-in first runs
 * authenticateWithLocalServer, which builds the address with a new state and verifier and waits
 * for the redirect, and then passes the returned code to exchangeCodeForToken. The verifier stays
 * in the shared Held between those two calls. Tokens are read from the SecretStore into Held on
 * first use and written back after an exchange or a refresh. The mutex in Held guards its fields
 * and is released before each network request, so a slow answer does not hold up other threads.
 */
#include "gmail_oauth_helper.h"

#include "cloud/rest/http_exchange.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/context_store.h"
#include "core/installation_settings.h"
#include "core/preferences_helper.h"
#include "core/secret_store.h"
#include "core/zamko_logger.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOAuthHttpServerReplyHandler>
#include <QPointer>
#include <QTimer>

#include <sodium.h>

#include <mutex>

namespace torvane {

namespace {

using cloud::HttpExchange;

const QString kAccessKey = QStringLiteral("gmail_access_token");
const QString kRefreshKey = QStringLiteral("gmail_refresh_token");
constexpr int kTokenTimeoutMs = 30000;
constexpr int kValidationTimeoutMs = 10000;
constexpr int kPageGraceMs = 200;
const QString kSuccessPage
    = QStringLiteral("<html><body><h1>Success! Close this window.</h1></body></html>");

// The tokens and the data of the latest sign-in run, shared by all methods through the current
// ContextStore. Every field is read and written under the mutex, which is not recursive: a method
// holding it must not call another that locks it.
struct Held
{
    std::mutex mutex;
    std::optional<QString> access;
    std::optional<QString> refresh;
    QString loadedFor; // the secret store the tokens were read from; empty: not read yet
    // State and verifier belong together: getAuthorizationUrl replaces both, so a code can only be
    // exchanged while the run that produced it is still the latest.
    QString state;
    QString verifier;
    GmailOAuthHelper::BrowserOpener opener;
};

Held &held()
{
    return ContextStore::current().get<Held>();
}

QString setting(const char *name, const char *fallback = "")
{
    return InstallationSettings::value(QLatin1String(name), QLatin1String(fallback));
}

// Text that is not a number converts to 0, so it falls back to 5000 just like a value out of
// range: "8080" gives 8080, "70000" gives 5000.
quint16 redirectPort()
{
    const int port = setting("mail_redirect_port", "5000").toInt();
    return port > 0 && port < 65536 ? quint16(port) : 5000;
}

// Used for both the authorization address and the code exchange, because the provider requires the
// same redirect address in the two requests. Its port is also the one the local server listens on.
QString redirectUri()
{
    return QStringLiteral("http://localhost:%1").arg(redirectPort());
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// 32 random bytes become 43 base64url characters without padding, which is the shortest length
// PKCE allows for a verifier. Fewer bytes would make the verifier invalid.
QString randomText()
{
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return base64Url(bytes);
}

// application/x-www-form-urlencoded: unreserved characters stay, a blank is "+".
QByteArray formText(const QList<QPair<QString, QString>> &items)
{
    // Percent-encoding has already turned a real plus sign into %2B, so swapping %20 for "+"
    // afterwards stays unambiguous: "a b+c" becomes "a+b%2Bc".
    QByteArrayList parts;
    for (const auto &[name, value] : items)
        parts << QUrl::toPercentEncoding(name) + '='
                + QUrl::toPercentEncoding(value).replace("%20", "+");
    return parts.join('&');
}

// Reads the stored tokens once per secret store (so a case with a fresh home reads its own),
// moving a plain copy an older build left in the preferences.
void initialize(Held &state)
{
    // The caller holds the mutex. A changed store path makes the tokens load again, replacing
    // those in memory.
    const QString store = SecretStore::filePath();
    if (state.loadedFor == store)
        return;
    const auto read = [](const QString &key) -> std::optional<QString> {
        if (auto secret = SecretStore::read(key))
            return secret;
        // The plain copy is removed only once the secret store has taken the token. When that
        // write fails the copy stays for a later attempt, and the token is still returned for use
        // now.
        auto plain = PreferencesHelper::getString(key);
        if (plain && SecretStore::write(key, *plain))
            PreferencesHelper::remove(key);
        return plain;
    };
    state.access = read(kAccessKey);
    state.refresh = read(kRefreshKey);
    state.loadedFor = store;
}

// Writes only the tokens that are present; erasing stored ones is the job of clearAuthentication.
// The caller holds the mutex.
void saveTokens(const Held &state)
{
    if (state.access)
        SecretStore::write(kAccessKey, *state.access);
    if (state.refresh)
        SecretStore::write(kRefreshKey, *state.refresh);
}

// A value that is missing, null or not a string gives nothing, so callers can tell an absent token
// from a present one.
std::optional<QString> text(const QJsonObject &object, const char *name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// Shared by the code exchange and the refresh, which differ only in their form fields. Both
// callers read status 0 as a request that failed without an HTTP answer, with the reason in the
// reply's error.
HttpExchange::Reply tokenRequest(const QList<QPair<QString, QString>> &form)
{
    return HttpExchange::post(
        QUrl(setting("mail_token_url", "https://oauth2.googleapis.com") + QStringLiteral("/token")),
        {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}},
        formText(form), kTokenTimeoutMs);
}

// Serves both as the check of a token and as the source of the profile data; the check passes the
// shorter limit of 10 s, the profile read 30 s.
HttpExchange::Reply profileRequest(const QString &token, int timeoutMs)
{
    return HttpExchange::get(QUrl(GmailOAuthHelper::apiBase() + "/gmail/v1/users/me/profile"),
        {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}},
        timeoutMs);
}

// The address is captured by value because the queued call runs after this function has returned.
void openInBrowser(const QUrl &url)
{
    // The desktop's browser is asked from the UI thread; the answer is not waited for.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [url] { QDesktopServices::openUrl(url); },
        Qt::QueuedConnection);
}

} // namespace

QString GmailOAuthHelper::apiBase()
{
    return setting("mail_api_url", "https://gmail.googleapis.com");
}

bool GmailOAuthHelper::hasClientId()
{
    return !setting("mail_client_id").isEmpty();
}

// Returns a copy, so the caller can use it without the lock. The token is not checked here and may
// have expired; isAuthenticated does that.
std::optional<QString> GmailOAuthHelper::accessToken()
{
    Held &state = held();
    std::lock_guard lock(state.mutex);
    initialize(state);
    return state.access;
}

QString GmailOAuthHelper::codeChallenge(const QString &verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

// Only the challenge travels in the address, while the verifier stays in Held until the exchange
// proves that both requests come from the same client. Offline access asks for a refresh token,
// and the consent prompt makes Google issue one again for a user who has already agreed before.
QString GmailOAuthHelper::getAuthorizationUrl()
{
    Held &state = held();
    std::lock_guard lock(state.mutex);
    state.state = randomText();
    state.verifier = randomText();
    const QString scope = QStringLiteral("https://www.googleapis.com/auth/gmail.readonly "
                                         "https://www.googleapis.com/auth/gmail.send "
                                         "https://www.googleapis.com/auth/gmail.modify");
    return setting("mail_auth_url", "https://accounts.google.com") + "/o/oauth2/auth?"
        + QString::fromLatin1(formText({{"client_id", setting("mail_client_id")},
            {"redirect_uri", redirectUri()}, {"scope", scope}, {"response_type", "code"},
            {"access_type", "offline"}, {"prompt", "consent"}, {"state", state.state},
            {"code_challenge", codeChallenge(state.verifier)}, {"code_challenge_method", "S256"}}));
}

void GmailOAuthHelper::setBrowserOpener(BrowserOpener opener)
{
    Held &state = held();
    std::lock_guard lock(state.mutex);
    state.opener = std::move(opener);
}

std::optional<QString> GmailOAuthHelper::authenticateWithLocalServer(Clock *clock)
{
    // The provider would only show its own error page, and the run would wait out its minute.
    if (!hasClientId())
        return std::nullopt;
    Console::print(QStringLiteral("🌐 WEB: Starting web-based authentication..."));
    // Made first: it gives a thread without an event dispatcher one, which the server needs.
    QEventLoop loop;
    QOAuthHttpServerReplyHandler handler(QHostAddress::LocalHost, redirectPort());
    if (!handler.isListening()) {
        Console::print(QStringLiteral("💥 WEB: Error in web authentication: the redirect port is "
                                      "taken"));
        return std::nullopt;
    }
    handler.setCallbackText(kSuccessPage);
    // Must come before the block below, which copies the state this call has just stored. It also
    // has to stay outside that block, since it locks the same mutex.
    const QUrl url(getAuthorizationUrl());
    // State and opener are copied out so that the lock is not held during the wait, which can last
    // a minute.
    QString expected;
    BrowserOpener opener;
    {
        Held &state = held();
        std::lock_guard lock(state.mutex);
        expected = state.state;
        opener = state.opener;
    }
    std::optional<QString> code;
    QObject::connect(&handler, &QAbstractOAuthReplyHandler::callbackReceived, &loop,
        [&](const QVariantMap &values) {
            // Once a code is accepted, further requests are ignored, so the code cannot be
            // replaced and the closing timer starts only once.
            if (code)
                return;
            Console::print(QStringLiteral("📥 WEB: Received request"));
            // Only the redirect of this run counts: a site icon or a stale tab has no code or
            // another state.
            if (values.value("state").toString() != expected
                || values.value("code").toString().isEmpty())
                return;
            code = values.value("code").toString();
            Console::done(QStringLiteral("WEB: Auth code received"));
            // The success page is written after this signal; let it reach the browser.
            QTimer::singleShot(kPageGraceMs, &loop, &QEventLoop::quit);
        });
    // The guarded pointer turns null when the loop is destroyed, so a clock callback that comes
    // after this function has returned does nothing. The quit is queued because quitting a loop
    // that is not running yet has no effect; a queued one is delivered once it runs.
    QPointer<QEventLoop> waiting(&loop);
    Clock::orSystem(clock)->after(kSignInLimitMs, &handler, [waiting] {
        if (waiting)
            QMetaObject::invokeMethod(waiting, "quit", Qt::QueuedConnection);
    });
    // An opener that reports failure ends the run at once instead of leaving the user to wait out
    // the limit. The server is already listening at this point, so an opener may follow the
    // address immediately.
    if (opener && !opener(url)) {
        Console::print(QStringLiteral("💥 WEB: Error in web authentication: Could not launch "
                                      "browser"));
        handler.close();
        return std::nullopt;
    }
    if (!opener)
        openInBrowser(url);
    // Ends shortly after an accepted code or at the time limit; in the second case the code is
    // still empty and the caller gets nothing.
    loop.exec();
    handler.close();
    return code;
}

// Sends the verifier of the latest run, so it has to follow the sign-in that returned the code,
// with no new authorization address made in between. Tokens in memory and in the store change only
// after an answer with an access token.
bool GmailOAuthHelper::exchangeCodeForToken(const QString &code)
{
    Console::progress(QStringLiteral("OAUTH: Exchanging code for token..."));
    QString verifier;
    {
        Held &state = held();
        std::lock_guard lock(state.mutex);
        verifier = state.verifier;
    }
    const HttpExchange::Reply reply = tokenRequest(
        {{"client_id", setting("mail_client_id")}, {"client_secret", setting("mail_client_secret")},
            {"code", code}, {"grant_type", "authorization_code"}, {"redirect_uri", redirectUri()},
            {"code_verifier", verifier}});
    if (reply.status == 0) {
        Console::print(QStringLiteral("💥 OAUTH: Error exchanging code: ") + reply.error);
        return false;
    }
    Console::print(QStringLiteral("📊 OAUTH: Response Status: %1").arg(reply.status));
    if (reply.status != 200) {
        Console::failure(
            QStringLiteral("OAUTH: Token exchange failed with status: %1").arg(reply.status));
        return false;
    }
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
    if (!answer.isObject()) {
        Console::print(QStringLiteral("💥 OAUTH: Error exchanging code: the answer is not JSON"));
        return false;
    }
    const auto access = text(answer.object(), "access_token");
    if (!access) {
        Console::failure(QStringLiteral("OAUTH: No access token in response"));
        return false;
    }
    Held &state = held();
    std::lock_guard lock(state.mutex);
    // Marks the store as read before the new tokens are set. Otherwise the next accessToken call
    // would load the stored values over them.
    initialize(state);
    state.access = access;
    state.refresh = text(answer.object(), "refresh_token");
    saveTokens(state);
    Console::done(QStringLiteral("OAUTH: Token exchange successful"));
    return true;
}

// Trades the refresh token for a new access token. The lock covers only the copy of the refresh
// token and the final update, not the request between them.
bool GmailOAuthHelper::refreshAccessToken()
{
    Console::progress(QStringLiteral("OAUTH: Attempting to refresh access token..."));
    std::optional<QString> refresh;
    {
        Held &state = held();
        std::lock_guard lock(state.mutex);
        initialize(state);
        refresh = state.refresh;
    }
    if (!refresh) {
        Console::failure(QStringLiteral("OAUTH: No refresh token available"));
        return false;
    }
    const HttpExchange::Reply reply = tokenRequest(
        {{"client_id", setting("mail_client_id")}, {"client_secret", setting("mail_client_secret")},
            {"refresh_token", *refresh}, {"grant_type", "refresh_token"}});
    if (reply.status == 0) {
        Console::print(QStringLiteral("💥 OAUTH: Error refreshing token: ") + reply.error);
        return false;
    }
    Console::print(QStringLiteral("📊 OAUTH: Refresh response status: %1").arg(reply.status));
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    if (reply.status != 200 || !text(answer, "access_token")) {
        Console::failure(
            QStringLiteral("OAUTH: Token refresh failed with status: %1").arg(reply.status));
        // These two statuses mean the provider rejected the grant, so trying again with the same
        // token is pointless. After another status, such as 500, the tokens stay for a later
        // attempt. No lock is held here, as clearAuthentication takes it itself.
        if (reply.status == 400 || reply.status == 401) {
            Console::print(QStringLiteral("🗑️ OAUTH: Clearing invalid tokens"));
            clearAuthentication();
        }
        return false;
    }
    Held &state = held();
    std::lock_guard lock(state.mutex);
    state.access = text(answer, "access_token");
    // A refresh answer often carries no new refresh token; the held one then stays valid and must
    // be kept.
    if (const auto renewed = text(answer, "refresh_token"))
        state.refresh = renewed;
    saveTokens(state);
    Console::done(QStringLiteral("OAUTH: Token refreshed successfully"));
    return true;
}

bool GmailOAuthHelper::isAuthenticated()
{
    const std::optional<QString> token = accessToken();
    if (!token)
        return false;
    const HttpExchange::Reply reply = profileRequest(*token, kValidationTimeoutMs);
    if (reply.status == 0) {
        Console::print(QStringLiteral("💥 OAUTH: Error validating token: ") + reply.error);
        return true;
    }
    if (reply.status == 200) {
        Console::done(QStringLiteral("OAUTH: Token validation successful"));
        return true;
    }
    // Only a 401 points to an expired token and leads to a refresh. Another status, such as 403 or
    // 500, reports the user as not signed in but leaves the tokens in place.
    if (reply.status != 401) {
        Console::warning(
            QStringLiteral("OAUTH: Token validation failed with status: %1").arg(reply.status));
        return false;
    }
    Console::progress(QStringLiteral("OAUTH: Token expired, attempting refresh..."));
    if (refreshAccessToken()) {
        Console::done(QStringLiteral("OAUTH: Token refreshed successfully"));
        return true;
    }
    Console::failure(QStringLiteral("OAUTH: Token refresh failed"));
    clearAuthentication();
    return false;
}

std::optional<QVariantMap> GmailOAuthHelper::getUserProfile()
{
    std::optional<QString> token;
    {
        Held &state = held();
        std::lock_guard lock(state.mutex);
        token = state.access;
    }
    if (!token)
        return std::nullopt;
    const HttpExchange::Reply reply = profileRequest(*token, kTokenTimeoutMs);
    // A request that got no answer is logged. Another status than 200, or a body that is not a
    // JSON object, returns nothing without a log entry, and a 401 does not start a refresh here.
    if (reply.status == 0) {
        ZamkoLogger::error(
            QStringLiteral("Error fetching user profile: ") + reply.error, "GmailOAuth");
        return std::nullopt;
    }
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
    if (reply.status != 200 || !answer.isObject())
        return std::nullopt;
    return answer.object().toVariantMap();
}

void GmailOAuthHelper::clearAuthentication()
{
    {
        Held &state = held();
        std::lock_guard lock(state.mutex);
        // Loading first also moves a plain copy out of the preferences. If it were left there, a
        // later load would bring the cleared token back.
        initialize(state);
        state.access.reset();
        state.refresh.reset();
    }
    SecretStore::remove(kAccessKey);
    SecretStore::remove(kRefreshKey);
    Console::print(QStringLiteral("🗑️ OAUTH: Authentication cleared"));
}

} // namespace torvane
