#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// The signed-in account's support tickets. No message is sent from here: a reminder only stamps
// the ticket for the support staff, and the texts say exactly that.
class SupportTicketService
{
public:
    // The first "<label> is required" of the screen name, organization name, organization e-mail
    // and description (a description of blanks passes), "Enter valid email" for an e-mail
    // without an at sign, or nothing.
    static std::optional<QString> validate(const Row &ticket);
    // Inserts the ticket with status "Open" for the signed-in account; throws on failure.
    static void submit(const Row &ticket);
    // Newest first; empty when nobody is signed in.
    static RowList tickets();
    // Stamps `updated_at` (UTC) on the account's own ticket; throws "Ticket not found" when no
    // row of this account was stamped. Returns the text to show.
    static QString notifyAgain(qint64 ticketId);
    // Throws "Ticket not found" when no row of this account was removed.
    static void deleteTicket(qint64 ticketId);
};

} // namespace torvane
