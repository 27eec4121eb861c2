/*
 * Tests the account picker sheet: which items it lists, how search, group chips and arrow keys
 * narrow or move through them, and what choosing or refreshing does. Each test opens the sheet in
 * its own test window and passes a callback that collects the chosen names, so a refused choice
 * shows as an empty list. Options switch on groups, balances, connected items and the sales
 * filter.
 */
#include "ui/pickers/account_selection_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const QStringList kAccounts {"HDFC Bank", "Cash", "Ravi Traders", "Walk-in", "Office Rent"};
// "Walk-in" is left without a group on purpose of the filters below: it stands for an account the
// group rules cannot place.
const QHash<QString, QString> kGroups {{"HDFC Bank", "Bank Accounts"}, {"Cash", "Cash-in-hand"},
    {"Ravi Traders", "Sundry Debtors"}, {"Office Rent", "Expenses (Indirect)"}};

// The callback keeps the pointer, so the list behind chosen must live as long as the sheet. The
// result is null when the sheet refused to open, as it does for an empty list.
AccountSelectionBottomSheet *open(test::SheetWindow &w, QStringList *chosen,
    AccountSelectionBottomSheet::Options options = {}, const QStringList &items = kAccounts)
{
    AccountSelectionBottomSheet::show(
        w.page, items, [chosen](const QString &s) { *chosen << s; }, "Account", std::move(options));
    return w.sheetContent<AccountSelectionBottomSheet>();
}

TEST(AccountSelectionBottomSheet, RefusesAnEmptyListWithTheLabelInTheMessage)
{
    test::SheetWindow w;
    QStringList chosen;
    EXPECT_EQ(open(w, &chosen, {}, {}), nullptr);
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_TRUE(w.messages().join('|').contains("No Account available"));
}

TEST(AccountSelectionBottomSheet, SalesScreenHidesCashBankAndExpenseGroupsButCountsAll)
{
    test::SheetWindow w;
    QStringList chosen;
    AccountSelectionBottomSheet::Options o;
    o.accountGroups = kGroups;
    o.isSalesScreen = true;
    o.loadGroupNames = [] { return QStringList(); };
    auto *sheet = open(w, &chosen, o);
    // The bank, cash and expense accounts drop out by their group, and "Walk-in" stays because it
    // has none. The count below still covers all five items.
    EXPECT_EQ(sheet->shownItems(), QStringList({"Ravi Traders", "Walk-in"}));
    EXPECT_EQ(sheet->findChild<QLabel *>("pickerCount")->text(), "5");
    sheet->searchField()->setText("WALK");
    EXPECT_EQ(sheet->shownItems(), QStringList({"Walk-in"}));
}

TEST(AccountSelectionBottomSheet, ShowsBalancesInTwoDecimalsRedWhenNegative)
{
    struct Case
    {
        double balance;
        const char *text;
        // The text drops the minus sign, so the colour alone tells a negative balance: -1234.5
        // reads "₹1234.50" in the negative tone. 99.999 rounds up to "₹100.00".
        const char *tone;
    } cases[] = {{-1234.5, "Balance: ₹1234.50", "negative"}, {0, "Balance: ₹0.00", "positive"},
        {99.999, "Balance: ₹100.00", "positive"}};
    for (const Case &c : cases) {
        test::SheetWindow w;
        QStringList chosen;
        AccountSelectionBottomSheet::Options o;
        o.accountBalances = QHash<QString, double> {{"Cash", c.balance}};
        auto *sheet = open(w, &chosen, o);
        QListWidget *list = sheet->list();
        QWidget *card = list->itemWidget(list->item(1));
        auto *line = card->findChild<QLabel *>("pickerRowLine");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), c.text);
        EXPECT_EQ(line->property("ink").toString(), c.tone);
    }
}

