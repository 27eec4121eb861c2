/*
 * Checks how imported sales, purchases and sales returns become table rows. Sales and purchases
 * are flattened to one row per item line, with the voucher's own values repeated on each, while a
 * sales return stays a single row. Because of that repetition, code that adds up voucher values
 * has to skip continuation rows, which the chips test proves. The other cases cover alternative
 * input keys, fallbacks for missing values and the working out of line amounts.
 */
#include "ui/imports/busy_trade_rows.h"

#include "ui/imports/busy_review_rows.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

Row tradeLine(const char *name, const char *qty, const char *price, const char *amount = nullptr)
{
    // Without an amount the key is left out altogether, so the row builder has to work the amount
    // out from quantity and price.
    Row line {{"ItemName", name}, {"Qty", qty}, {"Price", price}};
    if (amount)
        line.insert("Amount", amount);
    return line;
}

Row tradeSale(const char *number, const char *total, const QVariantList &lines)
{
    // The total is given separately and need not match the lines, which lets a test tell a
    // voucher's stated total from a sum of its lines.
    return {{"voucher_number", number}, {"voucher_date", "01-04-2024"}, {"account", "Ravi"},
        {"total_amount", total}, {"ItemEntries", lines},
        {"BillSundryEntries", QVariantList {Row {{"Name", "Freight"}, {"Amount", "20"}}}}};
}

QStringList tradeColumn(const RowList &rows, const char *key)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value(key).toString();
    return out;
}

TEST(BusyTradeRows, FlattensASaleIntoOneRowPerLineThatShareTheVoucherValues)
{
    const RowList rows = BusyTradeRows::salesRows({tradeSale("S1", "330",
        {tradeLine("Pen", "2", "10", "20"), tradeLine("Ink", "1", "100", "100"),
            tradeLine("Nib", "3", "5", "15")})});

    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(tradeColumn(rows, "item"), QStringList({"Pen", "Ink", "Nib"}));
    // The lines add up to 135 and the sundry to 20, so 330 can only be the voucher's stated total,
    // repeated on all three rows.
    EXPECT_EQ(tradeColumn(rows, "finalAmount"), QStringList(3, "₹330.00"));
    EXPECT_EQ(tradeColumn(rows, "billSundry"), QStringList(3, "₹20.00"));
    EXPECT_EQ(tradeColumn(rows, "totalItems"), QStringList(3, "3"));
    EXPECT_TRUE(rows[0].value("isFirstItem").toBool());
    EXPECT_TRUE(rows[2].value("isLastItem").toBool());
    EXPECT_FALSE(rows[1].value("isLastItem").toBool());
    // A continuation is a later line of the same voucher. The first row must not count as one, or
    // the voucher's total would drop out of the chips.
    EXPECT_FALSE(BusyTradeRows::isContinuation(rows[0]));
    EXPECT_TRUE(BusyTradeRows::isContinuation(rows[1]));
    EXPECT_TRUE(BusyTradeRows::isContinuation(rows[2]));
    EXPECT_EQ(rows[0].value("ItemDescInfo").toMap().value("Description1").toString(), "");
}

TEST(BusyTradeRows, GivesASaleWithoutLinesOneGeneralRowAtItsTotal)
{
    Row sale = tradeSale("S2", "1500", {});
    const RowList rows = BusyTradeRows::salesRows({sale});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("item").toString(), "General Sale");
    EXPECT_EQ(rows[0].value("quantity").toString(), "1");
    EXPECT_EQ(rows[0].value("price").toString(), "₹1500.00");
    EXPECT_EQ(rows[0].value("amount").toString(), "₹1500.00");
    // The general row carries no line flags at all, so isContinuation has to read a missing
    // isFirstItem as the start of a voucher.
    EXPECT_FALSE(rows[0].contains("isFirstItem"));
    EXPECT_FALSE(BusyTradeRows::isContinuation(rows[0]));

    sale.remove("total_amount");
    // tmpTotalAmt is read once total_amount is gone.
    sale.insert("tmpTotalAmt", "99.5");
    EXPECT_EQ(BusyTradeRows::salesRows({sale})[0].value("finalAmount").toString(), "₹99.50");
}

