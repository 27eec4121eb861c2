/*
 * Turns each call into one HTTP request, or a run of them for list and query, and the reply into
 * JSON objects or a DocumentStoreError. URLs grow from documentsRoot, and queryText appends the
 * API key to each of them. Status 0 is tested apart from refusals because there is then only a
 * transport error to report. The access token is the one field that changes after construction,
 * and headers reads it for each request. Documents come back in the store's typed form, which
 * fieldOf unpacks; new ones are built from the typed value helpers and documentText.
 */
#include "cloud/client/document_store_client.h"

#include "core/installation_settings.h"
#include "core/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace torvane::cloud {

namespace {

// The store has no limit of its own; this keeps a dead connection from holding a worker.
constexpr int kTimeoutMs = 30000;

// Documents read by one query request; the store may send fewer.
constexpr int kQueryPageSize = 300;

// Every value percent-encoded in full, so a "+" or "&" in a key or a page token stays data.
QString queryText(const QList<QPair<QString, QString>> &items)
{
    // Only the values are encoded, so names must be plain URL text. A key of "a+b&c" comes out as
    // key=a%2Bb%26c.
    QStringList parts;
    for (const auto &[name, value] : items)
        parts << name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return parts.join(u'&');
}

// The store names a value's type by the member that holds it: typed("booleanValue", true) gives
// {"booleanValue": true}.
QJsonObject typed(const char *type, const QJsonValue &value)
{
    return QJsonObject {{QString::fromLatin1(type), value}};
}

} // namespace

DocumentStoreClient::DocumentStoreClient(QString baseUrl, QString project, QString key)
    : m_baseUrl(std::move(baseUrl))
    , m_project(std::move(project))
    , m_key(std::move(key))
{ }

std::optional<DocumentStoreClient> DocumentStoreClient::fromSettings()
{
    const QString url = InstallationSettings::value(QStringLiteral("document_store_url"));
    const QString project = InstallationSettings::value(QStringLiteral("document_store_project"));
    const QString key = InstallationSettings::value(QStringLiteral("document_store_key"));
    // An empty setting counts as missing, so a caller gets a client with all three parts or none
    // at all.
    if (url.isEmpty() || project.isEmpty() || key.isEmpty())
        return std::nullopt;
    return DocumentStoreClient(url, project, key);
}

void DocumentStoreClient::setAccessToken(const QString &token)
{
    // An empty token takes the Authorization header off later requests, since headers() leaves it
    // out then.
    m_accessToken = token;
}

HttpExchange::Headers DocumentStoreClient::headers(bool withBody) const
{
    HttpExchange::Headers out {{"Content-Type",
        withBody ? QByteArray("application/json; charset=utf-8") : QByteArray("application/json")}};
    if (!m_accessToken.isEmpty())
        out.append({"Authorization", "Bearer " + m_accessToken.toUtf8()});
    return out;
}

QString DocumentStoreClient::documentsRoot() const
{
    QString base = m_baseUrl;
    // A slash left at the end would double with the one before "v1". The loop takes off several:
    // "host//" becomes "host".
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/v1/projects/")
        + QString::fromLatin1(QUrl::toPercentEncoding(m_project))
        + QStringLiteral("/databases/(default)/documents");
}

QString DocumentStoreClient::collectionUrl(const QString &collection) const
{
    // The name is encoded whole, so a slash in it does not open a deeper path: "a/b" becomes the
    // single segment "a%2Fb".
    return documentsRoot() + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(collection));
}

QUrl DocumentStoreClient::documentUrl(const QString &collection, const QString &documentId) const
{
    QUrl url(collectionUrl(collection) + u'/'
        + QString::fromLatin1(QUrl::toPercentEncoding(documentId)));
    url.setQuery(queryText({{QStringLiteral("key"), m_key}}));
    return url;
}

