/*
 * Opens the detail sheets for imported vouchers and compares what they display. Voucher rows are
 * built through BusyTradeRows, so the sheets are tested on the keys the importer really produces.
 * The window joins a sheet's texts with |, so one expected string fixes the order of labels as
 * well as their values.
 */
#include "ui/imports/busy_line_sheets.h"

#include "support/sheet_window.h"
#include "ui/imports/busy_trade_rows.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Row lineSheetSale(const Row &extra)
{
    Row sale {{"voucher_number", "S1"}, {"account", "Ravi"}, {"total_amount", "100"},
        {"ItemEntries",
            QVariantList {Row {{"ItemName", "Pen"}, {"Qty", "2"}, {"Description1", "Blue"}}}}};
    // Merged last, so a case's value replaces a default under the same key.
    sale.insert(extra);
    return BusyTradeRows::salesRows({sale}).first();
}

TEST(BusyLineSheets, ShowsOnlyTheEwayAndEinvoiceValuesTheSaleHas)
{
    struct Case
    {
        Row extra;
        QStringList shown;
        QStringList hidden;
    };
    // A date without a number still opens the e-way section, with Not Generated as the number. A
    // number without a date drops the date label, so E-invoice follows EW1 directly.
    const Case cases[] {
        {{{"ewayBillDate", "02-04-2024"}}, {"Bill Number|Not Generated|Date|02-04-2024"}, {}},
        {{{"ewayBillNo", "EW1"}}, {"Bill Number|EW1|E-invoice"}, {"|Date|"}},
        {{{"einvAckDate", "03-04-2024"}}, {"E-invoice Details|Ack Date|03-04-2024"},
            {"Ack Number", "IRN"}},
        {{}, {"E-way Bill Details|Status|Not Available|E-invoice Details|Status|Not Available"},
            {}},
    };
    for (const Case &c : cases) {
        test::SheetWindow win;
        ASSERT_NE(
            BusyLineSheets::additionalDetails(win.page, lineSheetSale(c.extra), true), nullptr);
        const QString texts = win.sheetTexts();
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << texts.toStdString();
        for (const QString &text : c.hidden)
            EXPECT_FALSE(texts.contains(text)) << texts.toStdString();
    }
}

TEST(BusyLineSheets, ShowsAPurchasesBrokerAndTransportOnly)
{
    test::SheetWindow win;
    const Row purchase = BusyTradeRows::purchaseRows(
        {Row {{"VchNo", "P1"}, {"broker", "Sharma"}, {"transporter", ""}}})
                             .first();
    // The empty transporter counts as none, so its section reads Not Available.
    BusyLineSheets::additionalDetails(win.page, purchase, false);
    const QString texts = win.sheetTexts();
    EXPECT_TRUE(texts.contains("Broker|Sharma|Transport Details|Status|Not Available"));
    EXPECT_FALSE(texts.contains("E-way"));
    EXPECT_FALSE(texts.contains("E-invoice"));
}

TEST(BusyLineSheets, ShowsTheMessageInsteadOfASheetForNoSundries)
{
    test::SheetWindow win;
    EXPECT_EQ(BusyLineSheets::sundryDetails(win.page, {}), nullptr);
    EXPECT_EQ(win.openSheets(), 0);
    EXPECT_TRUE(win.messages().join('|').contains("No sundry charges found"));

    BusyLineSheets::sundryDetails(win.page,
        {Row {{"BSName", "Freight"}, {"Amount", "1234.5"}, {"Type", "Additive"}},
            Row {{"Name", ""}, {"BSName", "Cess"}, {"Amount", "abc"}}, Row {}});
    // The second sundry's empty Name still wins over BSName, so its name is blank rather than
    // Cess, and its unreadable amount becomes zero. The empty third row falls back to Sundry
    // Charge.
    EXPECT_EQ(win.sheetTexts().section("Bill Sundry Details|", 1),
        "Freight|₹1234.50|Type: Additive||₹0.00|Sundry Charge|₹0.00");
}

TEST(BusyLineSheets, PrefersTheDescriptionInsideTheItemDescriptionInfo)
{
    test::SheetWindow win;
    Row row = lineSheetSale({});
    row.insert("ItemDescInfo", Row {{"Description1", "Inside"}});
    BusyLineSheets::itemDescription(win.page, row);
    // Info without a serial number gives a blank value; the purchase below has no info at all and
    // gives N/A.
    EXPECT_TRUE(
        win.sheetTexts().contains("Description 1|Inside|Serial Number||Item Name|Pen|Quantity|2"));

    test::SheetWindow plain;
    BusyLineSheets::itemDescription(
        plain.page, BusyTradeRows::purchaseRows({Row {{"VchNo", "P1"}}}).first());
    EXPECT_TRUE(plain.sheetTexts().contains("Description 1|N/A|Serial Number|N/A"));
}

} // namespace
} // namespace torvane
