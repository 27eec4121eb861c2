/*
 * Runs the group and bill sundry masters through the same steps, to check that their shortcuts and
 * their late-built lists behave alike. Each case signs in to books holding one group and one bill
 * sundry, opens a screen in a window of its own, and waits for its rows before sending a shortcut.
 * Tab 0 is the form and tab 1 the list. The table does not exist until the list is needed, so a
 * test may look for it only after that.
 */
#include "ui/masters/master_list_form_screen.h"

#include "support/group_account_rows.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_tab_pages.h"
#include "ui/masters/window_billsundry_management.h"
#include "ui/masters/window_group_account_management.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A user's own group, "Travel", and bill sundry, "Freight", in books signed up as `email`.
void booksWithAGroupAndABillSundry(test::TestCloud &cloud, const char *email)
{
    cloud.signUp(email);
    test::insertGroup("Travel", "Expenses");
    db().from("accounts")
        .insert(Row {
            {"account_name", "Freight"}, {"account_type", "BillSundry"}, {"created_by", "user"}})
        .execute();
}

// The keys reach the row highlighted in the list, whether the list acts on a row from its own
// buttons or from a selection bar.
TEST(MasterListFormScreen, F3AndF4ActOnTheHighlightedRowOfEitherKindOfList)
{
    test::TestCloud cloud;
    booksWithAGroupAndABillSundry(cloud, "keys@example.test");
    const Row organization {{"organizationId", "K1"}};
    const struct
    {
        // A factory instead of a finished screen, so each screen is created inside the loop, after
        // the window it will be pushed to.
        std::function<MasterListFormScreen *()> open;
        const char *nameField;
        const char *name;
    } cases[] = {
        {[&] { return new WindowGroupAccountManagement(organization); }, "groupNameField",
            "Travel"},
        {[&] { return new WindowBillsundryManagement(organization); }, "billSundryNameField",
            "Freight"},
    };
    for (const auto &c : cases) {
        // A new window for each case keeps sheets from adding up; the check below expects exactly
        // one to be open.
        test::SheetWindow w;
        MasterListFormScreen *s = c.open();
        w.navigator->push(s);
        // The rows arrive after the push, so the condition is polled while events are handled.
        QTRY_VERIFY(!s->rows().isEmpty());
        // Showing the list tab builds the table, so this has to come before the search for it.
        s->tabs()->setCurrentIndex(1);
        auto *table = s->tabs()->findChild<CentralizedDataTable *>();
        ASSERT_NE(table, nullptr) << c.name;
        // Gives the table the keyboard and presses Down, which moves from no highlight to position
        // 0. It returns whether that worked, so the caller can stop before sending a shortcut that
        // would have no row to act on.
        const auto highlightFirstRow = [table] {
            table->view()->setFocus();
            QTest::keyClick(table->view(), Qt::Key_Down);
            return table->focusedPosition() == 0;
        };
        auto *name = s->findChild<CentralizedTextField *>(c.nameField);

        ShortcutActionManager::invoke(ShortcutIntent::Edit);
        EXPECT_FALSE(s->isEditMode()) << c.name << ": nothing highlighted, nothing edited";
        ASSERT_TRUE(highlightFirstRow()) << c.name;
        ShortcutActionManager::invoke(ShortcutIntent::Edit);
        EXPECT_TRUE(s->isEditMode()) << c.name;
        EXPECT_EQ(s->tabs()->currentIndex(), 0) << c.name;
        EXPECT_EQ(name->text(), c.name);
        // A highlight is not a selection: the row was edited without being selected.
        EXPECT_FALSE(s->selected().has_value()) << c.name;

        // Add leaves edit mode and empties the form, so the name loaded by the edit must be gone.
        ShortcutActionManager::invoke(ShortcutIntent::Add);
        EXPECT_FALSE(s->isEditMode()) << c.name;
        EXPECT_TRUE(name->text().isEmpty()) << c.name;

        s->tabs()->setCurrentIndex(1);
        ASSERT_TRUE(highlightFirstRow()) << c.name;
        ShortcutActionManager::invoke(ShortcutIntent::Delete);
        // Delete only asks. The sheet is never confirmed here, so the check is of the question and
        // the name quoted in it, not of a removal.
        QTRY_COMPARE(w.openSheets(), 1);
        EXPECT_TRUE(w.navigator->openSheets()
                        .last()
                        ->findChild<QLabel *>("confirmationMessage")
                        ->text()
                        .contains(QStringLiteral("\"%1\"").arg(c.name)))
            << c.name;
    }
}

// The screen opens on its form and builds its list only when the list is needed, from the rows
// loaded meanwhile: F3 with the list never shown edits nothing, F7 shows the list with its rows.
TEST(MasterListFormScreen, TheListIsBuiltWhenFirstNeededWithTheRowsLoadedSoFar)
{
    test::TestCloud cloud;
    booksWithAGroupAndABillSundry(cloud, "lazy-list@example.test");
    const Row organization {{"organizationId", "K1"}};
    const struct
    {
        std::function<MasterListFormScreen *()> open;
        const char *name;
    } cases[] = {
        {[&] { return new WindowGroupAccountManagement(organization); }, "Travel"},
        {[&] { return new WindowBillsundryManagement(organization); }, "Freight"},
    };
    // Looks through every cell, because the two screens need not show the name in the same column.
    const auto lists = [](const CentralizedDataTable *table, const QString &name) {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int section = 0; section < table->config().columns.size(); ++section)
                if (table->text(row, section) == name)
                    return true;
        return false;
    };
    for (const auto &c : cases) {
        test::SheetWindow w;
        MasterListFormScreen *s = c.open();
        w.navigator->push(s);
        QTRY_VERIFY(!s->rows().isEmpty());
        // Rows are loaded by now but no table exists, which shows that loading alone does not
        // build the list.
        EXPECT_EQ(s->tabs()->findChild<CentralizedDataTable *>(), nullptr) << c.name;

        ShortcutActionManager::invoke(ShortcutIntent::Edit);
        EXPECT_FALSE(s->isEditMode()) << c.name;
        // An edit with no list to take a row from must also leave the user on the form.
        EXPECT_EQ(s->tabs()->currentIndex(), 0) << c.name;

        ShortcutActionManager::invoke(ShortcutIntent::Search);
        EXPECT_EQ(s->tabs()->currentIndex(), 1) << c.name;
        // Looked up afresh, since the earlier search came before the table was built.
        auto *table = s->tabs()->findChild<CentralizedDataTable *>();
        ASSERT_NE(table, nullptr) << c.name;
        EXPECT_TRUE(table->isVisible()) << c.name;
        // The rows came in before the table existed, so finding the name shows that they were
        // handed over when it was built.
        EXPECT_TRUE(lists(table, c.name)) << c.name;
    }
}

} // namespace
} // namespace torvane
