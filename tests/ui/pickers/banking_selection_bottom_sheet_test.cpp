/*
 * Drives the bank account picker through a test window and checks what a user would see in it. A
 * fixed account list goes into the static show call, the sheet content is fetched back from the
 * window, and the tests then type, click chips or click rows and read the result. The expectations
 * address rows by their position in that list, so its order and values belong to the tests. A
 * click on a row ends the flow by passing the account to the callback and closing the sheet.
 */
#include "ui/pickers/banking_selection_bottom_sheet.h"

#include "support/picker_rows.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Optional arguments are stored as they come, so std::nullopt leaves the field unset instead of
// turning it into an empty string. The id is set here in any case; a test that needs an account
// without one resets it afterwards.
AccountModel bank(qint64 id, const char *name, std::optional<QString> bankName,
    std::optional<QString> number, std::optional<QString> type, double balance)
{
    AccountModel a;
    a.id = id;
    a.accountName = QString::fromUtf8(name);
    a.bankName = bankName;
    a.accountNumber = number;
    a.bankAccountType = type;
    a.accountType = "Bank";
    a.balance = balance;
    return a;
}

// Tests refer to these by index, so add new accounts at the end and extend the "All" expectation
// with them. The balances cover positive, negative and zero, "Axis RD" has a type that none of the
// three narrowing chips shows, and the last account has no bank, number or type.
const QList<AccountModel> kAccounts {
    bank(1, "HDFC Current", "HDFC Bank", "50100234", "CURRENT", 1500),
    bank(2, "SBI Savings", "State Bank", "3344556677", "SAVINGS", -250),
    bank(3, "SBI FD", "State Bank", "9900", "FIXED_DEPOSIT", 0),
    bank(4, "Axis RD", "Axis", "1212", "RECURRING_DEPOSIT", 10),
    bank(5, "Petty Bank", std::nullopt, std::nullopt, std::nullopt, 0),
};

struct BankingPicker
{
    test::SheetWindow w;
    QList<qint64> chosen;
    BankingSelectionBottomSheet *sheet = nullptr;

    explicit BankingPicker(std::optional<AccountModel> selected = {})
    {
        // The callback captures this, so the picker must stay where it was built while the sheet
        // is open. It also dereferences the id, which every account in the shared list has.
        BankingSelectionBottomSheet::show(
            w.page, kAccounts, [this](const AccountModel &a) { chosen << *a.id; }, selected,
            "Bank Account");
        sheet = w.sheetContent<BankingSelectionBottomSheet>();
    }
    QStringList lines(int row) const { return test::pickerRowLines(sheet, row); }
};

TEST(BankingSelectionBottomSheet, RefusesAnEmptyList)
{
    test::SheetWindow w;
    EXPECT_EQ(BankingSelectionBottomSheet::show(
                  w.page, {}, [](const AccountModel &) {}, std::nullopt, "Bank Account"),
        nullptr);
    EXPECT_TRUE(w.messages().contains("No bank accounts available"));
}

TEST(BankingSelectionBottomSheet, SearchLooksAtNameBankAndNumberAndTypeTagsNarrowTogether)
{
    BankingPicker p;
    EXPECT_EQ(p.sheet->searchField()->placeholderText(), "Search bank accounts...");
    EXPECT_EQ(p.sheet->chipTexts(), QStringList({"All", "Savings", "Current", "Fixed"}));
    struct Case
    {
        const char *search;
        const char *tag;
        QStringList shown;
    } cases[] = {
        {"", "Fixed", {"SBI FD"}},
        {"", "Savings", {"SBI Savings"}},
        {"", "Current", {"HDFC Current"}},
        {"", "All", {"HDFC Current", "SBI Savings", "SBI FD", "Axis RD", "Petty Bank"}},
        {"4556", "All", {"SBI Savings"}},
        {"state", "All", {"SBI Savings", "SBI FD"}},
        {"state", "Fixed", {"SBI FD"}},
        {"petty", "Savings", {}},
    };
    // One sheet serves the whole table, so both the text and the tag are set each time; otherwise
    // a case would inherit the filter of the one before. "4556" is found inside the number
    // 3344556677, and "state" finds State Bank whatever the case.
    for (const Case &c : cases) {
        p.sheet->searchField()->setText(c.search);
        p.sheet->clickChip(c.tag);
        EXPECT_EQ(p.sheet->shownNames(), c.shown) << c.search << " " << c.tag;
    }
    // This relies on the last case, "petty" with "Savings", leaving the list empty: Petty Bank
    // matches the text but has no type.
    EXPECT_EQ(p.sheet->findChild<QLabel *>("pickerEmpty")->text(), "No bank accounts found");
    EXPECT_TRUE(p.sheet->findChild<QLabel *>("pickerEmptyHint")->isVisible());
    p.sheet->searchField()->clear(); // the tag stays
    EXPECT_EQ(p.sheet->shownNames(), QStringList {"SBI Savings"});
}

TEST(BankingSelectionBottomSheet, CardsShowBankNumberAndSignedBalance)
{
    BankingPicker p;
    EXPECT_EQ(
        p.lines(1), QStringList({"State Bank • 3344556677|muted", "Balance: -250.00|negative"}));
    // Zero takes the positive style, so the negative one starts below zero.
    EXPECT_EQ(p.lines(2)[1], "Balance: 0.00|positive");
    // With neither bank nor number the separator still stands alone on the muted line.
    EXPECT_EQ(p.lines(4)[0], " • |muted");
}

TEST(BankingSelectionBottomSheet, MarksTheSelectedIdAndHandsTheClickedAccount)
{
    // The name is changed but id 3 is kept, so a check mark on row 2 shows that the match is made
    // by id and not by name.
    AccountModel selected = kAccounts[2];
    selected.accountName = "renamed";
    BankingPicker p(selected);
    const auto checks = p.sheet->findChildren<QLabel *>("pickerRowCheck");
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0]->parentWidget(), p.sheet->list()->itemWidget(p.sheet->list()->item(2)));
    QListWidget *list = p.sheet->list();
    // Item views take mouse input on their viewport, and visualItemRect gives coordinates relative
    // to it. Row 3 holds id 4.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(p.chosen, QList<qint64> {4});
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST(BankingSelectionBottomSheet, AccountsWithoutAnIdAreNeverTheSelectedOne)
{
    test::SheetWindow w;
    // Two accounts with unset ids would compare equal as optionals, so the sheet must not treat
    // two missing ids as a match.
    AccountModel cash = bank(0, "Cash Box", std::nullopt, std::nullopt, std::nullopt, 0);
    cash.id.reset();
    AccountModel other = cash;
    other.accountName = "Locker";
    BankingSelectionBottomSheet::show(
        w.page, {cash, kAccounts[0]}, [](const AccountModel &) {}, other, "Bank Account");
    auto *sheet = w.sheetContent<BankingSelectionBottomSheet>();
    EXPECT_TRUE(sheet->findChildren<QLabel *>("pickerRowCheck").isEmpty());
}

} // namespace
} // namespace torvane
