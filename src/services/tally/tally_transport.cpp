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
    if (const auto encoding = QStringConverter::encodingForData(body, u'<'))
        return QByteArray(QStringConverter::nameForEncoding(*encoding));
    static const QRegularExpression declared(
        QStringLiteral(R"(^<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"));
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
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1);
    const QString text = decoder(body);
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
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkReply *reply = manager.post(request, envelope.toUtf8());

    // Until the request is sent the connect time-out runs; after it the reply time-out, anew
    // whenever part of the reply arrives.
    QString timedOut = QStringLiteral("Exception: Tally did not accept the connection within %1 s")
                           .arg(connection.connectTimeoutMs / 1000.0);
    bool expired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        expired = true;
        reply->abort();
    });
    const auto awaitReply = [&] {
        timedOut = QStringLiteral("Exception: Tally did not answer within %1 s")
                       .arg(connection.replyTimeoutMs / 1000.0);
        timer.start(connection.replyTimeoutMs);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, reply, awaitReply);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, awaitReply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(connection.connectTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString fail = QStringLiteral("Failed to connect to Tally: ");
    if (expired)
        throw TallyError(fail + timedOut);
    // A connection lost part-way can still leave a status: the reply is not whole then.
    if (status == 0
        || (error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError))
        throw TallyError(fail + reply->errorString());
    if (status != 200)
        throw TallyError(fail + QStringLiteral("Exception: Tally server error: %1").arg(status));
    try {
        return utf8Body(
            reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
    } catch (const TallyError &e) {
        throw TallyError(fail + e.text());
    }
}

} // namespace torvane
