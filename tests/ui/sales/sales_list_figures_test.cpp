/*
 * Pins down what the sales list shows and works out from raw sale rows: derived columns, the
 * totals row, search, sorting and date texts. TradeListFigures is built for sales and works on
 * plain rows, which the helpers here assemble. displayRow and totalRow put computed values in a
 * map under TradeListRow::kDerived, while stored fields such as voucher_number stay at the top
 * level, so the tests unpack that map before comparing.
 */
#include "ui/trade/trade_list_figures.h"

#include "core/number_text.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TradeListFigures saleFigures()
{
    return TradeListFigures(TradeKind::Sale);
}

Row listedSale(const QString &number, const QString &date, const QVariantList &items,
    const QVariantList &sundries = {})
{
    // The number doubles as the id, and the account is Acme in each row, so a search for the party
    // matches whatever rows a test lists.
    return {{"id", number}, {"voucher_number", number}, {"voucher_date", date}, {"account", "Acme"},
        {"sale_items", items}, {"bill_sundry_items", sundries}};
}

QVariantMap listedItem(
    const QString &name, double qty, double amount, const QString &expression = {})
{
    return {{"product_name", name}, {"qty", qty}, {"amount", amount},
        {"quantity_expression", expression}};
}

TEST(SalesListFigures, DerivedColumnsOfOneSale)
{
    struct Case
    {
        QVariantList items;
        const char *summary;
        const char *quantity;
        const char *price;
    };
    // The price is the total amount over the total quantity: 80 / 5 = 16 for A and B, not the mean
    // of their prices 25 and 10. Quantity 0 gives a price of 0 instead of a division by zero. From
    // the third item on, names are replaced by a count.
    const Case cases[] = {
        {{}, "No items", "0.0", "₹0.00"},
        {{listedItem("A", 2, 50)}, "A", "2.0", "₹25.00"},
        {{listedItem("A", 2, 50), listedItem("B", 3, 30)}, "A, B", "5.0", "₹16.00"},
        {{listedItem("A", 1, 10), listedItem("B", 1, 10), listedItem("C", 1, 10)}, "A, B +1 more",
            "3.0", "₹10.00"},
        {{listedItem("A", 0, 10)}, "A", "0.0", "₹0.00"},
    };
    for (const Case &c : cases) {
        const Row shown = saleFigures().displayRow(listedSale("S-1", "2026-04-02", c.items));
        const Row derived = shown.value(TradeListRow::kDerived).toMap();
        EXPECT_EQ(derived.value("items").toString(), c.summary);
        EXPECT_EQ(NumberText::shortForm(derived.value("quantity").toDouble()), c.quantity);
        EXPECT_EQ(NumberText::rupees(derived.value("price").toDouble()), c.price) << c.summary;
    }
    // An item with a blank name still counts as an item, so this is not "No items".
    EXPECT_EQ(
        TradeListFigures::itemsSummary(QVariantList {QVariantMap {{"item", ""}}}), "Unknown Item");
    // The second argument comes back as the position. The items themselves are left out of the
    // display row, so code that needs them has to go to the source row.
    const Row shown
        = saleFigures().displayRow(listedSale("S-4", "2026-04-02", {listedItem("A", 1, 10)}), 4);
    EXPECT_EQ(shown.value("voucher_number"), "S-4");
    EXPECT_FALSE(shown.contains("sale_items"));
    EXPECT_EQ(shown.value(TradeListRow::kDerived).toMap().value("position").toInt(), 4);
}

QVariantMap measuredItem(const QString &name, double qty, const QString &unit, double amount)
{
    QVariantMap item = listedItem(name, qty, amount);
    item.insert("unit", unit);
    return item;
}

