/*
 * Exercises the purchase form's arithmetic and state with no window open. Each test builds a
 * state, changes it through the same functions that handle typed text, and then compares row texts
 * and totals as strings, so the number of decimals is checked along with the value. An item's
 * price and quantity give its amount, the item amounts give the base for percentage rows, and
 * those rows added to the items give the grand total. GST rows are worked out from a nature, the
 * organization and the party's account, so these have to be in place before a rebuild. The
 * remaining tests cover the refusal order on submit and the conversion to and from stored rows.
 */
#include "ui/purchase/purchase_rules.h"

#include "core/number_text.h"
#include "ui/purchase/purchase_form_state.h"
#include "ui/purchase/purchase_masters.h"
#include "ui/trade/trade_masters.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A form with one item row worth `itemsTotal` and the given party.
struct PurchaseRulesForm
{
    // A new state already holds one blank item row and one blank sundry row, so tests can call
    // first() on either list at once.
    PurchaseFormState state;

    // The quantity is fixed at 1, so the price typed is also the items total that percentages are
    // taken from.
    explicit PurchaseRulesForm(double itemsTotal = 1000, const QString &party = "Supplier")
    {
        PurchaseItem &row = *state.purchaseItems.first();
        row.item = "Cable";
        state.applyQuantityText(row, "1");
        state.applyPriceText(row, NumberText::shortForm(itemsTotal));
        state.partyController.setText(party);
    }
    // Lists each named sundry row as label and amount and leaves out unnamed ones. It doesn't look
    // for GST, so a named row that a rebuild should have removed would show up here and fail the
    // comparison.
    QStringList gstRows() const
    {
        QStringList out;
        for (const auto &row : state.billSundryItems)
            if (!row->label.isEmpty())
                out << QStringLiteral("%1 %2").arg(
                    row->label, NumberText::twoDecimals(row->amount));
        return out;
    }
};

TEST(PurchaseMasters, OffersPurchaseSideNaturesAndFindsPartyGroupsAtAnyDepth)
{
    // Six rates give three natures: the sales and output rates are dropped, and so is the last
    // one, which has no name. Exempt is read from the keys "name" and "rate" instead of
    // "rate_name" and "rate_percentage".
    const RowList rates {{{"rate_name", "GST Purchase 18%"}, {"rate_percentage", 18}},
        {{"rate_name", "Input 5%"}, {"rate_percentage", 5}},
        {{"rate_name", "Sales 12%"}, {"rate_percentage", 12}},
        {{"rate_name", "IGST Output"}, {"rate_percentage", 28}}, {{"name", "Exempt"}, {"rate", 0}},
        {{"rate_percentage", 3}}};
    PurchaseFormState state;
    state.gstNatures = PurchaseMasters::gstNatures(rates);
    EXPECT_EQ(
        state.gstNatures, QStringList({"GST Purchase 18% (18%)", "Input 5% (5%)", "Exempt (0%)"}));
    // The exempt nature is preferred although it stands last; once it is removed, the first one
    // left becomes the default.
    EXPECT_EQ(state.defaultNature(), "Exempt (0%)");
    state.gstNatures.removeLast();
    EXPECT_EQ(state.defaultNature(), "GST Purchase 18% (18%)");

    // The grandchild comes first, so a single pass would miss it.
    const RowList groups {{{"group_name", "Local Mills"}, {"parent_group", "Mills"}},
        {{"group_name", "Mills"}, {"parent_group", "Sundry Creditors"}},
        {{"group_name", "Banks"}, {"parent_group", "Current Assets"}}};
    const QSet<QString> partyGroups = TradeMasters::partyGroups(groups);
    // Both Sundry groups belong to the set without a row of their own in the input. Mills joins
    // through Sundry Creditors and Local Mills through Mills, while Banks leads to Current Assets
    // and stays out.
    EXPECT_EQ(
        partyGroups, QSet<QString>({"Sundry Creditors", "Sundry Debtors", "Mills", "Local Mills"}));
    const RowList parties = TradeMasters::partyAccounts(
        {{{"account_name", "Asha Mills"}, {"group_account", "Local Mills"}, {"balance", 50}},
            {{"account_name", "HDFC"}, {"group_account", "Banks"}}},
        partyGroups);
    ASSERT_EQ(parties.size(), 1);
    // The account came in under "account_name" and is handed on under "name".
    EXPECT_EQ(parties.first().value("name").toString(), "Asha Mills");
    EXPECT_DOUBLE_EQ(parties.first().value("balance").toDouble(), 50);
}

