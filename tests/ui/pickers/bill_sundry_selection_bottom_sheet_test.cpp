/*
 * Checks the bill sundry picker, which offers plain names and draws each card from a separate
 * description of kinds and signs. The first tests pass names and kinds in directly and read icons,
 * tags and search results from the list. The last one goes through the books instead, where a
 * loader supplies the rows and the sheet appears later, so it has to wait before reading. The
 * choice comes back to the callback as the name itself.
 */
#include "ui/pickers/bill_sundry_selection_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QStringList kItems {"Freight", "Discount", "Packing", "CGST", "Round Off"};

// The lists overlap on purpose. CGST is in both, "Round Off" from the item list is in neither, and
// Packing is a bill sundry with no entry in the sign map, so the cards cover each way the two
// lookups can combine.
BillSundrySelectionBottomSheet::Kinds kinds()
{
    BillSundrySelectionBottomSheet::Kinds k;
    k.billSundryNames = {"Freight", "Discount", "Packing", "CGST"};
    k.taxAccountNames = {"CGST"};
    k.isPositive = {{"Freight", true}, {"Discount", false}};
    return k;
}

struct BillSundryPicker
{
    test::SheetWindow w;
    QStringList chosen;
    BillSundrySelectionBottomSheet *sheet = nullptr;

    // The selection is passed on as an optional, so the default opens the sheet with nothing
    // marked.
    explicit BillSundryPicker(std::optional<QString> selected = {})
    {
        BillSundrySelectionBottomSheet::show(
            w.page, kItems, selected, [this](const QString &s) { chosen << s; }, kinds());
        sheet = w.sheetContent<BillSundrySelectionBottomSheet>();
    }
    // Icon, then the tags of a card.
    QStringList card(int row) const
    {
        // The card is the widget set on the list item, so the labels are searched inside that one
        // row and not across the sheet.
        QWidget *c = sheet->list()->itemWidget(sheet->list()->item(row));
        QStringList out {c->findChild<QLabel *>("pickerRowIcon")->text()};
        for (auto *t : c->findChildren<QLabel *>("pickerRowTag"))
            out << t->text();
        return out;
    }
};

TEST(BillSundrySelectionBottomSheet, RefusesAnEmptyList)
{
    test::SheetWindow w;
    EXPECT_EQ(
        BillSundrySelectionBottomSheet::show(w.page, {}, std::nullopt, [](const QString &) {}, {}),
        nullptr);
    EXPECT_TRUE(w.messages().contains("No Bill Sundry available"));
}

TEST(BillSundrySelectionBottomSheet, KindTagFollowsTheTaxTestAndSignTheBillSundryTest)
{
    BillSundryPicker p;
    EXPECT_EQ(p.sheet->findChild<QLabel *>("pickerTitle")->text(), "Select Bill Sundry");
    EXPECT_EQ(p.sheet->searchField()->placeholderText(), "Search bill sundry...");
    struct Case
    {
        int row;
        QStringList shown;
    } cases[] = {
        {0, {"👛", "Bill Sundry", "+"}}, {1, {"👛", "Bill Sundry", "-"}},
        {2, {"👛", "Bill Sundry", "+"}}, // missing from the sign map: adds
        {3, {"🧾", "Tax Account", "+"}}, // in both lists
        {4, {"👛", "Bill Sundry"}}, // in neither: no sign
    };
    // The kind tag depends on the tax list alone, while the sign appears for names in the bill
    // sundry list. CGST therefore reads as a tax account and still carries a plus.
    for (const Case &c : cases)
        EXPECT_EQ(p.card(c.row), c.shown) << c.row;
}

TEST(BillSundrySelectionBottomSheet, SelectionIsExactAndSearchKeepsOrder)
{
    // The item is spelled "Freight", so the lower-case selection marks no row. Search is looser: a
    // capital "O" also finds the small one in "Discount".
    BillSundryPicker p(QString("freight"));
    EXPECT_TRUE(p.sheet->findChildren<QLabel *>("pickerRowCheck").isEmpty());
    p.sheet->searchField()->setText("O");
    EXPECT_EQ(p.sheet->shownItems(), QStringList({"Discount", "Round Off"}));
    p.sheet->searchField()->setText("zz");
    EXPECT_EQ(p.sheet->findChild<QLabel *>("pickerEmpty")->text(), "No bill sundry found");
    p.sheet->searchField()->clear();
    QListWidget *list = p.sheet->list();
    // Clearing the search brings the full list back, which puts "Discount" at row 1 again.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(p.chosen, QStringList {"Discount"});
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST(BillSundrySelectionBottomSheet, FromTheBooksOffersBillSundriesThenTaxAccounts)
{
    test::SheetWindow w;
    QStringList chosen;
    // The tax names are passed in directly and the bill sundries come from the loader. The
    // expected order puts the loaded rows first, in loader order, and IGST after them.
    BillSundrySelectionBottomSheet::showFromBooks(
        w.page, std::nullopt, [&chosen](const QString &s) { chosen << s; }, {"IGST"},
        [] {
            return RowList {{{"name", "Packing"}, {"isPositive", true}},
                {{"name", "Discount"}, {"isPositive", false}}};
        });
    // The sheet is not there as soon as the call returns, so the check is repeated while events
    // are processed.
    QTRY_VERIFY(w.sheetContent<BillSundrySelectionBottomSheet>());
    auto *sheet = w.sheetContent<BillSundrySelectionBottomSheet>();
    EXPECT_EQ(sheet->shownItems(), QStringList({"Packing", "Discount", "IGST"}));
    EXPECT_FALSE(sheet->isPositive("Discount"));
    EXPECT_TRUE(sheet->isTaxAccount("IGST"));

    test::SheetWindow signedOut; // the books of nobody: nothing to offer
    // No loader is given here, so the default one runs without a session and ends in the same
    // message as an empty list.
    BillSundrySelectionBottomSheet::showFromBooks(
        signedOut.page, std::nullopt, [](const QString &) {}, {});
    QTRY_VERIFY(signedOut.messages().contains("No Bill Sundry available"));
    EXPECT_EQ(signedOut.openSheets(), 0);
}

} // namespace
} // namespace torvane