TEST(AccountSelectionBottomSheet, OffersAtMostSixGroupChipsAndFiltersBySubstring)
{
    test::SheetWindow w;
    QStringList chosen;
    AccountSelectionBottomSheet::Options o;
    o.accountGroups = kGroups;
    o.loadGroupNames = [] {
        return QStringList {
            "Sundry Creditors", "Capital Account", "Duties & Taxes", "Expenses", "Fixed Assets"};
    };
    auto *sheet = open(w, &chosen, o);
    EXPECT_EQ(sheet->shownItems(), kAccounts); // no sales filter outside a sales screen
    // The loaded names arrive later and are merged with the groups of the accounts. That makes
    // nine names in sorted order, of which the first six follow "All"; "Fixed Assets" is the first
    // to fall away.
    QTRY_VERIFY(!sheet->isLoadingGroups());
    EXPECT_EQ(sheet->chipTexts(),
        QStringList({"All", "Bank Accounts", "Capital Account", "Cash-in-hand", "Duties & Taxes",
            "Expenses", "Expenses (Indirect)"}));
    // The account's group is "Expenses (Indirect)", which contains the chip's text, so it passes
    // without being equal.
    sheet->clickChip("Expenses");
    EXPECT_EQ(sheet->shownItems(), QStringList({"Office Rent"}));
    sheet->clickChip("All");
    EXPECT_EQ(sheet->shownItems(), kAccounts);
}

TEST(AccountSelectionBottomSheet, ArrowsStopAtTheEndsAndConnectedItemsCannotBeChosen)
{
    test::SheetWindow w;
    QStringList chosen;
    AccountSelectionBottomSheet::Options o;
    o.connectedAccounts = {"Cash"};
    // A selected value that is not in the list gives no check mark and no starting row, so the
    // first Down lands on row 0 and the second on row 1.
    o.selectedValue = "Nowhere";
    auto *sheet = open(w, &chosen, o);
    QLineEdit *search = sheet->searchField();
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(sheet->findChildren<QLabel *>("pickerRowCheck").size(), 0);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(sheet->focusedRow(), 1);
    QTest::keyClick(search, Qt::Key_Return); // Cash is connected
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(w.openSheets(), 1);
    QListWidget *list = sheet->list();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(chosen.isEmpty());
    // Ten steps from row 1 would overrun the five items, so the focus has to stop at row 4. Four
    // steps up reach row 0, and one more leaves the list with -1, meaning no row.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(sheet->focusedRow(), 4);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(sheet->focusedRow(), 0);
    QTest::keyClick(search, Qt::Key_Up);
    EXPECT_EQ(sheet->focusedRow(), -1);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(chosen, QStringList {"HDFC Bank"});
    EXPECT_EQ(w.openSheets(), 0);
}

TEST(AccountSelectionBottomSheet, EmptySearchResultSaysSoAndRefreshMessageOnlyForAccounts)
{
    test::SheetWindow w;
    QStringList chosen;
    auto *sheet = open(w, &chosen);
    sheet->searchField()->setText("zzz");
    EXPECT_EQ(sheet->findChild<QLabel *>("pickerEmpty")->text(), "No account found");
    EXPECT_TRUE(sheet->findChild<QLabel *>("pickerEmptyHint")->isVisible());
    sheet->findChild<QToolButton *>("pickerRefresh")->click();
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_TRUE(w.messages().join('|').contains("Refreshing accounts..."));

    // The same items under another label: the refresh message is tied to the account wording, and
    // the add button is disabled here.
    test::SheetWindow party;
    AccountSelectionBottomSheet::show(
        party.page, kAccounts, [](const QString &) {}, "Select Party");
    auto *partySheet = party.sheetContent<AccountSelectionBottomSheet>();
    EXPECT_FALSE(partySheet->findChild<QToolButton *>("pickerAdd")->isEnabled());
    partySheet->findChild<QToolButton *>("pickerRefresh")->click();
    EXPECT_FALSE(party.messages().join('|').contains("Refreshing"));
}

} // namespace
} // namespace torvane