// Within one state the rate is split in half between CGST and SGST; across states it goes whole to
// IGST. On 1000 at 18% that is 90 + 90 or 180, so the grand total is 1180 either way.
TEST(PurchaseRules, InputGstRowsFollowTheNatureAndBothStates)
{
    struct Case
    {
        Row organization;
        Row party;
        const char *nature;
        QStringList rows;
        const char *grandTotal;
    };
    const Row maharashtra {{"state", "Maharashtra"}};
    // States match regardless of letter case and outer spaces. An organization without a state is
    // treated as being in the party's state, hence 25 + 25 at 5%. The rate comes from the
    // brackets, so "GST 18%" without them adds no row.
    const Case cases[] = {
        {maharashtra, {{"state", " maharashtra "}}, "Purchase 18% (18%)",
            {"CGST Input (9%) 90.00", "SGST Input (9%) 90.00"}, "1180.00"},
        {maharashtra, {{"state", "Karnataka"}}, "Purchase 18% (18%)", {"IGST Input (18%) 180.00"},
            "1180.00"},
        // The organization's state from its GSTIN, the party's from its GSTIN.
        {{{"gstin", "27AAAAA0000A1Z5"}}, {{"gstin", "29BBBBB0000B1Z5"}}, "Purchase 18% (18%)",
            {"IGST Input (18%) 180.00"}, "1180.00"},
        {{}, {{"state", "Karnataka"}}, "Input 5% (5%)",
            {"CGST Input (2.5%) 25.00", "SGST Input (2.5%) 25.00"}, "1050.00"},
        {maharashtra, {{"state", "Karnataka"}}, "Input (0.25%)", {"IGST Input (0.25%) 2.50"},
            "1002.50"},
        {maharashtra, {{"state", "Karnataka"}}, "GST 18%", {}, "1000.00"},
    };
    for (const Case &c : cases) {
        PurchaseRulesForm form;
        Row party = c.party;
        // The account is matched by name against the party typed on the form, so it needs the
        // form's default "Supplier".
        party.insert("account_name", "Supplier");
        PurchaseRules::rebuildGstRows(form.state, c.organization, {party}, c.nature);
        EXPECT_EQ(form.gstRows(), c.rows) << c.nature;
        EXPECT_EQ(form.state.grandTotal().toString(), c.grandTotal) << c.nature;
    }
}

TEST(PurchaseRules, ALaterNatureOrPartyReplacesTheGstRowsAndARatelessNatureRemovesThem)
{
    PurchaseRulesForm form;
    const Row organization {{"state", "Maharashtra"}};
    const RowList accounts {{{"account_name", "Supplier"}, {"state", "Maharashtra"}},
        {{"account_name", "Far Supplier"}, {"state", "Kerala"}},
        {{"account_name", "CGST Payable"}, {"group_account", "Duties & Taxes"}}};
    // This row bears the name of a Duties & Taxes account and is gone after the first rebuild, so
    // a tax row already on the form isn't counted on top of the calculated ones.
    form.state.billSundryItems.first()->label = "CGST Payable";
    PurchaseRules::rebuildGstRows(form.state, organization, accounts, "Purchase 18% (18%)");
    EXPECT_EQ(form.gstRows(), QStringList({"CGST Input (9%) 90.00", "SGST Input (9%) 90.00"}));
    // The rebuild reads the party from the form, so the new name is set before it runs. Kerala
    // against Maharashtra turns the two rows of 90 into one of 180.
    form.state.partyController.setText("Far Supplier");
    PurchaseRules::rebuildGstRows(form.state, organization, accounts, "Purchase 18% (18%)");
    EXPECT_EQ(form.gstRows(), QStringList({"IGST Input (18%) 180.00"}));
    PurchaseRules::rebuildGstRows(form.state, organization, accounts, "Exempt");
    EXPECT_EQ(form.gstRows(), QStringList());
    EXPECT_EQ(form.state.grandTotal().toString(), "1000.00");
}