TEST(BusyTradeRows, WorksOutTheLineAmountAndReadsAMissingPriceAsZero)
{
    struct Case
    {
        Row line;
        const char *price;
        const char *amount;
    };
    // A given amount is kept only when it is above zero: 7 stays although 2 x 12.5 is 25, while 0
    // and -10 are replaced by 25. An unreadable price becomes zero, and rate stands in for a
    // missing Price. In the last case 0.125 is kept and its half is rounded up to 0.13.
    const Case cases[] {
        {tradeLine("A", "2", "12.5", "0"), "₹12.50", "₹25.00"},
        {tradeLine("A", "2", "12.5", "-10"), "₹12.50", "₹25.00"},
        {tradeLine("A", "2", "12.5", "7"), "₹12.50", "₹7.00"},
        {Row {{"ItemName", "A"}, {"Qty", "2"}}, "₹0.00", "₹0.00"},
        {Row {{"ItemName", "A"}, {"Qty", "2"}, {"Price", "abc"}}, "₹0.00", "₹0.00"},
        {Row {{"ItemName", "A"}, {"Qty", "1"}, {"rate", "8"}}, "₹8.00", "₹8.00"},
        {tradeLine("A", "1", "0", "0.125"), "₹0.00", "₹0.13"},
    };
    for (const Case &c : cases) {
        const Row row = BusyTradeRows::salesRows({tradeSale("S", "1", {c.line})}).first();
        EXPECT_EQ(row.value("price").toString(), c.price)
            << c.line.value("Price").toString().toStdString();
        EXPECT_EQ(row.value("amount").toString(), c.amount);
    }
}

TEST(BusyTradeRows, CountsEachVouchersFinalAmountOnceInTheChips)
{
    const RowList rows = BusyTradeRows::salesRows(
        {tradeSale("S1", "300",
             {tradeLine("A", "1", "100", "100"), tradeLine("B", "2", "50", "100"),
                 tradeLine("C", "1", "100", "100.5")}),
            tradeSale("S2", "50", {tradeLine("D", "1", "50", "50")})});
    // Quantities give 1 + 2 + 1 + 1 = 5 and line amounts 350.5, shown as 351. The final amount
    // takes each voucher once, 300 + 50 = 350; adding it on every row would give 950.
    EXPECT_EQ(
        BusyTradeRows::chips(rows), QStringList({"4 Items", "Qty: 5", "Amt: ₹351", "Final: ₹350"}));
    EXPECT_EQ(BusyTradeRows::chips({}), QStringList({"0 Items", "Qty: 0", "Amt: ₹0", "Final: ₹0"}));
}

TEST(BusyTradeRows, ReadsThePurchaseReadersBrokerAndTransportAndItsSundries)
{
    // Purchases name their fields differently from sales: transporter, lrNo, stationToPlace and
    // billSundryItems must end up under the same row keys that sales use. The line has no Amount,
    // so 5 x 100 gives 500.
    const Row purchase {{"voucher_number", "P1"}, {"account", "Mills"}, {"total_amount", "500"},
        {"broker", "Sharma"}, {"transporter", "Fast Freight"}, {"lrNo", "LR9"},
        {"vehicleNo", "MH01"}, {"stationToPlace", "Pune"},
        {"billSundryItems",
            QVariantList {Row {{"Name", "Freight"}, {"Amount", "12.5"}, {"Type", "Additive"}}}},
        {"ItemEntries",
            QVariantList {Row {{"ItemName", "Yarn"}, {"Qty", "5"}, {"Price", "100"},
                {"UnitName", "Kg"}, {"ItemDescInfo", Row {{"Description1", "Red"}}}}}}};
    // The second voucher has nothing but a number, so its row shows the purchase fallbacks.
    const RowList rows = BusyTradeRows::purchaseRows({purchase, Row {{"VchNo", "P2"}}});

    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("broker").toString(), "Sharma");
    EXPECT_EQ(rows[0].value("transport").toString(), "Fast Freight");
    EXPECT_EQ(rows[0].value("grNo").toString(), "LR9");
    EXPECT_EQ(rows[0].value("vehicleNo").toString(), "MH01");
    EXPECT_EQ(rows[0].value("station").toString(), "Pune");
    EXPECT_EQ(rows[0].value("billSundry").toString(), "₹12.50");
    EXPECT_EQ(rows[0].value("sundryDetails").toList().size(), 1);
    EXPECT_EQ(rows[0].value("unit").toString(), "Kg");
    EXPECT_EQ(rows[0].value("amount").toString(), "₹500.00");
    EXPECT_EQ(rows[0].value("ItemDescInfo").toMap().value("Description1").toString(), "Red");
    EXPECT_EQ(rows[1].value("item").toString(), "Purchase Item");
    EXPECT_EQ(rows[1].value("unit").toString(), "PCS");
    EXPECT_EQ(rows[1].value("broker").toString(), "N/A");
    EXPECT_EQ(rows[1].value("date").toString(), "N/A");
    EXPECT_FALSE(rows[1].contains("ItemDescInfo"));
    // The source position counts vouchers from zero, so a row can be traced back to its input.
    EXPECT_EQ(rows[1].value(BusyReviewRows::kSourcePosition).toInt(), 1);
}

