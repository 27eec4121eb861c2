#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QString>

namespace torvane {

// The one client of the hosted chat-completion service. Every request is the persona prompt
// and the newest user question of the entries given; no history leaves the machine. Blocking:
// call it from a worker (runAsync).
//
//   const QString answer = TirelCloudService::getCloudResponse({{{"text", q}, {"isUser", true}}});
//
// Throws ChatServiceError: NotConfigured (no endpoint or key in the installation settings) and
// NotAllowed (the account has not agreed, ChatConsent) before anything is sent; TimedOut,
// Transport and BadReply (a 200 without an answer) after. Any other status than 200 returns
// the apology text.
class TirelCloudService
{
public:
    static QString getCloudResponse(const RowList &entries);

    static bool isConfigured();
    // The trimmed text of the last entry whose isUser is exactly true and whose text is not
    // blank; "Hello" when there is none.
    static QString chooseQuestion(const RowList &entries);
    // The request body, members in the service's order.
    static QByteArray requestBody(const QString &question);

    static const QString personaPrompt;
    static const QString apologyText;
    // What the assistant says on an installation without a chat endpoint.
    static const QString notSetUpText;
    // What the assistant says when the user declined sending the question.
    static const QString nothingSentText;
};

} // namespace torvane
