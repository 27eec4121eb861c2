/*
 * Runs the same steps on a sales form and a purchase form and checks where their rules differ.
 * Each test has a table with one line per TradeKind, and formOf() builds the matching form behind
 * the shared TradeFormState interface. The steps cover adding and removing rows, choosing a
 * product, the quantity sheet, changing sundry rows and collecting the maps for a save. A new form
 * starts with one item row and one sundry row, and the indexes and expected numbers build on that.
 */
#include "ui/trade/trade_form_state.h"

#include "ui/purchase/purchase_form_state.h"
#include "ui/sales/sales_form_state.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

std::unique_ptr<TradeFormState> formOf(TradeKind kind)
{
    if (kind == TradeKind::Sale)
        return std::make_unique<SalesFormState>();
    return std::make_unique<PurchaseFormState>();
}

// Joins the serial numbers of the item rows, then those of the sundry rows marked with an s, so
// that one string shows both the row count and the numbering.
QString numbers(const TradeFormState &form)
{
    QStringList out;
    for (const auto &row : form.items())
        out << QString::number(row->sn);
    for (const auto &row : form.billSundryItems)
        out << QStringLiteral("s%1").arg(row->sn);
    return out.join(' ');
}

TEST(TradeFormState, RowsComeAndGoByTheKindsRule)
{
    struct Case
    {
        TradeKind kind;
        bool soleRowGoes;
        const char *afterRemoval; // three rows added, the second removed, two sundries added
    };
    // A sale closes the gap after a removal, so rows 1, 2, 3 become 1, 2. A purchase keeps the old
    // numbers, leaving 1 and 3, and gives its sundry rows the number 0.
    const Case cases[] = {
        {TradeKind::Sale, false, "1 2 s1 s2 s3"},
        {TradeKind::Purchase, true, "1 3 s0 s0 s0"},
    };
    for (const Case &c : cases) {
        auto form = formOf(c.kind);
        EXPECT_EQ(form->removeItem(*form->items().first()), c.soleRowGoes);
        // A fresh form is needed because a purchase has just lost its sole row.
        form = formOf(c.kind);
        form->addItem();
        form->addItem();
        EXPECT_TRUE(form->removeItem(*form->items().at(1)));
        form->addBillSundry();
        form->addBillSundry();
        EXPECT_EQ(numbers(*form), c.afterRemoval) << int(c.kind);
    }
}

TEST(TradeFormState, AChosenProductBringsTheKindsPriceIdAndStockLine)
{
    ProductModel soap;
    soap.id = 7;
    soap.productName = "Soap";
    soap.unit = "PCS";
    soap.onSalePrice = 40;
    soap.costPerItem = 25;
    struct Case
    {
        TradeKind kind;
        const char *boxes; // price and amount of 2 pieces
        const char *productId;
        const char *stockLine;
    };
    // A sale takes the selling price, 2 × 40 = 80, and leaves the product id empty. A purchase
    // takes the cost, 2 × 25 = 50, and stores the id as text. The average price of 31 appears only
    // in the sale's stock line.
    const Case cases[] = {
        {TradeKind::Sale, "40.0 80.00", "", "Available: 12.0 PCS | Avg Price: ₹31.00"},
        {TradeKind::Purchase, "25.0 50.00", "7", "Current stock: 12.0 PCS"},
    };
    for (const Case &c : cases) {
        auto form = formOf(c.kind);
        TradeItem &row = *form->items().first();
        row.qty = 2;
        form->applyProduct(row, soap, 31);
        EXPECT_EQ(row.priceController.text() + " " + row.amountController.text(), c.boxes);
        EXPECT_EQ(row.productId, c.productId);
        EXPECT_EQ(row.unitController.text(), "PCS");
        EXPECT_EQ(form->stockMessage(soap, 12, 31), c.stockLine);
    }
}

