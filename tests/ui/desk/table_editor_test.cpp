/*
 * Drives the table editor as a user would, with taps and typing, against a test cloud, and then
 * checks its grid model on its own. Most editor tests sign up, insert rows, open the screen and
 * choose a table, in that order, because choosing is what loads the rows. Results are read from
 * the sidebar list, the grid model, the open sheets and the messages. Cell edits and added rows
 * stay in the model, and a refresh replaces them with what the database holds.
 */
#include "ui/desk/table_editor.h"

#include "cloud/client/supabase_service.h"
#include "services/desk/table_catalogue.h"
#include "services/desk/table_row_search.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/desk/table_grid_model.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class TableEditorTest : public ::testing::Test
{
protected:
    // Pushes the screen and moves the clock on by 400 before handing it back. No table is loaded
    // yet, so a test that needs rows calls choose next.
    TableEditor *open()
    {
        auto *screen = new TableEditor;
        window.navigator->push(screen);
        window.clock.advance(400);
        return screen;
    }

    // The selection runs inside the wait rather than before it, so the end of the load cannot slip
    // past unseen. Tests that must not wait call selectTable directly.
    static void choose(TableEditor *screen, const QString &label)
    {
        test::waitForLoad(screen, [&] { screen->selectTable(label); });
    }

    // Reads the items the list really holds, so a label filtered out must be gone from it, not
    // just hidden.
    static QStringList listed(TableEditor *screen)
    {
        QStringList out;
        auto *list = screen->findChild<QListWidget *>("tableList");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // Reads through the model's rows, so rows a search leaves out are missing here too. When
    // headers repeat, indexOf takes the first column of that name.
    static QStringList shownColumn(TableEditor *screen, const QString &header)
    {
        QStringList out;
        const int column = screen->columns().indexOf(header);
        for (int i = 0; i < screen->gridModel()->rowCount(); ++i)
            out << screen->gridModel()->index(i, column).data().toString();
        return out;
    }

    // Taps the text of a cell, or the pencil at its right end.
    static void tap(TableEditor *screen, int row, const QString &header, bool onPencil = false)
    {
        const QModelIndex index
            = screen->gridModel()->index(row, screen->columns().indexOf(header));
        // The cell must be scrolled into view before its rectangle is read, because visualRect
        // gives its place at the current scroll position.
        screen->grid()->scrollTo(index);
        const QRect cell = screen->grid()->visualRect(index);
        // Aims 12 pixels in from the right edge for the pencil and 20 pixels in from the left edge
        // for the text.
        const QPoint at(onPencil ? cell.right() - 12 : cell.left() + 20, cell.center().y());
        QTest::mouseClick(screen->grid()->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    static void click(QWidget *root, const char *name)
    {
        auto *button = root->findChild<QAbstractButton *>(name);
        // A missing button ends this helper, not the test that called it, which goes on with its
        // next line.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static void account(const QString &name, const QString &group)
    {
        db().from("accounts")
            .insert(Row {{"account_name", name}, {"group_account", group}})
            .execute();
    }

    // The cloud is declared before the window, so it is destroyed after it and outlives the
    // screens shown there.
    test::TestCloud cloud;
    test::SheetWindow window;
};

TEST_F(TableEditorTest, OpensOnTheOrganizationHeadersWithoutRows)
{
    TableEditor *screen = open();
    EXPECT_EQ(test::labelText(screen, "tableTitle"), "Table: Organization");
    // The headers are there before anything is loaded; without rows the note takes their place.
    EXPECT_EQ(screen->columns().size(), 14);
    EXPECT_EQ(screen->gridModel()->rowCount(), 0);
    EXPECT_TRUE(screen->findChild<QLabel *>("emptyTableNote")->isVisible());
    EXPECT_EQ(listed(screen), TableCatalogue::masterLabels());
}

TEST_F(TableEditorTest, SidebarSearchAndSwitchChooseWhatIsListed)
{
    TableEditor *screen = open();
    auto *search = screen->findChild<QLineEdit *>("tableSearchField");
    // The search matches any part of a label without regard to case, so "acc" finds "Tax Account"
    // as well as "Accounts".
    QTest::keyClicks(search, "acc");
    EXPECT_EQ(listed(screen),
        QStringList(
            {"Accounts", "Group Accounts", "Parent Group Account", "Gst Accounts", "Tax Account"}));
    // keyClicks adds to what the field holds, so the old text has to go first.
    search->clear();
    screen->findChild<QCheckBox *>("transactionTablesSwitch")->setChecked(true);
    QTest::keyClicks(search, "SALES");
    EXPECT_EQ(listed(screen), QStringList({"Sales"}));
    // Filtering the sidebar leaves the open table as it was.
    EXPECT_EQ(test::labelText(screen, "tableTitle"), "Table: Organization");
}

TEST_F(TableEditorTest, NewTablesAreNumberedAfterTheMasterList)
{
    cloud.signUp("tables-new@example.in");
    account("Cash", "Cash-in-hand");
    TableEditor *screen = open();
    choose(screen, "Accounts");
    // With the switch on, the sidebar shows the transaction tables. The table made now is not
    // listed among them, but it still takes number 15, as the list shows once the switch is off
    // again.
    screen->findChild<QCheckBox *>("transactionTablesSwitch")->setChecked(true);
    click(screen, "newTableButton");
    EXPECT_FALSE(listed(screen).contains("new_table_15"));
    screen->findChild<QCheckBox *>("transactionTablesSwitch")->setChecked(false);
    click(screen, "newTableButton");
    // The master list has 14 labels, so the new ones start at index 14 and are numbered from 15.
    EXPECT_EQ(listed(screen).mid(14), QStringList({"new_table_15", "new_table_16"}));

    // No load is awaited here: the new table shows at once the columns and rows of Accounts, the
    // table open when it was made.
    screen->selectTable("new_table_15");
    EXPECT_EQ(test::labelText(screen, "tableTitle"), "Table: new_table_15");
    EXPECT_EQ(screen->columns(), TableCatalogue::columnsOf("Accounts"));
    EXPECT_EQ(shownColumn(screen, "Account Name"), QStringList({"Cash"}));
}

TEST_F(TableEditorTest, SearchMatchesHiddenValuesAndSaysWhenNothingMatches)
{
    cloud.signUp("tables-search@example.in");
    for (const char *voucher : {"S-1", "S-2"})
        db().from("sales")
            .insert(Row {{"voucher_number", voucher}, {"voucher_date", "2025-04-01"}})
            .execute();
    TableEditor *screen = open();
    choose(screen, "Sales");
    auto *search = screen->findChild<QLineEdit *>("tableDataSearchField");
    // Neither voucher number contains "sale", yet both rows stay, so the search looks beyond the
    // column checked here.
    QTest::keyClicks(search, "sale");
    EXPECT_EQ(shownColumn(screen, "Voucher Number"), QStringList({"S-1", "S-2"}));
    search->clear();
    QTest::keyClicks(search, "S-2");
    EXPECT_EQ(shownColumn(screen, "Voucher Number"), QStringList({"S-2"}));
    // S-2 is the second row inserted but the first one shown. The message counts the shown rows
    // from 1, hence "row 1".
    tap(screen, 0, "Voucher Number", true);
    EXPECT_TRUE(window.messages().contains("Selected row 1"))
        << window.messages().join('|').toStdString();
    // The field still holds S-2, so the query becomes "S-2zzz" and no row is left.
    QTest::keyClicks(search, "zzz");
    EXPECT_EQ(screen->gridModel()->rowCount(), 0);
    EXPECT_TRUE(screen->findChild<QLabel *>("emptyTableNote")->isVisible());
}

TEST_F(TableEditorTest, RefusedEditsShakeAndOpenNothing)
{
    cloud.signUp("tables-refuse@example.in");
    account("Cash", "Cash-in-hand");
    db().from("group_accounts")
        .insert(Row {{"group_name", "Assets"}, {"parent_group", "Root"}})
        .execute();
    TableEditor *screen = open();
    choose(screen, "Accounts");
    tap(screen, 0, "Group Account");
    // The mark is the row's index from 0, an underscore and the header. It is timed by the
    // window's clock and is gone after 700.
    EXPECT_EQ(screen->restrictedCell(), "0_Group Account");
    EXPECT_EQ(window.openSheets(), 0);
    window.clock.advance(700);
    EXPECT_EQ(screen->restrictedCell(), "");

    choose(screen, "Group Accounts");
    tap(screen, 0, "Parent Group");
    EXPECT_EQ(screen->restrictedCell(), "0_Parent Group");
    EXPECT_EQ(window.openSheets(), 0);
}

TEST_F(TableEditorTest, ASavedCellChangesTheRowOnlyUntilRefresh)
{
    cloud.signUp("tables-edit@example.in");
    account("Cash", "Cash-in-hand");
    TableEditor *screen = open();
    choose(screen, "Accounts");
    tap(screen, 0, "Account Name");
    ASSERT_EQ(window.openSheets(), 1);
    auto *field = window.sheetContent<QLineEdit>();
    EXPECT_EQ(field->text(), "Cash");
    field->setText("Petty Cash");
    // Searches from the open sheet, so the button pressed is the cell editor's own.
    click(window.navigator->openSheets().last(), "cellEditorSave");
    window.clock.advance(400);
    EXPECT_EQ(shownColumn(screen, "Account Name"), QStringList({"Petty Cash"}));
    EXPECT_TRUE(window.messages().contains("Account Name updated successfully"));

    click(screen, "addRowButton");
    EXPECT_EQ(shownColumn(screen, "Created At").size(), 2);
    // The added row's ID follows the number of rows: one was loaded, so this one is 2.
    EXPECT_EQ(screen->gridModel()->row(1).value("ID"), "2");
    // Loading again brings back one row named Cash, so neither the new name nor the added row had
    // reached the database.
    test::waitForLoad(screen, [&] { click(screen, "refreshButton"); });
    EXPECT_EQ(shownColumn(screen, "Account Name"), QStringList({"Cash"}));
}

TEST_F(TableEditorTest, AnEarlierLoadEndingLastLeavesTheLaterTableOnView)
{
    cloud.signUp("tables-overlap@example.in");
    account("Cash", "Cash-in-hand");
    db().from("sales").insert(Row {{"voucher_number", "S-1"}}).execute();
    TableEditor *screen = open();
    // Listens before the first selection, so a load that ends early is counted too.
    QSignalSpy loaded(screen, &TableEditor::loaded);
    screen->selectTable("Sales");
    screen->selectTable("Accounts");
    ASSERT_TRUE(loaded.wait(10000));
    // Gives the overtaken Sales load time to end. It must then neither emit loaded a second time
    // nor put its rows under the Accounts headers.
    QTest::qWait(300);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(test::labelText(screen, "tableTitle"), "Table: Accounts");
    EXPECT_EQ(screen->columns(), TableCatalogue::columnsOf("Accounts"));
    EXPECT_EQ(shownColumn(screen, "Account Name"), QStringList({"Cash"}));
}

TEST_F(TableEditorTest, RowsMarkedNotEditableSelectTheRow)
{
    cloud.signUp("tables-locked@example.in");
    db().from("group_accounts")
        .insert(Row {{"group_name", "Assets"}, {"editable", false}})
        .execute();
    TableEditor *screen = open();
    choose(screen, "Group Accounts");
    // Group Name on a locked row opens the record's details instead of a cell editor.
    tap(screen, 0, "Group Name");
    ASSERT_EQ(window.openSheets(), 1);
    EXPECT_TRUE(window.sheetTexts().contains("Group Account Details - Assets"));
}

TEST_F(TableEditorTest, TheLastColumnStaysAndAddedColumnsShareOneName)
{
    // Styled as the app is, so each line's delete button sits where a tap lands.
    AppStyleSheet::apply(false);
    // The style sheet belongs to the whole application, so it is cleared however this test ends,
    // or later tests would run styled.
    const auto unstyle = qScopeGuard([] { qApp->setStyleSheet({}); });
    TableEditor *screen = open();
    screen->findChild<CentralizedTabBarView *>()->setCurrentIndex(1);
    // Twenty presses are more than the 14 columns need: thirteen remove one each, and the rest
    // must leave the last column alone.
    for (int i = 0; i < 20; ++i)
        click(screen, "removeColumnButton");
    EXPECT_EQ(screen->columns(), QStringList({"Created At"}));
    click(screen, "addColumnButton");
    click(screen, "addColumnButton");
    EXPECT_EQ(screen->columns(), QStringList({"Created At", "New Column", "New Column"}));
    click(screen, "addRowButton");
    // The row carries an ID although no column shows one, so a row's values do not depend on the
    // visible columns.
    EXPECT_EQ(screen->gridModel()->row(0).value("ID"), "1");
}

// Changes rows in the model without a screen and checks that display, search and row access agree.
// Row 1 is a loaded row and row 2 an appended one, and both must take edits.
TEST(TableGridModel, EditedAndAddedRowsShowAndMatchLikeLoadedOnes)
{
    const RowTable loaded
        = RowTable::fromRows({{{"Name", "Asha"}, {"Editable", "No"}}, {{"Name", "Ravi"}}});
    TableGridModel model;
    // The search texts are worked out from the loaded rows alone, so the model has to keep them up
    // to date itself as rows are edited or added.
    model.setTable({"Name"}, loaded, TableRowSearch::texts(loaded));
    model.appendRow({{"Name", "New User"}});
    model.setCell(1, "Name", "Ravi Kumar");
    model.setCell(2, "Name", "Meena");
    const auto names = [&] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.index(r, 0).data().toString();
        return out;
    };
    EXPECT_EQ(names(), QStringList({"Asha", "Ravi Kumar", "Meena"}));
    // "No" under Editable locks a row; a row without that key can be edited.
    EXPECT_FALSE(model.index(0, 0).data(TableGridModel::kEditableRole).toBool());
    EXPECT_TRUE(model.index(1, 0).data(TableGridModel::kEditableRole).toBool());
    EXPECT_EQ(model.row(1).value("Name"), "Ravi Kumar");
    model.setQuery("KUMAR");
    EXPECT_EQ(names(), QStringList({"Ravi Kumar"}));
    model.setQuery("ravi");
    // With "ravi" as the query a single row is shown. setCell counts shown rows, so 0 means that
    // one, while row() counts the whole table, where the same row is 1.
    model.setCell(0, "Name", "Ravi Kumar Rao");
    EXPECT_EQ(model.row(1).value("Name"), "Ravi Kumar Rao");
    model.setQuery("meena");
    EXPECT_EQ(names(), QStringList({"Meena"}));
    // size() counts all three rows, though the query leaves one on view.
    EXPECT_EQ(model.size(), 3);
}

} // namespace
} // namespace torvane
