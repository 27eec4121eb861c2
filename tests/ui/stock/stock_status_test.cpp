/*
 * Tests the stock status screen, the row functions beneath it and the movement sheet of a single
 * product. The screen tests add products through purchases and sales, open the screen, wait for it
 * to load, and then read its table, cards and filters. The StockStatusRows tests need no books and
 * check number bounds, fallbacks and sort order on plain rows. The sheet tests add movements and
 * read the totals and rows shown for them.
 */
#include "ui/stock/stock_status.h"

#include "support/stock_screen_books.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/stock/product_movement_sheet.h"
#include "ui/stock/stock_status_filters.h"
#include "ui/stock/stock_status_rows.h"
#include "ui/tables/centralized_data_table.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Columns of the stock status table, counting its "#" column.
enum StatusColumn { kImage = 1, kName, kStock, kStatus, kPrice, kValue };

// Fixture for the screen tests. Stock goes in first, then openStatus() sets `screen`, which the
// reading helpers use without a null check, so none of them may be called earlier.
class StockStatusScreen : public test::StockScreenBooks
{
protected:
    StockStatus *openStatus()
    {
        screen = open(new StockStatus({}));
        // Waits for the load to end, so that a test does not read a table still being filled.
        settle([this] { return !screen->isLoading(); });
        return screen;
    }
    // Each product bought in at `rate`, so its stock is `stock` (a negative stock sold).
    static void stocked(const QString &name, double stock, double rate = 1, const Row &columns = {})
    {
        addProduct(name, columns);
        // At least one unit is bought, so that there is a purchase at `rate` even where no stock
        // remains. A stock of 10 is one purchase of 10; 0 is 1 bought and -1 sold; -3 is 1 bought
        // and -4 sold.
        addMovement(name, "PURCHASE", std::max(stock, 1.0), rate);
        if (stock < 1)
            addMovement(name, "SALE", stock - 1, rate);
    }
    // Reads the rows the screen holds after filtering and sorting, not the table's cells; rowOf()
    // looks at the table itself.
    QStringList names() const
    {
        QStringList out;
        for (const Row &row : screen->visibleRows())
            out << row.value("name").toString();
        return out;
    }
    // Gives the row as the table stands now, so a later sort or filter makes it stale. The result
    // is -1 when no row has the name.
    int rowOf(const QString &name) const
    {
        const CentralizedDataTable *table = screen->table();
        for (int r = 0; r < table->view()->model()->rowCount(); ++r)
            if (table->text(r, kName) == name)
                return r;
        return -1;
    }
    // A cell without a foreground colour gives an invalid QColor, which is unequal to any of the
    // theme colours.
    QColor colourOf(int row, int column) const
    {
        return screen->table()
            ->view()
            ->model()
            ->index(row, column)
            .data(Qt::ForegroundRole)
            .value<QColor>();
    }
    QString card(const QString &name) const
    {
        return textOf(screen->summaryCards()->findChild<QWidget *>(name), "figureValue");
    }
    void typeInto(const QString &field, const QString &text)
    {
        // Types as a user would. The old text is selected and removed first, or the new keys would
        // be added to it; an empty `text` just clears the field.
        QLineEdit *line = screen->findChild<CentralizedTextField *>(field)->lineEdit();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
    }

    StockStatus *screen = nullptr;
};

TEST_F(StockStatusScreen, ShowsEachProductsStatusInItsColour)
{
    struct Case
    {
        const char *name;
        double stock;
        const char *shown;
        const char *status;
        QColor statusColour;
        std::optional<QColor> stockColour;
    };
    using Role = AppTheme::Role;
    const QColor red = AppTheme::color(Role::Negative, false);
    const QColor orange = AppTheme::color(Role::Warning, false);
    const QColor green = AppTheme::color(Role::Positive, false);
    // The status and the stock figure are coloured by different rules: at 0 the status is red but
    // the figure orange, and the figure turns red below zero. A stock of 10 is already "In Stock",
    // while 9.5 is low.
    const Case cases[] = {
        {"Ten", 10, "10.00", "In Stock", green, std::nullopt},
        {"Nine and a half", 9.5, "9.50", "Low Stock", orange, orange},
        {"None", 0, "0.00", "Out of Stock", red, orange},
        {"Short", -3, "-3.00", "Out of Stock", red, red},
    };
    for (const Case &c : cases)
        stocked(c.name, c.stock);
    openStatus();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int row = rowOf(c.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(screen->table()->text(row, kStock), c.shown);
        EXPECT_EQ(screen->table()->text(row, kStatus), c.status);
        EXPECT_EQ(colourOf(row, kStatus), c.statusColour);
        if (c.stockColour) {
            EXPECT_EQ(colourOf(row, kStock), *c.stockColour);
        } else {
            // For a product in stock no exact colour is laid down, just that the figure does not
            // carry the warning colour.
            EXPECT_NE(colourOf(row, kStock), orange);
        }
    }
    // The low stock card counts 9.5, 0 and -3, so products that are out of stock are among its
    // three.
    EXPECT_EQ(card("lowStockCard"), "3");
    EXPECT_EQ(card("totalProductsCard"), "4");
}

