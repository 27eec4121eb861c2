/*
 * Checks the mailbox arithmetic and the row filtering on plain in-memory rows, with no service or
 * network behind them.
 */
#include "services/mail/gmail_mailbox_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(GmailMailboxFigures, StorageIsAnEstimateOfTwentyFiveThousandBytesAMessage)
{
    // The cases sit on the rounding edge: 2147 messages are 53,675,000 bytes, or 0.04999 when
    // divided by 1024 cubed, and show 0.0, while 2148 reach 0.05001 and show 0.1.
    const struct Case
    {
        qint64 messages;
        const char *shown;
    } cases[] {{0, "0.0"}, {2147, "0.0"}, {2148, "0.1"}, {100000, "2.3"}};
    for (const Case &c : cases)
        EXPECT_EQ(QString::number(GmailMailboxFigures::storageUsedGb(c.messages), 'f', 1), c.shown)
            << c.messages;
}

TEST(GmailMailboxFigures, SearchAndFilterNarrowTogetherAndKeepTheOrder)
{
    const RowList records {
        Row {{"id", "1"}, {"from", "ravi@example.in"}, {"subject", "Bill"}, {"isRead", false}},
        Row {{"id", "2"}, {"to", "RAVI@example.in"}, {"subject", "Order"}, {"isRead", true},
            {"isStarred", true}},
        Row {{"id", "3"}, {"from", "asha@example.in"}, {"subject", "ravi's bill"},
            {"isRead", false}, {"body", "nothing"}, {"hasAttachments", true}},
        Row {
            {"id", "4"}, {"from", "x@y.in"}, {"subject", "Hi"}, {"body", "Ravi"}, {"isRead", true}},
    };
    // Row 4 holds the name only in its body, so no search finds it: sender, recipient and subject
    // match.
    const struct Case
    {
        const char *search;
        const char *filter;
        QStringList ids;
    } cases[] {{"RAVI", "All", {"1", "2", "3"}}, {"ravi", "Unread", {"1", "3"}},
        {"", "Starred", {"2"}}, {"", "Attachments", {"3"}}, {"", "Important", {}}};
    for (const Case &c : cases) {
        QStringList ids;
        for (const Row &record : GmailMailboxFigures::filtered(records, c.search, c.filter))
            ids << record.value("id").toString();
        EXPECT_EQ(ids, c.ids) << c.search << " " << c.filter;
    }
    // The total adds the list sizes, 4 + 1 + 0; unread stays 2 although the second list's row is
    // unread too.
    const auto counts = GmailMailboxFigures::counts(records, records.mid(0, 1), {});
    EXPECT_EQ(counts.total, 5);
    EXPECT_EQ(counts.unread, 2);
}

} // namespace
} // namespace torvane
