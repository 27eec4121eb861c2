/*
 * Tests the screen on which an account is picked for analysis: its list, search, balance cards,
 * empty texts and the way to the analysis and back. Accounts are inserted straight into the
 * database, then the picker is opened and read through shownAccounts() or the labels on its cards.
 * Rows have to be in place before openPicker(), since the list is loaded as the screen opens.
 * Searches go through the real text field, so the filter runs as it would for a user.
 */
#include "ui/analytics/account_selection_screen.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "support/sheet_window.h"
#include "support/shown_text.h"
#include "support/test_cloud.h"
#include "ui/analytics/account_analysis.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/navigation/destination_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kPickerOrganization {
    {"organizationId", "ORG-P"}, {"organizationName", "Asha Traders"}, {"dataPath", "ORG-P"}};

class AccountPickerScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("picker@example.in");
        // Window and navigator get the same size by hand, as the pages fill the navigator.
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    static void pickerAccounts(const RowList &accounts)
    {
        db().from("accounts").insert(accounts).execute();
    }
    AccountSelectionScreen *openPicker(const Row &organization = kPickerOrganization)
    {
        auto *screen = new AccountSelectionScreen(organization);
        // The spy is there before the push, and the wait expects loaded to come once the event
        // loop runs again. That holds for a failed load too, so the same helper serves the test
        // with the bad map.
        QSignalSpy loaded(screen, &AccountSelectionScreen::loaded);
        w.navigator->push(screen);
        EXPECT_TRUE(loaded.wait(10000));
        w.clock.advance(400);
        return screen;
    }
    static void search(AccountSelectionScreen *screen, const QString &text)
    {
        // Clearing first keeps the last query from becoming the start of this one; an empty text
        // just clears the field. The keys go in one by one, so the filter runs on each step.
        screen->searchField()->clear();
        QTest::keyClicks(screen->searchField(), text);
    }
    static QString emptyText(AccountSelectionScreen *screen)
    {
        auto *label = screen->findChild<QLabel *>("accountsEmpty");
        // isVisibleTo() asks whether the label would show if the screen did, so a page that is
        // covered or not yet drawn still gives the right answer. A hidden label counts as no text.
        return label->isVisibleTo(screen) ? label->text() : QString();
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(AccountPickerScreen, SearchMatchesNamesAndGroupsAsTyped)
{
    pickerAccounts({{{"account_name", "Mehta & Sons"}, {"group_account", "Sundry Debtors"}},
        {{"account_name", "cash"}, {"group_account", "Cash-in-hand"}},
        {{"account_name", "Sundry Expenses"}, {"group_account", "Indirect Expenses"}},
        {{"account_name", "Rao Stores"}, {"group_account", "Sundry Debtors"}},
        {{"account_name", "Rent Paid"}, {"group_account", "Indirect Expenses"}}});
    AccountSelectionScreen *screen = openPicker();
    // The order ignores case: by character code the lower-case "cash" would come last.
    const QStringList all {"cash", "Mehta & Sons", "Rao Stores", "Rent Paid", "Sundry Expenses"};
    EXPECT_EQ(screen->shownAccounts(), all);
    const struct
    {
        // The queries run one after another on the same screen, so each also shows that the one
        // before left nothing behind. "sundry" finds two accounts by group and one by name, and "y
        // d" matches across the blank inside "Sundry Debtors".
        const char *query;
        QStringList shown;
    } cases[] = {
        {"sundry", {"Mehta & Sons", "Rao Stores", "Sundry Expenses"}},
        {"SUNDRY D", {"Mehta & Sons", "Rao Stores"}},
        {" Sundry", {}}, // the leading blank is kept
        {"y d", {"Mehta & Sons", "Rao Stores"}},
        {"", all},
    };
    for (const auto &c : cases) {
        search(screen, c.query);
        EXPECT_EQ(screen->shownAccounts(), c.shown) << c.query;
        EXPECT_EQ(emptyText(screen), c.shown.isEmpty() ? "No accounts match your search" : "")
            << c.query;
    }
}

TEST_F(AccountPickerScreen, CardsShowTheBalanceWithTwoDecimalsInItsColour)
{
    pickerAccounts({{{"account_name", "Cash"}}, {{"account_name", "Bank"}}});
    // The voucher is inserted first and its id read back, because both entries have to point to
    // it.
    const Row voucher = db().from("transactions")
                            .insert(Row {{"voucher_no", "J-1"}, {"voucher_type", "JOURNAL"},
                                {"transaction_date", "2024-04-05T10:00:00"}})
                            .select("id")
                            .single();
    // Cash is debited 12,345.50 and Bank credited 200. A balance is debits less credits, so Bank
    // comes out below zero.
    db().from("transaction_entries")
        .insert(RowList {{{"transaction_id", voucher.value("id")}, {"account", "Cash"},
                             {"debit_amount", 12345.5}, {"credit_amount", 0.0}},
            {{"transaction_id", voucher.value("id")}, {"account", "Bank"}, {"debit_amount", 0.0},
                {"credit_amount", 200.0}}})
        .execute();
    // The style is applied before the screen is built, with the same flag that is passed to
    // AppTheme::color() below, so that both sides of the comparison use one theme.
    AppStyleSheet::apply(false);
    AccountSelectionScreen *screen = openPicker();
    const auto balances = screen->findChildren<QLabel *>("accountCardBalance");
    ASSERT_EQ(balances.size(), 2);
    const auto ink = [](QLabel *label) {
        // A style sheet's colour may not reach the palette until the widget is polished, so this
        // has to come before the read.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(balances.at(0)->text(), "₹ -200.00"); // Bank first, by name
    EXPECT_EQ(ink(balances.at(0)), AppTheme::color(AppTheme::Role::Negative, false));
    // Unlike the amounts on the analysis screen, this one has no digit grouping.
    EXPECT_EQ(balances.at(1)->text(), "₹ 12345.50");
    EXPECT_EQ(ink(balances.at(1)), AppTheme::color(AppTheme::Role::Positive, false));
    EXPECT_EQ(screen->findChildren<QLabel *>("accountCardCount").at(0)->text(), "1 transactions");
    EXPECT_EQ(AccountSelectionScreen::balanceText(0), "₹ 0.00");
}

// A long list: scrolling to its end reaches every account the search keeps, in their order.
TEST_F(AccountPickerScreen, ScrollingToTheEndOfALongListReachesItsLastAccount)
{
    RowList accounts;
    // Numbers are padded to three digits so that sorting by name follows the count; without that
    // "Party 10" would come before "Party 2". Odd numbers are debtors, which gives 75 matches from
    // 001 to 149.
    for (int i = 0; i < 150; ++i)
        accounts.append({{"account_name", QString("Party %1").arg(i, 3, 10, QChar('0'))},
            {"group_account", i % 2 ? "Sundry Debtors" : "Sundry Creditors"}});
    pickerAccounts(accounts);
    AccountSelectionScreen *screen = openPicker();
    search(screen, "debtors");
    // shownAccounts() already names all 75 before any scrolling, while the cards are counted after
    // it.
    ASSERT_EQ(screen->shownAccounts().size(), 75);
    auto *list = screen->findChild<QScrollArea *>("accountList");
    QScrollBar *bar = list->verticalScrollBar();
    // As a user drags to the end, again and again while more cards come.
    for (int drag = 0; drag < 20; ++drag) {
        // The maximum is read again on each pass because it grows as cards are added, and the
        // short wait lets the event loop add them. Twenty passes bound the loop, so a list that
        // stops growing early fails on the count below and does not hang.
        bar->setValue(bar->maximum());
        QTest::qWait(1);
    }
    const auto names = list->findChildren<QLabel *>("accountCardName");
    // This has to hold before first() and last() are read, which need a list that is not empty.
    ASSERT_EQ(names.size(), 75);
    EXPECT_EQ(test::shownText(names.first()), "Party 001");
    EXPECT_EQ(test::shownText(names.last()), "Party 149");
}

TEST_F(AccountPickerScreen, NamesFromTheBooksShowAsTyped)
{
    // QLabel takes text with tags for rich text unless told otherwise, and its text() returns the
    // source either way. The test therefore compares what shownText() gives.
    pickerAccounts({{{"account_name", "<b>Rao</b> & Sons"}, {"group_account", "<i>Debtors</i>"}}});
    AccountSelectionScreen *screen = openPicker();
    EXPECT_EQ(test::shownText(screen->findChild<QLabel *>("accountCardName")), "<b>Rao</b> & Sons");
    EXPECT_EQ(test::shownText(screen->findChild<QLabel *>("accountCardGroup")), "<i>Debtors</i>");
}

TEST_F(AccountPickerScreen, WithoutAccountsOrWithABadMapTheListSaysNoneWereFound)
{
    // The first picker opens before any account exists, so this is the plain empty case.
    EXPECT_EQ(emptyText(openPicker()), "No accounts found");
    Row withoutPath = kPickerOrganization;
    // A list in place of text makes the load fail. An account is added as well, so the empty list
    // that follows is due to the failure and not to empty books.
    withoutPath.insert("dataPath", QVariantList {});
    pickerAccounts({{{"account_name", "Cash"}}});
    AccountSelectionScreen *screen = openPicker(withoutPath);
    EXPECT_EQ(emptyText(screen), "No accounts found");
    EXPECT_TRUE(w.messages().join('|').contains("Error loading accounts: "));
}

TEST_F(AccountPickerScreen, AnAccountOpensItsAnalysisAndTheSearchIsThereOnTheWayBack)
{
    // Registered before the click, so that the card can open the real analysis screen.
    ScreenCatalog::registerAll();
    pickerAccounts({{{"account_name", "Mehta & Sons"}, {"group_account", "Sundry Debtors"}},
        {{"account_name", "Rao Stores"}, {"group_account", "Sundry Debtors"}},
        {{"account_name", "Cash"}}});
    AccountSelectionScreen *screen = openPicker();
    search(screen, "rao");
    const auto cards = screen->findChildren<QPushButton *>("accountCard");
    QPushButton *rao = nullptr;
    // After the search a single card is visible, so the loop ends with that one. Hidden cards may
    // still be among the children, hence the visibility check.
    for (QPushButton *card : cards)
        if (card->isVisibleTo(screen))
            rao = card;
    ASSERT_NE(rao, nullptr);
    QTest::mouseClick(rao, Qt::LeftButton);
    auto *analysis = qobject_cast<AccountAnalysis *>(w.navigator->currentPage());
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->findChild<QLabel *>("analysisAccountName")->text(), "Rao Stores");
    QSignalSpy loaded(analysis, &AccountAnalysis::loaded);
    // The analysis began to load at the click, before the spy existed, so the wait is made only
    // while it is still loading. The page is then popped with its load finished.
    if (analysis->isLoading()) {
        ASSERT_TRUE(loaded.wait(10000));
    }
    w.navigator->pop();
    w.clock.advance(1000);
    EXPECT_EQ(w.navigator->currentPage(), screen);
    // Text and filter are both checked, since the field could keep "rao" while the list had gone
    // back to all three accounts.
    EXPECT_EQ(screen->searchField()->text(), "rao");
    EXPECT_EQ(screen->shownAccounts(), QStringList({"Rao Stores"}));
}

} // namespace
} // namespace torvane
