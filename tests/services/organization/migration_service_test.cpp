/*
 * Runs the migration calls against a test cloud and reads the outcome back through db() and the
 * report services. The tests seed rows shaped like older data, call MigrationService and compare
 * what is then stored. They cover two kinds of work: giving organizations and vouchers a financial
 * year, and repairing account groups, stock figures and the GST accounts of purchases. The book
 * repairs run twice in a loop, because a second run over mended data has to leave the same result.
 * The signed-in account decides which rows a call works on, so signing up or out changes the
 * target of the next call.
 */
#include "services/organization/migration_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/base/financial_year_service.h"
#include "services/ledger/chart_categories.h"
#include "services/organization/default_chart_of_accounts.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/profit_loss_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/stock_figures.h"
#include "support/test_cloud.h"
#include "support/trading_books.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Each test starts with a new cloud and one signed-up account, since db() and the services act for
// whoever is signed in.
class Migration : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("asha@example.in"); }

    // The start is a QVariant so that a test can store a null one, as KBZ-B does.
    static void organization(const QString &kbz, const QVariant &start)
    {
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"financial_year_start", start}})
            .execute();
    }

    test::TestCloud cloud;
};

TEST_F(Migration, GivesEachOrganizationWithoutAYearAFirstCurrentYear)
{
    struct Case
    {
        const char *kbz;
        QVariant start;
        const char *name, *from, *to;
    };
    // Starts are read day first, so 01-04-2023 gives a year running to 2024-03-31 and named after
    // both calendar years. A January start ends within the same calendar year, so its name holds
    // one number. A null start is not an error: it falls back to a year beginning in April.
    const Case cases[] = {
        {"KBZ-A", "01-04-2023", "FY 2023-24", "2023-04-01", "2024-03-31"},
        {"KBZ-B", QVariant(), "FY 2024-25", "2024-04-01", "2025-03-31"},
        {"KBZ-C", "01-01-2024", "FY 2024", "2024-01-01", "2024-12-31"},
    };
    for (const Case &c : cases)
        organization(c.kbz, c.start);
    // KBZ-D already has a year, and the size check at the end shows that the migration adds no
    // second one.
    organization("KBZ-D", "01-04-2022");
    FinancialYearService::createFinancialYear(
        "KBZ-D", "FY 2022-23", "2022-04-01", "2023-03-31", true);

    // Checked before the run so that the false afterwards proves a change made by the migration.
    ASSERT_TRUE(MigrationService::needsMigration());
    MigrationService::migrateExistingOrganizations();
    EXPECT_FALSE(MigrationService::needsMigration());
    for (const Case &c : cases) {
        const auto year = FinancialYearService::getCurrentFinancialYear(c.kbz);
        ASSERT_TRUE(year.has_value()) << c.kbz;
        EXPECT_EQ(year->value("year_name").toString(), c.name);
        EXPECT_EQ(year->value("start_date").toString(), c.from);
        EXPECT_EQ(year->value("end_date").toString(), c.to);
    }
    EXPECT_EQ(FinancialYearService::getFinancialYears("KBZ-D").size(), 1);
}

