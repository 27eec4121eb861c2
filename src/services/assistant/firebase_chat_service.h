#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

class Clock;

// The assistant's chat sessions and messages, each carrying the organization it belongs to.
// With the document-store settings they live in the hosted document store (where keeping
// organizations apart rests on that store's own access rules); without them in the tables
// chat_sessions and chat_messages, owned by the signed-in user under row security.
//
// Blocking; the organization id is the open organization's, read by the caller. An empty id
// raises "No organization selected. Please select an organization first.".
//
// Session summary keys: session_id, title, is_active (bool), created_at (ms since the epoch).
// Chat entry keys: text, isUser, timestamp (ISO text in UTC).
class FirebaseChatService
{
public:
    static RowList getAllSessions(const QString &organizationId);
    // The newest session marked active, if any.
    static std::optional<QString> getCurrentActiveSession(const QString &organizationId);
    static RowList getSessionMessages(const QString &sessionId, const QString &organizationId);
    // Never throws: a failure is printed and the conversation goes on without it.
    static void saveMessage(const QString &organizationId, bool isUser, const QString &text,
        const QString &sessionId, Clock *clock = nullptr);
    // Throws when the session could not be stored; a refused session yields no id.
    static QString createNewSession(const QString &organizationId, Clock *clock = nullptr);

    // Milliseconds since the epoch and a random suffix, so two ids made in one millisecond
    // differ.
    static QString newDocumentId(const QDateTime &now);
    static QString titleFor(const QDateTime &now); // "New Chat 2026-03-03 14:05"

    static const QString noOrganizationText;
};

} // namespace torvane