TEST_F(StockStatusScreen, OrdersByCharacterCodeAndSortsEachColumnByWhatItShows)
{
    stocked("apple", 20, 2);
    stocked("Banana", 5, 10);
    stocked("cherry", 12, 1);
    openStatus();
    // Capital letters have lower codes than small ones (B is 66, a is 97), so Banana comes before
    // apple until a header is clicked.
    EXPECT_EQ(names(), QStringList({"Banana", "apple", "cherry"}));
    struct Case
    {
        int column;
        QStringList order;
    };
    // Value: apple 40, Banana 50, cherry 12; Avg Price: 2, 10, 1.
    const Case cases[] = {
        {kStock, {"Banana", "cherry", "apple"}},
        {kStock, {"apple", "cherry", "Banana"}},
        {kValue, {"cherry", "apple", "Banana"}},
        {kValue, {"Banana", "apple", "cherry"}},
        {kPrice, {"cherry", "apple", "Banana"}},
    };
    // The cases share one table and depend on their order: the first click on a column sorts it
    // upwards, the second turns it round. Stock goes 5, 12, 20 and then 20, 12, 5.
    for (const Case &c : cases) {
        screen->table()->clickHeader(c.column);
        EXPECT_EQ(names(), c.order) << c.column;
        // names() reads the screen's rows, so the table's first cell is checked as well to show
        // that the table follows them.
        EXPECT_EQ(screen->table()->text(0, kName), c.order.first());
    }
    EXPECT_TRUE(screen->table()->headerText(kPrice).endsWith("↑"));
}

TEST_F(StockStatusScreen, PrintsWholeRupeesWithoutGroupingAndTotalsOnlyWhatIsShown)
{
    stocked("Drill", 1, 12345.6, {{"category", "Tools"}});
    stocked("Nail", 4, 1, {{"category", "Hardware"}});
    stocked("Paint", 2, 100);
    openStatus();
    // One unit at 12345.6 is rounded to 12346 for display.
    EXPECT_EQ(screen->table()->text(rowOf("Drill"), kValue), "₹12346");
    // 12345.6 + 4 + 200 is 12549.6, shown as 12550. The three categories on the next card count
    // Paint's empty one.
    EXPECT_EQ(card("totalValueCard"), "₹12550");
    EXPECT_EQ(card("categoriesCard"), "3");

    screen->filters()->chooseCategory("Hardware");
    EXPECT_EQ(names(), QStringList({"Nail"}));
    // The totals row follows the filter, while the cards go on counting all three products.
    EXPECT_EQ(screen->table()->totalText(kName), "1 Products");
    EXPECT_EQ(screen->table()->totalText(kValue), "₹4");
    EXPECT_EQ(card("totalProductsCard"), "3");

    // A product without a category is offered as the empty category, and only it is kept.
    screen->filters()->openCategorySheet();
    auto *options = w.navigator->openSheets().last()->findChild<QComboBox *>("filterSection");
    QStringList offered;
    for (int i = 0; i < options->count(); ++i)
        offered << options->itemText(i);
    EXPECT_EQ(offered, QStringList({"All Categories", "Tools", "Hardware", ""}));
    // Index 3 is the empty category, after "All Categories" and the two named ones. The choice is
    // then applied with the sheet's own button.
    options->setCurrentIndex(3);
    w.navigator->openSheets().last()->findChild<QPushButton *>("filterApply")->click();
    EXPECT_EQ(names(), QStringList({"Paint"}));
}

TEST_F(StockStatusScreen, TotalsStockUnitByUnitAndGivesNoMeanPriceOverMixedUnits)
{
    stocked("Cloth", 450.5, 100, {{"unit", "m"}, {"category", "Fabric"}});
    stocked("Lining", 20, 50, {{"unit", "M"}, {"category", "Fabric"}});
    stocked("Button", 10, 2, {{"unit", "pcs"}, {"category", "Trims"}});
    openStatus();
    // The units m and M are added together and shown as m: 450.5 + 20 gives 470.50. Pieces stay a
    // separate figure.
    EXPECT_EQ(card("totalStockCard"), "470.50 m, 10.00 pcs");
    EXPECT_EQ(screen->table()->totalText(kStock), "470.50 m, 10.00 pcs");
    // A mean over metres and pieces would say nothing, so a dash stands in its place.
    EXPECT_EQ(screen->table()->totalText(kPrice), "—");

    screen->filters()->chooseCategory("Fabric");
    EXPECT_EQ(screen->table()->totalText(kStock), "470.50 m");
    // Once the filter leaves one unit, the mean is taken over products and not weighted by stock:
    // (100 + 50) / 2 is 75, where weighting would give about 97.87.
    EXPECT_EQ(screen->table()->totalText(kPrice), "₹75.00");
    EXPECT_EQ(card("totalStockCard"), "470.50 m, 10.00 pcs") << "the cards count every product";
}

