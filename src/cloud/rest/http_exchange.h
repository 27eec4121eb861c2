#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace torvane::cloud {

// One blocking HTTP request from the calling thread (a worker's, never the UI's), for the small
// clients of hosted services. The time limit covers the whole exchange.
class HttpExchange
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply
    {
        int status = 0; // 0: no reply (refused, broken, timed out)
        bool timedOut = false;
        QString error; // the transport's error text, empty when a reply came whole
        QByteArray body;
        QString contentType;
    };

    static Reply get(const QUrl &url, const Headers &headers, int timeoutMs);
    static Reply post(
        const QUrl &url, const Headers &headers, const QByteArray &body, int timeoutMs);
    static Reply remove(const QUrl &url, const Headers &headers, int timeoutMs); // DELETE
    // The body as text, decoded by the charset its content type names (UTF-8 without one).
    static QString text(const Reply &reply);
};

} // namespace torvane::cloud
