#pragma once

#include "core/row.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace torvane {

// The mail API for the one signed-in mailbox: lists messages by a search query, reads each into
// a flat record and sends plain-text messages. Takes the token from GmailOAuthHelper before each
// request. Blocking, with a 30 s limit per request: screens call it through runAsync.
//
// A record holds id, from, to, subject, body, timestamp (local QDateTime), isRead, isImportant,
// isStarred, hasAttachments and snippet.
class GmailAccess
{
public:
    static const QString noTokenText;

    // The listed messages in list order; one that cannot be read is left out. Throws
    // std::runtime_error with noTokenText, "Authentication failed" (a 401 after one refresh
    // and one retry) or "Failed to fetch emails: <status>".
    static RowList fetchEmails(int pageSize, const QString &query);
    static std::optional<Row> fetchEmailDetails(const QString &id);
    // True when the service accepted the message. Throws std::runtime_error with noTokenText,
    // and std::invalid_argument when the recipient or subject holds a line break (it would
    // start a header of its own).
    static bool sendEmail(const QString &to, const QString &subject, const QString &body);

    static Row parseEmailData(const QJsonObject &message);
    static QString extractBody(const QJsonObject &part);
    static bool hasAttachments(const QJsonObject &payload);
    // The outgoing message text: From, To, Subject (RFC 2047 UTF-8 when not ASCII),
    // Content-Type, a blank line and the text, each line ended by LF.
    static QByteArray outgoingText(const QString &to, const QString &subject, const QString &body);
};

} // namespace torvane
