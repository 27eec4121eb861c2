/*
 * Reads and sends mail through the Gmail REST API. A fetch lists message ids first and then
 * requests each message on its own, turning the JSON into a flat row. Sending builds a plain-text
 * message, encodes it and posts it as JSON. The access token is taken afresh from GmailOAuthHelper
 * for each request; a listing without one throws, whereas a single message that cannot be had
 * gives nothing.
 */
#include "gmail_access.h"

#include "cloud/rest/http_exchange.h"
#include "services/mail/gmail_oauth_helper.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QUrl>

#include <stdexcept>

namespace torvane {

namespace {

using cloud::HttpExchange;

constexpr int kMailTimeoutMs = 30000;

HttpExchange::Headers mailHeaders(const QString &token)
{
    return {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}};
}

QString requireToken()
{
    const auto token = GmailOAuthHelper::accessToken();
    if (!token)
        throw std::runtime_error(GmailAccess::noTokenText.toStdString());
    return *token;
}

QUrl listUrl(int pageSize, const QString &query)
{
    QByteArray text = "maxResults=" + QByteArray::number(pageSize);
    // Percent-encoding runs first, so a plus typed by the user is already "%2B" when spaces turn
    // into "+": "is:unread tax" becomes "is%3Aunread+tax".
    if (!query.isEmpty())
        text += "&q=" + QUrl::toPercentEncoding(query).replace("%20", "+");
    QUrl url(GmailOAuthHelper::apiBase() + "/gmail/v1/users/me/messages");
    url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    return url;
}

// URL-safe base64 that must decode whole, then UTF-8 that must be valid; "" otherwise.
std::optional<QString> decoded(const QString &data)
{
    const auto bytes = QByteArray::fromBase64Encoding(
        data.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// Tells missing data from empty data: an empty string still counts as a body, while nullopt sends
// extractBody on to look elsewhere.
std::optional<QString> bodyData(const QJsonObject &part)
{
    const QJsonValue data = part.value("body").toObject().value("data");
    return data.isString() ? std::optional<QString>(data.toString()) : std::nullopt;
}

RowList fetchOnce(int pageSize, const QString &query, bool mayRefresh)
{
    // Read again on the retry, which is how the refreshed token comes into use.
    const QString token = requireToken();
    const HttpExchange::Reply reply
        = HttpExchange::get(listUrl(pageSize, query), mailHeaders(token), kMailTimeoutMs);
    if (reply.status == 0)
        throw std::runtime_error(reply.error.toStdString());
    if (reply.status == 401) {
        // One refresh and one retry: a token refused again right after is a failure.
        if (mayRefresh && GmailOAuthHelper::refreshAccessToken())
            return fetchOnce(pageSize, query, false);
        throw std::runtime_error("Authentication failed");
    }
    if (reply.status != 200)
        throw std::runtime_error(
            QStringLiteral("Failed to fetch emails: %1").arg(reply.status).toStdString());
    RowList records;
    // Messages that cannot be fetched or read are left out without an error, so the result can be
    // shorter than the list.
    for (const QJsonValue &listed :
        QJsonDocument::fromJson(reply.body).object().value("messages").toArray())
        if (auto record = GmailAccess::fetchEmailDetails(listed.toObject().value("id").toString()))
            records << *record;
    return records;
}

// A header value must stay one line: a CR or LF would start a header of its own.
void requireOneLine(const QString &value, const char *what)
{
    if (value.contains(u'\r') || value.contains(u'\n'))
        throw std::invalid_argument(
            QStringLiteral("The %1 must be one line: a line break would add a header of its own")
                .arg(QLatin1String(what))
                .toStdString());
}

QString encodedSubject(const QString &subject)
{
    // One character outside printable ASCII, tab excepted, puts the whole subject into an RFC 2047
    // encoded word: "Café" becomes "=?UTF-8?B?Q2Fmw6k=?=". Otherwise it goes out unchanged.
    for (const QChar c : subject)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != u'\t'))
            return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(subject.toUtf8().toBase64())
                + QStringLiteral("?=");
    return subject;
}

} // namespace

const QString GmailAccess::noTokenText
    = QStringLiteral("No access token available. Please authenticate first.");

RowList GmailAccess::fetchEmails(int pageSize, const QString &query)
{
    return fetchOnce(pageSize, query, true);
}