TEST(PurchaseRules, GstRowsFollowItemsTypedLater)
{
    PurchaseRulesForm form(0);
    // With no organization and no accounts neither state is known, and the tax is split as within
    // one state.
    PurchaseRules::rebuildGstRows(form.state, {}, {}, "Purchase 18% (18%)");
    ASSERT_EQ(form.state.billSundryItems.size(), 3); // the blank row stays
    EXPECT_EQ(form.state.billSundryItems.at(1)->percentController.text(), "9.0");
    EXPECT_EQ(form.gstRows(), QStringList({"CGST Input (9%) 0.00", "SGST Input (9%) 0.00"}));
    // No second rebuild is needed: a price change recalculates the rows from their stored
    // percentage, here 9% of 200 = 18 each.
    form.state.applyPriceText(*form.state.purchaseItems.first(), "200");
    EXPECT_EQ(form.gstRows(), QStringList({"CGST Input (9%) 18.00", "SGST Input (9%) 18.00"}));
}

TEST(PurchaseRules, DeductionsStayNegativeAreCappedAndDeletingRecomputes)
{
    PurchaseRulesForm form(500);
    PurchaseFormState &state = form.state;
    // The map gives each label its sign. The label is chosen before the percentage is typed, so
    // 10% of 500 comes out as -50.
    state.billSundryPositivity = {{"Discount", false}, {"Freight", true}};
    state.billSundryRules().chooseLabel(0, "Discount");
    state.billSundryRules().applyPercentageText(0, "10");
    EXPECT_EQ(state.billSundryItems.first()->amountController.text(), "-50.00");
    EXPECT_EQ(state.billSundryTotal().toString(), "-50.00");
    EXPECT_EQ(state.grandTotal().toString(), "450.00");

    // The refused 600 isn't dropped: the message is returned and the row is set to the limit,
    // -500, which is -100% of the items.
    EXPECT_EQ(state.billSundryRules().applyAmountText(0, "600"),
        QStringLiteral("Amount cannot exceed total item amount of ₹500.00"));
    EXPECT_EQ(state.billSundryItems.first()->amountController.text(), "-500.00");
    EXPECT_EQ(state.billSundryItems.first()->percentController.text(), "-100.00");

    // A charge typed while the items were worth nothing keeps percentage 0 and drops to 0.
    state.billSundryItems.append(PurchaseFormState::emptyBillSundry());
    state.billSundryRules().chooseLabel(1, "Freight");
    state.applyPriceText(*state.purchaseItems.first(), "0");
    state.billSundryRules().applyAmountText(1, "40");
    // The discount still holds -500 here, and -500 + 40 = -460.
    EXPECT_EQ(state.billSundryTotal().toString(), "-460.00");
    state.billSundryItems.removeAt(0);
    // Taking a row out of the list recalculates nothing by itself. This call works each amount out
    // from its percentage, so the freight at 0% falls from 40 to 0.
    state.billSundryRules().recalculateAll();
    EXPECT_EQ(state.billSundryTotal().toString(), "0.00");
}

TEST(PurchaseFormState, RefusesASubmitInTheOrderTheUserMeetsTheFields)
{
    PurchaseRulesForm form;
    PurchaseFormState &state = form.state;
    state.partyController.clear();
    // The row keeps its quantity and price, so this shows that an item without a name doesn't
    // count as valid.
    state.purchaseItems.first()->item.clear();
    state.voucherNumberController.setText("  ");
    EXPECT_EQ(state.submitRefusal(), "Voucher number is required");
    state.voucherNumberController.setText("12");
    EXPECT_EQ(state.submitRefusal(), "Party name is required");
    state.partyController.setText("Supplier");
    EXPECT_EQ(state.submitRefusal(), "Please enter a valid voucher number");
    // Typing a number doesn't make it valid; the flag is set separately, as the result of a check.
    state.isVoucherNumberValid = true;
    EXPECT_EQ(state.submitRefusal(), "Please add at least one valid item");
    state.purchaseItems.first()->item = "Cable";
    EXPECT_EQ(state.submitRefusal(), std::nullopt);

    // An edited purchase keeps its own number without a check, but not a number found taken.
    state.isVoucherNumberValid = false;
    state.isEditMode = true;
    state.editingPurchase = Row {{"id", 4}};
    EXPECT_EQ(state.submitRefusal(), std::nullopt);
    // Checked but not valid means the number was found taken, which blocks even an edit.
    state.voucherNumberChecked = true;
    EXPECT_EQ(state.submitRefusal(), "Please enter a valid voucher number");
}

