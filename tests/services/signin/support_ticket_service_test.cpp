/*
 * Checks that a support ticket is validated before it is filed and that an account can list,
 * remind about and delete only its own tickets. Validation works on a plain row and returns a
 * message, or nothing when the row is acceptable. The filing test signs up two accounts in turn in
 * one test cloud, and the second tries to act on an id that the first one created.
 */
#include "services/signin/support_ticket_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Tickets = SupportTicketService;

Row ticket(const char *description = "Totals do not match")
{
    return {{"screen_name", "Dud - Auth SO"}, {"organization_name", "Asha Traders"},
        {"organization_email", "asha@example.in"}, {"issue_type", "Bug Report"},
        {"priority", "Medium"}, {"visibility", "Private"}, {"description", description}};
}

TEST(SupportTicketService, NamesTheFirstMissingField)
{
    struct Case
    {
        const char *clear;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {nullptr, std::nullopt},
        {"screen_name", "Screen Name is required"},
        {"organization_name", "Organization Name is required"},
        {"organization_email", "Organization Email is required"},
        {"description", "Description is required"},
    };
    for (const Case &c : cases) {
        // Each case starts from a complete ticket and blanks at most one field, so the message can
        // only come from that field.
        Row row = ticket();
        if (c.clear)
            row.insert(c.clear, "");
        EXPECT_EQ(Tickets::validate(row), c.message) << (c.clear ? c.clear : "complete");
    }
    // Blanks alone count as a description, while an empty one is refused.
    EXPECT_EQ(Tickets::validate(ticket("   ")), std::nullopt);
    Row noAt = ticket();
    noAt.insert("organization_email", "asha.example.in");
    EXPECT_EQ(Tickets::validate(noAt), QString("Enter valid email"));
}

TEST(SupportTicketService, FilesRemindsAndDeletesOnlyTheAccountsTickets)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    Tickets::submit(ticket("Theirs"));
    // The id has to be read before the next signUp, because afterwards this ticket is no longer
    // listed.
    const qint64 theirs = Tickets::tickets().first().value("id").toLongLong();

    cloud.signUp("asha@example.in");
    EXPECT_TRUE(Tickets::tickets().isEmpty());
    EXPECT_THROW(Tickets::submit(ticket("")), std::exception);
    Tickets::submit(ticket());
    const RowList mine = Tickets::tickets();
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0].value("status").toString(), "Open");
    const qint64 id = mine[0].value("id").toLongLong();

    // The id exists but belongs to the other account, so both calls must throw instead of quietly
    // changing nothing.
    EXPECT_THROW(Tickets::notifyAgain(theirs), std::exception);
    EXPECT_THROW(Tickets::deleteTicket(theirs), std::exception);
    const QString said = Tickets::notifyAgain(id);
    // The reply must not tell the user that anything was sent.
    EXPECT_FALSE(said.contains("sent", Qt::CaseInsensitive));
    EXPECT_TRUE(Tickets::tickets()[0].value("updated_at").toString().endsWith("Z"));
    Tickets::deleteTicket(id);
    EXPECT_TRUE(Tickets::tickets().isEmpty());
    EXPECT_THROW(Tickets::notifyAgain(id), std::exception);
}

} // namespace
} // namespace torvane