TEST(TradeFormState, TheQuantitySheetShowsWhatItWorkedOutAsTheKindWritesIt)
{
    struct Case
    {
        TradeKind kind;
        const char *whole, *typo; // the box after "3*4" and after "abc"
        const char *opening; // a row of quantity 3 whose box is empty
    };
    // Text that cannot be worked out stays in a sale's box but becomes 0.00 in a purchase's.
    const Case cases[] = {
        {TradeKind::Sale, "12", "abc", "3.0"},
        {TradeKind::Purchase, "12.00", "0.00", ""},
    };
    for (const Case &c : cases) {
        auto form = formOf(c.kind);
        TradeItem &row = *form->items().first();
        // The price has to be set before the sheet is applied, because the amount is worked out
        // from it: 12 × 5 = 60.
        row.price = 5;
        form->applyQuantitySheet(row, "bags", "3*4", "");
        EXPECT_EQ(row.qtyController.text(), c.whole);
        EXPECT_EQ(row.amountController.text(), "60.00");
        EXPECT_EQ(form->quantitySheetValue(row), "3*4");
        form->applyQuantitySheet(row, "", "abc", "");
        EXPECT_EQ(row.qtyController.text(), c.typo);

        // The first row already holds a typed expression, so the opening value is checked on a new
        // form. With the box empty, a sale falls back on the row's quantity and a purchase opens
        // blank.
        auto fresh = formOf(c.kind);
        TradeItem &plain = *fresh->items().first();
        plain.qty = 3;
        plain.qtyController.clear();
        EXPECT_EQ(fresh->quantitySheetValue(plain), c.opening);
    }
}

// A freight of 50 typed while the items were worth nothing has percentage 0: working every
// row out again takes it to 0, following the taxable value leaves it.
TEST(TradeFormState, AChangedSundryRowWorksOutTheRestByTheKindsRule)
{
    struct Case
    {
        TradeKind kind;
        const char *freight; // once the row before it is named a discount, or once it goes
    };
    const Case cases[] = {{TradeKind::Sale, "50.00"}, {TradeKind::Purchase, "0.00"}};
    for (const Case &c : cases) {
        for (const bool removing : {false, true}) {
            auto form = formOf(c.kind);
            // The signs must be known before a row is named, since they tell the form whether it
            // adds or deducts.
            form->billSundryPositivity = {{"Freight", true}, {"Discount", false}};
            form->billSundryItems.append(std::make_shared<BillSundryItem>("Freight", 0, 50, 2));
            // The reference stays valid when row 0 is removed, because the list still holds the
            // shared pointer to this item.
            BillSundryItem &freight = *form->billSundryItems.last();
            freight.amountController.setText("50.00");
            if (removing)
                form->removeBillSundry(0);
            else
                form->chooseBillSundry(0, "Discount");
            EXPECT_EQ(freight.amountController.text(), c.freight) << int(c.kind) << removing;
        }
    }
}

TEST(TradeFormState, TheSaveTakesTheTextsAsTheKindStoresThem)
{
    struct Case
    {
        TradeKind kind;
        const char *party, *label;
        const char *gstRows; // after the one blank row
    };
    // A sale keeps the blanks around the party and the label, while a purchase trims them. The
    // voucher number is trimmed for both.
    const Case cases[] = {
        {TradeKind::Sale, " Asha Mills ", " Freight ", "CGST 9=2 SGST 9=3"},
        {TradeKind::Purchase, "Asha Mills", "Freight", "CGST 9=0 SGST 9=0"},
    };
    const QDateTime now(QDate(2026, 4, 2), QTime(9, 0));
    for (const Case &c : cases) {
        auto form = formOf(c.kind);
        form->partyController.setText(" Asha Mills ");
        form->voucherNumberController.setText(" 12 ");
        // A null date makes draftMaps() use the time passed in as now.
        form->voucherDate = QDateTime();
        form->billSundryItems.first()->label = " Freight ";
        const TradeDraft::Maps maps = form->draftMaps({{"state", "Goa"}}, now);
        EXPECT_EQ(maps.party, c.party);
        EXPECT_EQ(maps.voucherNumber, "12");
        EXPECT_EQ(maps.voucherDate, now);
        EXPECT_EQ(maps.organization.value("state"), "Goa");
        ASSERT_EQ(maps.billSundries.size(), 1);
        EXPECT_EQ(maps.billSundries.first().value("label"), c.label);

        // The rate of 18 is split into two rows of 9, and the callback builds each label from the
        // tax name and its share. A sale numbers them on from the first row as 2 and 3, while a
        // purchase gives both 0.
        form->addGstRows(false, 18, [](const QString &tax, double percent) {
            return QStringLiteral("%1 %2").arg(tax).arg(percent);
        });
        QStringList gst;
        for (const auto &row : form->billSundryItems.mid(1))
            gst << row->label + "=" + QString::number(row->sn);
        EXPECT_EQ(gst.join(' '), c.gstRows) << int(c.kind);
    }
}

} // namespace
} // namespace torvane
