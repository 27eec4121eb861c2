/*
 * Plays a mail provider over loopback HTTP so that sign-in and mailbox code can run against
 * answers the test chooses. The constructor starts the server and writes its address into the
 * settings, so it must run before the code under test reads them. Each request then goes through
 * one handler, which records it, serves the token endpoint, checks the bearer token and finally
 * picks a mailbox answer. Setters, requests() and the handler share their state under one mutex.
 */
#include "fake_mail_service.h"

#include "support/installation_setting.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QUrlQuery>

namespace torvane::test {

namespace {

// Binding to port 0 makes the system pick an unused port; the probe closes on return, leaving that
// number for the code under test to listen on.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

FakeMailService::FakeMailService()
    : m_redirectPort(freePort())
    , m_server([this](const QHttpServerRequest &request,
                   QHttpServerResponder &&out) { handle(request, std::move(out)); },
          "fake mail service")
{
    // One server plays all three roles, so the handler tells token requests from API requests by
    // path alone.
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(m_server.port());
    setInstallationSetting(QStringLiteral("mail_token_url"), base);
    setInstallationSetting(QStringLiteral("mail_api_url"), base);
    setInstallationSetting(QStringLiteral("mail_auth_url"), base);
    setInstallationSetting(QStringLiteral("mail_client_id"), QStringLiteral("fake-client.id"));
    setInstallationSetting(QStringLiteral("mail_client_secret"), clientSecret());
    setInstallationSetting(QStringLiteral("mail_redirect_port"), m_redirectPort);
}

FakeMailService::~FakeMailService()
{
    m_server.stop();
}

void FakeMailService::stop()
{
    m_server.stop();
}

void FakeMailService::handle(const QHttpServerRequest &request, QHttpServerResponder &&out)
{
    const QUrl url = request.url();
    const QString path = url.path();
    const bool isPost = request.method() == QHttpServerRequest::Method::Post;
    std::lock_guard lock(m_mutex);
    const QByteArray authorization = request.value("Authorization");
    // Recorded before any check, so requests() also shows calls that end in 401 or 404. Every
    // method other than POST is noted as GET.
    m_requests << Request {isPost ? QStringLiteral("POST") : QStringLiteral("GET"), path,
        url.query(QUrl::FullyEncoded), authorization, request.body()};
    const auto send = [&](int status, const QJsonObject &body) {
        out.write(QJsonDocument(body).toJson(QJsonDocument::Compact),
            {{"Content-Type", "application/json"}}, QHttpServerResponder::StatusCode(status));
    };
    if (path == QLatin1String("/token")) {
        // A queued answer changes the accepted token only when it is a 200 carrying
        // "access_token". With a 400 queued and then a 200 giving "abc", the first leaves
        // "access-1" in force and the second makes "abc" the valid one.
        if (!m_tokenAnswers.isEmpty()) {
            const auto [status, body] = m_tokenAnswers.takeFirst();
            if (status == 200 && body.contains("access_token"))
                m_validToken = body.value("access_token").toString();
            return send(status, body);
        }
        // With an empty queue the tokens run access-new-1, access-new-2 and so on, and each new
        // one ends the one before it.
        m_validToken = QStringLiteral("access-new-%1").arg(++m_issued);
        return send(200, QJsonObject {{"access_token", m_validToken}});
    }
    // This stands after the token branch, so a client holding a refused token can still ask for a
    // new one, even after refuseEveryToken().
    if (m_refuseAll || authorization != "Bearer " + m_validToken.toUtf8())
        return send(401, QJsonObject {{"error", "unauthorized"}});
    const QString prefix = QStringLiteral("/gmail/v1/users/me/");
    const QString rest = path.mid(prefix.size());
    if (rest == QLatin1String("profile"))
        return send(200, m_profile);
    if (rest == QLatin1String("messages/send"))
        return send(200, QJsonObject {{"id", "sent-1"}});
    // The listing gives ids only, so the client must fetch each message by id. An empty mailbox
    // answers {} without a "messages" key, not with an empty array.
    if (rest == QLatin1String("messages")) {
        QJsonArray ids;
        for (const QJsonObject &message : m_messages)
            ids << QJsonObject {{"id", message.value("id")}};
        return send(200, ids.isEmpty() ? QJsonObject {} : QJsonObject {{"messages", ids}});
    }
    for (const QJsonObject &message : m_messages)
        if (rest == QLatin1String("messages/") + message.value("id").toString())
            return send(200, message);
    send(404, QJsonObject {{"error", "not found"}});
}

void FakeMailService::setValidToken(const QString &token)
{
    std::lock_guard lock(m_mutex);
    m_validToken = token;
}

void FakeMailService::queueTokenAnswer(int status, const QJsonObject &body)
{
    std::lock_guard lock(m_mutex);
    m_tokenAnswers.append({status, body});
}

void FakeMailService::setProfile(const QJsonObject &profile)
{
    std::lock_guard lock(m_mutex);
    m_profile = profile;
}

void FakeMailService::setMessages(const QList<QJsonObject> &messages)
{
    std::lock_guard lock(m_mutex);
    m_messages = messages;
}

void FakeMailService::refuseEveryToken()
{
    std::lock_guard lock(m_mutex);
    m_refuseAll = true;
}

QList<FakeMailService::Request> FakeMailService::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace torvane::test