QList<QJsonObject> DocumentStoreClient::list(const QString &collection) const
{
    QList<QJsonObject> documents;
    QString pageToken;
    // The first request carries no page token. The loop ends on a reply without nextPageToken,
    // which reads as an empty string; a page with no documents but a token still leads to the next
    // one.
    do {
        QList<QPair<QString, QString>> items {{QStringLiteral("key"), m_key}};
        if (!pageToken.isEmpty())
            items.append({QStringLiteral("pageToken"), pageToken});
        QUrl url(collectionUrl(collection));
        url.setQuery(queryText(items));
        const HttpExchange::Reply reply = HttpExchange::get(url, headers(false), kTimeoutMs);
        if (reply.status == 0)
            throw DocumentStoreError(
                0, QStringLiteral("The document store did not answer: ") + reply.error);
        // A refusal on a later page throws as well, and the documents gathered so far are dropped,
        // so a caller never takes part of a collection for the whole.
        if (reply.status != 200)
            throw DocumentStoreError(reply.status,
                QStringLiteral("The document store refused the listing (%1)").arg(reply.status));
        const QJsonDocument body = QJsonDocument::fromJson(reply.body);
        // Text that does not parse gives a null document, which is not an object either. An object
        // without "documents" passes and adds nothing.
        if (!body.isObject())
            throw DocumentStoreError(
                200, QStringLiteral("The document store's listing is not JSON"));
        for (const QJsonValue &document :
            body.object().value(QStringLiteral("documents")).toArray())
            documents << document.toObject();
        pageToken = body.object().value(QStringLiteral("nextPageToken")).toString();
    } while (!pageToken.isEmpty());
    return documents;
}

void DocumentStoreClient::create(
    const QString &collection, const QString &documentId, const QList<Field> &fields) const
{
    // A new document is posted to its collection, with the wanted id in the query instead of the
    // path that get and remove use.
    QUrl url(collectionUrl(collection));
    url.setQuery(
        queryText({{QStringLiteral("documentId"), documentId}, {QStringLiteral("key"), m_key}}));
    const HttpExchange::Reply reply
        = HttpExchange::post(url, headers(true), documentText(fields), kTimeoutMs);
    if (reply.status == 0)
        throw DocumentStoreError(
            0, QStringLiteral("The document store did not answer: ") + reply.error);
    // The message carries at most 300 characters of the reply. That text is filled in last, so a
    // "%1" inside it is not taken for a placeholder.
    if (reply.status != 200)
        throw DocumentStoreError(reply.status,
            QStringLiteral("The document store refused the document (%1): %2")
                .arg(reply.status)
                .arg(HttpExchange::text(reply).left(300)));
}

QList<QJsonObject> DocumentStoreClient::query(
    const QString &collection, const QList<QPair<QString, QString>> &equalities) const
{
    QJsonArray filters;
    // Each pair becomes one EQUAL filter and all are joined by AND. Values go out as stringValue,
    // so a field stored as another type does not match.
    for (const auto &[field, value] : equalities)
        filters << QJsonObject {{"fieldFilter",
            QJsonObject {{"field", QJsonObject {{"fieldPath", field}}}, {"op", "EQUAL"},
                {"value", stringValue(value)}}}};
    // Ordering by __name__ gives the paging a unique key. With a key that several documents share,
    // a cursor could skip or repeat some of them at a page border.
    QJsonObject structured {{"from", QJsonArray {QJsonObject {{"collectionId", collection}}}},
        {"where",
            QJsonObject {{"compositeFilter", QJsonObject {{"op", "AND"}, {"filters", filters}}}}},
        {"orderBy",
            QJsonArray {QJsonObject {
                {"field", QJsonObject {{"fieldPath", "__name__"}}}, {"direction", "ASCENDING"}}}},
        {"limit", kQueryPageSize}};
    QList<QJsonObject> documents;
    for (;;) {
        const QList<QJsonObject> page = queryPage(structured);
        // Only an empty page ends the loop, because a short one may still have more behind it.
        // With 320 matches and full pages the requests bring 300, 20 and 0 documents.
        if (page.isEmpty())
            return documents;
        documents << page;
        // Replaces the cursor of the page before. The values array has one entry to match the
        // single orderBy key, a reference holding the document's full name as the store sent it;
        // "before" false starts just past that document.
        structured.insert("startAt",
            QJsonObject {{"values",
                             QJsonArray {QJsonObject {
                                 {"referenceValue", page.last().value("name").toString()}}}},
                {"before", false}});
    }
}

