#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace torvane {

class Clock;

// Signs the desktop user's mailbox in with the authorization-code grant (with state and PKCE)
// through a loopback redirect, and keeps, checks and refreshes its tokens. The tokens belong to
// the desktop user, not to an organization, and live in the SecretStore; a plain copy an older
// build left in the preferences is moved there once. Client id, secret, addresses and the
// redirect port are installation settings. No code, token, state, verifier or secret is ever
// written to the console or the log. Blocking: screens call it through runAsync.
class GmailOAuthHelper
{
public:
    // Opens the authorization address in the browser; false when it cannot.
    using BrowserOpener = std::function<bool(const QUrl &url)>;
    static constexpr int kSignInLimitMs = 60000;

    // Whether this installation has the mail client id; without it no sign-in can start.
    static bool hasClientId();
    static std::optional<QString> accessToken();
    // True when the held access token is accepted by the profile endpoint, after one refresh
    // on a 401; also true when the check cannot reach the service while a token is held.
    static bool isAuthenticated();
    // Starts a new sign-in run: a fresh state and PKCE verifier.
    static QString getAuthorizationUrl();
    // One loopback sign-in run on 127.0.0.1 and the redirect port: opens the browser and waits
    // (at most a minute by the clock) for the redirect that carries this run's state and a
    // code. Nothing when the port is taken, the browser cannot be opened or no code came, and
    // at once without a client id.
    static std::optional<QString> authenticateWithLocalServer(Clock *clock = nullptr);
    static bool exchangeCodeForToken(const QString &code);
    // False without a refresh token (no request); a 400 or 401 clears both tokens.
    static bool refreshAccessToken();
    static std::optional<QVariantMap> getUserProfile();
    static void clearAuthentication();

    // The S256 challenge of a PKCE verifier (base64url of its SHA-256, no padding).
    static QString codeChallenge(const QString &verifier);
    // Replaces the system browser (tests follow the address themselves); empty restores it.
    static void setBrowserOpener(BrowserOpener opener);
    // The Gmail API's base address, for the mail client.
    static QString apiBase();
};

} // namespace torvane
