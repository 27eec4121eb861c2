/*
 * Tests how an error from the store becomes text a user can read. causeOf chooses the wording by
 * the error code and, where one code covers several situations, by the message or details.
 * withPhrase runs a piece of work and rethrows its failure as a LedgerError, with a phrase for the
 * failed action in front of that same wording.
 */
#include "services/base/ledger_error.h"

#include "cloud/client/cloud_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

// The store's texts about its database reach a user in plain words; the refusals of its own
// procedures and the texts callers match on (a number taken) stay as they are.
TEST(LedgerError, TellsTheStoresOwnTextsInPlainWords)
{
    struct Case
    {
        const char *code;
        const char *message;
        const char *details;
        const char *shown;
    };
    // A code alone is not always enough. Both PGRST116 cases carry the same message, and the row
    // count in the details decides: 0 rows means the record is gone, 2 rows that there are too
    // many. For 22P02 the type named in the message decides between a figure, a date and the
    // general wording.
    const Case cases[] = {
        {"PGRST116", "JSON object requested, multiple (or no) rows returned",
            "The result contains 0 rows",
            "It no longer exists: it may have been deleted in another window or program"},
        {"PGRST116", "JSON object requested, multiple (or no) rows returned",
            "The result contains 2 rows", "More than one record was found where one was expected"},
        {"22P02", "invalid input syntax for type numeric: \"nan\"", "",
            "A figure given is not a number"},
        {"22P02", "invalid input syntax for type date: \"31-04\"", "",
            "A date given is not a date"},
        {"22P02", "invalid input syntax for type uuid: \"bob\"", "",
            "A value given is not of the kind the books keep there"},
        {"22003", "numeric field overflow", "A field with precision 15, scale 2 must round",
            "An amount is too large to be stored"},
        {"22021", "invalid byte sequence for encoding \"UTF8\": 0x00", "",
            "A text holds a character the books cannot store"},
        {"22P05", "unsupported Unicode escape sequence", "\\u0000 cannot be converted to text.",
            "A text holds a character the books cannot store"},
        {"54000", "index row size 9000 exceeds btree version 4 maximum 2704", "",
            "A text is too long to be stored"},
        {"23505", "duplicate key value violates unique constraint \"k\"", "",
            "duplicate key value violates unique constraint \"k\""},
        {"23514", "Debit and credit totals differ", "", "Debit and credit totals differ"},
    };
    for (const Case &c : cases) {
        const cloud::CloudError error(c.code, c.message, c.details);
        EXPECT_EQ(LedgerError::causeOf(error), c.shown) << c.code << " " << c.message;
        // Yields the text of the rethrown error. If withPhrase returned normally, the empty string
        // would fail the comparison below.
        const QString phrased = [&] {
            try {
                LedgerError::withPhrase(QStringLiteral("Failed to update journal"),
                    [&] { throw cloud::CloudError(c.code, c.message, c.details); });
            } catch (const LedgerError &e) {
                return e.text();
            }
            return QString();
        }();
        EXPECT_EQ(phrased, QStringLiteral("Failed to update journal: ") + c.shown);
    }
    // An exception that is not a CloudError keeps its own text.
    EXPECT_EQ(
        LedgerError::causeOf(std::runtime_error("Unknown cheque type")), "Unknown cheque type");
}

} // namespace
} // namespace torvane