std::optional<Row> GmailAccess::fetchEmailDetails(const QString &id)
{
    const auto token = GmailOAuthHelper::accessToken();
    if (!token || id.isEmpty())
        return std::nullopt;
    const QUrl url(GmailOAuthHelper::apiBase() + "/gmail/v1/users/me/messages/"
        + QString::fromLatin1(QUrl::toPercentEncoding(id)));
    const HttpExchange::Reply reply = HttpExchange::get(url, mailHeaders(*token), kMailTimeoutMs);
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
    if (reply.status != 200 || !answer.isObject())
        return std::nullopt;
    // parseEmailData does not check this conversion, so it is tested here. A missing date reads as
    // "0" and passes, giving the Unix epoch as the time; text that is no number drops the message.
    bool numeric = false;
    answer.object().value("internalDate").toString("0").toLongLong(&numeric);
    if (!numeric)
        return std::nullopt;
    return parseEmailData(answer.object());
}

Row GmailAccess::parseEmailData(const QJsonObject &message)
{
    QString from, to, subject;
    const QJsonObject payload = message.value("payload").toObject();
    // Header names are compared in lower case because mail headers ignore case; when a header
    // occurs twice, the last one wins.
    for (const QJsonValue &header : payload.value("headers").toArray()) {
        const QString name = header.toObject().value("name").toString().toLower();
        const QString value = header.toObject().value("value").toString();
        if (name == QLatin1String("from"))
            from = value;
        else if (name == QLatin1String("to"))
            to = value;
        else if (name == QLatin1String("subject"))
            subject = value;
    }
    // Gmail marks unread mail with a label, so the lack of UNREAD means read; a message without
    // labels therefore counts as read.
    QStringList labels;
    for (const QJsonValue &label : message.value("labelIds").toArray())
        labels << label.toString();
    const qint64 millis = message.value("internalDate").toString("0").toLongLong();
    return Row {{"id", message.value("id").toString()}, {"from", from}, {"to", to},
        {"subject", subject},
        {"body", message.contains("payload") ? extractBody(payload) : QString()},
        {"timestamp", QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC).toLocalTime()},
        {"isRead", !labels.contains("UNREAD")}, {"isImportant", labels.contains("IMPORTANT")},
        {"isStarred", labels.contains("STARRED")}, {"hasAttachments", hasAttachments(payload)},
        {"snippet", message.value("snippet").toString()}};
}

// Data in the part itself comes first; otherwise the first direct child of type text/plain that
// has data supplies the body. Deeper levels are not searched. Data that cannot be decoded gives an
// empty body, and the search does not go on.
QString GmailAccess::extractBody(const QJsonObject &part)
{
    if (const auto data = bodyData(part))
        return decoded(*data).value_or(QString());
    for (const QJsonValue &child : part.value("parts").toArray()) {
        const QJsonObject sub = child.toObject();
        const auto data = bodyData(sub);
        if (sub.value("mimeType").toString() == QLatin1String("text/plain") && data)
            return decoded(*data).value_or(QString());
    }
    return {};
}

bool GmailAccess::hasAttachments(const QJsonObject &payload)
{
    for (const QJsonValue &part : payload.value("parts").toArray())
        if (!part.toObject().value("filename").toString().isEmpty())
            return true;
    return false;
}

QByteArray GmailAccess::outgoingText(const QString &to, const QString &subject, const QString &body)
{
    requireOneLine(to, "recipient");
    requireOneLine(subject, "subject");
    // The empty line after Content-Type ends the headers, so line breaks in body are plain content
    // and need no check, unlike those in to and subject.
    return (QStringLiteral("From: me\nTo: ") + to + QStringLiteral("\nSubject: ")
        + encodedSubject(subject) + QStringLiteral("\nContent-Type: text/plain; charset=UTF-8\n\n")
        + body + u'\n')
        .toUtf8();
}

// A missing token or a line break in to or subject throws, while a failed request gives false; a
// refused token is not refreshed here.
bool GmailAccess::sendEmail(const QString &to, const QString &subject, const QString &body)
{
    const QString token = requireToken();
    // Gmail expects the whole message, headers included, as URL-safe base64 in raw.
    const QByteArray raw = outgoingText(to, subject, body).toBase64(QByteArray::Base64UrlEncoding);
    const QByteArray json = QJsonDocument(QJsonObject {{"raw", QString::fromLatin1(raw)}})
                                .toJson(QJsonDocument::Compact);
    const HttpExchange::Reply reply
        = HttpExchange::post(QUrl(GmailOAuthHelper::apiBase() + "/gmail/v1/users/me/messages/send"),
            mailHeaders(token), json, kMailTimeoutMs);
    return reply.status == 200;
}

} // namespace torvane
