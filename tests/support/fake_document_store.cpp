/*
 * Keeps JSON documents in memory by collection and serves them over loopback HTTP in the form of a
 * hosted document database: create, read, delete, list by page and structured query. handle() logs
 * the request, finds the caller's account from the bearer token and applies the refusals before it
 * touches a collection. Collections named through guardByAuthor() also follow the per-document
 * rules in refusal(). The server's thread and the test share all of this under m_mutex.
 */
#include "fake_document_store.h"

#include "support/installation_setting.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

namespace torvane::test {

namespace {

// Every document name starts with this, and a request for any other project or database gets a
// 403.
const QString kPrefix = QStringLiteral("/v1/projects/fake-project/databases/(default)/documents/");

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

FakeDocumentStore::FakeDocumentStore()
    : m_server([this](const QHttpServerRequest &request,
                   QHttpServerResponder &&out) { handle(request, std::move(out)); },
        "fake document store")
{
    // The settings can be written only after the server is up, since the address contains its
    // port.
    setInstallationSetting(QStringLiteral("document_store_url"),
        QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()));
    setInstallationSetting(QStringLiteral("document_store_project"), project());
    setInstallationSetting(QStringLiteral("document_store_key"), key());
}

FakeDocumentStore::~FakeDocumentStore()
{
    m_server.stop();
}

namespace {

QString stringField(const QJsonObject &document, const QString &name)
{
    // A missing document, field or string value gives an empty string at whichever step it is
    // absent.
    return document.value("fields")
        .toObject()
        .value(name)
        .toObject()
        .value("stringValue")
        .toString();
}

// The mere presence of a recipient field makes a document private, even when its value is empty.
bool isPrivate(const QJsonObject &document)
{
    return document.value("fields").toObject().contains("recipient_id");
}

// The equality filters of a query, as field -> value.
QMap<QString, QString> equalities(const QJsonObject &structured)
{
    QMap<QString, QString> out;
    const QJsonObject where = structured.value("where").toObject();
    // Several conditions arrive inside a composite filter, but a single one arrives directly as
    // the "where" object. That object is added to the list so that one loop reads both forms.
    QJsonArray filters = where.value("compositeFilter").toObject().value("filters").toArray();
    if (where.contains("fieldFilter"))
        filters << where;
    for (const QJsonValue &filter : filters) {
        const QJsonObject field = filter.toObject().value("fieldFilter").toObject();
        // The operator is not looked at, so each condition counts as equality on a string value.
        // Two conditions on the same field leave only the last.
        out.insert(field.value("field").toObject().value("fieldPath").toString(),
            field.value("value").toObject().value("stringValue").toString());
    }
    return out;
}

const char *methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    // Any other method is logged and handled as a read.
    default:
        return "GET";
    }
}

} // namespace

// Returns 0 when access is allowed and otherwise the HTTP status to refuse with. In a guarded
// collection a caller without a known account gets nothing, only the author may create or delete,
// and a private document is readable by its author and its recipient alone. For a create, the
// document passed in is the one being sent.
int FakeDocumentStore::refusal(const QString &collection, const QString &account,
    const QString &method, const QJsonObject &document) const
{
    if (!m_guarded.contains(collection))
        return 0;
    if (account.isEmpty())
        return 403;
    const QString author = stringField(document, "user_id");
    if (method == "POST" || method == "DELETE")
        return author == account ? 0 : 403;
    const bool readable = !isPrivate(document) || author == account
        || stringField(document, "recipient_id") == account;
    return readable ? 0 : 403;
}

QJsonArray FakeDocumentStore::runQuery(
    const QJsonObject &structured, const QString &account, int *status)
{
    const QString collection
        = structured.value("from").toArray().first().toObject().value("collectionId").toString();
    const QMap<QString, QString> wanted = equalities(structured);
    QList<QJsonObject> documents = m_collections.value(collection);
    // The cursor is a document name, so the documents must be in name order for a page to continue
    // where the last one ended.
    std::stable_sort(documents.begin(), documents.end(), [](const auto &a, const auto &b) {
        return a.value("name").toString() < b.value("name").toString();
    });
    const QString after = structured.value("startAt")
                              .toObject()
                              .value("values")
                              .toArray()
                              .first()
                              .toObject()
                              .value("referenceValue")
                              .toString();
    // The page size caps the limit a query asks for and stands in when it gives none: with a page
    // size of 2, a limit of 10 still returns 2.
    const int limit = std::min(structured.value("limit").toInt(m_pageSize), m_pageSize);
    QJsonArray page;
    for (const QJsonObject &document : documents) {
        // The cursor document itself is skipped. After "b", a query over "a", "b" and "c"
        // continues with "c".
        if (!after.isEmpty() && document.value("name").toString() <= after)
            continue;
        bool matches = true;
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            matches = matches && stringField(document, it.key()) == it.value();
        if (!matches)
            continue;
        // One matching document the caller may not read fails the whole query instead of being
        // left out. The loop runs on after the page is full, so a forbidden document beyond the
        // limit counts too.
        if ((*status = refusal(collection, account, "GET", document)))
            return {};
        if (page.size() < limit)
            page << QJsonObject {{"document", document}};
    }
    // A query without matches still answers with one element, which has a read time and no
    // document, so callers must check for the document.
    if (page.isEmpty())
        page << QJsonObject {{"readTime", "2026-01-01T00:00:00Z"}};
    return page;
}

