/*
 * Covers the bill sundry master, whose records are accounts rows with account_type "BillSundry".
 * The rule tests run displayRow and filtered on plain rows without the fixture, and the fixture
 * tests take the same records through add, load, update and remove. Rows returned by load carry
 * display keys such as "name" and "isPositive", and one of them is what update expects as its
 * first argument.
 */
#include "services/masters/bill_sundry_master_service.h"

#include "cloud/client/supabase_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using BillSundryMasters = BillSundryMasterService;

QStringList sundryNames(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("name").toString();
    return out;
}

class BillSundryMasterServiceTest : public test::LedgerBooks
{
protected:
    // Writes the row directly, so a test can pick created_at itself; the load order depends on it.
    void sundry(const QString &name, const QVariant &createdAt, const QVariant &createdBy = {},
        const QVariant &type = {})
    {
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"account_type", "BillSundry"},
                {"created_at", createdAt}, {"created_by", createdBy}, {"sundry_type", type}})
            .execute();
    }
};

TEST(BillSundryMasterRules, DisplayRowFallsBackForMissingColumns)
{
    // Nothing but an id and a name is given, so the other values are fallbacks. The numeric id
    // comes out as text.
    const Row d = BillSundryMasters::displayRow({{"id", 7}, {"account_name", "Freight"}});
    EXPECT_EQ(d.value("id"), "7");
    EXPECT_EQ(d.value("type"), "addition");
    EXPECT_TRUE(d.value("isPositive").toBool());
    EXPECT_EQ(d.value("groupAccount"), "Expenses (Mfg/Development)");
    EXPECT_FALSE(d.value("isSystemBillSundry").toBool());
    EXPECT_EQ(d.value("description"), "");
    const Row system = BillSundryMasters::displayRow(
        {{"account_name", "Discount"}, {"sundry_type", "deduction"}, {"created_by", "system"}});
    EXPECT_FALSE(system.value("isPositive").toBool());
    EXPECT_TRUE(system.value("isSystemBillSundry").toBool());
}

TEST(BillSundryMasterRules, FiltersByOriginAndSearchAsTyped)
{
    const RowList rows = {
        BillSundryMasters::displayRow({{"account_name", "Sales Tax"}, {"created_by", "system"}}),
        BillSundryMasters::displayRow(
            {{"account_name", "Freight"}, {"description", "TAX on transport"}}),
        BillSundryMasters::displayRow({{"account_name", "Packing"}}),
    };
    // An empty origin means no filter on origin. The search ignores case and covers the
    // description too, but it is not trimmed: "tax " with its space matches "TAX on transport" and
    // not "Sales Tax", where nothing follows the word.
    const struct
    {
        std::optional<QString> origin;
        const char *search;
        QStringList expected;
    } cases[] = {
        {std::nullopt, "", {"Sales Tax", "Freight", "Packing"}},
        {std::nullopt, "tax", {"Sales Tax", "Freight"}},
        {std::nullopt, "tax ", {"Freight"}},
        {QString("System"), "", {"Sales Tax"}},
        {QString("User"), "tax", {"Freight"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sundryNames(BillSundryMasters::filtered(rows, c.origin, c.search)), c.expected)
            << c.search;
}

TEST_F(BillSundryMasterServiceTest, ListsOnlyBillSundriesNewestFirst)
{
    sundry("Old", "2025-01-01T00:00:00");
    sundry("New", "2025-06-01T00:00:00");
    account("Not A Sundry");
    EXPECT_EQ(sundryNames(BillSundryMasters::load()), (QStringList {"New", "Old"}));
}

TEST_F(BillSundryMasterServiceTest, StoresTheDescriptionOnAddAndUpdate)
{
    // Name and description are stored trimmed, and the last argument picks the type: false gives
    // "deduction", true gives "addition".
    BillSundryMasters::add("  Freight ", " Carriage to the buyer ", false);
    RowList rows = BillSundryMasters::load();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("name"), "Freight");
    EXPECT_EQ(rows[0].value("description"), "Carriage to the buyer");
    EXPECT_EQ(rows[0].value("type"), "deduction");
    // single() fits because the added sundry is the one account in these books.
    const Row stored = db().from("accounts").select("*").single();
    EXPECT_EQ(stored.value("group_account"), "Expenses (Mfg/Development)");
    EXPECT_EQ(stored.value("created_by"), "user");

    const Row updated = BillSundryMasters::update(rows[0], "Freight Out", "By road", true);
    EXPECT_EQ(updated.value("type"), "addition");
    rows = BillSundryMasters::load();
    EXPECT_EQ(rows[0].value("name"), "Freight Out");
    EXPECT_EQ(rows[0].value("description"), "By road");
    EXPECT_TRUE(rows[0].value("isPositive").toBool());
}

TEST_F(BillSundryMasterServiceTest, UpdatesAndDeletesOnlyTheSignedInUsersRow)
{
    BillSundryMasters::add("Freight", "Carriage", true);
    const Row mine = BillSundryMasters::load().value(0);
    // The other user reuses a row loaded by its owner, so the id is right and just the ownership
    // differs.
    signInAsOther();
    EXPECT_THROW(BillSundryMasters::update(mine, "Taken", "x", true), std::exception);
    // Unlike update, remove raises no error when the row belongs to someone else. The owner
    // therefore has to sign in again to show that the row is still there.
    BillSundryMasters::remove(mine.value("id").toString());
    SupabaseService::signInWithEmail("owner@example.test", "secret-123");
    EXPECT_EQ(sundryNames(BillSundryMasters::load()), QStringList {"Freight"});
    BillSundryMasters::remove(mine.value("id").toString());
    EXPECT_TRUE(BillSundryMasters::load().isEmpty());
}

} // namespace
} // namespace torvane
