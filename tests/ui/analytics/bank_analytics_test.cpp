/*
 * Runs the bank analytics screen on real ledger vouchers and reads its cards, account list,
 * selectors and colours back through object names. A test writes accounts and vouchers first and
 * then calls openBank, because the screen shows what it found when it loaded. Later changes of
 * period or account start a new load, which the tests wait for with a fresh signal spy. The dates
 * are counted from the real current day, so the amounts are chosen to hold on whatever day the
 * tests run.
 */
#include "ui/analytics/bank_analytics.h"

#include "support/ledger_screen_window.h"
#include "support/text_contrast.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/bank_analytics_cards.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/placeholder_page.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kBankAnalyticsOrganization {{"organizationId", "ORG-B"}, {"organizationName", "Asha"}};

class BankAnalyticsScreenTest : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        // The other side of every opening balance. It is not in the bank group, so it stays out of
        // the screen's totals.
        ledgerAccount("Capital");
    }
    // A bank account opened 100 days ago, before this and the last period, with `balance`.
    void bank(const QString &name, double balance)
    {
        ledgerAccount(name, "Bank Accounts");
        ledgerVoucher(QStringLiteral("O-%1").arg(name), "JOURNAL",
            QDate::currentDate().addDays(-100).toString(Qt::ISODate),
            {{name, balance, 0}, {"Capital", 0, balance}});
    }
    // The first window of a process also makes the application active, which reloads the
    // screen: the figures are looked at once that load is over too.
    BankAnalytics *openBank(const Row &organization = kBankAnalyticsOrganization)
    {
        BankAnalytics *screen = open(new BankAnalytics(organization));
        QTest::qWait(50);
        waitLoaded(screen);
        return screen;
    }
    // A missing label gives a text of its own instead of a crash, so the comparison fails and
    // shows that the label was not there.
    static QString text(QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(BankAnalyticsScreenTest, AmountsReadInIndianGroupingAndBoxesInThousands)
{
    bank("HDFC Current Account", 1234567);
    BankAnalytics *screen = openBank();
    // Indian grouping takes the last three digits and then pairs, giving 12,34,567. The small
    // boxes group by threes, giving 1,234,567 for the same balance.
    EXPECT_EQ(text(screen, "bankSummary1Amount"), "₹12,34,567");
    EXPECT_EQ(text(screen, "bankItem1Balance"), "₹12,34,567");
    EXPECT_EQ(text(screen, "bankDetail1Balance"), "₹12,34,567");
    EXPECT_EQ(text(screen, "bankTop1Balance"), "₹1,234,567");
    // The box cuts the name after twelve characters, here just behind \"Current\", while the list
    // keeps the full name.
    EXPECT_EQ(text(screen, "bankTop1Name"), "HDFC Current...");
    EXPECT_EQ(text(screen, "bankItem1Name"), "HDFC Current Account");
    EXPECT_EQ(text(screen, "bankDetail1State"), "Active");
    // Nothing moved this month or the month before: no change to show.
    EXPECT_FALSE(screen->findChild<QLabel *>("bankSummary2Badge")->isVisibleTo(screen));
    auto *accounts = screen->findChild<QComboBox *>("bankAccount");
    // One entry for all accounts, followed by the single bank.
    EXPECT_EQ(accounts->count(), 2);
    EXPECT_EQ(accounts->itemText(1), "HDFC Current Account");
}

TEST_F(BankAnalyticsScreenTest, SharesAndTheShowAllButtonFollowTheAccounts)
{
    const struct
    {
        const char *name;
        double balance;
    } banks[] = {{"A", 50}, {"B", 30}, {"C", 10}, {"D", 6}, {"E", 4}};
    for (const auto &b : banks)
        bank(b.name, b.balance);
    BankAnalytics *screen = openBank();
    EXPECT_EQ(text(screen, "bankTop1Share"), "50.0%");
    EXPECT_EQ(text(screen, "bankTop2Share"), "30.0%");
    EXPECT_EQ(text(screen, "bankTop3Share"), "10.0%");
    // Three accounts are listed before the button is used, so a fourth item must not exist yet.
    EXPECT_EQ(screen->findChild<QWidget *>("bankItem4"), nullptr);
    auto *showAll = screen->findChild<QPushButton *>("bankShowAll");
    ASSERT_NE(showAll, nullptr);
    EXPECT_TRUE(showAll->text().startsWith("Show All 5 Accounts"));
    QTest::mouseClick(showAll, Qt::LeftButton);
    // A widget given to deleteLater remains a child of the screen until this event is handled.
    // Without this line findChild could return one from the old list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text(screen, "bankItem5Rank"), "5");
    EXPECT_EQ(text(screen, "bankItem4Share"), "6.0% of total balance");
    EXPECT_NE(screen->findChild<QWidget *>("bankDetail5"), nullptr);
    // Looked up again by name, as the button held in showAll may have been replaced when the list
    // was opened.
    EXPECT_TRUE(screen->findChild<QPushButton *>("bankShowAll")->text().startsWith("Show Less"));
}

TEST_F(BankAnalyticsScreenTest, CardsAreThePeriodsFiguresAndReloadWithThePeriod)
{
    ledgerAccount("Interest Income");
    bank("HDFC", 1000);
    const QDate today = QDate::currentDate();
    // Ten days back is outside the current week on any weekday, so this 40 may reach the balance
    // but not the week's card.
    ledgerVoucher("I-1", "RECEIPT", today.addDays(-10).toString(Qt::ISODate),
        {{"HDFC", 40, 0}, {"Interest Income", 0, 40}});
    ledgerVoucher("I-2", "RECEIPT", today.toString(Qt::ISODate),
        {{"HDFC", 50, 0}, {"Interest Income", 0, 50}});
    BankAnalytics *screen = openBank();
    QSignalSpy loaded(screen, &BankAnalytics::loaded);
    auto *period = screen->findChild<QComboBox *>("bankPeriod");
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user. The test emits it by hand to act as that user.
    period->setCurrentIndex(3);
    emit period->activated(3); // "This Week": no switch of the bar is lit
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_EQ(screen->periodBar()->timeframe(), "This Week");
    EXPECT_EQ(text(screen, "bankSummary4Amount"), "₹50");
    // The balance takes in the earlier vouchers too: 1000 + 40 + 50 = 1,090. The period narrows
    // the interest to 50 and leaves the balance whole.
    EXPECT_EQ(text(screen, "bankSummary1Amount"), "₹1,090");
}

TEST_F(BankAnalyticsScreenTest, TheAccountSelectorNarrowsTheCardsToTheChosenAccount)
{
    ledgerAccount("Interest Income");
    bank("HDFC", 1000);
    bank("SBI", 300);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    ledgerVoucher("I-1", "RECEIPT", today, {{"HDFC", 50, 0}, {"Interest Income", 0, 50}});
    ledgerVoucher("I-2", "RECEIPT", today, {{"SBI", 7, 0}, {"Interest Income", 0, 7}});
    BankAnalytics *screen = openBank();
    // Both banks together: 1000 + 300 + 50 + 7 = 1,357, with 50 + 7 = 57 of interest. SBI alone
    // comes to 300 + 7 = 307.
    EXPECT_EQ(text(screen, "bankSummary1Amount"), "₹1,357");
    EXPECT_EQ(text(screen, "bankSummary4Amount"), "₹57");
    auto *accounts = screen->findChild<QComboBox *>("bankAccount");
    // Chooses an account as a user would and waits for the reload. The entry is found by its data
    // rather than by position, and the spy is new for each choice, so an earlier load cannot
    // satisfy the wait. An ASSERT that fails here leaves the lambda alone, not the test.
    const auto choose = [&](const QString &name) {
        QSignalSpy loaded(screen, &BankAnalytics::loaded);
        const int index = accounts->findData(name);
        ASSERT_GE(index, 0);
        accounts->setCurrentIndex(index);
        emit accounts->activated(index);
        ASSERT_TRUE(loaded.wait(5000));
    };
    choose("SBI");
    EXPECT_EQ(accounts->currentText(), "SBI");
    EXPECT_EQ(text(screen, "bankSummary1Amount"), "₹307");
    EXPECT_EQ(text(screen, "bankSummary2Amount"), "₹7");
    EXPECT_EQ(text(screen, "bankSummary4Amount"), "₹7");
    EXPECT_EQ(accounts->count(), 3); // every account stays on offer
    // Going back must bring the full figures again, which shows that the narrowing did not stick.
    choose("All Accounts");
    EXPECT_EQ(text(screen, "bankSummary1Amount"), "₹1,357");
}

TEST_F(BankAnalyticsScreenTest, QuickActionsOpenTheirScreens)
{
    bank("HDFC", 100);
    // Registers a bare widget with a known object name under the action's destination. The click
    // can then be checked by that name, without building the full screen.
    DestinationRegistry::registerDestination("ContraManagement", [](const DestinationArgs &) {
        auto *page = new QWidget;
        page->setObjectName("contraStandIn");
        return page;
    });
    // The registry is reached through static calls and outlives this test, so the entry is taken
    // out again however the test ends.
    const auto unregister
        = qScopeGuard([] { DestinationRegistry::unregisterDestination("ContraManagement"); });
    BankAnalytics *screen = openBank();
    QTest::mouseClick(screen->findChild<QPushButton *>("bankActionTransfer"), Qt::LeftButton);
    EXPECT_EQ(w.navigator->currentPage()->objectName(), "contraStandIn");
}

// A bank with a balance is in the books, so the empty figures come from the missing id and not
// from a lack of data. The screen must also not be left in its loading state.
TEST_F(BankAnalyticsScreenTest, AnOrganizationWithoutIdLoadsNothing)
{
    bank("HDFC", 100);
    BankAnalytics *screen = openBank({{"organizationName", "Asha"}});
    EXPECT_FALSE(screen->isLoading());
    EXPECT_TRUE(screen->figures().accounts.isEmpty());
    EXPECT_NE(screen->findChild<QWidget *>("bankNoAccounts"), nullptr);
}

TEST(BankAnalyticsCards, SharesNamesAndColoursFollowTheirRules)
{
    EXPECT_DOUBLE_EQ(BankAnalyticsCards::shareOf(50, 100), 50);
    // A total of zero gives a share of 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(BankAnalyticsCards::shareOf(50, 0), 0);
    // Twelve characters are the most that fit uncut. The thirteenth is what brings the dots.
    EXPECT_EQ(BankAnalyticsCards::boxName("Twelve chars"), "Twelve chars");
    EXPECT_EQ(BankAnalyticsCards::boxName("Thirteen char"), "Thirteen cha...");
    // The colours repeat, so a rank past the end of the palette still gets one.
    EXPECT_EQ(BankAnalyticsCards::paletteColor(5), BankAnalyticsCards::paletteColor(0));
}

// The colours the figures give are roles of the application's sheet, so a built screen takes the
// other look's values at a switch: the leading account's balance, its share bar and the actions.
TEST_F(BankAnalyticsScreenTest, ItsDataColoursFollowASwitchOfLookWithoutARebuild)
{
    bank("HDFC", 1000);
    // Sets the starting look before the screen is built, since an earlier test may have left the
    // other one on.
    AppStyleSheet::apply(false);
    BankAnalytics *screen = openBank();
    const auto ink = [screen](const char *name) {
        auto *widget = screen->findChild<QWidget *>(name);
        EXPECT_NE(widget, nullptr) << name;
        // Qt may put off applying a style sheet to a widget, so the palette is read after
        // polishing. Otherwise it could still hold the previous look's colour.
        widget->ensurePolished();
        return widget ? widget->palette().color(widget->foregroundRole()) : QColor();
    };
    // Reads the share bar from its drawn pixels. HDFC is the only bank, so its share is 100% and
    // the fill takes up the bar.
    const auto filled = [screen](const char *name) {
        auto *bar = screen->findChild<QProgressBar *>(name);
        EXPECT_NE(bar, nullptr) << name;
        const QImage image = bar ? bar->grab().toImage() : QImage();
        return test::drawnColours(image, image.rect()).background;
    };
    using Role = AppTheme::Role;
    const struct
    {
        const char *name;
        std::function<QColor()> drawn;
        Role role;
    } cases[] = {
        {"bankTop1Balance", [&] { return ink("bankTop1Balance"); }, Role::Emerald},
        {"bankItem1Balance", [&] { return ink("bankItem1Balance"); }, Role::Emerald},
        {"bankItem1Bar", [&] { return filled("bankItem1Bar"); }, Role::BankAccent},
        {"bankActionTransfer", [&] { return ink("bankActionTransfer"); }, Role::Link},
        {"bankActionReconcile", [&] { return ink("bankActionReconcile"); }, Role::WarningOnSoft},
    };
    // The third pass goes back to light on the same screen, which catches a colour that follows
    // the first switch but not the return.
    for (bool dark : {false, true, false}) {
        AppStyleSheet::apply(dark);
        QCoreApplication::processEvents();
        for (const auto &c : cases)
            EXPECT_EQ(c.drawn().name(), AppTheme::color(c.role, dark).name())
                << c.name << (dark ? " (dark)" : " (light)");
    }
}

} // namespace
} // namespace torvane