TEST_F(StockStatusScreen, FiltersByCentreAndRangesWithBothEndsInside)
{
    for (const auto &[name, stock] : std::initializer_list<std::pair<const char *, double>> {
             {"A", -6}, {"B", -5}, {"C", 0}, {"D", 1}, {"E", 30}})
        stocked(name, stock, 10);
    openStatus();
    // The products were added without a centre, so choosing "Unassigned" keeps all five.
    screen->filters()->chooseCenter("Unassigned");
    EXPECT_EQ(names().size(), 5);

    // B at -5 and C at 0 lie on the bounds and stay; A at -6 and D at 1 fall outside.
    typeInto("minStockFilter", "-5");
    typeInto("maxStockFilter", "0");
    EXPECT_EQ(names(), QStringList({"B", "C"}));

    typeInto("minStockFilter", "");
    typeInto("maxStockFilter", "");
    // A minimum above the maximum is not swapped or ignored. No value can meet both, so the list
    // is empty and the empty view appears, though the cards still count five.
    typeInto("minValueFilter", "100");
    typeInto("maxValueFilter", "50");
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(screen->findChild<QWidget *>("stockStatusEmpty")->isVisible());
    EXPECT_EQ(card("totalProductsCard"), "5");

    // A category is chosen on top of the typed bounds, so that clearing has both kinds of filter
    // to reset.
    screen->filters()->chooseCategory("General");
    screen->findChild<QPushButton *>("filtersClearAll")->click();
    EXPECT_EQ(names().size(), 5);
    EXPECT_TRUE(screen->findChild<CentralizedTextField *>("minValueFilter")->text().isEmpty());
    EXPECT_EQ(
        screen->findChild<CentralizedTextField *>("categoryFilter")->text(), "All Categories");
}

// Text that is not a number gives no bound instead of 0, which would filter rows. Outer spaces and
// an exponent are accepted, but a grouping comma is not.
TEST(StockStatusRows, TakeADecimalBoundAndNothingElse)
{
    struct Case
    {
        const char *text;
        std::optional<double> bound;
    };
    const Case cases[] = {{"abc", std::nullopt}, {"1,000", std::nullopt}, {"", std::nullopt},
        {".", std::nullopt}, {"1e3", 1000}, {" -5 ", -5}, {"12.5", 12.5}};
    for (const Case &c : cases)
        EXPECT_EQ(StockStatusRows::bound(c.text), c.bound) << c.text;
}

