#include "core/models/asset_model.h"
#include "core/models/category_model.h"
#include "core/models/industry_model.h"
#include "core/models/material_center_model.h"
#include "core/models/model_fields.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CategoryModel, TakesTextFormsAndComparesByIdAndName)
{
    const CategoryModel a
        = CategoryModel::fromMap({{"id", 5}, {"category_name", "Soaps"}, {"description", "x"}});
    const CategoryModel b
        = CategoryModel::fromMap({{"id", "5"}, {"categoryName", "Soaps"}, {"description", "y"}});
    EXPECT_EQ(a.id, "5");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, CategoryModel::fromMap({{"id", 6}, {"category_name", "Soaps"}}));
}

TEST(MaterialCenterModel, ReadsFlagsAndSurvivesABadDate)
{
    EXPECT_FALSE(MaterialCenterModel::fromMap({{"editable", "1"}}).editable);
    EXPECT_TRUE(MaterialCenterModel::fromMap({{"editable", 1}}).editable);
    EXPECT_TRUE(MaterialCenterModel::fromMap({{"isEnabled", true}}).isEnabled);
    const MaterialCenterModel m
        = MaterialCenterModel::fromMap({{"center_name", "Main"}, {"createdAt", "someday"}});
    EXPECT_EQ(m.name, "Main");
}

TEST(AssetModel, RequiresItsDatesAndWritesAllColumns)
{
    EXPECT_THROW(AssetModel::fromMap({{"created_at", "2024-05-01"}}), ModelTypeError);
    EXPECT_THROW(AssetModel::fromMap({{"purchase_date", "2024-05-01"}, {"created_at", "x"}}),
        ModelTypeError);
    EXPECT_THROW(AssetModel::fromMap({{"purchase_date", "2024-05-01"}, {"created_at", "2024-05-01"},
                     {"invoice_date", "later"}}),
        ModelTypeError);

    const AssetModel m = AssetModel::fromMap(
        {{"purchase_date", "2024-05-01T10:20:30"}, {"created_at", "2024-05-02"}});
    EXPECT_EQ(m.groupAccount, "Fixed Assets");
    EXPECT_EQ(m.depreciationMethod, "SLM");
    EXPECT_EQ(m.status, "ACTIVE");
    EXPECT_EQ(m.accountType, "User");
    EXPECT_EQ(m.purchaseValue, 0);

    const Row row = m.toMap();
    EXPECT_EQ(row.size(), 29);
    EXPECT_TRUE(row.contains("id") && row.value("id").isNull());
    EXPECT_EQ(row.value("purchase_date").toString(), "2024-05-01T10:20:30.000");
    EXPECT_FALSE(row.contains("user_id"));
}

TEST(IndustryModel, TextFormAndEquality)
{
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4));
    const IndustryModel retail {"Retail", "RETAIL", "Shops", "Trade", true, "System", at};
    EXPECT_TRUE(retail.toString().startsWith("IndustryModel(name: Retail, code: RETAIL"));
    IndustryModel copy = retail;
    EXPECT_EQ(copy, retail);
    EXPECT_EQ(qHash(copy), qHash(retail));
    copy.isActive = false;
    EXPECT_FALSE(copy == retail);
}

} // namespace
} // namespace torvane
