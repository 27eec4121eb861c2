/*
 * Checks the helpers that turn loosely keyed rows into the choices of the sales header's sheets,
 * and the trade masters' choice of parties. Rows are handed in directly and the returned lists
 * compared, so neither a window nor stored data is involved. The input mixes key spellings such as
 * group_account and groupAccount, because the helpers have to accept both.
 */
#include "ui/sales/sales_header_sheets.h"

#include "ui/trade/trade_masters.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SalesHeaderSheets, OffersGstNaturesByNameAndRate)
{
    // A gst_nature is preferred to a rate_name, and the rate is added only to a name without a
    // percentage: "Standard" with 18 becomes "Standard (18%)", while "GST SALE 12%" stays as it
    // is. A missing rate counts as 0.
    EXPECT_EQ(SalesHeaderSheets::gstNatureChoices({
                  {{"rate_name", "Standard"}, {"rate", "18"}},
                  {{"rate_name", "GST SALE 12%"}, {"rate_percentage", 12}},
                  {{"gst_nature", "Local (5%)"}, {"rate_name", "ignored"}},
                  {{"rate_percentage", 28}},
                  {{"rate_name", "Nil"}},
              }),
        QStringList({"Standard (18%)", "GST SALE 12%", "Local (5%)", "Unknown GST Rate (28%)",
            "Nil (0%)"}));
}

TEST(SalesHeaderSheets, DescribesMaterialCentresAndFindsTransporters)
{
    const auto centres = SalesHeaderSheets::materialCentres({
        {{"center_name", "Main"}, {"manager_name", "Ravi"}, {"location", "Pune"},
            {"is_enabled", 1}},
        {{"name", "Old"}, {"is_enabled", false}},
        {{"location", "nameless"}},
    });
    // The nameless row is dropped. A missing location leaves its place empty between the bullets.
    ASSERT_EQ(centres.size(), 2);
    EXPECT_EQ(centres[0].second, "Ravi • Pune • 🟢 Active");
    EXPECT_EQ(centres[1].second, "No manager •  • 🔴 Disabled");

    const auto transporters = SalesHeaderSheets::transporters({
        {{"account_name", "Blue Dart "}, {"group_account", "Transporters"}, {"gstin", "27AAA"},
            {"is_enabled", true}},
        {{"account_name", "Road King"}, {"account_type", "TRANSPORT"}, {"is_enabled", 1}},
        {{"account_name", "Blue Dart"}, {"groupAccount", "transport"}, {"is_enabled", true}},
        {{"account_name", "Parked"}, {"account_type", "Transport"}, {"is_enabled", false}},
        {{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}, {"is_enabled", true}},
    });
    // Names are trimmed before duplicates are merged, so "Blue Dart " and "Blue Dart" make one
    // entry. The disabled Parked and the unrelated Cash drop out.
    ASSERT_EQ(transporters.size(), 2);
    EXPECT_EQ(transporters[0], std::make_pair(QString("Blue Dart"), QString()));
    EXPECT_EQ(transporters[1].first, "Road King");
}

TEST(TradeMasters, OffersTheSundryGroupsAndEveryGroupBelowThem)
{
    // Retail reaches Sundry Debtors only through Local Debtors, and stands before it, so the walk
    // may not rely on row order.
    const RowList groups {{{"group_name", "Retail"}, {"parent_group", "Local Debtors"}},
        {{"group_name", "Local Debtors"}, {"parent_group", "Sundry Debtors"}},
        {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}}};
    const RowList accounts {
        {{"account_name", "Shop"}, {"group_account", "Retail"}, {"balance", 12.5}},
        {{"account_name", "Till"}, {"group_account", "Cash-in-hand"}},
        {{"accountName", "Mill"}, {"groupAccount", "Sundry Creditors"}},
        {{"account_name", ""}, {"group_account", "Sundry Debtors"}}};
    const auto choices = TradeMasters::partyChoices(groups, accounts);
    EXPECT_EQ(choices.names, QStringList({"Shop", "Mill"}));
    EXPECT_EQ(choices.groups.value("Shop"), "Retail");
    EXPECT_DOUBLE_EQ(choices.balances.value("Shop"), 12.5);
    // Without group rows Shop's link through Retail is lost; Mill names a sundry group directly.
    EXPECT_EQ(TradeMasters::partyChoices({}, accounts).names, QStringList({"Mill"}));
}

} // namespace
} // namespace torvane
