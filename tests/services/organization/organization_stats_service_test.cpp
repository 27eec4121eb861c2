/*
 * Checks the counts and money totals that the statistics service derives from stored vouchers,
 * sales, purchases and accounts. Each test starts signed in, writes its rows, then reads a map of
 * counts and a map of amounts. The amounts are chosen so that a short count or the wrong money
 * column would change a result.
 */
#include "services/organization/organization_stats_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Stats = OrganizationStatsService;

class OrganizationStats : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // Writes count vouchers of one type in a single insert. Each gets the same debit and credit,
    // so the expected sum is simply count times amount.
    static void vouchers(const QString &type, int count, double debit, double credit)
    {
        RowList rows;
        for (int i = 0; i < count; ++i)
            rows.append(Row {{"voucher_no", QString("%1_%2").arg(type).arg(i)},
                {"voucher_type", type}, {"total_debit", debit}, {"total_credit", credit}});
        db().from("transactions").insert(rows).execute();
    }

    test::TestCloud cloud;
};

TEST_F(OrganizationStats, CountAndSumEveryVoucherNotOnePage)
{
    // The 120 payments are there to go past one page of results, where counting a single page
    // would fall short. They add up to 120 x 10.10 = 1212.
    vouchers("PAYMENT", 120, 10.10, 10.10);
    // Debit and credit differ on purpose: the expected receipt total is 3 x 25.25 = 75.75, so
    // receipts are summed by their credit side.
    vouchers("RECEIPT", 3, 99, 25.25);
    vouchers("JOURNAL", 2, 1, 1);
    // Contra vouchers stay out of the grand total, which is 120 + 3 + 2 + 2 sales + 1 purchase =
    // 128.
    vouchers("CONTRA", 4, 1, 1);
    // A sale without an amount still counts as a voucher but adds nothing to the sum, giving 2
    // sales worth 100.5.
    db().from("sales")
        .insert(RowList {Row {{"total_amount", 100.5}}, Row {{"total_amount", QVariant()}}})
        .execute();
    db().from("purchases").insert(Row {{"total_amount", 40}}).execute();
    // The account without a group lands under the other accounts.
    db().from("accounts")
        .insert(RowList {Row {{"account_name", "HDFC"}, {"group_account", "Bank Accounts"}},
            Row {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}},
            Row {{"account_name", "Ravi"}, {"group_account", "Sundry Debtors"}},
            Row {{"account_name", "Loose"}}})
        .execute();

    // The name and GST flag in the second argument are carried into the result beside the counts.
    const Row stats = Stats::getOrganizationStats(
        "KBZ-A", {{"organizationName", "Asha Traders"}, {"enableGST", true}});
    struct Case
    {
        const char *key;
        int value;
    };
    const Case cases[] = {
        {"totalPaymentVouchers", 120},
        {"totalReceiptVouchers", 3},
        {"totalJournalVouchers", 2},
        {"totalSalesVouchers", 2},
        {"totalPurchaseVouchers", 1},
        {"totalVouchers", 128},
        {"totalAccounts", 4},
        {"bankAccounts", 1},
        {"cashAccounts", 1},
        {"sundryDebtors", 1},
        {"sundryCreditors", 0},
        {"otherAccounts", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stats.value(c.key).toInt(), c.value) << c.key;
    EXPECT_EQ(stats.value("accountGroupCounts").toMap().value("Other").toInt(), 1);
    EXPECT_EQ(stats.value("organizationName").toString(), "Asha Traders");
    EXPECT_TRUE(stats.value("enableGST").toBool());

    const Row summary = Stats::getFinancialSummary("KBZ-A");
    EXPECT_DOUBLE_EQ(summary.value("totalPaymentAmount").toDouble(), 1212.0);
    EXPECT_DOUBLE_EQ(summary.value("totalReceiptAmount").toDouble(), 75.75);
    EXPECT_DOUBLE_EQ(summary.value("totalSalesAmount").toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(summary.value("totalPurchaseAmount").toDouble(), 40);
}

TEST_F(OrganizationStats, NoOrganizationOrNoUserGivesZerosWithTheOrganizationKeys)
{
    // These vouchers exist so that the zeros below come from the missing organization or user and
    // not from an empty table.
    vouchers("PAYMENT", 2, 5, 5);
    const Row empty = Stats::getOrganizationStats("", {});
    EXPECT_EQ(empty.value("totalVouchers").toInt(), 0);
    EXPECT_EQ(empty.value("organizationName").toString(), "Unknown Organization");
    EXPECT_EQ(empty.value("organizationId").toString(), "");
    EXPECT_FALSE(empty.value("enableGST").toBool());
    EXPECT_DOUBLE_EQ(Stats::getFinancialSummary("").value("totalPaymentAmount").toDouble(), 0);

    // Signing out comes after the inserts and the empty-id checks. With nobody signed in, a filled
    // organization id gives zeros as well.
    SupabaseService::signOut();
    EXPECT_EQ(Stats::getOrganizationStats("KBZ-A", {}).value("totalPaymentVouchers").toInt(), 0);
    EXPECT_DOUBLE_EQ(Stats::getFinancialSummary("KBZ-A").value("totalPaymentAmount").toDouble(), 0);
}

} // namespace
} // namespace torvane