TEST(SalesListFigures, QuantitiesAddOnlyWithinTheirUnitAndMixedUnitsHaveNoPrice)
{
    struct Case
    {
        const char *name;
        RowList sales;
        const char *rowQuantity; // of the first sale
        const char *rowPrice;
        const char *totalQuantity;
        const char *totalPrice;
    };
    // Metres and pieces cannot be added, so they are listed side by side and the price is a dash.
    // " M " and "m" count as one unit, shown in the first spelling: 2.5 + 7.5 = 10.00 m, and 1000
    // / 10 = ₹100.00. Rows show one decimal, totals two.
    const Case cases[] = {
        {"metres and pieces in one bill",
            {listedSale("S-1", "2026-04-01",
                {measuredItem("Cloth", 2.5, "m", 450), measuredItem("Button", 10, "pcs", 6500)})},
            "2.5 m, 10.0 pcs", "—", "2.50 m, 10.00 pcs", "—"},
        {"one unit over two bills, spelt two ways",
            {listedSale("S-1", "2026-04-01", {measuredItem("Cloth", 2.5, "m", 250)}),
                listedSale("S-2", "2026-04-02", {measuredItem("Lining", 7.5, " M ", 750)})},
            "2.5 m", "₹100.00", "10.00 m", "₹100.00"},
        {"a unit in each bill",
            {listedSale("S-1", "2026-04-01", {measuredItem("Cloth", 2.5, "m", 250)}),
                listedSale("S-2", "2026-04-02", {measuredItem("Button", 10, "pcs", 50)})},
            "2.5 m", "₹100.00", "2.50 m, 10.00 pcs", "—"},
    };
    for (const Case &c : cases) {
        const Row derived
            = saleFigures().displayRow(c.sales.first()).value(TradeListRow::kDerived).toMap();
        EXPECT_EQ(derived.value("quantity").toString(), c.rowQuantity) << c.name;
        const QVariant price = derived.value("price");
        // The price is a number when there is one and a dash as text when units are mixed, so only
        // the number is formatted here.
        EXPECT_EQ(price.typeId() == QMetaType::Double ? NumberText::rupees(price.toDouble())
                                                      : price.toString(),
            c.rowPrice)
            << c.name;
        const Row total = saleFigures().totalRow(c.sales).value(TradeListRow::kDerived).toMap();
        EXPECT_EQ(total.value("quantity").toString(), c.totalQuantity) << c.name;
        EXPECT_EQ(total.value("price").toString(), c.totalPrice) << c.name;
    }
}

TEST(SalesListFigures, BillSundryComesFromTheStoredTotalElseTheRows)
{
    // Without a stored total the charges are added with their signs: 50 - 20 = 30, which makes the
    // row total 130.00, or 13000 paise.
    Row sale = listedSale("S-1", "2026-04-02", {listedItem("A", 1, 100)},
        {QVariantMap {{"amount", 50}}, QVariantMap {{"amount", -20}}});
    EXPECT_EQ(NumberText::rupees(saleFigures().billSundryAmount(sale).toDouble()), "₹30.00");
    EXPECT_EQ(saleFigures().rowTotal(sale), Money::fromPaise(13000));
    // A stored total wins over the charge rows, which still add up to 30.
    sale.insert("total_bs_amount", 12.5);
    EXPECT_EQ(saleFigures().billSundryAmount(sale), Money::fromPaise(1250));
}

TEST(SalesListFigures, TheTotalsRowShowsGroupedRupeesOverTheRowsShown)
{
    const RowList shown {listedSale("S-1", "2026-04-01", {listedItem("A", 1, 100)}),
        listedSale("S-2", "2026-04-02", {listedItem("B", 3, 200)})};
    // The average is taken over all pieces, 300 / 4 = 75, not over the two bills. Unlike a display
    // row, the totals row carries finished text, so its figures are compared as strings.
    const Row total = saleFigures().totalRow(shown);
    const Row derived = total.value(TradeListRow::kDerived).toMap();
    EXPECT_EQ(total.value("voucher_date"), "TOTAL");
    EXPECT_EQ(total.value("voucher_number"), "2 Records");
    EXPECT_EQ(total.value("account"), "All Accounts");
    EXPECT_EQ(derived.value("items"), "All Items");
    EXPECT_EQ(derived.value("quantity"), "4.00");
    EXPECT_EQ(derived.value("price"), "₹75.00");
    EXPECT_EQ(derived.value("amount"), "₹300.00");
    EXPECT_EQ(derived.value("bill_sundry"), "₹0.00");
    EXPECT_EQ(derived.value("total_amount"), "₹300.00");
    EXPECT_EQ(total.value("actions"), "Actions");

    // 100 / 3 does not come out even and is rounded to the paisa. The empty date does no harm to
    // the totals.
    const Row thirds = saleFigures().totalRow({listedSale("S-3", "", {listedItem("A", 3, 100)})});
    EXPECT_EQ(thirds.value(TradeListRow::kDerived).toMap().value("price"), "₹33.33");
}

