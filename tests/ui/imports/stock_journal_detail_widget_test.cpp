/*
 * Checks how a stock journal is shown, both in its detail sheet and as rows of the review table.
 * Records come in three shapes: written by hand with all their lines, reduced to a few general
 * keys, and read from XML by the import processor, so the last test covers the path from file text
 * to sheet. The sheet's texts are compared as one string with "|" between them, which checks the
 * order and the neighbours of each value as well as the value itself.
 */
#include "ui/imports/stock_journal_detail_widget.h"

#include "services/imports/busy/import_processor.h"
#include "support/sheet_window.h"
#include "ui/imports/busy_cash_rows.h"
#include "ui/imports/busy_review_rows.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The price is fixed at 10, so a test chooses the quantity and the amount to agree with it, as in
// 2.500 at 10 for 25. The values are strings.
Row stockJournalLine(const char *name, const char *qty, const char *unit, const char *amount)
{
    return {{"ItemName", name}, {"Qty", qty}, {"UnitName", unit}, {"Price", "10"}, {"Amt", amount}};
}

TEST(StockJournalDetailWidget, ShowsTheFinishedGoodsRawMaterialAndAccountingLines)
{
    // ItemEntries holds the finished goods and ItemEntries1 the raw material. The total quantity
    // of 12.6 is deliberately not the 3.5 that the finished lines add up to, so the sheet must
    // take it from the record.
    const Row record {{"tmpVchCode", "SJ4"}, {"Date", "06-04-2024"}, {"VchSeriesName", "Works"},
        {"MasterName1", "Factory"}, {"VchOtherInfoDetails", Row {{"Transport", "Van"}}},
        {"ItemEntries",
            QVariantList {stockJournalLine("Bread", "2.500", "Kgs", "25"),
                stockJournalLine("Bun", "1", "Kgs", "10")}},
        {"ItemEntries1", QVariantList {stockJournalLine("Flour", "3", "Kgs", "30")}},
        {"AccEntries",
            QVariantList {Row {{"AccountName", "Wages"}, {"DrAmt", "5"}, {"CrAmt", "0"}}}},
        {"tmpTotalAmt", "35"}, {"tmpRawAmt", "30"}, {"tmpTotalQty", "12.6"}};
    test::SheetWindow win;
    ASSERT_NE(StockJournalDetailWidget::open(win.page, record), nullptr);
    const QString texts = win.sheetTexts();
    EXPECT_TRUE(texts.contains("Voucher: SJ4|STOCK JOURNAL|Manufacturing Entry - Works|"
                               "Voucher #SJ4|Date: 06-04-2024|Store Location|Factory|"
                               "Transport|Van|MANUFACTURING"))
        << texts.toStdString();
    // A line without an HSN code shows "-". The quantity keeps its decimals as given, while money
    // gets the rupee sign and two decimals.
    EXPECT_TRUE(texts.contains("|Bread|-|2.500|Kgs|₹10.00|₹25.00|Bun|"));
    EXPECT_TRUE(texts.contains("RAW MATERIAL (CONSUMPTION)|Item Name|Qty|Unit|Rate|Amount|"
                               "Flour|3|Kgs|₹10.00|₹30.00|ACCOUNTING ENTRIES"));
    // The empty text after the two amounts is the narration cell, which this entry does not fill.
    EXPECT_TRUE(texts.contains("|Wages|₹5.00|₹0.00||"));
    // 12.6 is rounded to 13 in the total, and the unit follows because the finished lines agree on
    // Kgs.
    EXPECT_TRUE(texts.contains(
        "Total Production:|₹35.00|Raw Material Cost:|₹30.00|Total Quantity:|13 Kgs"));
}

TEST(StockJournalDetailWidget, FallsBackOnTheReadersTotalAndStoreAndNamesNoUnitItCannotKnow)
{
    // There are no item lines, totals, series or transport here, so the total comes from
    // total_amount, the store from store_name, and the series and transport fall back on "Main"
    // and "SELF".
    const Row read {{"VchNo", "SJ5"}, {"voucher_number", "SJ5"}, {"Date", "07-04-2024"},
        {"voucher_date", "07-04-2024"}, {"total_amount", "480"}, {"store_name", "Godown"},
        {"account", "Godown"}};
    test::SheetWindow win;
    StockJournalDetailWidget::open(win.page, read);
    const QString texts = win.sheetTexts();
    EXPECT_TRUE(texts.contains("Manufacturing Entry - Main|Voucher #SJ5|Date: 07-04-2024|"
                               "Store Location|Godown|Transport|SELF"))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains("Total Production:|₹480.00|Raw Material Cost:|₹0.00|"
                               "Total Quantity:|0"));
    // Without lines there is no unit to show, so the total quantity stands as a bare 0.
    EXPECT_FALSE(texts.contains("Kgs"));
    // Kgs and Nos have no unit in common, so the result is empty rather than the first one found.
    EXPECT_EQ(StockJournalDetailWidget::sharedUnit(
                  {stockJournalLine("A", "1", "Kgs", "1"), stockJournalLine("B", "1", "Nos", "1")}),
        "");
}

