/*
 * Drives SalesFormState directly to pin down how the quantity, price, amount and charges of an
 * item row follow one another. Typing is imitated in two steps, first the text of a box and then
 * the matching apply method, because the text on show and the number behind it are kept
 * separately. Each case starts from a new SalesItemForm, whose freight charge reveals whether the
 * charges were worked out again.
 */
#include "ui/sales/sales_form_state.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A form with one item row and a 10 % freight charge that follows it.
struct SalesItemForm
{
    SalesItemForm()
    {
        // Replaces the state's own charge rows, so freight() can rely on the first one. The
        // positivity entry of true makes Freight an addition.
        state.billSundryItems = {std::make_shared<BillSundryItem>("Freight", 10, 0, 1)};
        state.billSundryPositivity = {{"Freight", true}};
    }
    SaleItem &row() { return *state.saleItems.first(); }
    QString boxes()
    {
        return row().qtyController.text() + " " + row().priceController.text() + " "
            + row().amountController.text();
    }
    double freight() const { return state.billSundryItems.first()->amount; }
    SalesFormState state;
};

TEST(SalesItemRules, TypedFiguresWorkOutTheOthersAndTheCharges)
{
    struct Step
    {
        char box; // q, p or a
        const char *text;
    };
    struct Case
    {
        std::vector<Step> steps;
        double qty, price, amount;
        const char *priceBox, *amountBox;
    };
    // With quantity 0 a typed amount of 500 is kept and the price stays 250; with quantity 4 an
    // amount of 1000 gives the price 1000 / 4, written as 250.00. A typed price keeps its own
    // spelling, and "two" counts as 0.
    const Case cases[] = {
        {{{'p', "250"}}, 0, 250, 0, "250", "0.00"},
        {{{'p', "250"}, {'a', "500"}}, 0, 250, 500, "250", "0.00"},
        {{{'q', "4"}, {'a', "1000"}}, 4, 250, 1000, "250.00", "0.00"},
        {{{'q', "3"}, {'p', "12.5"}}, 3, 12.5, 37.5, "12.5", "37.50"},
        {{{'q', "two"}, {'p', "9"}}, 0, 9, 0, "9", "0.00"},
    };
    for (const Case &c : cases) {
        SalesItemForm form;
        for (const Step &step : c.steps) {
            SaleItem &row = form.row();
            if (step.box == 'q') {
                row.qtyController.setText(step.text);
                form.state.applyQuantityText(row, step.text);
            } else if (step.box == 'p') {
                row.priceController.setText(step.text);
                form.state.applyPriceText(row, step.text);
            } else {
                row.amountController.setText(step.text);
                form.state.applyAmountText(row, step.text);
            }
        }
        EXPECT_DOUBLE_EQ(form.row().qty, c.qty);
        EXPECT_DOUBLE_EQ(form.row().price, c.price);
        EXPECT_DOUBLE_EQ(form.row().amount, c.amount);
        EXPECT_EQ(form.row().priceController.text(), c.priceBox);
        // After typing in the amount box its text is the user's own, so amountBox is not compared
        // in those cases.
        if (c.steps.back().box != 'a') {
            EXPECT_EQ(form.row().amountController.text(), c.amountBox);
        }
        EXPECT_DOUBLE_EQ(form.freight(), c.amount / 10);
    }
}

TEST(SalesItemRules, TheQuantitySheetWorksOutItsExpression)
{
    struct Case
    {
        const char *typed;
        double qty;
        const char *box;
    };
    // A worked expression is rewritten as its result, 7.50, but "5-10" stays in the box although
    // the quantity is -5. The state accepts that value; the quantity sheet is what refuses it.
    const Case cases[]
        = {{"12", 12, "12"}, {"2.5*3", 7.5, "7.50"}, {"5-10", -5, "5-10"}, {"abc", 0, "abc"}};
    for (const Case &c : cases) {
        SalesItemForm form;
        form.row().price = 10;
        form.state.applyQuantitySheet(form.row(), "bags", c.typed, "");
        EXPECT_DOUBLE_EQ(form.row().qty, c.qty) << c.typed;
        EXPECT_EQ(form.row().qtyController.text(), c.box) << c.typed;
        EXPECT_DOUBLE_EQ(form.row().amount, c.qty * 10) << c.typed;
        EXPECT_EQ(form.row().quantityExpression, QString(c.typed));
        EXPECT_TRUE(form.row().hasQuantityDetails());
        EXPECT_EQ(form.state.quantitySheetValue(form.row()), c.typed);
    }
    // With no expression stored, the sheet starts from the row's number, written with one decimal.
    SalesItemForm fresh;
    EXPECT_EQ(fresh.state.quantitySheetValue(fresh.row()), "0.0");
    fresh.row().qty = 3;
    EXPECT_EQ(fresh.state.quantitySheetValue(fresh.row()), "3.0");
}

TEST(SalesItemRules, AChosenProductBringsItsPriceElseTheAverageAndTheStockLine)
{
    ProductModel soap;
    soap.productName = "Soap";
    soap.unit = "PCS";
    soap.onSalePrice = 40;
    ProductModel bare;
    bare.productName = "Bare";

    SalesItemForm form;
    // Only the number is set, not the box, so the amount becomes 2 × 40 = 80 while the box still
    // shows 0.0. The sale price of 40 wins over the average of 31.
    form.row().qty = 2;
    form.state.applyProduct(form.row(), soap, 31);
    EXPECT_EQ(form.row().itemController.text(), "Soap");
    EXPECT_EQ(form.row().unitController.text(), "PCS");
    EXPECT_EQ(form.boxes(), "0.0 40.0 80.00"); // the quantity box keeps what it showed
    EXPECT_DOUBLE_EQ(form.freight(), 8);
    // With neither a sale price nor an average, the earlier 40 and PCS are cleared rather than
    // carried over.
    form.state.applyProduct(form.row(), bare, 0);
    EXPECT_EQ(form.row().priceController.text(), "0.0");
    EXPECT_EQ(form.row().unit, "");

    // At zero or below, the average price is left out and the wording changes. A product without a
    // unit reads "units".
    EXPECT_EQ(form.state.stockMessage(soap, 12, 8), "Available: 12.0 PCS | Avg Price: ₹8.00");
    EXPECT_EQ(form.state.stockMessage(bare, 0, 0), "OUT OF STOCK! Available: 0.0 units");
    EXPECT_EQ(form.state.stockMessage(soap, -2, 8), "OUT OF STOCK! Available: -2.0 PCS");
}

TEST(SalesItemRules, RemovingKeepsTheLastRowAndNumbersTheRest)
{
    SalesItemForm form;
    // A refused removal returns false, so the form keeps a row to type in. Below, removing the
    // middle of three rows turns number 3 into number 2.
    EXPECT_FALSE(form.state.removeItem(form.row()));
    form.state.addItem();
    form.state.addItem();
    ASSERT_EQ(form.state.saleItems.size(), 3);
    EXPECT_EQ(form.state.saleItems.last()->sn, 3);
    EXPECT_TRUE(form.state.removeItem(*form.state.saleItems.at(1)));
    EXPECT_EQ(form.state.saleItems.size(), 2);
    EXPECT_EQ(form.state.saleItems.last()->sn, 2);
    EXPECT_EQ(form.state.unitChoices(), QStringList({"PCS", "KG", "LITER", "METER"}));
}

} // namespace
} // namespace torvane
