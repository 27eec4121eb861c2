#pragma once

#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace torvane::test {

// A loopback stand-in for the hosted chat-completion service. It records every request and
// answers each with the test's answer: by default a 200 whose answer is "Fake answer". Made,
// it points the case's installation settings at itself with the key "fake-chat-key".
class FakeChatCompletion
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool silent = false; // never answers (for the time-out)
        QByteArray contentType = "application/json; charset=utf-8";
    };
    struct Request
    {
        QString path;
        QString query;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    FakeChatCompletion();
    ~FakeChatCompletion();

    static Answer reply(const QString &content); // a 200 with that answer
    void answer(const Answer &answer);
    QList<Request> requests() const;
    // The question ("user" content) of every request, in order.
    QStringList questions() const;
    static void setTimeout(int milliseconds);

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&out);

    std::vector<std::unique_ptr<QHttpServerResponder>> m_silent; // on the server's thread
    mutable std::mutex m_mutex;
    Answer m_answer;
    QList<Request> m_requests;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