TEST(StockJournalDetailWidget, RowsShowTheNumberDateAndStoreAndCarryTheirOwnJournal)
{
    BusyExport read;
    // The first journal has a store_name that is present but empty, and it stays empty; the second
    // lacks the key and falls back on MasterName1. The fallback depends on the key, not on the
    // value.
    read.stockJournals = {Row {{"VchNo", "SJ1"}, {"store_name", ""}, {"MasterName1", "Factory"}},
        Row {{"Date", "01-04-2024"}, {"MasterName1", "Factory"}}};
    const RowList rows = BusyReviewRows::rowsFor("Stock Journal", read, {}, std::nullopt);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("voucherNo").toString(), "SJ1");
    EXPECT_EQ(rows[0].value("debitAccount").toString(), "");
    EXPECT_EQ(rows[1].value("voucherNo").toString(), "N/A");
    EXPECT_EQ(rows[1].value("debitAccount").toString(), "Factory");
    // Each row carries its whole record; the date, set only on the second journal, proves that the
    // row did not get its neighbour's.
    EXPECT_EQ(rows[1].value(BusyCashRows::kVoucher).toMap().value("Date").toString(), "01-04-2024");
}

TEST(StockJournalDetailWidget, ShowsTheLinesAndFieldsTheReaderKeeps)
{
    // The accounting entries come in two forms: Wages has an AmountType of 1 and one amount of 30,
    // which must land in the debit column, while Cash gives its debit and credit outright. The
    // "&amp;" in the store name must arrive as a plain "&".
    const BusyExport read = ImportProcessor::readText(
        QStringLiteral(
            "<StockJournal><tmpVchCode>SJ9</tmpVchCode><Date>08-04-2024</Date>"
            "<VchSeriesName>Plant</VchSeriesName><MasterName1>Works &amp; Co</MasterName1>"
            "<VchOtherInfoDetails><Transport>Truck</Transport></VchOtherInfoDetails>"
            "<ItemEntries><ItemDetail><ItemName>Bread</ItemName><ItemHSNCode>1905</ItemHSNCode>"
            "<Qty>4</Qty><UnitName>Pcs</UnitName><Price>20</Price><Amt>80</Amt></ItemDetail>"
            "</ItemEntries><ItemEntries1><ItemDetail><ItemName>Flour</ItemName><Qty>2</Qty>"
            "<UnitName>Kgs</UnitName><Price>25</Price><Amt>50</Amt></ItemDetail></ItemEntries1>"
            "<AccEntries><AccDetail><AccountName>Wages</AccountName><AmountType>1</AmountType>"
            "<AmtMainCur>30</AmtMainCur><ShortNar>labour</ShortNar></AccDetail>"
            "<AccDetail><AccountName>Cash</AccountName><DrAmt>0</DrAmt><CrAmt>30</CrAmt>"
            "</AccDetail></AccEntries>"
            "<tmpTotalAmt>80.00</tmpTotalAmt><tmpRawAmt>50</tmpRawAmt><tmpTotalQty>4</tmpTotalQty>"
            "</StockJournal>"),
        QStringLiteral("test.dat"));
    // first() needs a list that is not empty, so a failed read has to stop the test here.
    ASSERT_EQ(read.stockJournals.size(), 1);
    test::SheetWindow win;
    StockJournalDetailWidget::open(win.page, read.stockJournals.first());
    const QString texts = win.sheetTexts();
    EXPECT_TRUE(texts.contains("Manufacturing Entry - Plant|Voucher #SJ9|Date: 08-04-2024|"
                               "Store Location|Works & Co|Transport|Truck"))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains("|Bread|1905|4|Pcs|₹20.00|₹80.00|RAW MATERIAL"));
    EXPECT_TRUE(texts.contains("|Flour|2|Kgs|₹25.00|₹50.00|ACCOUNTING ENTRIES"));
    EXPECT_TRUE(texts.contains("|Wages|₹30.00|₹0.00|labour|Cash|₹0.00|₹30.00||"));
    // The raw material is in Kgs, yet the total reads 4 Pcs: the unit is taken from the finished
    // goods alone.
    EXPECT_TRUE(
        texts.contains("Total Production:|₹80.00|Raw Material Cost:|₹50.00|Total Quantity:|4 Pcs"));
}

} // namespace
} // namespace torvane