TEST_F(Migration, StopsAtAnUnreadableStartAndStampsOnlyVouchersWithoutAYear)
{
    // Unlike a null start, unreadable text gets no fallback year: the organization is left without
    // one.
    organization("KBZ-A", "2024-04-01"); // not day-first
    MigrationService::migrateExistingOrganizations();
    EXPECT_TRUE(FinancialYearService::getFinancialYears("KBZ-A").isEmpty());

    MigrationService::migrateExistingTransactions("KBZ-A"); // no current year: nothing changes
    // The migration above created no year, so one is made here; passing true makes it the current
    // year, which stamping vouchers depends on.
    const auto year = FinancialYearService::createFinancialYear(
        "KBZ-A", "FY 2024-25", "2024-04-01", "2025-03-31", true);
    ASSERT_TRUE(year.has_value());
    // RV_1 has no year and must receive the new one. RV_2 already carries 77, which must survive
    // even though it is not the current year's id.
    db().from("transactions").insert(Row {{"voucher_no", "RV_1"}}).execute();
    db().from("transactions")
        .insert(Row {{"voucher_no", "RV_2"}, {"financial_year_id", 77}})
        .execute();
    // Sales keep their number in another column than transactions do, yet the same call has to
    // stamp both tables.
    db().from("sales").insert(Row {{"voucher_number", "S-1"}}).execute();
    MigrationService::migrateExistingTransactions("KBZ-A");

    const qint64 id = year->value("id").toLongLong();
    EXPECT_EQ(db().from("transactions")
                  .select("financial_year_id")
                  .eq("voucher_no", "RV_1")
                  .single()
                  .value("financial_year_id")
                  .toLongLong(),
        id);
    EXPECT_EQ(db().from("transactions")
                  .select("financial_year_id")
                  .eq("voucher_no", "RV_2")
                  .single()
                  .value("financial_year_id")
                  .toLongLong(),
        77);
    EXPECT_EQ(db().from("sales")
                  .select("financial_year_id")
                  .single()
                  .value("financial_year_id")
                  .toLongLong(),
        id);

    // Without a signed-in account there is nothing to migrate for, so the check answers false
    // rather than failing.
    SupabaseService::signOut();
    EXPECT_FALSE(MigrationService::needsMigration());
}

TEST_F(Migration, MendsTheBooksOfAnEarlierReleaseOnce)
{
    // The chart as earlier releases wrote it: no groups for Sales, Purchase, Rent and Profit &
    // Loss to sit in.
    const QStringList added {"Sale", "Purchase", "Rent", "Profit & Loss"};
    RowList groups;
    for (const Row &group : DefaultChartOfAccounts::groups())
        if (!added.contains(group.value("group_name").toString()))
            groups.append(group);
    db().from("group_accounts").insert(groups).execute();
    db().from("accounts").insert(DefaultChartOfAccounts::accounts()).execute();
    // The stock value written into "Stock" with no entry behind it, and movements without
    // running figures.
    db().from("accounts").update({{"balance", 555.0}}).eq("account_name", "Stock").execute();
    db().from("products").insert(Row {{"product_name", "Rice"}}).execute();
    // Ten units bought for 450 cost 45 each. Selling 4, stored as a negative quantity, leaves 6
    // units worth 6 x 45 = 270. The sale's 240 is what it sold for and must not be taken off the
    // stock value, which would give 210.
    db().from("stock_transactions")
        .insert(RowList {{{"product_name", "Rice"}, {"transaction_type", "PURCHASE"},
                             {"total_units_quantity", 10}, {"total_units_value", 450}},
            {{"product_name", "Rice"}, {"transaction_type", "SALE"}, {"total_units_quantity", -4},
                {"total_units_value", 240}}})
        .execute();

    // The second pass starts from mended books, so groups added twice or figures applied twice
    // would break the same checks.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(MigrationService::migrateBooks());
        const RowList stored = db().from("group_accounts").select("*").execute();
        // Equal sizes show both that the four missing groups came back and that the existing ones
        // were not duplicated.
        EXPECT_EQ(stored.size(), DefaultChartOfAccounts::groups().size());
        // Categories are worked out from the groups as stored, so None would mean an account whose
        // group still cannot be placed in the chart.
        const ChartCategories chart(stored);
        for (const Row &account : db().from("accounts").select("*").execute())
            EXPECT_NE(chart.ofAccount(account), AccountCategory::None)
                << account.value("account_name").toString().toStdString();
        EXPECT_DOUBLE_EQ(CentralizedStockService::getCurrentStockBalance("Rice"), 6);
        EXPECT_DOUBLE_EQ(
            CentralizedStockService::getStockValuationReport().value("totalStockValue").toDouble(),
            270);
        // The 555 had no entry behind it, so the balance must return to 0 and not to the 270 of
        // the stock valuation.
        EXPECT_DOUBLE_EQ(db().from("accounts")
                             .select("balance")
                             .eq("account_name", "Stock")
                             .single()
                             .value("balance")
                             .toDouble(),
            0);
    }

    // A chart the owner built without the defaults gets none of them.
    cloud.signUp("ravi@example.in");
    // A single group of the owner's own must not be mistaken for a default chart with gaps; the
    // count below stays at 1.
    db().from("group_accounts")
        .insert(Row {{"group_name", "Debtors"}, {"parent_group", "Current Assets"}})
        .execute();
    ASSERT_TRUE(MigrationService::migrateBooks());
    EXPECT_EQ(db().from("group_accounts").select("id").execute().size(), 1);
    SupabaseService::signOut();
    // Having nothing to mend still counts as success above, whereas having no signed-in account
    // returns false.
    EXPECT_FALSE(MigrationService::migrateBooks());
}

