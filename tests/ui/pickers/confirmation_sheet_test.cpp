/*
 * Checks two sheets that hand an answer back through a callback: a confirmation with a confirm and
 * a cancel button, and a filter with three groups of options. Each case opens a new window, closes
 * the sheet in one particular way, and looks at what the callback received and whether a sheet is
 * still open. For the confirmation it also matters when the callback runs, since it must find the
 * sheet already gone. Both sheets treat closing without an answer as no call at all.
 */
#include "ui/pickers/confirmation_sheet.h"
#include "ui/pickers/filter_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// These are the ways to leave the delete sheet; only the first one counts as consent.
enum class Close { Delete, Cancel, Outside, Escape };

TEST(ConfirmationSheet, DeleteRunsOnceAfterClosingAndAnyOtherCloseRunsNothing)
{
    struct Case
    {
        Close how;
        int runs;
    } cases[] = {{Close::Delete, 1}, {Close::Cancel, 0}, {Close::Outside, 0}, {Close::Escape, 0}};
    for (const Case &c : cases) {
        test::SheetWindow w;
        int runs = 0;
        // Starts at -1 so that 0 can only come from the callback having run with no sheet open.
        // That order lets an action open another sheet or page without the confirmation in its
        // way.
        int sheetsWhenRun = -1;
        bool returned = false;
        BottomSheet *sheet = ConfirmationSheet::showDelete(
            w.page, "Delete Bill Sundry", "Delete \"Freight\"?", [&] {
                ++runs;
                sheetsWhenRun = w.openSheets();
            });
        returned = true; // the call came back before any answer
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(returned);
        EXPECT_EQ(sheet->findChild<QLabel *>("confirmationTitle")->text(), "Delete Bill Sundry");
        EXPECT_EQ(sheet->findChild<QPushButton *>("confirmationConfirm")->text(), "Delete");
        switch (c.how) {
        case Close::Delete: {
            auto *button = sheet->findChild<QPushButton *>("confirmationConfirm");
            // The second click reaches the same button after the first has closed the sheet, and
            // must not run the deletion again.
            button->click();
            button->click();
            break;
        }
        case Close::Cancel:
            sheet->findChild<QPushButton *>("confirmationCancel")->click();
            break;
        case Close::Outside:
            // The sheet widget also covers the area around its panel, and a point near the top
            // left corner lies in that area.
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
            break;
        case Close::Escape:
            w.navigator->pop(); // what the shell does with Escape
            break;
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(w.openSheets(), 0);
        if (c.runs) {
            EXPECT_EQ(sheetsWhenRun, 0);
        }
    }
}

TEST(ConfirmationSheet, SaveSheetHasItsFixedTexts)
{
    test::SheetWindow w;
    bool saved = false;
    BottomSheet *sheet = ConfirmationSheet::showSave(w.page, [&] { saved = true; });
    EXPECT_EQ(sheet->findChild<QLabel *>("confirmationTitle")->text(), "Save Sales Entry");
    EXPECT_EQ(sheet->findChild<QLabel *>("confirmationMessage")->text(),
        "Do you want to save this sales entry?");
    sheet->findChild<QPushButton *>("confirmationConfirm")->click();
    EXPECT_TRUE(saved);
}

TEST(FilterBottomSheet, HandsBackChoicesOnApplyFirstOptionsOnClearAndNothingOnClose)
{
    // After the title come the options of the three groups and then the current choice in each.
    // The current choices differ from the first options, so applying and clearing give different
    // answers.
    const FilterBottomSheet::Options groups {"Filter & Sort Groups", {"All", "User", "System"},
        {"All", "Active", "Disabled"}, {"Name A-Z", "Name Z-A", "Created Date", "Parent Group"},
        "User", "Active", "Created Date"};
    struct Case
    {
        const char *button;
        bool changeStatus;
        QStringList expected;
    } cases[] = {
        {"filterApply", false, {"User", "Active", "Created Date"}},
        {"filterApply", true, {"User", "Disabled", "Created Date"}},
        {"filterClear", true, {"All", "All", "Name A-Z"}},
        {"filterClose", true, {}},
    };
    // Apply returns what the boxes show, changed or not. Clear ignores the change to "Disabled" as
    // well as the current choices, and returns the first option of each group. Close leaves the
    // result empty because the callback is not called.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        test::SheetWindow w;
        QStringList got;
        BottomSheet *sheet = FilterBottomSheet::show(
            w.page, groups, [&](const QString &f, const QString &s, const QString &o) {
                got = {f, s, o};
            });
        if (c.changeStatus)
            sheet->findChild<QComboBox *>("statusSection")->setCurrentText("Disabled");
        sheet->findChild<QPushButton *>(c.button)->click();
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(w.openSheets(), 0);
    }
}

TEST(FilterBottomSheet, IconsFollowTheOptionTextIgnoringCase)
{
    struct Case
    {
        const char *option;
        const char *icon;
    } cases[] = {{"All", "infinity"}, {"INACTIVE", "crossed-circle"}, {"Disabled", "circle"},
        {"Name Z-A", "sort-az"}, {"Date old-new", "history"}};
    // "INACTIVE" contains the word "active" and is written in capitals, yet it must get the
    // crossed circle. An order by name or by date gets its icon from the text as well.
    for (const Case &c : cases)
        EXPECT_EQ(FilterBottomSheet::iconNameFor(c.option), c.icon) << c.option;
}

} // namespace
} // namespace torvane
