/*
 * Checks how a stored product row, with its column names and loosely typed values, becomes the map
 * that the product list reads, and how a search narrows a list of such maps. The first test also
 * passes the map on to ProductListTab, because the text for the minimum stock depends on the
 * reminder flag that the mapping produces.
 */
#include "ui/masters/product_display_map.h"
#include "ui/masters/product_list_tab.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(ProductDisplayMap, TurnsAStoredRowIntoTheListsMap)
{
    // The row leaves gaps on purpose. The empty piece between the two commas is dropped, a null
    // code and a missing unit become empty text, a missing sale price becomes 0, and a missing
    // creation time is still filled with something. The minimum of 7.6 is shown rounded, as 8.
    const Row shown = ProductDisplayMap::fromRow(
        {{"id", 7}, {"product_name", "Steel Rod"}, {"price", 250}, {"image_paths", "a.png,,b.png"},
            {"enable_low_stock_reminder", 1}, {"minimum_stock", 7.6}, {"qr_code", QVariant()}});
    EXPECT_EQ(shown.value("id").toInt(), 7);
    EXPECT_EQ(shown.value("name").toString(), "Steel Rod");
    EXPECT_DOUBLE_EQ(shown.value("onMrpPrice").toDouble(), 250);
    EXPECT_DOUBLE_EQ(shown.value("onSalePrice").toDouble(), 0);
    EXPECT_EQ(shown.value("imagePaths").toStringList(), QStringList({"a.png", "b.png"}));
    EXPECT_EQ(shown.value("qrCode").toString(), "");
    EXPECT_EQ(shown.value("unit").toString(), "");
    EXPECT_FALSE(shown.value("createdAt").toString().isEmpty());
    EXPECT_EQ(ProductListTab::minimumText(shown), "8");

    // The number 1 and the boolean true switch the reminder on; a null and even the text "1" leave
    // it off. With the reminder off the minimum reads Off, although 5 is stored.
    const struct
    {
        QVariant stored;
        bool on;
    } reminders[]
        = {{1, true}, {true, true}, {0, false}, {false, false}, {QVariant(), false}, {"1", false}};
    for (const auto &r : reminders) {
        const Row map = ProductDisplayMap::fromRow(
            {{"enable_low_stock_reminder", r.stored}, {"minimum_stock", 5}});
        EXPECT_EQ(map.value("enableLowStockReminder").toBool(), r.on)
            << qPrintable(r.stored.toString());
        EXPECT_EQ(ProductListTab::minimumText(map), r.on ? "5" : "Off");
    }
}

TEST(ProductDisplayMap, SearchMatchesNameCategoryOrDescriptionIgnoringCase)
{
    const RowList products = {
        {{"name", "Steel Rod"}, {"category", ""}, {"description", ""}},
        {{"name", "Bolt"}, {"category", "Rods"}, {"description", ""}},
        {{"name", "Nut"}, {"category", ""}, {"description", "fits a ROD end"}},
        {{"name", "Soap"}, {"category", "Bath"}, {"description", "round bar"}},
    };
    // The query is not trimmed: a single space finds the three products with a space in some
    // searched field and leaves out Bolt. An empty query keeps everything, and matches stay in the
    // order of the input.
    const struct
    {
        QString query;
        QStringList names;
    } cases[] = {
        {"rOd", {"Steel Rod", "Bolt", "Nut"}},
        {"", {"Steel Rod", "Bolt", "Nut", "Soap"}},
        {" ", {"Steel Rod", "Nut", "Soap"}},
        {"zinc", {}},
    };
    for (const auto &c : cases) {
        QStringList names;
        for (const Row &p : ProductDisplayMap::filter(products, c.query))
            names << p.value("name").toString();
        EXPECT_EQ(names, c.names) << qPrintable(c.query);
    }
}

} // namespace
} // namespace torvane
