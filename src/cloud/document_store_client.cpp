/*
 * Reads a whole collection from a document store over HTTP, or creates one document under an id
 * the caller picks. Settings supply the base address, project and key, and collectionUrl and
 * queryText build the request address for both calls. Values travel as small objects that name
 * their type: the value helpers build them, documentText puts them in a request body, and fieldOf
 * unwraps them from a listed document. Failed exchanges are thrown as DocumentStoreError, with
 * status 0 when no answer came.
 */
#include "document_store_client.h"

#include "http_exchange.h"

#include "core/installation_settings.h"
#include "core/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace torvane::cloud {

namespace {

// The store has no limit of its own; this keeps a dead connection from holding a worker.
constexpr int kTimeoutMs = 30000;

const HttpExchange::Headers kGetHeaders {{"Content-Type", "application/json"}};
const HttpExchange::Headers kPostHeaders {{"Content-Type", "application/json; charset=utf-8"}};

// Every value percent-encoded in full, so a "+" or "&" in a key or a page token stays data.
QString queryText(const QList<QPair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[name, value] : items)
        parts << name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return parts.join(u'&');
}

// Wraps a value under its type's name: true as a "booleanValue" becomes {"booleanValue": true}.
// fieldOf takes this wrapping off again.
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
    // All three settings are needed to form a request, so with one of them empty there is no
    // client at all rather than one that fails on its first call.
    if (url.isEmpty() || project.isEmpty() || key.isEmpty())
        return std::nullopt;
    return DocumentStoreClient(url, project, key);
}

QString DocumentStoreClient::collectionUrl(const QString &collection) const
{
    QString base = m_baseUrl;
    // The path added below starts with its own slash, so a base ending in "//" loses both.
    while (base.endsWith(u'/'))
        base.chop(1);
    // Project and collection are encoded as single path segments: a collection called "a/b" goes
    // out as "a%2Fb" and cannot add a level to the path.
    return base + QStringLiteral("/v1/projects/")
        + QString::fromLatin1(QUrl::toPercentEncoding(m_project))
        + QStringLiteral("/databases/(default)/documents/")
        + QString::fromLatin1(QUrl::toPercentEncoding(collection));
}

// Asks page by page until a reply names no next page. A failure on a later page throws away the
// pages already read, so the caller gets the complete listing or an exception, never a part.
QList<QJsonObject> DocumentStoreClient::list(const QString &collection) const
{
    QList<QJsonObject> documents;
    QString pageToken;
    do {
        QList<QPair<QString, QString>> items {{QStringLiteral("key"), m_key}};
        if (!pageToken.isEmpty())
            items.append({QStringLiteral("pageToken"), pageToken});
        QUrl url(collectionUrl(collection));
        url.setQuery(queryText(items));
        const HttpExchange::Reply reply = HttpExchange::get(url, kGetHeaders, kTimeoutMs);
        if (reply.status == 0)
            throw DocumentStoreError(
                0, QStringLiteral("The document store did not answer: ") + reply.error);
        if (reply.status != 200)
            throw DocumentStoreError(reply.status,
                QStringLiteral("The document store refused the listing (%1)").arg(reply.status));
        const QJsonDocument body = QJsonDocument::fromJson(reply.body);
        // The status is 200 here because the request itself succeeded. Valid JSON that is not an
        // object, such as a bare array, is turned down too.
        if (!body.isObject())
            throw DocumentStoreError(
                200, QStringLiteral("The document store's listing is not JSON"));
        // A reply without "documents" reads as an empty array, so it adds nothing and is not an
        // error.
        for (const QJsonValue &document :
            body.object().value(QStringLiteral("documents")).toArray())
            documents << document.toObject();
        // A missing token reads as an empty string, which ends the loop.
        pageToken = body.object().value(QStringLiteral("nextPageToken")).toString();
    } while (!pageToken.isEmpty());
    return documents;
}

void DocumentStoreClient::create(
    const QString &collection, const QString &documentId, const QList<Field> &fields) const
{
    QUrl url(collectionUrl(collection));
    url.setQuery(
        queryText({{QStringLiteral("documentId"), documentId}, {QStringLiteral("key"), m_key}}));
    const HttpExchange::Reply reply
        = HttpExchange::post(url, kPostHeaders, documentText(fields), kTimeoutMs);
    if (reply.status == 0)
        throw DocumentStoreError(
            0, QStringLiteral("The document store did not answer: ") + reply.error);
    // Only 200 counts as created. The message carries at most 300 characters of the reply's text,
    // so a long error page does not fill it.
    if (reply.status != 200)
        throw DocumentStoreError(reply.status,
            QStringLiteral("The document store refused the document (%1): %2")
                .arg(reply.status)
                .arg(HttpExchange::text(reply).left(300)));
}

QJsonObject DocumentStoreClient::stringValue(const QString &value)
{
    return typed("stringValue", value);
}

QJsonObject DocumentStoreClient::booleanValue(bool value)
{
    return typed("booleanValue", value);
}

QJsonObject DocumentStoreClient::timestampValue(const QString &isoText)
{
    return typed("timestampValue", isoText);
}

QJsonValue DocumentStoreClient::fieldOf(const QJsonObject &document, const QString &name)
{
    const QJsonObject field
        = document.value(QStringLiteral("fields")).toObject().value(name).toObject();
    // The first of these types found is returned, so a stored false still comes back as a value. A
    // field of some other type gives Undefined, the same as a field that is missing.
    for (const char *type : {"stringValue", "booleanValue", "timestampValue"}) {
        const QJsonValue value = field.value(QLatin1String(type));
        if (!value.isUndefined())
            return value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// The object is put together as text to keep the order of `fields`, since a QJsonObject sorts its
// members by name: fields b and a stay b, a. An empty list gives {"fields":{}}.
QByteArray DocumentStoreClient::documentText(const QList<Field> &fields)
{
    QStringList members;
    for (const auto &[name, value] : fields)
        members << *JsonText::encode(name) + u':' + *JsonText::encode(value);
    return (QStringLiteral("{\"fields\":{") + members.join(u',') + QStringLiteral("}}")).toUtf8();
}

} // namespace torvane::cloud
