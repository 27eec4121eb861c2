#pragma once

#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <mutex>

class QHttpServerRequest;
class QHttpServerResponder;

namespace torvane::test {

// A loopback stand-in for the mail provider's token endpoint and mail API. Made, it points the
// case's installation settings (client id and secret, token, API and authorization addresses
// and a free redirect port) at itself. The API takes only the bearer token set as valid; the
// token endpoint answers what the test queued, else a new access token.
class FakeMailService
{
public:
    struct Request
    {
        QString method;
        QString path;
        QString query; // as sent, percent-encoding kept
        QByteArray authorization;
        QByteArray body;
    };

    FakeMailService();
    ~FakeMailService();

    static QString clientSecret() { return QStringLiteral("fake-mail-secret"); }
    quint16 redirectPort() const { return m_redirectPort; }
    void setValidToken(const QString &token);
    // The next token requests are answered with these, in order.
    void queueTokenAnswer(int status, const QJsonObject &body);
    void setProfile(const QJsonObject &profile);
    void setMessages(const QList<QJsonObject> &messages); // each with its "id"
    void refuseEveryToken(); // the API answers 401 whatever token comes
    QList<Request> requests() const;
    void stop();

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&out);

    mutable std::mutex m_mutex;
    QString m_validToken = QStringLiteral("access-1");
    QList<QPair<int, QJsonObject>> m_tokenAnswers;
    QJsonObject m_profile;
    QList<QJsonObject> m_messages;
    QList<Request> m_requests;
    int m_issued = 0;
    bool m_refuseAll = false;
    quint16 m_redirectPort = 0;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
