/*
 * Reads, writes and deletes chat messages as documents in a hosted store. Each of these operations
 * first builds a client carrying the current session's token, and gives up quietly when there is
 * no session or no settings. Documents come back as nested typed JSON, which the helpers flatten
 * into plain text records; sending does the reverse and returns a record of the same shape. Store
 * errors are caught at each public operation and turned into its empty result, so callers see no
 * exception from the store's error type.
 */
#include "firebase_community_service.h"

#include "cloud/client/document_store_client.h"
#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"

#include <QDateTime>
#include <QJsonObject>

namespace torvane {

namespace {

using cloud::DocumentStoreClient;

const QString kCollection = QStringLiteral("community_messages");
const QStringList kTextFields {
    "id", "message", "user_id", "user_name", "organization_name", "message_type", "recipient_id"};

// Keeps the client together with the id behind its token, so queries, authorship and the delete
// check all refer to one account, even if the session changes during a call.
struct SignedInStore
{
    DocumentStoreClient store;
    QString userId;
};

// The store authorised as the signed-in account, or nothing without a session or settings.
std::optional<SignedInStore> signedInStore()
{
    const auto session = SupabaseService::getCurrentSession();
    // An empty id counts as signed out; otherwise it would be used as an author or as a filter
    // value.
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    auto store = DocumentStoreClient::fromSettings();
    if (!store)
        return std::nullopt;
    // The token has to be set before the client is handed out, because the callers send requests
    // with it straight away.
    store->setAccessToken(session->accessToken);
    return SignedInStore {*store, session->user.id};
}

// Each field is wrapped in its type: {"fields": {"message": {"stringValue": "hi"}}} gives "hi" for
// "message". Qt's JSON lookups yield an empty value for a missing key, so an absent field or one
// of another type ends as "" without a check at each level.
QString stringOf(const QJsonObject &document, const QString &name)
{
    return document.value("fields")
        .toObject()
        .value(name)
        .toObject()
        .value("stringValue")
        .toString();
}

Row messageOf(const QJsonObject &document)
{
    Row message;
    for (const QString &name : kTextFields)
        message.insert(name, stringOf(document, name));
    // The time is stored under "timestampValue" and not "stringValue", so it is read apart from
    // the fields in `kTextFields`, where it would come out empty.
    message.insert("timestamp",
        document.value("fields")
            .toObject()
            .value("timestamp")
            .toObject()
            .value("timestampValue")
            .toString());
    return message;
}

} // namespace

bool FirebaseCommunityService::isConfigured()
{
    return DocumentStoreClient::fromSettings().has_value();
}

RowList FirebaseCommunityService::getMessages(const QString &channel)
{
    const auto signedIn = signedInStore();
    if (!signedIn)
        return {};
    try {
        QList<QJsonObject> documents;
        const QString type = QStringLiteral("message_type");
        if (channel == personalChannel) {
            // The store lets an account read personal messages only as author or addressee.
            documents = signedIn->store.query(
                kCollection, {{type, channel}, {"user_id", signedIn->userId}});
            // A message the account addressed to itself matches both queries. Skipping the
            // account's own messages in the second result keeps it from being listed twice.
            for (const QJsonObject &document : signedIn->store.query(
                     kCollection, {{type, channel}, {"recipient_id", signedIn->userId}}))
                if (stringOf(document, "user_id") != signedIn->userId)
                    documents << document;
        } else {
            documents = signedIn->store.query(kCollection, {{type, channel}});
        }
        RowList messages;
        for (const QJsonObject &document : documents)
            messages << messageOf(document);
        return messages;
    } catch (const cloud::DocumentStoreError &error) {
        // Other statuses also end in an empty list, but without a console line.
        if (error.status() == 0 || error.status() == 200)
            Console::failure(
                QStringLiteral("Get Community Messages Error: ") + QString::fromUtf8(error.what()));
        return {};
    }
}

std::optional<Row> FirebaseCommunityService::sendMessage(const QString &text,
    const QString &channel, const QString &organizationName, const QString &userName,
    const QString &recipientId, Clock *clock)
{
    const auto signedIn = signedInStore();
    if (!signedIn)
        return std::nullopt;
    // The clock is read once, so the id and the timestamp describe the same instant: 1.5 seconds
    // after the epoch gives id "1500" and a UTC time ending in "01.500Z".
    const QDateTime now = Clock::orSystem(clock)->now();
    const QString id = QString::number(now.toMSecsSinceEpoch());
    const QString timestamp = now.toUTC().toString(Qt::ISODateWithMs);
    QList<DocumentStoreClient::Field> fields {{"id", DocumentStoreClient::stringValue(id)},
        {"message", DocumentStoreClient::stringValue(text)},
        {"user_id", DocumentStoreClient::stringValue(signedIn->userId)},
        {"user_name", DocumentStoreClient::stringValue(userName)},
        {"organization_name", DocumentStoreClient::stringValue(organizationName)},
        {"message_type", DocumentStoreClient::stringValue(channel)},
        {"timestamp", DocumentStoreClient::timestampValue(timestamp)}};
    // Other channels store no recipient field at all; `messageOf` reads that absence back as "".
    if (channel == personalChannel)
        fields.append({"recipient_id", DocumentStoreClient::stringValue(recipientId)});
    try {
        signedIn->store.create(kCollection, id, fields);
        Console::print(QStringLiteral("💬 Community Message Save Response: 200"));
    } catch (const cloud::DocumentStoreError &error) {
        Console::failure(
            QStringLiteral("Community Message Save Error: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    // Built from the values just sent, without a second request, and with the same keys
    // `messageOf` produces, so a caller can append it to a fetched list.
    Row message {{"id", id}, {"message", text}, {"user_id", signedIn->userId},
        {"user_name", userName}, {"organization_name", organizationName}, {"message_type", channel},
        {"timestamp", timestamp},
        {"recipient_id", channel == personalChannel ? recipientId : QString()}};
    return message;
}

bool FirebaseCommunityService::deleteMessage(const QString &messageId)
{
    if (messageId.isEmpty())
        return false;
    const auto signedIn = signedInStore();
    if (!signedIn)
        return false;
    try {
        // The document is fetched first because its author is known only from its content; an id
        // alone does not tell whose message it is.
        const auto document = signedIn->store.get(kCollection, messageId);
        if (!document || stringOf(*document, "user_id") != signedIn->userId)
            return false;
        signedIn->store.remove(kCollection, messageId);
        Console::print(QStringLiteral("🗑️ Delete Message Response: 200"));
        return true;
    } catch (const cloud::DocumentStoreError &error) {
        Console::failure(
            QStringLiteral("Delete Message Error: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace torvane