TEST(BusyTradeRows, GivesEachVoucherItsOwnFieldsWhateverItsNeighboursHold)
{
    RowList sales;
    // Only S2 has transport details and only S5 a broker. A value carried over from one voucher to
    // the next would show up in the rows after S2, and one taken from a neighbour would show
    // before S5.
    for (const char *number : {"S1", "S2", "S3", "S4", "S5"})
        sales.append(tradeSale(number, "10", {tradeLine("Pen", "1", "10")}));
    sales[1].insert("transport", "Road Ways");
    sales[1].insert("grNo", "G7");
    sales[4].insert("broker", "Sharma");
    const RowList rows = BusyTradeRows::salesRows(sales);

    EXPECT_EQ(
        tradeColumn(rows, "transport"), QStringList({"N/A", "Road Ways", "N/A", "N/A", "N/A"}));
    // A missing grNo stays empty, unlike transport and broker, which read N/A.
    EXPECT_EQ(tradeColumn(rows, "grNo"), QStringList({"", "G7", "", "", ""}));
    EXPECT_EQ(tradeColumn(rows, "broker"), QStringList({"N/A", "N/A", "N/A", "N/A", "Sharma"}));
}

TEST(BusyTradeRows, TakesASalesReturnsPriceAndRateFromItsFirstLine)
{
    // The two lines differ in price, quantity and rate, so the expected values show which line was
    // used.
    const Row withLines {{"VchNo", "R1"}, {"MasterName1", "Ravi"}, {"total_amount", "1180.4"},
        {"OriginalInvoiceNo", "S7"},
        {"ItemEntries",
            QVariantList {
                Row {{"Price", "500"}, {"Qty", "2"}, {"GstRt", "18"}, {"CgstAmount", "9"}},
                Row {{"Price", "10"}, {"Qty", "1"}, {"GstRt", "5"}, {"CgstAmount", "4.5"}}}}};
    const RowList rows = BusyTradeRows::salesReturnRows({withLines, Row {}});
    ASSERT_EQ(rows.size(), 2);
    // The sundry figure covers both lines: the CGST amounts add up to 13.5, and the row shows
    // twice that, 27. Price, quantity and rate come from the first line alone.
    EXPECT_EQ(rows[0].value("billSundry").toString(), "₹27");
    EXPECT_EQ(rows[0].value("price").toString(), "₹500");
    EXPECT_EQ(rows[0].value("qty").toString(), "2");
    EXPECT_EQ(rows[0].value("gst").toString(), "18%");
    EXPECT_EQ(rows[0].value("items").toString(), "2");
    EXPECT_EQ(rows[0].value("amount").toString(), "₹1180");
    EXPECT_EQ(rows[0].value("originalInvoice").toString(), "S7");
    // An empty return still gets a row, with zeros in the number columns. The five single-value
    // lists are joined so that one comparison covers them.
    EXPECT_EQ(tradeColumn({rows[1]}, "price") + tradeColumn({rows[1]}, "qty")
            + tradeColumn({rows[1]}, "gst") + tradeColumn({rows[1]}, "billSundry")
            + tradeColumn({rows[1]}, "items"),
        QStringList({"₹0", "0", "0%", "₹0", "0"}));
    EXPECT_EQ(rows[1].value("voucherNo").toString(), "N/A");
}

} // namespace
} // namespace torvane