TEST(PurchaseFormState, SendsNamedRowsWithNullIdsAndPcsForAnEmptyUnit)
{
    PurchaseRulesForm form;
    PurchaseFormState &state = form.state;
    state.purchaseItems.append(PurchaseFormState::emptyItem(2));
    ProductModel bolt;
    bolt.id = 7;
    bolt.productName = "Bolt";
    bolt.unit = "KG";
    state.applyProduct(*state.purchaseItems.last(), bolt, 0);
    // Neither this third item row nor the second sundry row below gets a name, so both are left
    // out of the maps.
    state.purchaseItems.append(PurchaseFormState::emptyItem(3));
    state.billSundryItems.first()->label = " Freight ";
    state.billSundryItems.append(PurchaseFormState::emptyBillSundry());

    const RowList items = state.itemMaps();
    ASSERT_EQ(items.size(), 2);
    // A row typed by hand has no product, and its id is sent as null, not as empty text.
    EXPECT_TRUE(items[0].value("product_id").isNull());
    EXPECT_EQ(items[0].value("product_name").toString(), "Cable");
    EXPECT_EQ(items[0].value("unit").toString(), "PCS");
    EXPECT_EQ(items[1].value("product_id").toString(), "7");
    EXPECT_EQ(items[1].value("unit").toString(), "KG");
    const RowList sundries = state.billSundryMaps();
    ASSERT_EQ(sundries.size(), 1);
    EXPECT_EQ(sundries[0].value("label").toString(), "Freight");
}

TEST(PurchaseFormState, FillsTheFormFromAListedPurchaseOrItsJsonText)
{
    // The items come as JSON text and the sundry rows as a list, and both are understood. Numbers
    // inside the JSON may be text too.
    const Row purchase {{"id", 12}, {"voucher_number", "PUV_7"}, {"party", "Supplier"},
        {"voucher_date", "2026-04-03T09:00:00"}, {"gst_nature", "Input 5% (5%)"},
        {"items",
            R"([{"product_name":"Cable","qty":"2","price":"10","amount":"20","product_id":"3"}])"},
        {"bill_sundry_items",
            QVariantList {QVariantMap {
                {"label", "Discount"}, {"percent", 0}, {"amount", -5}, {"is_positive", false}}}}};
    PurchaseFormState state;
    state.fillFromPurchase(purchase);
    EXPECT_EQ(state.voucherNumberController.text(), "PUV_7");
    EXPECT_EQ(state.voucherDate.date(), QDate(2026, 4, 3));
    // A size of 1 shows that the loaded rows replace the blank ones instead of following them.
    ASSERT_EQ(state.purchaseItems.size(), 1);
    EXPECT_EQ(state.purchaseItems.first()->item, "Cable");
    EXPECT_EQ(state.purchaseItems.first()->productId, "3");
    EXPECT_EQ(state.purchaseItems.first()->unit, "PCS");
    EXPECT_EQ(state.purchaseItems.first()->amountController.text(), "20.00");
    ASSERT_EQ(state.billSundryItems.size(), 1);
    EXPECT_FALSE(state.billSundryItems.first()->isPositive);
    EXPECT_EQ(state.billSundryItems.first()->amountController.text(), "-5.0");
    EXPECT_EQ(state.grandTotal().toString(), "15.00");
    EXPECT_EQ(PurchaseFormState::purchaseIdOf(purchase), "12");
}

TEST(PurchaseRules, QuantitySheetWorksOutTheExpressionAndTheAmount)
{
    PurchaseFormState state;
    PurchaseItem &row = *state.purchaseItems.first();
    state.applyPriceText(row, "20");
    state.applyQuantitySheet(row, "Box of 5", "10 + 5", "");
    EXPECT_EQ(row.qtyController.text(), "15.00");
    EXPECT_EQ(row.amountController.text(), "300.00");
    // The expression is kept beside its result, 10 + 5 = 15, so the sheet can show what was typed.
    EXPECT_EQ(state.quantitySheetValue(row), "10 + 5");
    // Text that can't be worked out counts as quantity 0, which brings the amount to 0.
    state.applyQuantitySheet(row, "", "abc", "");
    EXPECT_EQ(row.amountController.text(), "0.00");
    state.applyQuantityText(row, "4");
    // A typed amount sets the price backwards, 500 / 4 = 125, so a quantity other than 0 is
    // entered first.
    state.applyAmountText(row, "500");
    EXPECT_EQ(row.priceController.text(), "125.00");
}

} // namespace
} // namespace torvane
