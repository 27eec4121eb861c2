#pragma once

#include "support/loopback_http_server.h"

#include <QJsonArray>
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
// tokens), answers equality queries in pages, reads, creates and deletes documents with a given
// id, refusing a used id with 409 and any key but its own with 403. Made, it points the case's
// installation settings at itself.
//
// A collection put under author rules (guardByAuthor) takes only requests whose bearer token is
// a known account's: a document is written only with that account as its user_id and deleted
// only by its author, and one carrying a recipient_id is read only by its author and its
// recipient (a query that would return it to anyone else is refused, as the hosted rules do).
class FakeDocumentStore
{
public:
    struct Request
    {
        QString method;
        QString path;
        QString query;
        QByteArray contentType;
        QByteArray authorization;
        QByteArray body;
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
    void guardByAuthor(const QString &collection);
    void addAccount(const QString &token, const QString &userId);
    QList<Request> requests() const;

private:
    void handle(const QHttpServerRequest &request, QHttpServerResponder &&out);
    // The status refusing the request under the collection's rules, 0 when it may go on.
    int refusal(const QString &collection, const QString &account, const QString &method,
        const QJsonObject &document) const;
    QJsonArray runQuery(const QJsonObject &structured, const QString &account, int *status);

    mutable std::mutex m_mutex;
    int m_pageSize = 100;
    int m_refusal = 0;
    QMap<QString, QList<QJsonObject>> m_collections;
    QStringList m_guarded;
    QMap<QString, QString> m_accounts; // bearer token -> user id
    QList<Request> m_requests;
    LoopbackHttpServer m_server; // last: it serves with all of the above
};

} // namespace torvane::test
