#pragma once

#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QHttpServerRequest;
class QHttpServerResponder;

namespace torvane::test {

// A loopback stand-in for Tally's XML server, on a free port of its own thread. It records
// every envelope posted to it and answers each report with what the test set: a reply, a
// status, or nothing at all (for the time-outs). A report without an answer gets Tally's own
// "Could not find Report" line. Made, it points the case's installation settings at itself.
class FakeTally
{
public:
    struct Answer
    {
        QByteArray body;
        int status = 200;
        bool silent = false; // keeps the connection open and never answers
        QByteArray contentType = "text/xml; charset=utf-8";
    };

    FakeTally();
    ~FakeTally();

    quint16 port() const { return m_server.port(); }
    void answer(const QString &report, const QByteArray &body);
    void answer(const QString &report, const Answer &answer);
    // The answer of every report that has none of its own.
    void answerAll(const Answer &answer);
    QStringList envelopes() const;
    QStringList reports() const; // the report named by each envelope, in order
    void stop(); // closes the port: later requests cannot connect

    // Installation settings of the current case.
    static void setPort(quint16 port);
    static void setTimeouts(int connectMs, int replyMs);
    static void setExchangeLimits(int exchangeMs, int replyLimitMb);
    // A loopback port with nothing listening on it.
    static quint16 closedPort();

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&out);

    std::vector<std::unique_ptr<QHttpServerResponder>> m_silent; // on the server's thread
    mutable std::mutex m_mutex; // guards the answers and what was posted
    QMap<QString, Answer> m_answers;
    std::optional<Answer> m_default;
    QStringList m_envelopes;
    QStringList m_reports;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
