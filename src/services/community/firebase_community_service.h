#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

class Clock;

// The community chat's messages, kept in the hosted document store's "community_messages"
// collection. Every request carries the signed-in account's access token, and the author of a
// message is that account, so the store's rules can hold each account to its own messages.
// Blocking: screens call it through runAsync. It never raises: a failure reads as an empty
// list, nothing or false, with a console line.
//
//   RowList team = FirebaseCommunityService::getMessages("zamko_team");
class FirebaseCommunityService
{
public:
    static constexpr QLatin1String personalChannel {"personal_chat"};

    // Whether this installation has the document store's settings; without them nothing is
    // read or sent.
    static bool isConfigured();

    // The channel's messages the signed-in account may read, in store order; a personal chat
    // gives the account's own personal messages and those addressed to it. Each record holds
    // id, message, user_id, user_name, organization_name, message_type, timestamp and
    // recipient_id as texts (a missing field is "").
    static RowList getMessages(const QString &channel);
    // Stores the text as typed; a personal message is addressed to recipientId (the partner's
    // account id; "" keeps it to the author). Gives the record as stored, id included, or
    // nothing when the store refused it (an id taken in the same millisecond) or no one is
    // signed in.
    static std::optional<Row> sendMessage(const QString &text, const QString &channel,
        const QString &organizationName, const QString &userName,
        const QString &recipientId = QString(), Clock *clock = nullptr);
    // Deletes the signed-in account's own message; false for an empty id (no request), another
    // account's message, one already gone or a refusal.
    static bool deleteMessage(const QString &messageId);
};

} // namespace torvane
