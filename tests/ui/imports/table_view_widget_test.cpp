/*
 * Checks the review table that spreads imported vouchers over one row per item line, along with
 * its summary chips, its progress marks and the details opened from a quantity. One small set of
 * sales and purchases feeds both tests, and the kind chosen decides which list is shown. Vouchers
 * without lines are included because they must still get a row.
 */
#include "ui/imports/table_view_widget.h"

#include "support/sheet_window.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Price and amount are given the same value whatever the quantity, so B, with 2 at 100, still has
// an amount of 100. The table must show the amount it is given, not multiply.
Row reviewLine(const char *name, const char *qty, const char *amount)
{
    return {{"ItemName", name}, {"Qty", qty}, {"Price", amount}, {"Amount", amount}};
}

BusyExport reviewTrade()
{
    BusyExport records;
    records.sales = {Row {{"voucher_number", "S1"}, {"voucher_date", "01-04-2024"},
                         {"account", "Ravi"}, {"total_amount", "300"},
                         {"ItemEntries",
                             QVariantList {reviewLine("A", "1", "100"), reviewLine("B", "2", "100"),
                                 reviewLine("C", "1", "100.5")}}},
        Row {{"voucher_number", "S2"}, {"voucher_date", "02-04-2024"}, {"account", "Mala"},
            {"total_amount", "50"}}};
    records.purchases = {Row {{"voucher_number", "P1"}, {"total_amount", "75"}}};
    return records;
}

// The table is a child of the window's page, which deletes it, so the caller must not. Data and
// kind are set before showing, and the pending events are handled so that the grid is ready to be
// read.
TableViewWidget *shownReviewTable(test::SheetWindow &win, const QString &kind)
{
    auto *table = new TableViewWidget({}, win.page);
    table->setData(reviewTrade(), {}, std::nullopt);
    table->setKind(kind);
    table->resize(1400, 700);
    table->show();
    QApplication::processEvents();
    return table;
}

TEST(TableViewWidget, ShowsTheSalesLineRowsTheirChipsAndMarks)
{
    test::SheetWindow win;
    TableViewWidget *table = shownReviewTable(win, "Sales");
    const CentralizedDataTable *grid = table->table();

    EXPECT_EQ(table->findChild<QLabel *>("recordsChip")->text(), "4 Records");
    // S1 gives three rows and S2 one. The quantity is 1 + 2 + 1, plus 1 for S2, which has no
    // lines. The amounts add up to 350.5 and show as 351. The final total takes each voucher once,
    // 300 + 50, although 300 stands on three rows.
    EXPECT_EQ(table->chipTexts(), QStringList({"4 Items", "Qty: 5", "Amt: ₹351", "Final: ₹350"}));
    struct Case
    {
        int row;
        QStringList cells; // number, date, item, price, amount, final
    };
    // Number and date appear on a voucher's first row only, while its final total is repeated on
    // each. S2 has no lines, so its total serves as price and amount under "General Sale".
    const Case cases[] {
        {0, {"S1", "01-04-2024", "A", "₹100.00", "₹100.00", "₹300.00"}},
        {1, {"", "", "B", "₹100.00", "₹100.00", "₹300.00"}},
        {2, {"", "", "C", "₹100.50", "₹100.50", "₹300.00"}},
        {3, {"S2", "02-04-2024", "General Sale", "₹50.00", "₹50.00", "₹50.00"}},
    };
    for (const Case &c : cases) {
        QStringList cells;
        for (int section : {1, 2, 4, 6, 7, 10})
            cells << grid->text(c.row, section);
        EXPECT_EQ(cells, c.cells) << c.row;
    }

    // Marks count vouchers, not grid rows. One handled sale covers rows 0 to 2, the lines of S1,
    // and position 1, counted from zero, is S2 on row 3.
    TableViewWidget::Marks marks;
    marks.running = true;
    marks.handled = {{"sales", 1}};
    marks.currentList = "sales";
    marks.currentPosition = 1;
    table->setMarks(marks);
    EXPECT_EQ(table->markOf(2), TableViewWidget::Mark::Done) << "a line of the first voucher";
    EXPECT_EQ(table->markOf(3), TableViewWidget::Mark::Current);
}

TEST(TableViewWidget, OpensAPurchaseWithoutLinesWithTheDescriptionItLacksAsNotAvailable)
{
    test::SheetWindow win;
    TableViewWidget *table = shownReviewTable(win, "Purchase");
    // The only purchase has no lines, so this also shows that such a row still offers its quantity
    // as a link.
    auto *quantity = table->findChild<QPushButton *>("quantityLink");
    ASSERT_NE(quantity, nullptr);
    QTest::mouseClick(quantity, Qt::LeftButton);
    EXPECT_TRUE(win.sheetTexts().contains("Item Description Details"))
        << win.sheetTexts().toStdString();
    EXPECT_TRUE(win.sheetTexts().contains("|Description 1|N/A|")) << win.sheetTexts().toStdString();
}

} // namespace
} // namespace torvane
