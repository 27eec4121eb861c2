/*
 * Obtains, renews and drops the signed-in session through the project's account endpoints.
 * Sign-up, sign-in and refresh all hand their reply to takeSession, which stores the tokens in
 * m_session and m_expiresAt and then saves them for the next start. The account requests go out
 * with withSession false, so none of them can trigger a refresh of its own. m_sessionMutex is held
 * only while the shared fields are read or written, not during a request.
 */
#include "cloud/rest/rest_backend.h"

#include "cloud/rest/rest_wire.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/rest/hosted_syntax.h"

#include "cloud/rest/undo_journal.h"
#include "core/app_paths.h"
#include "core/secret_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

namespace torvane::cloud {

namespace {

QString randomVerifier()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // The count is in 32-bit words: 8 words of 4 bytes fill the 32-byte buffer, so the two numbers
    // must change together. The encoded text is 43 characters long.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

AuthResult RestBackend::takeSession(const QByteArray &body)
{
    // A body that is not a JSON object parses to an empty one, and the result then has neither a
    // session nor a user.
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    auto userOf = [](const QJsonObject &u) {
        AuthUser user;
        user.id = u.value(QStringLiteral("id")).toString();
        user.email = u.value(QStringLiteral("email")).toString();
        user.userMetadata = u.value(QStringLiteral("user_metadata")).toObject().toVariantMap();
        return user;
    };
    AuthResult result;
    if (o.contains(QStringLiteral("access_token"))) {
        AuthSession session;
        session.user = userOf(o.value(QStringLiteral("user")).toObject());
        session.accessToken = o.value(QStringLiteral("access_token")).toString();
        session.refreshToken = o.value(QStringLiteral("refresh_token")).toString();
        // A reply without a lifetime counts as valid for an hour.
        const int expiresIn = o.value(QStringLiteral("expires_in")).toInt(3600);
        {
            // The block must close before saveSession, which locks the same non-recursive mutex.
            std::lock_guard lock(m_sessionMutex);
            m_session = session;
            m_expiresAt = QDateTime::currentDateTimeUtc().addSecs(expiresIn);
        }
        saveSession();
        result.session = session;
        result.user = session.user;
    } else if (o.contains(QStringLiteral("id"))) {
        result.user = userOf(o); // e-mail confirmation pending: no session yet
    }
    return result;
}

AuthResult RestBackend::signUp(const QString &email, const QString &password)
{
    const QString verifier = randomVerifier();
    // The challenge is the hash of the verifier's text, not of the 32 random bytes behind it.
    const QByteArray challenge
        = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
              .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/signup");
    r.body = jsonBody(
        QVariantMap {{QStringLiteral("email"), email}, {QStringLiteral("password"), password},
            {QStringLiteral("code_challenge"), QString::fromLatin1(challenge)},
            {QStringLiteral("code_challenge_method"), QStringLiteral("s256")}});
    {
        // Stored before sending, so codeVerifier already has it while the request is under way;
        // the next sign-up overwrites it.
        std::lock_guard lock(m_sessionMutex);
        m_codeVerifier = verifier;
    }
    return takeSession(send(r, false).body);
}

AuthResult RestBackend::signIn(const QString &email, const QString &password)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/token");
    r.query.append({QStringLiteral("grant_type"), QStringLiteral("password")});
    r.body = jsonBody(
        QVariantMap {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
    return takeSession(send(r, false).body);
}

// True only when the reply brought a new access token. A 4xx ends the session, a 5xx keeps it for
// a later try, and a request without a reply throws out of sendOnce.
bool RestBackend::refresh()
{
    QString token;
    {
        std::lock_guard lock(m_sessionMutex);
        if (!m_session)
            return false;
        token = m_session->refreshToken;
    }
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/token");
    r.query.append({QStringLiteral("grant_type"), QStringLiteral("refresh_token")});
    r.body = jsonBody(QVariantMap {{QStringLiteral("refresh_token"), token}});
    // sendOnce rather than send, because send would throw on the 4xx that is handled here.
    const Reply reply = sendOnce(r, false);
    if (reply.status >= 400 && reply.status < 500) {
        // The project no longer knows this session: signed out here too.
        {
            std::lock_guard lock(m_sessionMutex);
            m_session.reset();
        }
        saveSession();
        return false;
    }
    if (reply.status >= 400)
        return false;
    return takeSession(reply.body).session.has_value();
}

void RestBackend::refreshIfDue()
{
    bool due = false;
    {
        std::lock_guard lock(m_sessionMutex);
        // Due from 59 seconds before expiry onwards; an expiry in the past gives a negative number
        // and is due too.
        due = m_session && QDateTime::currentDateTimeUtc().secsTo(m_expiresAt) < 60;
    }
    if (due)
        refresh();
}

void RestBackend::signOut(SignOutScope scope)
{
    std::optional<AuthSession> old;
    {
        std::lock_guard lock(m_sessionMutex);
        // Taking the session out in one step means that of two simultaneous sign-outs only one
        // sends the request.
        old.swap(m_session);
    }
    if (!old)
        return;
    saveSession();
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/logout");
    if (scope == SignOutScope::AllDevices)
        r.query.append({QStringLiteral("scope"), QStringLiteral("global")});
    // m_session is empty by now, so sendOnce would use the project key; this header replaces it
    // with the old token.
    r.headers.append({"Authorization", "Bearer " + old->accessToken.toUtf8()});
    const Reply reply = sendOnce(r, false);
    if (reply.status >= 400 && reply.status != 401 && reply.status != 403 && reply.status != 404)
        throw errorOf(reply.status, reply.body);
}

std::optional<AuthSession> RestBackend::currentSession() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_session;
}

void RestBackend::resetPasswordForEmail(const QString &email)
{
    Request r;
    r.method = "POST";
    r.path = QStringLiteral("/auth/v1/recover");
    r.body = jsonBody(QVariantMap {{QStringLiteral("email"), email}});
    send(r, false);
}

QString RestBackend::codeVerifier() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_codeVerifier;
}

} // namespace torvane::cloud
