/*
 * Forwards the assistant screens' calls to the chat store and the chat-completion client, holding
 * no state of its own. Only activeOrNewSession adds logic: it looks for an active session and,
 * finding none, stores a new one and then its greeting, in that order because the greeting needs
 * the new session's id.
 */
#include "chat_database_helper.h"

#include "firebase_chat_service.h"
#include "tirel_cloud_service.h"

namespace torvane {

ChatDatabaseHelper &ChatDatabaseHelper::instance()
{
    static ChatDatabaseHelper helper;
    return helper;
}

void ChatDatabaseHelper::saveMessage(const QString &organizationId, bool isUser,
    const QString &text, const QString &sessionId, Clock *clock) const
{
    FirebaseChatService::saveMessage(organizationId, isUser, text, sessionId, clock);
}

QString ChatDatabaseHelper::createNewSession(const QString &organizationId, Clock *clock) const
{
    return FirebaseChatService::createNewSession(organizationId, clock);
}

QString ChatDatabaseHelper::activeOrNewSession(
    const QString &organizationId, Clock *clock, const QString &greeting) const
{
    if (auto active = getCurrentActiveSession(organizationId))
        return *active;
    // A failure here is thrown before the greeting is tried; a greeting that fails to save is only
    // printed, so the id is still returned.
    const QString id = createNewSession(organizationId, clock);
    if (!greeting.isEmpty())
        saveMessage(organizationId, false, greeting, id, clock);
    return id;
}

std::optional<QString> ChatDatabaseHelper::getCurrentActiveSession(
    const QString &organizationId) const
{
    return FirebaseChatService::getCurrentActiveSession(organizationId);
}

RowList ChatDatabaseHelper::getAllSessions(const QString &organizationId) const
{
    return FirebaseChatService::getAllSessions(organizationId);
}

RowList ChatDatabaseHelper::getSessionMessages(
    const QString &sessionId, const QString &organizationId) const
{
    return FirebaseChatService::getSessionMessages(sessionId, organizationId);
}

QString ChatDatabaseHelper::fetchOllamaReply(const RowList &entries) const
{
    return TirelCloudService::getCloudResponse(entries);
}

} // namespace torvane
