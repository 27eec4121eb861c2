/*
 * Tests the account group picker: which groups it lists, how typing and arrow keys move the
 * highlight, and what happens on a choice. GroupPicker opens the sheet with a fixed set of rows,
 * waits until loading ends and collects the chosen names. Recent choices live in the preferences
 * and outlast a sheet, so the fixture clears them before each test.
 */
#include "ui/pickers/group_selection_bottom_sheet.h"

#include "core/preferences_helper.h"
#include "support/sheet_window.h"
#include "ui/masters/account_master_screens.h"
#include "ui/masters/window_group_account_management.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Covers the row shapes the picker must cope with. Primary has no parent and is left out, and the
// nameless last row appears as Unknown Group, so seven rows give six names. Travel and Sundry
// Creditors use the other key spellings.
RowList groupRows()
{
    return {
        {{"group_name", "Capital Account"}, {"parent_group", "Liabilities"}},
        {{"group_name", "Sundry Debtors"}, {"parent_group", "Current Assets"}},
        {{"group_name", "Sundry Creditors"}, {"parent_group_name", "Current Liabilities"}},
        {{"group_name", "Expenses (Indirect)"}, {"parent_group", "Expenses"}},
        {{"groupName", "Travel"}, {"parent_group", "Expenses"}},
        {{"group_name", "Primary"}},
        {{"parent_group", "Expenses"}},
    };
}

struct GroupPicker
{
    test::SheetWindow w;
    QStringList chosen;
    GroupSelectionBottomSheet *sheet = nullptr;

    explicit GroupPicker(GroupPickerOptions o = {})
    {
        if (!o.loadGroups)
            o.loadGroups = groupRows;
        // The callback captures this, so a GroupPicker must stay where it was built while its
        // sheet is open.
        GroupSelectionBottomSheet::show(
            w.page, [this](const QString &s) { chosen << s; }, "Group Account", std::move(o));
        sheet = w.sheetContent<GroupSelectionBottomSheet>();
        // Loading can still be running when show returns, and the names are complete only after it
        // ends.
        QTRY_VERIFY(!sheet->isLoading());
    }
    void key(int k) { QTest::keyClick(sheet, Qt::Key(k)); }
};

class GroupSelectionBottomSheetTest : public ::testing::Test
{
protected:
    void SetUp() override { PreferencesHelper::remove(GroupSelectionBottomSheet::kRecentKey); }
};

TEST_F(GroupSelectionBottomSheetTest, ListsGroupsWithAParentAndNarrowsToOneParent)
{
    GroupPicker all;
    EXPECT_EQ(all.sheet->shownNames(),
        QStringList({"Capital Account", "Sundry Debtors", "Sundry Creditors", "Expenses (Indirect)",
            "Travel", "Unknown Group"}));
    EXPECT_EQ(all.sheet->findChild<QLineEdit *>("pickerSearch")->placeholderText(),
        "Search group account...");

    GroupPickerOptions o;
    o.parentGroupFilter = "Expenses";
    GroupPicker expenses(o);
    EXPECT_EQ(expenses.sheet->shownNames(),
        QStringList({"Expenses (Indirect)", "Travel", "Unknown Group"}));
    EXPECT_EQ(expenses.sheet->chipTexts(), QStringList({"All", "Expenses"}));
}

