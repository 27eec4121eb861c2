/*
 * Sends a request and waits in a local event loop, so the caller gets a plain return value or an
 * exception although the network code underneath is driven by signals. Lambdas on the reply's
 * signals collect the body, restart the timer and record the first reason to stop. Once the loop
 * ends, the outcome is judged in a fixed order: own stop reason, announced length, network error,
 * HTTP status. Only a reply that passes them all is decoded to UTF-8, by the header's charset
 * first and otherwise by what the XML itself shows.
 */
#include "tally_transport.h"

#include "tally_connection.h"
#include "tally_error.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <optional>

namespace torvane {

namespace {

// Quotes round the value are optional and left out of the result: both `charset="utf-16"` and
// `charset=utf-16` give `utf-16`.
std::optional<QByteArray> charsetOf(const QString &contentType)
{
    static const QRegularExpression charset(
        QStringLiteral(R"(charset\s*=\s*"?([^";\s]+))"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(contentType);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLatin1();
}

// Without a charset in the header, the reply is read as XML says: by its byte-order mark or
// its declaration, else as UTF-8.
std::optional<QByteArray> xmlEncodingOf(const QByteArray &body)
{
    // Besides byte-order marks, this recognises UTF-16 and UTF-32 without a mark by how a leading
    // '<' is laid out in bytes. Plain single-byte text gives no result and goes on to the
    // declaration.
    if (const auto encoding = QStringConverter::encodingForData(body, u'<'))
        return QByteArray(QStringConverter::nameForEncoding(*encoding));
    static const QRegularExpression declared(
        QStringLiteral(R"(^<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"));
    // Latin-1 turns each byte into one character, so an ASCII declaration can be searched before
    // the encoding is known.
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(body.left(200)));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLatin1();
}

QByteArray utf8Body(const QByteArray &body, const QString &contentType)
{
    std::optional<QByteArray> charset = charsetOf(contentType);
    if (!charset)
        charset = xmlEncodingOf(body);
    const QByteArray name = charset.value_or("UTF-8").toLower().replace('_', '-');
    if (name == "utf-8" || name == "utf8")
        return body.startsWith("\xEF\xBB\xBF") ? body.sliced(3) : body;
    QStringDecoder decoder(name.constData());
    // A charset name the decoder does not know falls back to Latin-1, which has a character for
    // each byte value.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1);
    const QString text = decoder(body);
    // The conversion runs when its result becomes a QString, so the error state can be asked for
    // only after that.
    if (decoder.hasError())
        throw TallyError(
            QStringLiteral("The reply is not valid %1 text").arg(QString::fromLatin1(name)));
    return text.toUtf8();
}

} // namespace

QByteArray TallyTransport::post(const QString &envelope)
{
    const TallyConnection connection = TallyConnection::fromSettings();
    QNetworkRequest request(connection.url());
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=UTF-8"));
    // Tally answers where it was asked: a redirect is an answer like any other status.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Unpacked by nobody, the body is what the length in the header counts.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    // The manager is the parent of its reply and deletes it when post() is left, by return or by
    // exception.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.post(request, envelope.toUtf8());

    // Until the request is sent the connect time-out runs; after it the reply time-out, anew
    // whenever part of the reply arrives. The whole exchange has a time-out of its own, so a
    // reply that keeps dripping ends too.
    QString timedOut = QStringLiteral("Exception: Tally did not accept the connection within %1 s")
                           .arg(connection.connectTimeoutMs / 1000.0);
    enum class Stop { None, Silent, Endless, TooLarge } stopped = Stop::None;
    // The first reason is kept, because it selects the error text below. abort() makes the reply
    // emit finished, which ends the event loop.
    const auto stop = [&](Stop why) {
        if (stopped == Stop::None)
            stopped = why;
        reply->abort();
    };
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] { stop(Stop::Silent); });
    QTimer whole;
    whole.setSingleShot(true);
    QObject::connect(&whole, &QTimer::timeout, reply, [&] { stop(Stop::Endless); });
    // One timer serves both phases: starting it again drops the time that was left, and the
    // message changes along with the limit.
    const auto awaitReply = [&] {
        timedOut = QStringLiteral("Exception: Tally did not answer within %1 s")
                       .arg(connection.replyTimeoutMs / 1000.0);
        timer.start(connection.replyTimeoutMs);
    };
    QByteArray body;
    QObject::connect(reply, &QNetworkReply::requestSent, reply, awaitReply);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, awaitReply);
    // An announced length over the limit ends the exchange before the body is collected; the
    // readyRead handler covers replies that announce none.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > connection.replyLimitBytes)
            stop(Stop::TooLarge);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > connection.replyLimitBytes)
            stop(Stop::TooLarge);
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(connection.connectTimeoutMs);
    whole.start(connection.exchangeTimeoutMs);
    // A reply that finished earlier will not emit finished again, so entering the loop then would
    // leave nothing but the timers to end the wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    whole.stop();
    if (stopped == Stop::None)
        body += reply->readAll();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString fail = QStringLiteral("Failed to connect to Tally: ");
    // Own stops come before the network error, since abort() leaves an error on the reply that
    // would hide the real cause.
    switch (stopped) {
    case Stop::Silent:
        throw TallyError(fail + timedOut);
    case Stop::Endless:
        throw TallyError(fail
            + QStringLiteral("Exception: Tally's reply did not end within %1 s")
                  .arg(connection.exchangeTimeoutMs / 1000.0));
    case Stop::TooLarge:
        throw TallyError(fail
            + QStringLiteral("Exception: Tally's reply is larger than %1 MB")
                  .arg(connection.replyLimitBytes / (1024 * 1024)));
    case Stop::None:
        break;
    }
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (status != 0 && announced.isValid() && body.size() != announced.toLongLong())
        throw TallyError(fail
            + QStringLiteral("Exception: Tally's reply ended after %1 of the %2 bytes it announced")
                  .arg(body.size())
                  .arg(announced.toLongLong()));
    // A connection lost part-way can still leave a status: the reply is not whole then.
    if (status == 0
        || (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError))
        throw TallyError(fail + reply->errorString());
    // Qt's errors for HTTP answers, such as the one for 404, are numbered above the range tested
    // before, so they arrive here and are reported by status.
    if (status != 200)
        throw TallyError(fail + QStringLiteral("Exception: Tally server error: %1").arg(status));
    try {
        return utf8Body(body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
    } catch (const TallyError &e) {
        throw TallyError(fail + e.text());
    }
}

} // namespace torvane
