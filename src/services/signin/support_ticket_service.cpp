/*
 * Checks, stores, lists, stamps and removes support tickets in the support_tickets table. Reads,
 * updates and deletes start from SignedInOwner::from with the current user's id, while an insert
 * writes that id into the row itself. Problems in the input and changes that hit no row surface as
 * exceptions whose text can be shown; listing without a session gives an empty list instead.
 */
#include "support_ticket_service.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

#include <QDateTime>

#include <stdexcept>

namespace torvane {

std::optional<QString> SupportTicketService::validate(const Row &ticket)
{
    struct Field
    {
        const char *key;
        const char *label;
    };
    static const Field kFields[]
        = {{"screen_name", "Screen Name"}, {"organization_name", "Organization Name"},
            {"organization_email", "Organization Email"}, {"description", "Description"}};
    // Fields are tried in table order and the first problem ends the loop: with the e-mail "abc"
    // and an empty description the answer is "Enter valid email", and the description is not
    // reached.
    for (const Field &field : kFields) {
        // An absent key converts to an empty string, so it is reported just like an empty field.
        if (ticket.value(QString::fromLatin1(field.key)).toString().isEmpty())
            return QStringLiteral("%1 is required").arg(QString::fromLatin1(field.label));
        if (qstrcmp(field.key, "organization_email") == 0
            && !ticket.value(QStringLiteral("organization_email")).toString().contains(u'@'))
            return QStringLiteral("Enter valid email");
    }
    return std::nullopt;
}

void SupportTicketService::submit(const Row &ticket)
{
    if (const std::optional<QString> problem = validate(ticket))
        throw std::runtime_error(problem->toStdString());
    Row row;
    // Copying a fixed set of keys keeps a user_id or status in the given ticket out of the insert;
    // both are set below. The issue type, priority and visibility go in as given, since validate
    // does not look at them.
    for (const char *key : {"screen_name", "organization_name", "organization_email", "issue_type",
             "priority", "visibility", "description"})
        row.insert(QString::fromLatin1(key), ticket.value(QString::fromLatin1(key)));
    row.insert(QStringLiteral("user_id"), SignedInOwner::requireUserId());
    row.insert(QStringLiteral("status"), QStringLiteral("Open"));
    db().from(QStringLiteral("support_tickets")).insert(row).execute();
}

RowList SupportTicketService::tickets()
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    return SignedInOwner::from(QStringLiteral("support_tickets"), *userId)
        .select(QStringLiteral("*"))
        .order(QStringLiteral("created_at"), cloud::Order::Desc)
        .execute();
}

QString SupportTicketService::notifyAgain(qint64 ticketId)
{
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // Asking for the id back turns the update into a row count, which is how a stamp that reached
    // nothing is noticed.
    const RowList stamped
        = SignedInOwner::from(QStringLiteral("support_tickets"), SignedInOwner::requireUserId())
              .update(Row {{QStringLiteral("updated_at"), now}})
              .eq(QStringLiteral("id"), ticketId)
              .select(QStringLiteral("id"))
              .execute();
    if (stamped.size() != 1)
        throw std::runtime_error("Ticket not found");
    return QStringLiteral("Ticket marked for follow-up; the support team sees it on their next "
                          "review");
}

void SupportTicketService::deleteTicket(qint64 ticketId)
{
    const RowList removed
        = SignedInOwner::from(QStringLiteral("support_tickets"), SignedInOwner::requireUserId())
              .remove()
              .eq(QStringLiteral("id"), ticketId)
              .select(QStringLiteral("id"))
              .execute();
    // An unknown id and a ticket of another account both come back as zero rows, so the caller
    // gets the same message for either.
    if (removed.size() != 1)
        throw std::runtime_error("Ticket not found");
}

} // namespace torvane
