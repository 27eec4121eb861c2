/*
 * Opens the product picker over a test window and reads back its cards, its filter and the product
 * it reports. ProductPicker shows the sheet, by default on the four shared products, and its
 * callback collects the chosen names while key presses go in through the search field. With no
 * filter set, a row number is a position in that shared list, so reordering the list changes what
 * the tests look at.
 */
#include "ui/pickers/product_selection_bottom_sheet.h"

#include "support/picker_rows.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

ProductModel product(const char *name, std::optional<double> price = {},
    std::optional<QString> unit = {}, std::optional<double> stock = {})
{
    ProductModel p;
    p.productName = QString::fromUtf8(name);
    p.onSalePrice = price;
    p.unit = unit;
    p.currentStockUnits = stock;
    return p;
}

// Rows follow this order: 0 Brown Sugar, 1 Rice, 2 Salt, 3 Tea. The stocks cover a positive, a
// negative, a zero and a missing value, and Tea leaves price and unit unset as well.
const QList<ProductModel> kProducts {product("Brown Sugar", 52.5, "Kg", 12.6),
    product("Rice", 40, "Kg", -3), product("Salt", 20, "Pkt", 0), product("Tea")};

struct ProductPicker
{
    test::SheetWindow w;
    QStringList chosen;
    ProductSelectionBottomSheet *sheet = nullptr;

    explicit ProductPicker(
        std::optional<ProductModel> selected = {}, const QList<ProductModel> &products = kProducts)
    {
        // The callback captures this, so a picker has to stay where it was built for as long as
        // its sheet can report a choice.
        ProductSelectionBottomSheet::show(
            w.page, products, [this](const ProductModel &p) { chosen << p.productName; }, selected,
            "Item");
        sheet = w.sheetContent<ProductSelectionBottomSheet>();
    }
    QStringList lines(int row) const { return test::pickerRowLines(sheet, row); }
    void key(int k) { QTest::keyClick(sheet->searchField(), Qt::Key(k)); }
};

TEST(ProductSelectionBottomSheet, RefusesAnEmptyListWithTheLabel)
{
    test::SheetWindow w;
    EXPECT_EQ(ProductSelectionBottomSheet::show(
                  w.page, {}, [](const ProductModel &) {}, std::nullopt, "Item"),
        nullptr);
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_TRUE(w.messages().contains("No Item available"));
}

TEST(ProductSelectionBottomSheet, CardsShowPriceUnitAndStockInItsColour)
{
    ProductPicker p;
    EXPECT_EQ(p.lines(0), QStringList({"₹52.50|positive", "• Kg|muted", "• Stock: 12.6|link"}));
    EXPECT_EQ(p.lines(1)[2], "• Stock: -3|negative");
    EXPECT_EQ(p.lines(2)[2], "• Stock: 0|negative");
    // Unset values show as a zero price, the word Unit and a zero stock, which takes the same
    // colour as Salt's real zero.
    EXPECT_EQ(p.lines(3), QStringList({"₹0.00|positive", "• Unit|muted", "• Stock: 0|negative"}));
}

TEST(ProductSelectionBottomSheet, SearchMatchesAnywhereInTheNameInAnyCase)
{
    ProductPicker p;
    EXPECT_EQ(p.sheet->searchField()->placeholderText(), "Search item...");
    p.sheet->searchField()->setText("SUG");
    EXPECT_EQ(p.sheet->shownNames(), QStringList {"Brown Sugar"});
    p.sheet->searchField()->setText("zzz");
    EXPECT_EQ(p.sheet->findChild<QLabel *>("pickerEmpty")->text(), "No item found");
    EXPECT_TRUE(p.sheet->findChild<QLabel *>("pickerEmptyHint")->isVisible());
    p.sheet->searchField()->clear();
    EXPECT_EQ(p.sheet->shownNames().size(), 4);
}

TEST(ProductSelectionBottomSheet, ArrowsAndReturnChooseAndTypingDropsTheFocus)
{
    ProductPicker p;
    EXPECT_TRUE(p.sheet->searchField()->hasFocus());
    p.key(Qt::Key_Down);
    p.key(Qt::Key_Down);
    EXPECT_EQ(p.sheet->focusedRow(), 1);
    // Three names still contain an "a", so cards remain, yet the focus returns to -1 and the next
    // Down starts again at row 0.
    QTest::keyClick(p.sheet->searchField(), Qt::Key_A);
    EXPECT_EQ(p.sheet->focusedRow(), -1);
    p.key(Qt::Key_Down);
    EXPECT_EQ(p.sheet->focusedRow(), 0);
    p.key(Qt::Key_Up);
    EXPECT_EQ(p.sheet->focusedRow(), -1);
    EXPECT_TRUE(p.sheet->searchField()->hasFocus());
    p.sheet->searchField()->setText("zzz");
    // The filter has left no card, so Down has nowhere to go and the focus stays at -1.
    p.key(Qt::Key_Down);
    EXPECT_EQ(p.sheet->focusedRow(), -1);
    p.sheet->searchField()->setText("salt");
    p.key(Qt::Key_Down);
    p.key(Qt::Key_Enter); // the number pad's Enter chooses nothing here
    EXPECT_TRUE(p.chosen.isEmpty());
    p.key(Qt::Key_Return);
    EXPECT_EQ(p.chosen, QStringList {"Salt"});
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST(ProductSelectionBottomSheet, ASelectedProductIsRecognisedByNameAlone)
{
    ProductModel onlyName;
    onlyName.productName = "Rice";
    ProductPicker p(onlyName);
    const auto checks = p.sheet->findChildren<QLabel *>("pickerRowCheck");
    // Stops the test unless exactly one card is marked, because checks[0] is read below.
    ASSERT_EQ(checks.size(), 1);
    QWidget *riceCard = p.sheet->list()->itemWidget(p.sheet->list()->item(1));
    EXPECT_EQ(checks[0]->parentWidget(), riceCard);
    QListWidget *list = p.sheet->list();
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list itself.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(p.chosen, QStringList {"Brown Sugar"});
}

} // namespace
} // namespace torvane
