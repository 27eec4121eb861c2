#include "fake_document_store.h"

#include "support/installation_setting.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace torvane::test {

namespace {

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
    setInstallationSetting(QStringLiteral("document_store_url"),
        QStringLiteral("http://127.0.0.1:%1").arg(m_server.port()));
    setInstallationSetting(QStringLiteral("document_store_project"), project());
    setInstallationSetting(QStringLiteral("document_store_key"), key());
}

FakeDocumentStore::~FakeDocumentStore()
{
    m_server.stop();
}

void FakeDocumentStore::handle(const QHttpServerRequest &request, QHttpServerResponder &&out)
{
    const QUrl url = request.url();
    const QUrlQuery query(url);
    const QString path = url.path(QUrl::FullyDecoded);
    const bool isPost = request.method() == QHttpServerRequest::Method::Post;
    std::lock_guard lock(m_mutex);
    m_requests << Request {isPost ? QStringLiteral("POST") : QStringLiteral("GET"), path,
        url.query(QUrl::FullyEncoded), request.value("Content-Type")};
    const auto send = [&](int status, const QJsonObject &body) {
        out.write(json(body), {{"Content-Type", "application/json; charset=utf-8"}},
            QHttpServerResponder::StatusCode(status));
    };
    if (m_refusal)
        return send(m_refusal, QJsonObject {{"error", "refused"}});
    if (query.queryItemValue("key", QUrl::FullyDecoded) != key() || !path.startsWith(kPrefix))
        return send(403, QJsonObject {{"error", "PERMISSION_DENIED"}});
    const QString collection = path.mid(kPrefix.size());
    QList<QJsonObject> &documents = m_collections[collection];
    if (isPost) {
        const QString id = query.queryItemValue("documentId", QUrl::FullyDecoded);
        const QString name = path + u'/' + id;
        for (const QJsonObject &document : documents)
            if (document.value("name").toString() == name)
                return send(409, QJsonObject {{"error", "ALREADY_EXISTS"}});
        QJsonObject document = QJsonDocument::fromJson(request.body()).object();
        document.insert("name", name);
        documents << document;
        return send(200, document);
    }
    const int from = query.queryItemValue("pageToken").toInt();
    QJsonArray page;
    for (int i = from; i < documents.size() && i < from + m_pageSize; ++i)
        page << documents.at(i);
    QJsonObject body;
    if (!page.isEmpty())
        body.insert("documents", page);
    if (from + m_pageSize < documents.size())
        body.insert("nextPageToken", QString::number(from + m_pageSize));
    send(200, body);
}

void FakeDocumentStore::setPageSize(int size)
{
    std::lock_guard lock(m_mutex);
    m_pageSize = size;
}

void FakeDocumentStore::refuseWith(int status)
{
    std::lock_guard lock(m_mutex);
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
    m_collections[collection] << QJsonObject {
        {"name", kPrefix + collection + u'/' + id}, {"fields", fields}};
}

QList<FakeDocumentStore::Request> FakeDocumentStore::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace torvane::test
