/*
 * Checks what a sales form holds from entry to saving: when it refuses to save, which rows and
 * fields it sends, and how it is filled from a stored sale and emptied again. The tests work on
 * SalesFormState directly, without a window or a database. The last one loads, resets and loads
 * again on one object, so anything left over from the earlier sale would show.
 */
#include "ui/sales/sales_form_state.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(SalesFormState, RefusesToSaveInTheOrderOfItsChecks)
{
    struct Case
    {
        const char *number, *party;
        double qty, price;
        const char *refusal;
    };
    // The first case lacks both number and party, yet only the number is reported, which fixes the
    // order. Text made of spaces counts as empty. An item needs quantity and price: 2 x 0 and 0 x
    // 5 are both refused.
    const Case cases[] = {
        {" ", "", 1, 1, "Please enter Voucher Number"},
        {"S-1", "  ", 1, 1, "Please select Account"},
        {"S-1", "Acme", 2, 0, "Please add at least one item with quantity, price, and amount"},
        {"S-1", "Acme", 0, 5, "Please add at least one item with quantity, price, and amount"},
        {"S-1", "Acme", 2, 5, ""},
    };
    for (const Case &c : cases) {
        SalesFormState state;
        state.voucherNumberController.setText(c.number);
        state.partyController.setText(c.party);
        SaleItem &row = *state.saleItems.first();
        row.item = "Soap";
        row.qty = c.qty;
        row.price = c.price;
        row.amount = c.qty * c.price;
        // No refusal is an empty optional, turned into an empty text to fit the table.
        EXPECT_EQ(state.saveRefusal().value_or(QString()), c.refusal) << c.number << c.party;
    }
}

TEST(SalesFormState, SendsNamedRowsAndTheShippingPartyOnlyWhenBilledElsewhere)
{
    SalesFormState state;
    state.saleItems.first()->item = "Soap";
    // Brush has no quantity and no amount but is still sent, because the name alone decides. The
    // blank third row is left out.
    state.saleItems.append(std::make_shared<SaleItem>(2, "Brush", 0, "PCS", 5, 0));
    state.saleItems.append(SalesFormState::emptyItem(3));
    state.billSundryItems.append(std::make_shared<BillSundryItem>("Freight", 0, 20, 2));
    state.shippingPartyController.setText("Depot");
    state.brokerNumberController.setText("98200");

    QStringList names;
    for (const Row &item : state.itemMaps())
        names << item.value("product_name").toString();
    EXPECT_EQ(names, QStringList({"Soap", "Brush"}));
    EXPECT_EQ(state.itemMaps().first().value("quantity_expression"), "");
    ASSERT_EQ(state.billSundryMaps().size(), 1);
    EXPECT_EQ(state.billSundryMaps().first().value("label"), "Freight");
    // The depot typed above stays in its box but is sent as an empty text until the billing type
    // calls for it. Changing the type is enough to bring it back, with no retyping.
    EXPECT_EQ(state.transportMap().value("shippingPartyName"), "");
    EXPECT_EQ(state.transportMap().value("brokerMobile"), "98200");
    // The count pins the whole set of transport fields, so adding or losing one fails here.
    EXPECT_EQ(state.transportMap().size(), 19);
    state.billingType = SalesFormState::kBillingShipping;
    EXPECT_EQ(state.transportMap().value("shippingPartyName"), "Depot");
}

TEST(SalesFormState, AResetLeavesAFreshVoucherAndEndsEditing)
{
    // The time is passed in and fixed, which lets the date after a reset be compared exactly.
    const QDateTime now(QDate(2026, 4, 2), QTime(9, 0));
    SalesFormState state;
    state.loadForEditing(
        {{"id", 7}, {"voucher_number", "S-7"}, {"account", "Acme"}, {"voucher_date", "2026-03-01"},
            {"party_state", "Goa"}, {"vehicle_no", "MH12"}, {"gst_nature", "GST SALE (18%)"},
            {"sale_items",
                QVariantList {Row {{"product_name", "Soap"}, {"qty", 12}, {"price", 5},
                    {"amount", 60}, {"quantity_expression", "3*4"}}}}},
        {{{"label", "Freight"}, {"percent", 18}, {"amount", 10.8}, {"is_positive", false}}}, now);
    EXPECT_EQ(state.editingSaleId, QString("7"));
    EXPECT_EQ(state.editingVoucherNumber, QString("S-7"));
    EXPECT_EQ(state.voucherDate.date(), QDate(2026, 3, 1));
    EXPECT_EQ(state.partyStateController.text(), "Goa");
    EXPECT_EQ(state.vehicleNoController.text(), "MH12");
    ASSERT_EQ(state.saleItems.size(), 1);
    // The quantity box shows the stored expression "3*4" and not its result, 12.
    EXPECT_EQ(state.saleItems.first()->qtyController.text(), "3*4");
    EXPECT_EQ(state.billSundryItems.first()->percentController.text(), "18.0");
    EXPECT_FALSE(state.billSundryItems.first()->isPositive);

    // Both editing marks must be cleared together with the fields, or the next voucher would still
    // pass for S-7.
    state.resetForm(now);
    EXPECT_FALSE(state.editingSaleId.has_value());
    EXPECT_FALSE(state.editingVoucherNumber.has_value());
    EXPECT_EQ(state.gstNature, "L/GST-Exempt");
    EXPECT_EQ(state.billingTypeController.text(), "As Selected Party");
    EXPECT_EQ(state.partyStateController.text(), "-");
    EXPECT_EQ(state.voucherNumberController.text(), "");
    EXPECT_EQ(state.vehicleNoController.text(), "");
    EXPECT_EQ(state.voucherDate, now);
    // A reset leaves one blank item row and one blank sundry row to type into, not empty lists.
    ASSERT_EQ(state.saleItems.size(), 1);
    EXPECT_TRUE(state.saleItems.first()->item.isEmpty());
    ASSERT_EQ(state.billSundryItems.size(), 1);
    EXPECT_TRUE(state.billSundryItems.first()->isPositive);

    // No id, no rows and an unreadable date: the state falls back to one row of each kind and to
    // the given time, and without an id it does not count as editing.
    state.loadForEditing({{"voucher_number", "S-8"}, {"voucher_date", "junk"}}, {}, now);
    EXPECT_EQ(state.saleItems.size(), 1);
    EXPECT_EQ(state.billSundryItems.size(), 1);
    EXPECT_EQ(state.voucherDate, now);
    EXPECT_FALSE(state.editingSaleId.has_value());
}

} // namespace
} // namespace torvane
