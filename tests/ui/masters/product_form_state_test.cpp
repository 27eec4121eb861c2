/*
 * Loads a product map into the form state twice and then clears it, checking the edit mode, the
 * prices kept as text, and the category and unit choices. The second load happens without a clear
 * in between, so it also shows that earlier choices do not linger.
 */
#include "ui/masters/product_form_state.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductFormState, LoadingAProductFillsTheFormAndFallsBackForUnknownChoices)
{
    ProductFormState form;
    form.categories = {{"", "Tools", std::nullopt, std::nullopt}};
    form.units = {{"Piece", "pcs", std::nullopt, std::nullopt, std::nullopt, "count", "System"}};
    const Row product {{"id", 3}, {"name", "Hammer"}, {"onMrpPrice", 250.0}, {"onSalePrice", 0.0},
        {"openingStockBalance", 10.0}, {"openingStockValue", 2500.0}, {"minimumStockLimit", 0.0},
        {"costPerItem", 99.5}, {"enableLowStockReminder", true}, {"category", "Hardware"},
        {"unit", "Piece"}, {"materialCenter", ""}};
    form.load(product);
    EXPECT_TRUE(form.isEditMode);
    EXPECT_EQ(form.editingProduct->value("id").toInt(), 3);
    EXPECT_EQ(form.mrpPrice, "250.0");
    EXPECT_EQ(form.salePrice, "0.0");
    EXPECT_EQ(form.costPerItem, "99.5");
    EXPECT_EQ(form.openingStockValue, "2500.0");
    EXPECT_TRUE(form.enableLowStockReminder);
    // Hardware is not among the known categories, so the form gets a choice carrying just that
    // name, and the list itself does not grow.
    ASSERT_TRUE(form.category);
    EXPECT_EQ(form.category->name, "Hardware");
    EXPECT_EQ(form.categories.size(), 1);
    EXPECT_EQ(form.unit->symbol, "pcs");

    Row other = product;
    other.insert("unit", "Crate");
    // An empty category means no choice at all, unlike an unknown name.
    other.insert("category", "");
    form.load(other);
    EXPECT_FALSE(form.category);
    EXPECT_EQ(form.unit->name, "Crate");
    // For an unknown unit the name also serves as the symbol.
    EXPECT_EQ(form.unit->symbol, "Crate");
    EXPECT_EQ(form.unit->unitType, "custom");
    EXPECT_EQ(form.units.size(), 1);

    form.clear();
    EXPECT_FALSE(form.isEditMode);
    EXPECT_TRUE(form.name.isEmpty() && form.mrpPrice.isEmpty() && !form.unit);
    // Clearing empties the fields but keeps the units to choose from.
    EXPECT_EQ(form.units.size(), 1);
}

} // namespace
} // namespace torvane
