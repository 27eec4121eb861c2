/*
 * Checks the smaller record models: categories, material centers, assets with their depreciation
 * and transfers, and industries. Rows go through fromMap, and for the asset family also back
 * through toMap, to fix defaults, required keys and the form of written dates. Bad dates are
 * treated differently by model: a material center tolerates one, while the asset models raise
 * ModelTypeError. Each test stands alone.
 */
#include "core/models/asset_depreciation_model.h"
#include "core/models/asset_model.h"
#include "core/models/asset_transfer_model.h"
#include "core/models/category_model.h"
#include "core/models/industry_model.h"
#include "core/models/material_center_model.h"
#include "core/models/model_fields.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(CategoryModel, TakesTextFormsAndComparesByIdAndName)
{
    // The number 5 and the text "5" give the same id, and both key styles give the same name. The
    // descriptions differ on purpose: they take no part in equality. Equal categories must also
    // hash alike, or a QHash or QSet would hold both.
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
    // The text "1" does not switch editable on, the number 1 does, and isEnabled accepts a
    // boolean.
    EXPECT_FALSE(MaterialCenterModel::fromMap({{"editable", "1"}}).editable);
    EXPECT_TRUE(MaterialCenterModel::fromMap({{"editable", 1}}).editable);
    EXPECT_TRUE(MaterialCenterModel::fromMap({{"isEnabled", true}}).isEnabled);
    // An unreadable createdAt must not raise an error here. The name is checked to show that the
    // rest of the row is still read.
    const MaterialCenterModel m
        = MaterialCenterModel::fromMap({{"center_name", "Main"}, {"createdAt", "someday"}});
    EXPECT_EQ(m.name, "Main");
}

TEST(AssetModel, RequiresItsDatesAndWritesAllColumns)
{
    // Three ways to fail: a required date is missing, a required date is unreadable, and an
    // optional date is present but unreadable. invoice_date may be left out, as the next map
    // shows, but once given it has to parse.
    EXPECT_THROW(AssetModel::fromMap({{"created_at", "2024-05-01"}}), ModelTypeError);
    EXPECT_THROW(AssetModel::fromMap({{"purchase_date", "2024-05-01"}, {"created_at", "x"}}),
        ModelTypeError);
    EXPECT_THROW(AssetModel::fromMap({{"purchase_date", "2024-05-01"}, {"created_at", "2024-05-01"},
                     {"invoice_date", "later"}}),
        ModelTypeError);

    // Just the two required dates are given, so the values checked below come from the model's
    // defaults.
    const AssetModel m = AssetModel::fromMap(
        {{"purchase_date", "2024-05-01T10:20:30"}, {"created_at", "2024-05-02"}});
    EXPECT_EQ(m.groupAccount, "Fixed Assets");
    EXPECT_EQ(m.depreciationMethod, "SLM");
    EXPECT_EQ(m.status, "ACTIVE");
    EXPECT_EQ(m.accountType, "User");
    EXPECT_EQ(m.purchaseValue, 0);

    const Row row = m.toMap();
    EXPECT_EQ(row.size(), 29);
    // An unset id is written as null, while an unset user_id is left out. contains is asked as
    // well because value() would also give null for a key that is not there.
    EXPECT_TRUE(row.contains("id") && row.value("id").isNull());
    EXPECT_EQ(row.value("purchase_date").toString(), "2024-05-01T10:20:30.000");
    EXPECT_FALSE(row.contains("user_id"));
}

TEST(AssetDepreciationModel, RefusesARowWithoutAssetYearOrDates)
{
    // A complete row from which the failing ones are derived. It names no method, so "SLM" below
    // is the default.
    const Row whole {{"id", 3}, {"asset_id", 7}, {"year", 2026},
        {"depreciation_date", "2026-03-31T00:00:00"}, {"created_at", "2026-03-31T10:00:00"},
        {"depreciation_amount", 18000.0}};
    const AssetDepreciationModel m = AssetDepreciationModel::fromMap(whole);
    EXPECT_EQ(m.year, 2026);
    EXPECT_EQ(m.method, "SLM");
    EXPECT_DOUBLE_EQ(m.depreciationAmount, 18000.0);
    // Writing and reading back must give the same date, so the text form that toMap writes has to
    // be one that fromMap accepts.
    EXPECT_EQ(AssetDepreciationModel::fromMap(m.toMap()).depreciationDate, m.depreciationDate);
    for (const char *missing : {"asset_id", "year", "depreciation_date", "created_at"}) {
        // Each pass starts from a new copy, so exactly one key is missing and the error can be put
        // down to it.
        Row broken = whole;
        broken.remove(missing);
        EXPECT_THROW(AssetDepreciationModel::fromMap(broken), ModelTypeError) << missing;
    }
    // The year must be a number, and the text "2026" is not converted.
    Row textYear = whole;
    textYear.insert("year", "2026");
    EXPECT_THROW(AssetDepreciationModel::fromMap(textYear), ModelTypeError);
}

TEST(AssetTransferModel, WritesTheMoveAndNeedsItsDates)
{
    // Filled field by field and not from a map: the status is left alone, which makes "COMPLETED"
    // the default, and the unset id and user_id must not appear in the row.
    AssetTransferModel m;
    m.assetId = 7;
    m.fromLocation = "Main Office";
    m.toLocation = "Warehouse A";
    m.transferDate = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    m.createdAt = m.transferDate;
    const Row row = m.toMap();
    EXPECT_EQ(row.value("status").toString(), "COMPLETED");
    EXPECT_FALSE(row.contains("id") || row.contains("user_id"));
    // Reading the written row back ties both directions together: they must agree on the key names
    // and on the form of the dates.
    const AssetTransferModel back = AssetTransferModel::fromMap(row);
    EXPECT_EQ(back.toLocation, "Warehouse A");
    EXPECT_EQ(back.transferDate, m.transferDate);
    Row undated = row;
    undated.remove("transfer_date");
    EXPECT_THROW(AssetTransferModel::fromMap(undated), ModelTypeError);
}

TEST(IndustryModel, TextFormAndEquality)
{
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4));
    // The values are given by position, so a new or moved member in IndustryModel would shift
    // those after it.
    const IndustryModel retail {"Retail", "RETAIL", "Shops", "Trade", true, "System", at};
    // Just the beginning is compared, which leaves the rest of the text free to change.
    EXPECT_TRUE(retail.toString().startsWith("IndustryModel(name: Retail, code: RETAIL"));
    IndustryModel copy = retail;
    EXPECT_EQ(copy, retail);
    EXPECT_EQ(qHash(copy), qHash(retail));
    // Unlike categories, which compare by id and name, industries also differ when just isActive
    // differs.
    copy.isActive = false;
    EXPECT_FALSE(copy == retail);
}

} // namespace
} // namespace torvane