QList<QJsonObject> DocumentStoreClient::queryPage(const QJsonObject &structuredQuery) const
{
    // The method name follows the root directly, with no slash. The collection is named inside the
    // query body, not in the URL.
    QUrl url(documentsRoot() + QStringLiteral(":runQuery"));
    url.setQuery(queryText({{QStringLiteral("key"), m_key}}));
    const QByteArray body = QJsonDocument(
        QJsonObject {{"structuredQuery",
            structuredQuery}}).toJson(QJsonDocument::Compact);
    const HttpExchange::Reply reply = HttpExchange::post(url, headers(true), body, kTimeoutMs);
    if (reply.status == 0)
        throw DocumentStoreError(
            0, QStringLiteral("The document store did not answer: ") + reply.error);
    if (reply.status != 200)
        throw DocumentStoreError(reply.status,
            QStringLiteral("The document store refused the query (%1)").arg(reply.status));
    const QJsonDocument answer = QJsonDocument::fromJson(reply.body);
    // A query is answered by an array of results, unlike a listing, which is one object with a
    // "documents" member.
    if (!answer.isArray())
        throw DocumentStoreError(200, QStringLiteral("The document store's answer is not JSON"));
    // Each result carries one document, or only a read time when nothing matched.
    QList<QJsonObject> documents;
    for (const QJsonValue &result : answer.array()) {
        const QJsonObject document = result.toObject().value("document").toObject();
        if (!document.isEmpty())
            documents << document;
    }
    return documents;
}

std::optional<QJsonObject> DocumentStoreClient::get(
    const QString &collection, const QString &documentId) const
{
    const HttpExchange::Reply reply
        = HttpExchange::get(documentUrl(collection, documentId), headers(false), kTimeoutMs);
    // Tested before the general refusal below, so that an absent document is an ordinary answer
    // and not an error.
    if (reply.status == 404)
        return std::nullopt;
    if (reply.status == 0)
        throw DocumentStoreError(
            0, QStringLiteral("The document store did not answer: ") + reply.error);
    if (reply.status != 200)
        throw DocumentStoreError(reply.status,
            QStringLiteral("The document store refused the read (%1)").arg(reply.status));
    const QJsonDocument body = QJsonDocument::fromJson(reply.body);
    if (!body.isObject())
        throw DocumentStoreError(200, QStringLiteral("The document store's answer is not JSON"));
    return body.object();
}

void DocumentStoreClient::remove(const QString &collection, const QString &documentId) const
{
    const HttpExchange::Reply reply
        = HttpExchange::remove(documentUrl(collection, documentId), headers(false), kTimeoutMs);
    if (reply.status == 0)
        throw DocumentStoreError(
            0, QStringLiteral("The document store did not answer: ") + reply.error);
    // Every status but 200 throws, 404 included; get() is the one call that treats 404 apart.
    if (reply.status != 200)
        throw DocumentStoreError(reply.status,
            QStringLiteral("The document store refused the deletion (%1)").arg(reply.status));
}

QJsonObject DocumentStoreClient::stringValue(const QString &value)
{
    return typed("stringValue", value);
}

QJsonObject DocumentStoreClient::booleanValue(bool value)
{
    return typed("booleanValue", value);
}

// The text is passed on unchanged, so it must already be a timestamp the store accepts.
QJsonObject DocumentStoreClient::timestampValue(const QString &isoText)
{
    return typed("timestampValue", isoText);
}

QJsonValue DocumentStoreClient::fieldOf(const QJsonObject &document, const QString &name)
{
    // A missing "fields" member or an unknown name gives an empty object here, so the loop below
    // finds nothing and the result is Undefined.
    const QJsonObject field
        = document.value(QStringLiteral("fields")).toObject().value(name).toObject();
    for (const char *type : {"stringValue", "booleanValue", "timestampValue"}) {
        const QJsonValue value = field.value(QLatin1String(type));
        // Testing for Undefined, not for an empty or false value, lets a stored false or "" come
        // back as itself. A field of another type, such as integerValue, ends as Undefined; a
        // timestamp comes back as its text.
        if (!value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

QByteArray DocumentStoreClient::documentText(const QList<Field> &fields)
{
    // The text is put together by hand because QJsonObject sorts its members by name. Fields given
    // as "b", "a" are written in that order here.
    QStringList members;
    for (const auto &[name, value] : fields)
        members << *JsonText::encode(name) + u':' + *JsonText::encode(value);
    return (QStringLiteral("{\"fields\":{") + members.join(u',') + QStringLiteral("}}")).toUtf8();
}

} // namespace torvane::cloud
