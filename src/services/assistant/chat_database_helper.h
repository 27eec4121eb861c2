#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

class Clock;

// The one facade through which the assistant screens reach the chat store (FirebaseChatService)
// and the chat-completion client (TirelCloudService). Blocking like both: screens call it
// through runAsync.
class ChatDatabaseHelper
{
public:
    static ChatDatabaseHelper &instance();

    void saveMessage(const QString &organizationId, bool isUser, const QString &text,
        const QString &sessionId, Clock *clock = nullptr) const;
    QString createNewSession(const QString &organizationId, Clock *clock = nullptr) const;
    std::optional<QString> getCurrentActiveSession(const QString &organizationId) const;
    // The active session, else a new one that opens with `greeting` when one is given.
    QString activeOrNewSession(
        const QString &organizationId, Clock *clock, const QString &greeting = {}) const;
    RowList getAllSessions(const QString &organizationId) const;
    RowList getSessionMessages(const QString &sessionId, const QString &organizationId) const;
    // Switching sessions changes nothing stored.
    void setActiveSession(const QString &) const { }

    // The answer of the chat-completion service to the newest user entry.
    QString fetchOllamaReply(const RowList &entries) const;

private:
    ChatDatabaseHelper() = default;
};

} // namespace torvane