// The product name serves as both id and name. The shown price is the average purchase price, here
// 2.5, and falls back to the sale price, here 1.5, when the former is 0. An empty record still
// yields a row with all its keys, so readers need not test for missing ones.
TEST(StockStatusRows, MakeEachRowOfItsRecordOrOfTheFallbacks)
{
    const struct
    {
        Row record;
        Row row;
    } cases[] = {
        {{{"productName", "Drill"}, {"materialCenter", "Main"}, {"category", "Tools"},
             {"currentStock", 4}, {"unit", "pcs"}, {"avgPrice", 2.5}, {"stockValue", 10},
             {"avgSalePrice", 3.5}, {"stockStatus", "Low Stock"}},
            {{"id", "Drill"}, {"name", "Drill"}, {"materialCenter", "Main"}, {"category", "Tools"},
                {"openingStockBalance", 4.0}, {"unit", "pcs"}, {"avgPrice", 2.5},
                {"stockValue", 10.0}, {"finalPrice", 3.5}, {"shownPrice", 2.5},
                {"imagePaths", QStringList()}, {"stockStatus", "Low Stock"}}},
        // Nothing bought: the sale price is shown.
        {{{"productName", "Nail"}, {"avgPrice", 0.0}, {"avgSalePrice", 1.5}},
            {{"id", "Nail"}, {"name", "Nail"}, {"materialCenter", "Unassigned"},
                {"category", "General"}, {"openingStockBalance", 0.0}, {"unit", ""},
                {"avgPrice", 0.0}, {"stockValue", 0.0}, {"finalPrice", 1.5}, {"shownPrice", 1.5},
                {"imagePaths", QStringList()}, {"stockStatus", "Unknown"}}},
        {{},
            {{"id", QString()}, {"name", QString()}, {"materialCenter", "Unassigned"},
                {"category", "General"}, {"openingStockBalance", 0.0}, {"unit", ""},
                {"avgPrice", 0.0}, {"stockValue", 0.0}, {"finalPrice", 0.0}, {"shownPrice", 0.0},
                {"imagePaths", QStringList()}, {"stockStatus", "Unknown"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StockStatusRows::fromRecord(c.record), c.row)
            << c.record.value("productName").toString().toStdString();
}

// The whole number -1 and the double 3.0 are compared as numbers, so s precedes n. The row without
// the key comes first and the text last.
TEST(StockStatusRows, OrderMissingValuesFirstThenNumbersThenTexts)
{
    const RowList rows {{{"name", "t"}, {"key", "text"}}, {{"name", "n"}, {"key", 3.0}},
        {{"name", "m"}}, {{"name", "s"}, {"key", -1}}};
    QStringList order;
    for (const Row &row : StockStatusRows::visible(rows, {}, "key", true))
        order << row.value("name").toString();
    EXPECT_EQ(order, QStringList({"m", "s", "n", "t"}));
}

// Fixture for the movement sheet. Whatever the name, the sheet is handed a stock of 6.0, which
// agrees with Bolt's movements, 10 bought less 4 sold.
class ProductMovementSheetTest : public test::StockScreenBooks
{
protected:
    ProductMovementSheet *openSheet(const QString &name)
    {
        BottomSheet *sheet
            = ProductMovementSheet::show(w.page, {{"name", name}, {"openingStockBalance", 6.0}});
        // Looked up under the sheet just opened, so a second call in a test gets its own content
        // and not that of the first.
        auto *content = sheet->findChild<ProductMovementSheet *>();
        settle([content] { return !content->isLoading(); });
        return content;
    }
    static QString total(QWidget *sheet, const QString &card)
    {
        return textOf(sheet->findChild<QWidget *>(card), "totalValue");
    }
};

TEST_F(ProductMovementSheetTest, TotalsByTheSignOfEachMovementNewestFirst)
{
    // The oldest movement is added last, so the order expected below has to come from the dates
    // and not from the order of entry.
    addMovement("Bolt", "PURCHASE", 10, 5, "2026-04-01T10:00:00.000");
    addMovement("Bolt", "SALE", -4, 9, "2026-04-02T10:00:00.000");
    addMovement("Bolt", "ADJUSTMENT", 0, 1, "2026-03-01T10:00:00.000");
    ProductMovementSheet *sheet = openSheet("Bolt");
    EXPECT_EQ(textOf(sheet, "movementSheetStock"), "Current Stock: 6.00");
    EXPECT_EQ(total(sheet, "totalPurchaseCard"), "10.00");
    // Sales are totalled without their minus sign, while the row of the sale below keeps it:
    // -4.00.
    EXPECT_EQ(total(sheet, "totalSalesCard"), "4.00");
    EXPECT_EQ(total(sheet, "balanceStockCard"), "6.00");
    const CentralizedDataTable *table = sheet->table();
    struct Case
    {
        const char *date;
        const char *type;
        const char *quantity;
        QColor colour;
    };
    const QColor red = AppTheme::color(AppTheme::Role::Negative, false);
    const QColor green = AppTheme::color(AppTheme::Role::Positive, false);
    // The arrow and colour follow the sign of the quantity, not the type. A quantity of zero is
    // shown like an outgoing one, with the up arrow and in red.
    const Case cases[] = {{"2026-04-02", "↑ Sale", "-4.00", red},
        {"2026-04-01", "↓ Purchase", "10.00", green}, {"2026-03-01", "↑ Adjustment", "0.00", red}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table->text(r, 1), cases[r].date);
        EXPECT_EQ(table->text(r, 2), cases[r].type);
        EXPECT_EQ(table->text(r, 3), cases[r].quantity);
        EXPECT_EQ(table->view()->model()->index(r, 2).data(Qt::ForegroundRole).value<QColor>(),
            cases[r].colour);
    }
    // 4 units at 9 make 36, shown as a positive amount although the quantity is negative.
    EXPECT_EQ(table->text(0, 5), "₹36.00");

    // A product without movements gets the empty text, even though the stock handed to the sheet
    // is 6.
    ProductMovementSheet *none = openSheet("Nothing");
    EXPECT_EQ(textOf(none, "emptyText"), "No transactions found");
}

} // namespace
} // namespace torvane