TEST_F(Migration, MovesInputTaxThatPurchasesBookedAsAnExpense)
{
    test::postInputTaxBooks(QDateTime(QDate(2025, 6, 10), QTime(11, 0)));
    // As earlier releases left them: the purchase's GST accounts in an expense group, beside a
    // freight sundry of the purchase and a fee the owner files under expenses on purpose.
    const RowList earlier {
        {{"account_name", "Freight Inward"}, {"created_by", "purchase_import_system"}},
        {{"account_name", "CGST Output (9%)"}, {"created_by", "purchase_import_system"}},
        {{"account_name", "CGST Late Fee"}, {"created_by", "user"}}};
    db().from("accounts").insert(earlier).execute();
    // Clearing the GST fields as well leaves the migration nothing but the remaining columns to go
    // by. Among the three rows added above, those are the name and the creator.
    db().from("accounts")
        .update({{"group_account", "Expenses (Mfg/Development)"}, {"gst_nature", QVariant()},
            {"gst_type", QVariant()}})
        .in("account_name",
            QVariantList {"CGST Input (9%)", "SGST Input (9%)", "Freight Inward",
                "CGST Output (9%)", "CGST Late Fee"})
        .execute();
    // With the tax still booked as an expense, profit is 4500 lower than the 4818.18 expected
    // after the move.
    ASSERT_EQ(ProfitLossService::getProfitLoss().netProfit, Money::fromDouble(318.18));

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(MigrationService::migrateBooks());
        // Each account becomes one line of text, and sorting by name fixes their order, so one
        // comparison covers all five. Null GST fields turn into empty text, which is why unmoved
        // accounts end in " /  / ".
        QStringList groups;
        for (const Row &account :
            db().from("accounts")
                .select("account_name, group_account, gst_nature, gst_type")
                .in("account_name",
                    QVariantList {"CGST Input (9%)", "SGST Input (9%)", "Freight Inward",
                        "CGST Output (9%)", "CGST Late Fee"})
                .order("account_name", cloud::Order::Asc)
                .execute())
            groups << QStringList {account.value("account_name").toString(),
                account.value("group_account").toString(), account.value("gst_nature").toString(),
                account.value("gst_type").toString()}
                          .join(" / ");
        // Freight Inward has the import as its creator but no tax name, and CGST Late Fee has a
        // tax word in its name but was made by the user. Both stay in expenses, so neither sign is
        // enough by itself.
        EXPECT_EQ(groups,
            QStringList({"CGST Input (9%) / Duties & Taxes / CGST / Input",
                "CGST Late Fee / Expenses (Mfg/Development) /  / ",
                "CGST Output (9%) / Duties & Taxes / CGST / Output",
                "Freight Inward / Expenses (Mfg/Development) /  / ",
                "SGST Input (9%) / Duties & Taxes / SGST / Input"}));
        EXPECT_EQ(ProfitLossService::getProfitLoss().netProfit, Money::fromDouble(4818.18));
        // Moving the tax changes profit and the tax balance together, so the two sides of the
        // sheet must still agree.
        const Row sheet = BalanceSheetService::getBalanceSheet();
        EXPECT_DOUBLE_EQ(sheet.value("totalAssets").toDouble(), 37098.18);
        EXPECT_DOUBLE_EQ(sheet.value("totalLiabilities").toDouble(), 37098.18);
    }
}

} // namespace
} // namespace torvane