TEST_F(GroupSelectionBottomSheetTest, SearchFocusesFirstMatchAndArrowsWrap)
{
    // Six rows are shown, so the highlight goes from none to 4, then 5, then 0.
    GroupPicker p;
    p.key(Qt::Key_Up); // from none: second-to-last
    EXPECT_EQ(p.sheet->focusedRow(), 4);
    p.key(Qt::Key_Down);
    p.key(Qt::Key_Down); // past the last row wraps to the first
    EXPECT_EQ(p.sheet->focusedRow(), 0);
    // Typing puts the highlight on the first match, so Enter can choose it without an arrow key.
    p.sheet->searchField()->setText("DEBT");
    EXPECT_EQ(p.sheet->shownNames(), QStringList {"Sundry Debtors"});
    EXPECT_EQ(p.sheet->focusedRow(), 0);
    p.key(Qt::Key_Return);
    EXPECT_EQ(p.chosen, QStringList {"Sundry Debtors"});
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST_F(GroupSelectionBottomSheetTest, RecentGroupsAreNewestFirstWithoutDuplicatesAtMostFive)
{
    // Choosing a name again moves it to the front, so A, B, C, A gives A, C, B. A sixth name
    // pushes out the oldest, here A. The last case must stay last, because its result is still
    // stored for the check after the loop.
    struct Case
    {
        QStringList choices;
        QStringList expected;
    } cases[] = {
        {{"A", "B", "C", "A"}, {"A", "C", "B"}},
        {{"A", "B", "C", "D", "E", "F"}, {"F", "E", "D", "C", "B"}},
        {{"C", "B", "A", "C"}, {"C", "A", "B"}},
    };
    for (const Case &c : cases) {
        PreferencesHelper::remove(GroupSelectionBottomSheet::kRecentKey);
        for (const QString &name : c.choices)
            GroupSelectionBottomSheet::recordRecentGroup(name);
        EXPECT_EQ(GroupSelectionBottomSheet::recentGroups(), c.expected);
    }
    // Spelling out the key and the JSON text pins the stored format; changing either would lose
    // the lists users already have.
    EXPECT_EQ(
        PreferencesHelper::getString("recent_selected_groups").value_or(""), R"(["C","A","B"])");

    // Unreadable text counts as an empty list. It is still stored when the next picker opens, and
    // recording Travel replaces it.
    PreferencesHelper::setString(GroupSelectionBottomSheet::kRecentKey, "not json");
    EXPECT_TRUE(GroupSelectionBottomSheet::recentGroups().isEmpty());

    // A choice made in the sheet is recorded and offered as a chip next time.
    GroupPicker first;
    first.sheet->searchField()->setText("travel");
    first.key(Qt::Key_Return);
    GroupPicker second;
    EXPECT_EQ(second.sheet->recentChipTexts(), QStringList {"Travel"});
}

TEST_F(GroupSelectionBottomSheetTest, TransportModeRefusesOtherGroupsAndNarrowsAfterTyping)
{
    GroupPickerOptions o;
    o.isTransportFilter = true;
    GroupPicker p(o);
    EXPECT_TRUE(p.sheet->shownNames().contains("Capital Account"));
    // Transport mode lists this group but refuses it when chosen: the callback stays silent, the
    // sheet stays open and nothing is recorded as recent.
    p.sheet->chooseRecent("Capital Account");
    EXPECT_TRUE(p.chosen.isEmpty());
    EXPECT_EQ(p.w.openSheets(), 1);
    EXPECT_TRUE(
        p.w.messages().join('|').contains("This group is not available for transport selection"));
    EXPECT_TRUE(GroupSelectionBottomSheet::recentGroups().isEmpty());
    p.sheet->searchField()->setText("s");
    EXPECT_EQ(p.sheet->shownNames(),
        QStringList({"Sundry Debtors", "Sundry Creditors", "Expenses (Indirect)"}));
}

TEST_F(GroupSelectionBottomSheetTest, AddButtonOpensTheCategoryMasterWithTheOrganizationMap)
{
    AccountMasterScreens::registerAll();
    GroupPickerOptions o;
    o.organization = Row {{"id", "org-7"}, {"name", "Asha Textiles"}};
    GroupPicker p(o);
    p.sheet->findChild<QToolButton *>("pickerAdd")->click();
    EXPECT_EQ(p.w.openSheets(), 0);
    // The cast gives null if another page is on top, so the assertion has to come before the page
    // is used.
    auto *page = qobject_cast<WindowGroupAccountManagement *>(p.w.navigator->currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->organization().value("name").toString(), "Asha Textiles");
}

TEST_F(GroupSelectionBottomSheetTest, DoesNotOpenWhenNobodyIsSignedIn)
{
    // GroupPicker supplies a loader of its own, but this call passes no options, and without a
    // signed-in user it is refused with nullptr and a message.
    test::SheetWindow w;
    EXPECT_EQ(GroupSelectionBottomSheet::show(
                  w.page, [](const QString &) {}, "Parent Group"),
        nullptr);
    EXPECT_TRUE(w.messages().join('|').contains("Please login to access Parent Group"));
}

} // namespace
} // namespace torvane
