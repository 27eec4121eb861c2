/*
 * Checks which keys and value kinds a product accepts and which keys it writes. Reading is tested
 * with one small map per rule, writing by setting fields on a default product and comparing the
 * keys of toMap before and after.
 */
#include "core/models/model_fields.h"
#include "core/models/product_model.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductModel, ReadsImagePathsPricesAndIdByItsKeyRules)
{
    // The two image keys take different kinds: image_paths is one text split at commas, imagePaths
    // is a list, and a plain text under imagePaths is refused further down.
    EXPECT_EQ(ProductModel::fromMap({{"image_paths", "a.png,b.png"}}).imagePaths,
        QStringList({"a.png", "b.png"}));
    EXPECT_EQ(ProductModel::fromMap({{"image_paths", ""}}).imagePaths, QStringList({""}));
    EXPECT_EQ(ProductModel::fromMap({{"imagePaths", QVariantList {"c.png"}}}).imagePaths,
        QStringList({"c.png"}));
    EXPECT_TRUE(ProductModel::fromMap({}).imagePaths.isEmpty());

    // price beats onMrpPrice, so 100 is kept and 90 ignored.
    const ProductModel priced = ProductModel::fromMap({{"price", 100}, {"onMrpPrice", 90}});
    EXPECT_EQ(priced.onMrpPrice.value_or(0), 100);
    // A text id is dropped without an error, whereas a text sale_price raises one. unit_id goes
    // the other way and turns the number 4 into text.
    EXPECT_FALSE(ProductModel::fromMap({{"id", "17"}}).id.has_value());
    EXPECT_EQ(ProductModel::fromMap({{"id", 17}}).id.value_or(0), 17);
    EXPECT_EQ(ProductModel::fromMap({{"unit_id", 4}}).unitId.value_or(""), "4");
    EXPECT_THROW(ProductModel::fromMap({{"sale_price", "12.5"}}), ModelTypeError);
    EXPECT_THROW(ProductModel::fromMap({{"imagePaths", "c.png"}}), ModelTypeError);
}

TEST(ProductModel, WritesOnlyPresentOptionalKeys)
{
    ProductModel named;
    named.productName = "Soap";
    const Row row = named.toMap();
    // The keys are compared in order, here alphabetical, so a newly written key has to be added at
    // its place. description is written even while unset, as null.
    EXPECT_EQ(row.keys(), QStringList({"description", "imagePaths", "productName"}));
    EXPECT_TRUE(row.value("description").isNull());

    named.costPerItem = 12.5;
    named.id = 3;
    const Row more = named.toMap();
    EXPECT_EQ(more.value("costPerItem").toDouble(), 12.5);
    EXPECT_EQ(more.value("id").toLongLong(), 3);
    // The three keys from before plus costPerItem and id.
    EXPECT_EQ(more.size(), 5);
}

} // namespace
} // namespace torvane
