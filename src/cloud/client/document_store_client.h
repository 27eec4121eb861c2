#pragma once

#include "cloud/rest/http_exchange.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <stdexcept>

namespace torvane::cloud {

// A refused or failed exchange with the document store; status is 0 when no reply came.
class DocumentStoreError : public std::runtime_error
{
public:
    DocumentStoreError(int status, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_status(status)
    { }
    int status() const { return m_status; }

private:
    int m_status;
};

// The hosted document store's REST interface: lists a collection and creates documents with a
// given id, authorised by the API key in the query. Shared by every feature that keeps
// documents there; the key never reaches a log or an error text.
//
//   if (auto store = DocumentStoreClient::fromSettings())
//       for (const QJsonObject &doc : store->list("chat_sessions")) ...
class DocumentStoreClient
{
public:
    // One typed field of a document, in the order it is written.
    using Field = QPair<QString, QJsonObject>;

    DocumentStoreClient(QString baseUrl, QString project, QString key);
    // From the installation settings document_store_url, _project and _key; nothing when any
    // of them is missing.
    static std::optional<DocumentStoreClient> fromSettings();

    // Sent as a bearer token with every later request, for collections whose rules check the
    // signed-in account. A secret: it never reaches a log or an error text.
    void setAccessToken(const QString &token);

    // Every document of the collection, following the page tokens to the last page. Throws
    // DocumentStoreError with the status for a refused listing, and for a transport failure or
    // a body that is not JSON.
    QList<QJsonObject> list(const QString &collection) const;
    // Creates the document; throws DocumentStoreError when the store refuses it (a used id is
    // 409) or cannot be reached.
    void create(
        const QString &collection, const QString &documentId, const QList<Field> &fields) const;
    // The documents whose string fields equal the given values, read page after page (each
    // page starts after the last document name of the one before) until a page comes back
    // empty. Throws DocumentStoreError as list() does.
    QList<QJsonObject> query(
        const QString &collection, const QList<QPair<QString, QString>> &equalities) const;
    // One document, or nothing when the store has none of that id; throws for other refusals.
    std::optional<QJsonObject> get(const QString &collection, const QString &documentId) const;
    // Throws DocumentStoreError when the store refuses the deletion or cannot be reached.
    void remove(const QString &collection, const QString &documentId) const;

    static QJsonObject stringValue(const QString &value);
    static QJsonObject booleanValue(bool value);
    static QJsonObject timestampValue(const QString &isoText);
    // The plain value of a document's field: its string, boolean or timestamp member.
    static QJsonValue fieldOf(const QJsonObject &document, const QString &name);
    // The document's fields as JSON text, members in the given order.
    static QByteArray documentText(const QList<Field> &fields);

private:
    QString documentsRoot() const;
    QString collectionUrl(const QString &collection) const;
    QUrl documentUrl(const QString &collection, const QString &documentId) const;
    HttpExchange::Headers headers(bool withBody) const;
    QList<QJsonObject> queryPage(const QJsonObject &structuredQuery) const;

    QString m_baseUrl;
    QString m_project;
    QString m_key;
    QString m_accessToken;
};

} // namespace torvane::cloud
