/*
 * Tests the seeding of a new account with default groups, accounts and master data, and the
 * built-in tables that seeding draws on. The first two tests run the insertion: one without a
 * login, one for an account with two organizations and then for an account with none. The last
 * reads the tables directly and checks that their names link up, and that chosen positions hold
 * the expected values. A reordered table therefore fails here even if its contents are unchanged.
 */
#include "services/organization/default_system_data_service.h"

#include "cloud/client/supabase_service.h"
#include "services/organization/default_chart_of_accounts.h"
#include "services/organization/default_master_data.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <QSet>

namespace torvane {
namespace {

using Defaults = DefaultSystemDataService;

TEST(DefaultSystemData, RefusesWithoutASignedInAccount)
{
    test::TestCloud cloud;
    try {
        Defaults::insertDefaultSystemData();
        // FAIL records the failure and returns from the test, so a missing exception is reported
        // even though the catch block never runs.
        FAIL() << "expected a refusal";
    } catch (const std::exception &error) {
        EXPECT_STREQ(error.what(), "User not authenticated");
    }
}

TEST(DefaultSystemData, AttachesParentGroupsToTheNewestOrganizationOrToSystem)
{
    test::TestCloud cloud;
    cloud.signUp("first@example.in");
    // The two organizations differ in created_at, and the later one, KBZ100002, is the one that
    // receives the parent groups.
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ100001"}, {"created_at", "2026-01-01T10:00:00.000"}})
        .execute();
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ100002"}, {"created_at", "2026-02-01T10:00:00.000"}})
        .execute();
    // A name in other capitals is not the same parent group; an existing one is not repeated.
    db().from("parent_group_accounts")
        .insert(RowList {Row {{"kbz_id", "KBZ100002"}, {"parent_group_name", "Self"}},
            Row {{"kbz_id", "KBZ100002"}, {"parent_group_name", "income"}}})
        .execute();
    const auto counts = Defaults::insertDefaultSystemData();
    // Of the 15 default parent groups Self already exists and is skipped, which leaves 14. The
    // lower-case income does not stop Income from being added, so the table ends with 2 + 14 = 16
    // rows for this organization.
    EXPECT_EQ(counts.first(), qMakePair(QString("parent_group_accounts"), 14));
    const auto parents = [](const char *kbz) {
        return db().from("parent_group_accounts").select("id").eq("kbz_id", kbz).execute().size();
    };
    EXPECT_EQ(parents("KBZ100002"), 16);
    EXPECT_EQ(parents("KBZ100001"), 0);

    // This account has no organization, so its parent groups are filed under "system", and all 15
    // are inserted because none exists there yet.
    cloud.signUp("second@example.in");
    Defaults::insertDefaultSystemData();
    EXPECT_EQ(parents("system"), 15);
    // The query names neither owner nor organization, yet it finds one chart of 76 accounts for
    // the account now signed in.
    EXPECT_EQ(db().from("accounts").select("id").execute().size(), 76);
}

TEST(DefaultSystemData, ChartNamesLinkAndCarryTheFlagsOtherServicesRelyOn)
{
    QSet<QString> parents, groups, names;
    for (const Row &p : DefaultChartOfAccounts::parentGroups())
        parents << p.value("parent_group_name").toString();
    for (const Row &g : DefaultChartOfAccounts::groups()) {
        groups << g.value("group_name").toString();
        EXPECT_TRUE(parents.contains(g.value("parent_group").toString()))
            << g.value("group_name").toString().toStdString();
    }
    const RowList accounts = DefaultChartOfAccounts::accounts();
    ASSERT_EQ(accounts.size(), 76);
    QStringList fixed;
    int positive = 0, negative = 0;
    for (const Row &a : accounts) {
        const QString name = a.value("account_name").toString();
        names << name;
        const QString group = a.value("group_account").toString();
        // An account may hang under a group or directly under a parent group. Rent is the one
        // account allowed to name neither.
        if (!groups.contains(group)) {
            EXPECT_TRUE(parents.contains(group) || name == "Rent") << name.toStdString();
        }
        if (!a.value("editable").toBool())
            fixed << name;
        // The conditional yields the chosen counter itself, so the increment acts on it. An
        // account with a null flag counts in neither: 15 + 5 leaves 56 of the 76 without a sign.
        if (!a.value("is_positive").isNull())
            (a.value("is_positive").toBool() ? positive : negative)++;
    }
    EXPECT_EQ(names.size(), 76); // one name, one account
    // The comparison covers order as well as names, so these six must stay in this sequence in the
    // chart.
    EXPECT_EQ(fixed,
        QStringList({"Sales", "Purchase", "Rent", "StockMaintain", "Stock", "Adjustment Account"}));
    EXPECT_EQ(positive, 15);
    EXPECT_EQ(negative, 5);
    struct Case
    {
        int position;
        const char *name, *column, *value;
    };
    const Case cases[] = {
        {25, "State Bank of India (SBI)", "account_number", "SBIN0000000001"},
        {39, "United Bank of India (UBI)", "ifsc_code", "UTBI0CAL131"},
        {40, "UCO Bank", "ifsc_code", "UCBA0000000"},
        {42, "StockMaintain", "group_account", "Stock-in-hand"},
        {48, "Discount", "sundry_type", "deduction"},
        {66, "IGST Output", "gst_nature", "IGST"},
        {69, "Cess Input", "gst_type", "Input"},
        {76, "TDS (Salary)", "account_type", "Tax"},
    };
    for (const Case &c : cases) {
        const Row &a = accounts[c.position - 1];
        EXPECT_EQ(a.value("account_name"), c.name);
        EXPECT_EQ(a.value(c.column), c.value) << c.name;
    }
    // Index 65 is position 66, the IGST Output account checked above.
    EXPECT_DOUBLE_EQ(accounts[65].value("default_percentage").toDouble(), 5.0);

    const RowList units = DefaultMasterData::units();
    // A base unit has no base_unit of its own and a factor of 1; a derived unit such as the one at
    // index 13 names its base and carries the factor to it.
    EXPECT_DOUBLE_EQ(units[0].value("conversion_factor").toDouble(), 1.0);
    EXPECT_TRUE(units[0].value("base_unit").isNull());
    EXPECT_DOUBLE_EQ(units[13].value("conversion_factor").toDouble(), 0.092903);
    EXPECT_EQ(units[13].value("base_unit"), "sqm");
    const RowList gst = DefaultMasterData::gstRates();
    EXPECT_EQ(gst[0].value("rate_name"), "GST SALE 0%");
    EXPECT_EQ(gst[11].value("rate_name"), "GST PURCHASE 40%");
    EXPECT_EQ(gst[24].value("rate_name"), "UIN Supply");
    EXPECT_EQ(gst[3].value("gst_type"), "sale");
    EXPECT_EQ(gst[11].value("gst_type"), "purchase");
    EXPECT_EQ(gst[24].value("gst_type"), "both");
    const RowList roles = DefaultMasterData::roles();
    EXPECT_EQ(roles[0].value("permissions"), "all");
    EXPECT_EQ(roles[10].value("permissions"), "");
}

} // namespace
} // namespace torvane
