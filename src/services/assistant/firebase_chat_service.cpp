/*
 * Stores and reads chat sessions and messages in one of two places, chosen on each call: the
 * document store when DocumentStoreClient::fromSettings() yields a client, the database tables
 * otherwise. Both paths return rows with the same keys, so callers need not know which one
 * answered. Reads check the organization id, fetch, and convert to that shared form; writes take
 * the time from the given clock and derive the new id from it. Messages carry their session's id,
 * so a session is created first. A failed message write is only printed, while a failed session
 * write is also thrown.
 */
#include "firebase_chat_service.h"

#include "cloud/client/document_store_client.h"
#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/console.h"

#include <QJsonObject>
#include <QRandomGenerator>

#include <stdexcept>

namespace torvane {

namespace {

using cloud::DocumentStoreClient;
using cloud::DocumentStoreError;

const QString kSessions = QStringLiteral("chat_sessions");
const QString kDocumentMessages = QStringLiteral("messages");
const QString kTableMessages = QStringLiteral("chat_messages");

QString requireOrganization(const QString &organizationId)
{
    if (organizationId.isEmpty())
        throw std::runtime_error(FirebaseChatService::noOrganizationText.toStdString());
    return organizationId;
}

// ISO text with milliseconds in UTC: 14:05 at UTC+5:30 becomes 08:35:00.000Z. millisOf parses the
// same form, so the two have to change together.
QString utcText(const QDateTime &now)
{
    return now.toUTC().toString(Qt::ISODateWithMs);
}

qint64 millisOf(const QString &isoText)
{
    return QDateTime::fromString(isoText, Qt::ISODateWithMs).toMSecsSinceEpoch();
}

// Throws on an absent field instead of using a default, so one incomplete document makes the whole
// listing fail.
QJsonValue required(const QJsonObject &document, const QString &field)
{
    const QJsonValue value = DocumentStoreClient::fieldOf(document, field);
    if (value.isUndefined())
        throw std::runtime_error(
            QStringLiteral("A stored chat document has no %1").arg(field).toStdString());
    return value;
}

// A listing the store refuses reads as empty; no reply or an unreadable one is an error.
QList<QJsonObject> listed(const DocumentStoreClient &store, const QString &collection)
{
    try {
        return store.list(collection);
    } catch (const DocumentStoreError &error) {
        // Status 0 and 200 are the no-reply and unreadable-reply cases and must reach the caller.
        // Another status, such as 403, gives an empty list; getCurrentActiveSession then finds no
        // session, and activeOrNewSession goes on to create one.
        if (error.status() == 0 || error.status() == 200)
            throw;
        return {};
    }
}

RowList storedSessions(const DocumentStoreClient &store, const QString &organizationId)
{
    RowList sessions;
    for (const QJsonObject &document : listed(store, kSessions)) {
        // The listing is asked for without a filter, so other organizations' documents are dropped
        // here, before their remaining fields are required.
        if (required(document, "organization_id").toString() != organizationId)
            continue;
        sessions << Row {{"session_id", required(document, "session_id").toString()},
            {"title", required(document, "title").toString()},
            {"is_active", required(document, "is_active").toBool()},
            {"created_at", millisOf(required(document, "created_at").toString())}};
    }
    return sessions;
}

RowList tableSessions(const QString &organizationId)
{
    RowList sessions;
    // Ascending id gives ties a fixed order: of two active sessions with the same created_at,
    // getCurrentActiveSession keeps the later row, here the one with the higher id.
    for (const Row &row : db().from(kSessions)
                              .select("session_id, title, is_active, created_at")
                              .eq("organization_id", organizationId)
                              .order("id", cloud::Order::Asc)
                              .execute())
        sessions << Row {{"session_id", row.value("session_id").toString()},
            {"title", row.value("title").toString()},
            {"is_active", row.value("is_active").toBool()},
            {"created_at", millisOf(row.value("created_at").toString())}};
    return sessions;
}

RowList storedMessages(
    const DocumentStoreClient &store, const QString &sessionId, const QString &organizationId)
{
    RowList messages;
    for (const QJsonObject &document : listed(store, kDocumentMessages)) {
        // Both ids must match. The session id is compared first, so a document of another session
        // is skipped without its organization_id being read.
        if (required(document, "session_id").toString() != sessionId
            || required(document, "organization_id").toString() != organizationId)
            continue;
        messages << Row {{"text", required(document, "message_text").toString()},
            {"isUser", required(document, "is_user").toBool()},
            {"timestamp", required(document, "timestamp").toString()}};
    }
    return messages;
}

RowList tableMessages(const QString &sessionId, const QString &organizationId)
{
    RowList messages;
    for (const Row &row : db().from(kTableMessages)
                              .select("message_text, is_user, sent_at")
                              .eq("session_id", sessionId)
                              .eq("organization_id", organizationId)
                              .order("id", cloud::Order::Asc)
                              .execute())
        messages << Row {{"text", row.value("message_text").toString()},
            {"isUser", row.value("is_user").toBool()},
            {"timestamp", row.value("sent_at").toString()}};
    return messages;
}

void writeMessage(const QString &organizationId, bool isUser, const QString &text,
    const QString &sessionId, const QDateTime &now)
{
    const QString id = FirebaseChatService::newDocumentId(now);
    // The return at the end of this branch keeps a message in one place; without it the same
    // message would also go into the table.
    if (const auto store = DocumentStoreClient::fromSettings()) {
        store->create(kDocumentMessages, id,
            {{"session_id", DocumentStoreClient::stringValue(sessionId)},
                {"organization_id", DocumentStoreClient::stringValue(organizationId)},
                {"message_text", DocumentStoreClient::stringValue(text)},
                {"is_user", DocumentStoreClient::booleanValue(isUser)},
                {"timestamp", DocumentStoreClient::timestampValue(utcText(now))}});
        return;
    }
    db().from(kTableMessages)
        .insert(
            Row {{"message_id", id}, {"session_id", sessionId}, {"organization_id", organizationId},
                {"message_text", text}, {"is_user", isUser}, {"sent_at", utcText(now)}})
        .execute();
}

} // namespace

const QString FirebaseChatService::noOrganizationText
    = QStringLiteral("No organization selected. Please select an organization first.");

QString FirebaseChatService::newDocumentId(const QDateTime &now)
{
    // bounded() excludes its limit, so the suffix runs from 0 to 0xffffff and fits six hex digits;
    // padding turns 0x2a into 00002a. At 1000 ms the id would be 1000-00002a.
    const quint32 suffix = QRandomGenerator::system()->bounded(0x1000000u);
    return QString::number(now.toMSecsSinceEpoch()) + u'-'
        + QStringLiteral("%1").arg(suffix, 6, 16, QChar(u'0'));
}

QString FirebaseChatService::titleFor(const QDateTime &now)
{
    // The title shows local time while created_at is stored in UTC, so the two can differ in hour
    // and even in date.
    return QStringLiteral("New Chat ")
        + now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

RowList FirebaseChatService::getAllSessions(const QString &organizationId)
{
    requireOrganization(organizationId);
    if (const auto store = DocumentStoreClient::fromSettings())
        return storedSessions(*store, organizationId);
    return tableSessions(organizationId);
}

std::optional<QString> FirebaseChatService::getCurrentActiveSession(const QString &organizationId)
{
    std::optional<Row> newest;
    // Several sessions can be active at once, since createNewSession marks each new one active and
    // leaves older ones as they are. The >= below lets a later row win a tie: with created_at 500,
    // 900, 900 the third is kept.
    for (const Row &session : getAllSessions(organizationId)) {
        if (!session.value("is_active").toBool())
            continue;
        if (!newest
            || session.value("created_at").toLongLong() >= newest->value("created_at").toLongLong())
            newest = session;
    }
    if (!newest)
        return std::nullopt;
    return newest->value("session_id").toString();
}

RowList FirebaseChatService::getSessionMessages(
    const QString &sessionId, const QString &organizationId)
{
    requireOrganization(organizationId);
    if (const auto store = DocumentStoreClient::fromSettings())
        return storedMessages(*store, sessionId, organizationId);
    return tableMessages(sessionId, organizationId);
}

void FirebaseChatService::saveMessage(const QString &organizationId, bool isUser,
    const QString &text, const QString &sessionId, Clock *clock)
{
    try {
        // The check stands inside the try, so an empty organization id is printed like a failed
        // write, while the reading methods and createNewSession raise it.
        requireOrganization(organizationId);
        writeMessage(organizationId, isUser, text, sessionId, Clock::orSystem(clock)->now());
        Console::print(QStringLiteral("💬 Chat message saved"));
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Chat message not saved: %1").arg(QString::fromUtf8(error.what())));
    }
}

QString FirebaseChatService::createNewSession(const QString &organizationId, Clock *clock)
{
    requireOrganization(organizationId);
    // The clock is read once, so the id, title, created_at and updated_at all describe the same
    // moment.
    const QDateTime now = Clock::orSystem(clock)->now();
    const QString id = newDocumentId(now);
    const QString created = utcText(now);
    try {
        if (const auto store = DocumentStoreClient::fromSettings()) {
            store->create(kSessions, id,
                {{"session_id", DocumentStoreClient::stringValue(id)},
                    {"organization_id", DocumentStoreClient::stringValue(organizationId)},
                    {"title", DocumentStoreClient::stringValue(titleFor(now))},
                    {"created_at", DocumentStoreClient::timestampValue(created)},
                    {"updated_at", DocumentStoreClient::timestampValue(created)},
                    {"is_active", DocumentStoreClient::booleanValue(true)}});
        } else {
            db().from(kSessions)
                .insert(Row {{"session_id", id}, {"organization_id", organizationId},
                    {"title", titleFor(now)}, {"created_at", created}, {"updated_at", created},
                    {"is_active", true}})
                .execute();
        }
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Chat session not created: %1").arg(QString::fromUtf8(error.what())));
        // Rethrown so that the caller does not get the id of a session that was not stored and
        // save messages under it.
        throw;
    }
    Console::print(QStringLiteral("🔥 Chat session created"));
    return id;
}

} // namespace torvane
