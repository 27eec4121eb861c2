/*
 * Sends one HTTP request and blocks the caller in a local event loop until the reply finishes or
 * its time is up. The three public calls differ only in what they pass to exchange, which returns
 * the outcome as a plain Reply and raises no error of its own. Status 0 with an error text means
 * no usable answer came.
 */
#include "cloud/rest/http_exchange.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace torvane::cloud {

namespace {

// `remove` is tested first; otherwise a body makes it a POST and a null body a GET.
HttpExchange::Reply exchange(const QUrl &url, const HttpExchange::Headers &headers,
    const QByteArray *body, int timeoutMs, bool remove = false)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // The whole exchange is bounded, not only a stall: a reply trickling in still ends in time.
    request.setTransferTimeout(timeoutMs);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = remove ? manager.deleteResource(request)
        : body                    ? manager.post(request, *body)
                                  : manager.get(request);
    bool expired = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&] {
        expired = true;
        // Aborting makes the reply emit finished, which ends the loop below.
        reply->abort();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    // A reply that is already finished does not emit the signal again, and the loop would wait for
    // the time limit. Timers and other events still run during the wait; user input is held back.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    limit.stop();

    HttpExchange::Reply out;
    const QNetworkReply::NetworkError error = reply->error();
    out.timedOut = expired || error == QNetworkReply::OperationCanceledError
        || error == QNetworkReply::TimeoutError;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Errors below the proxy range are connection failures such as an unknown host. A 404 lies
    // above it, so its status and body are kept.
    const bool broken
        = error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
    if (out.timedOut || broken) {
        out.status = 0;
        out.error = out.timedOut ? QStringLiteral("The request timed out") : reply->errorString();
    } else {
        out.body = reply->readAll();
        out.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    }
    reply->deleteLater();
    return out;
}

} // namespace

HttpExchange::Reply HttpExchange::get(const QUrl &url, const Headers &headers, int timeoutMs)
{
    return exchange(url, headers, nullptr, timeoutMs);
}

HttpExchange::Reply HttpExchange::post(
    const QUrl &url, const Headers &headers, const QByteArray &body, int timeoutMs)
{
    return exchange(url, headers, &body, timeoutMs);
}

HttpExchange::Reply HttpExchange::remove(const QUrl &url, const Headers &headers, int timeoutMs)
{
    return exchange(url, headers, nullptr, timeoutMs, true);
}

QString HttpExchange::text(const Reply &reply)
{
    static const QRegularExpression charset(
        QStringLiteral(R"(charset\s*=\s*"?([^";\s]+))"), QRegularExpression::CaseInsensitiveOption);
    const QString name = charset.match(reply.contentType).captured(1);
    if (name.isEmpty())
        return QString::fromUtf8(reply.body);
    QStringDecoder decoder(name.toLatin1().constData());
    // An encoding unknown to Qt is read as UTF-8, just like a missing charset.
    if (!decoder.isValid())
        return QString::fromUtf8(reply.body);
    return decoder(reply.body);
}

} // namespace torvane::cloud
