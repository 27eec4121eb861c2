#pragma once

#include "cloud/local_backend.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QHttpServer;

namespace torvane::test {

// A loopback server speaking the hosted REST and auth dialect over an embedded backend, on a
// free port. It records every request it answers. Lives on the thread that made it.
class FakeCloud
{
public:
    struct Request
    {
        QByteArray method;
        QString target; // path and query as sent, still percent-encoded
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QString line() const { return QString::fromLatin1(method) + u' ' + target; }
    };
    // Answers a request with this HTTP status instead of serving it, when it returns one.
    using Failure = std::function<std::optional<int>(const Request &)>;

    explicit FakeCloud(cloud::LocalBackend &backend);
    ~FakeCloud();

    QString url() const; // "http://127.0.0.1:<port>"
    static QString anonKey() { return QStringLiteral("fake-anon-key"); }

    const std::vector<Request> &requests() const { return m_requests; }
    QStringList lines(const QString &pathPrefix = QStringLiteral("/rest/v1/")) const;
    void clear() { m_requests.clear(); }
    void setFailure(Failure failure) { m_failure = std::move(failure); }
    // Access tokens handed out so far answer 401 from now on; refresh tokens still work.
    void expireAccessTokens();
    void stop(); // closes the port: later requests cannot connect

private:
    struct Account
    {
        QString email;
        QString password;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentRange;
    };
    Answer serve(const Request &request, const QMap<QString, QString> &query);
    Answer serveAuth(
        const QString &path, const QMap<QString, QString> &query, const QByteArray &body);
    Answer serveTable(const Request &request, const QString &table,
        const QList<std::pair<QString, QString>> &items);
    bool actAs(const QByteArray &authorization);
    QByteArray sessionJson(const cloud::AuthResult &result, const Account &account);

    cloud::LocalBackend &m_backend;
    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    std::vector<Request> m_requests;
    Failure m_failure;
    QMap<QString, Account> m_accessTokens;
    QMap<QString, Account> m_refreshTokens;
    QStringList m_expired;
};

} // namespace torvane::test
