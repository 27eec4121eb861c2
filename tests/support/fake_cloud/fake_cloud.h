#pragma once

#include "cloud/local/local_backend.h"
#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QHttpServerRequest;
class QHttpServerResponder;

namespace torvane::test {

// A loopback server speaking the hosted REST and auth dialect over an embedded backend, on a
// free port. It records every request it answers. It serves from its own thread, so callers
// on any thread (the test's own included) may block on their requests.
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

    std::vector<Request> requests() const;
    QStringList lines(const QString &pathPrefix = QStringLiteral("/rest/v1/")) const;
    void clear();
    void setFailure(Failure failure);
    // How a request fails in an outage: a 503 answer without serving it, or a connection
    // dropped after the request was served and before the answer went out.
    enum class Outage { Unavailable, Dropped };
    // Every request from the k-th one on (1: the next) fails so, until heal().
    void failFrom(int k, Outage outage);
    void heal();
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

    void handle(const QHttpServerRequest &req, QHttpServerResponder &&out);

    cloud::LocalBackend &m_backend;
    mutable std::mutex m_mutex; // guards what the requests see and leave
    std::vector<Request> m_requests;
    Failure m_failure;
    std::optional<Outage> m_outage;
    int m_failFrom = 0; // request number from which the outage holds
    int m_counted = 0; // requests since failFrom
    QMap<QString, Account> m_accessTokens;
    QMap<QString, Account> m_refreshTokens;
    QStringList m_expired;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