TEST(SalesListFigures, SearchFindsNumberPartyNotesQuantityAndTheFirstTwoProducts)
{
    const RowList rows {
        listedSale("INV-1", "2026-04-01", {listedItem("Soap", 2, 20), listedItem("Oil", 3, 30)}),
        listedSale("INV-2", "2026-04-02",
            {listedItem("Rice", 1, 10), listedItem("Dal", 1, 10), listedItem("Salt", 1, 10)}),
    };
    struct Case
    {
        const char *text;
        QStringList numbers;
    };
    // "5.0" matches the summed quantity 2 + 3 of INV-1 as the list shows it, not one of its items.
    // Salt is the third product of INV-2, which the summary hides behind "+1 more", so it is not
    // found. An empty text returns every row.
    const Case cases[] = {{"5.0", {"INV-1"}}, {"inv-2", {"INV-2"}}, {"acme", {"INV-1", "INV-2"}},
        {"OIL", {"INV-1"}}, {"salt", {}}, {"", {"INV-1", "INV-2"}}};
    for (const Case &c : cases) {
        QStringList found;
        for (const Row &sale : saleFigures().search(rows, c.text))
            found << sale.value("voucher_number").toString();
        EXPECT_EQ(found, c.numbers) << c.text;
    }
}

TEST(SalesListFigures, SortsStablyWithUnreadableDatesFirst)
{
    RowList rows {listedSale("B", "2026-04-02", {listedItem("A", 1, 300)}),
        listedSale("a", "junk", {listedItem("A", 1, 100)}),
        listedSale("C", "2026-04-01", {listedItem("A", 1, 300)})};
    const auto order = [&rows] {
        QStringList out;
        for (const Row &sale : rows)
            out << sale.value("voucher_number").toString();
        return out;
    };
    // sort works in place, so each call starts from the order the previous one left, which is what
    // the check on equal amounts builds on. The unreadable date ranks below the real ones: first
    // ascending, last descending.
    saleFigures().sort(rows, "voucher_date", true);
    EXPECT_EQ(order(), QStringList({"a", "C", "B"}));
    saleFigures().sort(rows, "voucher_date", false);
    EXPECT_EQ(order(), QStringList({"B", "C", "a"}));
    saleFigures().sort(rows, "voucher_number", true);
    EXPECT_EQ(order(), QStringList({"B", "C", "a"})); // upper case before lower
    saleFigures().sort(rows, "amount", false);
    EXPECT_EQ(order(), QStringList({"B", "C", "a"})); // equal amounts keep their order
    // Sorting by price leaves the order alone; otherwise a, at ₹100, would come first.
    saleFigures().sort(rows, "price", true);
    EXPECT_EQ(order(), QStringList({"B", "C", "a"}));
}

TEST(SalesListFigures, QuantityExpressionsAndDates)
{
    // A stored expression is shown as typed, 3*4 rather than 12. Without one the quantity stands
    // in, and a missing quantity gives 0.
    const Row sale = listedSale("S", "2026-04-02",
        {listedItem("A", 12, 1, "3*4"), listedItem("B", 2, 1),
            QVariantMap {{"product_name", "C"}}});
    EXPECT_EQ(saleFigures().quantityExpressions(sale), "3*4, 2.0, 0");
    // Items may also arrive as JSON text under "items" with camel-case keys. Text that cannot be
    // parsed gives N/A.
    EXPECT_EQ(saleFigures().quantityExpressions({{"items", R"([{"quantityExpression": "1+1"}])"}}),
        "1+1");
    EXPECT_EQ(saleFigures().quantityExpressions({{"items", "not json"}}), "N/A");
    // The list's column says the same, from its one pass over the items.
    const auto shownExpressions = [](const Row &row) {
        return saleFigures()
            .displayRow(row)
            .value(TradeListRow::kDerived)
            .toMap()
            .value("quantityExpressions")
            .toString();
    };
    EXPECT_EQ(shownExpressions(sale), "3*4, 2.0, 0");
    // A list whose only entry is not a map counts as having no items.
    EXPECT_EQ(shownExpressions({{"sale_items", QVariantList {QString("x")}}}), "N/A");
    EXPECT_EQ(shownExpressions({{"items", R"([{"qty": 2.5}])"}}), "2.5");
    // Only ISO dates are converted, and a time part is dropped. "TOTAL" passes through because the
    // totals row puts that word in the date column. A date already formatted is invalid as input,
    // so the conversion must not run twice.
    EXPECT_EQ(TradeListRow::formatDate("2026-04-02"), "02/04/2026");
    EXPECT_EQ(TradeListRow::formatDate("2026-04-02T10:30:00"), "02/04/2026");
    EXPECT_EQ(TradeListRow::formatDate("TOTAL"), "TOTAL");
    EXPECT_EQ(TradeListRow::formatDate(""), "Invalid Date");
    EXPECT_EQ(TradeListRow::formatDate("02/04/2026"), "Invalid Date");
}

} // namespace
} // namespace torvane
