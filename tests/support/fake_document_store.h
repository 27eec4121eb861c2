#pragma once

#include "support/loopback_http_server.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>

class QHttpServerRequest;
class QHttpServerResponder;

namespace torvane::test {

// A loopback stand-in for the hosted document store: lists a collection in pages (with page
// tokens) and creates documents with a given id, refusing a used id with 409 and any key but
// its own with 403. Made, it points the case's installation settings at itself.
class FakeDocumentStore
{
public:
    struct Request
    {
        QString method;
        QString path;
        QString query;
        QByteArray contentType;
    };

    FakeDocumentStore();
    ~FakeDocumentStore();

    static QString key() { return QStringLiteral("fake-store-key"); }
    static QString project() { return QStringLiteral("fake-project"); }
    void setPageSize(int size);
    // Every listing and creation is answered with this status instead (0: served as usual).
    void refuseWith(int status);
    // The stored documents of a collection: each {"name", "fields"} as the store returns them.
    QList<QJsonObject> documents(const QString &collection) const;
    void addDocument(const QString &collection, const QString &id, const QJsonObject &fields);
    QList<Request> requests() const;

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&out);

    mutable std::mutex m_mutex;
    int m_pageSize = 100;
    int m_refusal = 0;
    QMap<QString, QList<QJsonObject>> m_collections;
    QList<Request> m_requests;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
