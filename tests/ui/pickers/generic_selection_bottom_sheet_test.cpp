/*
 * Runs the shared selection sheet through its three entry points, for units, material centres and
 * categories. Rows are read back as data through rows(), while choices are made with real mouse
 * clicks on the list, so the path from click to callback to closing is covered. The subtitle rules
 * for material centres are checked directly on the static function.
 */
#include "ui/pickers/generic_selection_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QStringList titles(PickerFrame *sheet)
{
    QStringList out;
    for (const PickerRow &row : sheet->rows())
        out << row.title;
    return out;
}

TEST(GenericSelectionBottomSheet, UnitsSearchByNameOnlyAndRefuseAnEmptyList)
{
    test::SheetWindow w;
    // An empty list opens no sheet: the caller gets nullptr and the user a message.
    EXPECT_EQ(GenericSelectionBottomSheet::showUnits(w.page, {}, {}, std::nullopt), nullptr);
    EXPECT_TRUE(w.messages().join('|').contains("No Unit available"));

    UnitModel kg;
    kg.name = "Kilogram";
    kg.symbol = "kg";
    kg.unitType = "Weight";
    UnitModel pcs;
    pcs.name = "Pieces";
    pcs.symbol = "gram";
    pcs.unitType = "Count";
    // The callback writes to this variable by reference, so it must outlive the sheet. Passing pcs
    // as the current choice is what marks row 1 as selected.
    UnitModel chosen;
    GenericSelectionBottomSheet::showUnits(
        w.page, {kg, pcs}, [&](const UnitModel &u) { chosen = u; }, pcs);
    auto *sheet = w.sheetContent<GenericSelectionBottomSheet>();
    EXPECT_EQ(sheet->rows()[0].lines[0].first, "Symbol: kg • Type: Weight");
    EXPECT_TRUE(sheet->rows()[1].selected);
    // Matching ignores case and position, so GRAM is found at the end of Kilogram.
    sheet->searchField()->setText("GRAM"); // the symbol of Pieces is not searched
    EXPECT_EQ(titles(sheet), QStringList {"Kilogram"});
    // Item 0 counts in the filtered list. The click goes to the viewport, because that is the
    // widget which receives a list's mouse events.
    QListWidget *list = sheet->list();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(chosen.name, "Kilogram");
    EXPECT_EQ(w.openSheets(), 0);
}

TEST(GenericSelectionBottomSheet, MaterialCentreSubtitlesAndNameCallback)
{
    struct Case
    {
        // A description that is present but empty stays empty; the fallback text appears only when
        // the key is missing as well as manager and mobile.
        Row center;
        const char *subtitle;
    } cases[] = {
        {{{"manager", "Anil"}, {"mobile", "98450"}}, "Manager: Anil • Mobile: 98450"},
        {{{"manager", "Anil"}}, "Manager: Anil"},
        {{{"mobile", "98450"}}, "Mobile: 98450"},
        {{{"description", ""}}, ""},
        {{}, "No description"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GenericSelectionBottomSheet::materialCenterSubtitle(c.center), c.subtitle);

    test::SheetWindow w;
    QString chosen;
    // Gone names no centre in the list, so no row is selected. The callback receives the name, not
    // the row.
    GenericSelectionBottomSheet::showMaterialCenters(
        w.page, {{{"name", "Main Store"}}, {{"name", "Godown"}}},
        [&](const QString &n) { chosen = n; }, QString("Gone"));
    auto *sheet = w.sheetContent<GenericSelectionBottomSheet>();
    EXPECT_FALSE(sheet->rows()[0].selected);
    EXPECT_FALSE(sheet->rows()[1].selected);
    QListWidget *list = sheet->list();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(chosen, "Godown");
}

TEST(GenericSelectionBottomSheet, CategoryWithoutDescriptionSaysSo)
{
    test::SheetWindow w;
    CategoryModel plain;
    plain.name = "Fabric";
    GenericSelectionBottomSheet::showCategories(w.page, {plain}, {}, std::nullopt);
    auto *sheet = w.sheetContent<GenericSelectionBottomSheet>();
    EXPECT_EQ(sheet->rows()[0].lines[0].first, "No description");
    EXPECT_EQ(sheet->findChild<QLabel *>("pickerTitle")->text(), "Select Category");
}

} // namespace
} // namespace torvane
