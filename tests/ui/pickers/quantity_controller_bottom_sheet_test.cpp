/*
 * Opens the quantity sheet with the value "12" and checks what its save callback receives.
 * QuantitySheet records each save as one list of three texts, so an empty record means that
 * nothing was saved. Saving goes through the button or through Return in the last field, and both
 * close the sheet; cancelling or popping it leaves the record empty.
 */
#include "ui/pickers/quantity_controller_bottom_sheet.h"

#include "support/sheet_window.h"
#include "ui/foundation/centralized_text_field.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct QuantitySheet
{
    test::SheetWindow w;
    QList<QStringList> saved;
    QuantityControllerBottomSheet *sheet = nullptr;

    QuantitySheet(const QString &description = {}, const QString &terms = {})
    {
        // The description comes before the terms in this call, but the callback receives terms,
        // value, description, and saved keeps the callback's order.
        QuantityControllerBottomSheet::show(
            w.page,
            [this](const QString &t, const QString &v, const QString &d) {
                saved << QStringList {t, v, d};
            },
            "12", "Quantity Controller", description, terms);
        sheet = w.sheetContent<QuantityControllerBottomSheet>();
    }
    CentralizedTextField *field(const char *name) const
    {
        return sheet->findChild<CentralizedTextField *>(name);
    }
};

TEST(QuantityControllerBottomSheet, SaveHandsTheThreeTextsAsTyped)
{
    QuantitySheet s;
    EXPECT_TRUE(s.field("quantityTerms")->editor()->hasFocus());
    EXPECT_EQ(s.field("quantityValue")->text(), "12");
    // The outer spaces and the sum must come back untouched: nothing is trimmed, and 10+5 does not
    // become 15.
    s.field("quantityValue")->setText(" 10+5 ");
    s.sheet->findChild<QPushButton *>("entrySheetSave")->click();
    EXPECT_EQ(s.saved, QList<QStringList>({{"", " 10+5 ", ""}}));
    EXPECT_EQ(s.w.openSheets(), 0);
}

TEST(QuantityControllerBottomSheet, ReturnWalksTheFieldsAndSavesFromTheNote)
{
    QuantitySheet s("old note", "Bags");
    QTest::keyClick(s.field("quantityTerms")->editor(), Qt::Key_Return);
    EXPECT_TRUE(s.field("quantityValue")->editor()->hasFocus());
    QTest::keyClick(s.field("quantityValue")->editor(), Qt::Key_Return);
    QWidget *note = s.field("quantityDescription")->editor();
    EXPECT_TRUE(note->hasFocus());
    // In the note, Return saves instead of starting a new line.
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_EQ(s.saved, QList<QStringList>({{"Bags", "12", "old note"}})); // no line break added
    EXPECT_EQ(s.w.openSheets(), 0);
}

TEST(QuantityControllerBottomSheet, CancelAndDismissCallNothing)
{
    QuantitySheet cancelled;
    cancelled.sheet->findChild<QPushButton *>("entrySheetCancel")->click();
    EXPECT_EQ(cancelled.w.openSheets(), 0);
    EXPECT_TRUE(cancelled.saved.isEmpty());
    QuantitySheet dismissed;
    // Popping the navigator closes the sheet without pressing either of its buttons.
    dismissed.w.navigator->pop();
    EXPECT_TRUE(dismissed.saved.isEmpty());
}

} // namespace
} // namespace torvane