void FakeDocumentStore::handle(const QHttpServerRequest &request, QHttpServerResponder &&out)
{
    const QUrl url = request.url();
    const QUrlQuery query(url);
    const QString path = url.path(QUrl::FullyDecoded);
    const QString method = QString::fromLatin1(methodName(request.method()));
    // Held until the answer has been sent, so the reference into m_collections below stays valid
    // and each request sees a settled state.
    std::lock_guard lock(m_mutex);
    const QByteArray authorization = request.value("Authorization");
    m_requests << Request {method, path, url.query(QUrl::FullyEncoded),
        request.value("Content-Type"), authorization, request.body()};
    // The token follows the 7 characters of "Bearer ". An unknown token gives an empty account,
    // the same as no header at all.
    const QString account = authorization.startsWith("Bearer ")
        ? m_accounts.value(QString::fromUtf8(authorization.mid(7)))
        : QString();
    const auto send = [&](int status, const QJsonValue &body) {
        const QByteArray text = body.isArray()
            ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
            : json(body.toObject());
        out.write(text, {{"Content-Type", "application/json; charset=utf-8"}},
            QHttpServerResponder::StatusCode(status));
    };
    // The query path is the root with ":runQuery" attached directly, so the trailing slash has to
    // go.
    const QString root = kPrefix.chopped(1);
    // The request has already been logged, so a test can count attempts that were refused.
    if (m_refusal)
        return send(m_refusal, QJsonObject {{"error", "refused"}});
    if (query.queryItemValue("key", QUrl::FullyDecoded) != key() || !path.startsWith(root))
        return send(403, QJsonObject {{"error", "PERMISSION_DENIED"}});
    if (path == root + ":runQuery") {
        int status = 0;
        const QJsonArray results = runQuery(
            QJsonDocument::fromJson(request.body()).object().value("structuredQuery").toObject(),
            account, &status);
        return status ? send(status, QJsonObject {{"error", "PERMISSION_DENIED"}})
                      : send(200, results);
    }
    const QStringList segments = path.mid(kPrefix.size()).split(u'/');
    const QString collection = segments.first();
    // A reference, so that the erase and append below change the stored collection. Naming a new
    // collection creates it empty.
    QList<QJsonObject> &documents = m_collections[collection];
    // Two segments, as in "notes/n1", address one document; otherwise the request concerns the
    // collection.
    if (segments.size() == 2) {
        const QString name = kPrefix + collection + u'/' + segments.at(1);
        const auto found = std::find_if(documents.begin(), documents.end(),
            [&](const QJsonObject &document) { return document.value("name") == name; });
        if (found == documents.end())
            return send(404, QJsonObject {{"error", "NOT_FOUND"}});
        // Checked against the stored document, so the author on record decides who may delete it.
        if (const int status = refusal(collection, account, method, *found))
            return send(status, QJsonObject {{"error", "PERMISSION_DENIED"}});
        if (method != "DELETE")
            return send(200, *found);
        documents.erase(found);
        return send(200, QJsonObject {});
    }
    if (method == "POST") {
        const QString id = query.queryItemValue("documentId", QUrl::FullyDecoded);
        const QString name = path + u'/' + id;
        // A taken id is reported before the permission check, so it gives 409 even to a caller who
        // could not have created the document.
        for (const QJsonObject &document : documents)
            if (document.value("name").toString() == name)
                return send(409, QJsonObject {{"error", "ALREADY_EXISTS"}});
        QJsonObject document = QJsonDocument::fromJson(request.body()).object();
        if (const int status = refusal(collection, account, method, document))
            return send(status, QJsonObject {{"error", "PERMISSION_DENIED"}});
        // The server sets the name itself, replacing any that the caller sent.
        document.insert("name", name);
        documents << document;
        return send(200, document);
    }
    // A guarded collection cannot be listed, whoever asks. Its documents are reached by id or by
    // query.
    if (m_guarded.contains(collection))
        return send(403, QJsonObject {{"error", "PERMISSION_DENIED"}});
    // The page token is the index of the next document, and a missing one reads as 0. With 5
    // documents and a page size of 2 the tokens are "2" and "4", and the third page has none
    // because 4 + 2 is not below 5.
    const int from = query.queryItemValue("pageToken").toInt();
    QJsonArray page;
    for (int i = from; i < documents.size() && i < from + m_pageSize; ++i)
        page << documents.at(i);
    QJsonObject body;
    // An empty page leaves the "documents" key out altogether, so an empty collection answers
    // "{}".
    if (!page.isEmpty())
        body.insert("documents", page);
    if (from + m_pageSize < documents.size())
        body.insert("nextPageToken", QString::number(from + m_pageSize));
    send(200, body);
}

void FakeDocumentStore::guardByAuthor(const QString &collection)
{
    std::lock_guard lock(m_mutex);
    m_guarded << collection;
}

void FakeDocumentStore::addAccount(const QString &token, const QString &userId)
{
    std::lock_guard lock(m_mutex);
    m_accounts.insert(token, userId);
}

void FakeDocumentStore::setPageSize(int size)
{
    std::lock_guard lock(m_mutex);
    m_pageSize = size;
}

void FakeDocumentStore::refuseWith(int status)
{
    std::lock_guard lock(m_mutex);
    // The status applies to every request until it is set back to 0.
    m_refusal = status;
}

QList<QJsonObject> FakeDocumentStore::documents(const QString &collection) const
{
    std::lock_guard lock(m_mutex);
    return m_collections.value(collection);
}

void FakeDocumentStore::addDocument(
    const QString &collection, const QString &id, const QJsonObject &fields)
{
    std::lock_guard lock(m_mutex);
    // Stores directly, past the author rules and the check for a taken id, so a test can set up
    // documents of any author.
    m_collections[collection] << QJsonObject {
        {"name", kPrefix + collection + u'/' + id}, {"fields", fields}};
}

QList<FakeDocumentStore::Request> FakeDocumentStore::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace torvane::test
