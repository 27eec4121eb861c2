/*
 * Runs the dues screens against vouchers written to the books and checks the accounts, totals and
 * tiles they show. The fixture posts two customer sales and one supplier purchase, and openDues
 * opens the receivable or payable side on them. Tests then read the account rows from the screen,
 * the figures from labels found by object name, and the drawn tiles themselves. The dates are
 * counted back from today, so the overdue days stay the same whenever the tests run.
 */
#include "ui/ledgers/party_dues_screen.h"

#include "ui/foundation/app_theme.h"
#include "ui/ledgers/dues_tile.h"

#include "app/screen_catalog.h"
#include "support/ledger_screen_window.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/navigation/destination_registry.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace torvane {
namespace {

class PartyDuesScreens : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, since the accounts and vouchers below are written with what
        // it prepares.
        LedgerScreenWindow::SetUp();
        ledgerAccount("Asha Traders", "Sundry Debtors");
        ledgerAccount("Old Stores", "Sundry Debtors");
        ledgerAccount("Kisan Mills", "Sundry Creditors");
        // Sales is the other side of each voucher here. It has no party group, and the tests
        // expect it in neither list.
        ledgerAccount("Sales");
        const auto ago = [](int days) {
            return QDate::currentDate().addDays(-days).toString(Qt::ISODate) + "T10:00:00.000";
        };
        ledgerVoucher(
            "S1", "SALE", ago(3), {{"Asha Traders", 125000.5, 0}, {"Sales", 0, 125000.5}});
        // An amount falls due 30 days after its voucher, so 45 days ago makes this one 15 days
        // overdue, while the sale of 3 days ago is not yet due.
        ledgerVoucher("S2", "SALE", ago(45), {{"Old Stores", 200, 0}, {"Sales", 0, 200}});
        ledgerVoucher("P1", "PURCHASE", ago(1), {{"Kisan Mills", 0, 2500}, {"Sales", 2500, 0}});
    }
    PartyDuesScreen *openDues(PartyDuesScreen::Side side, const Row &organization = {})
    {
        return open(new PartyDuesScreen(side, organization));
    }
    static QString figure(QWidget *screen, const char *name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        // A missing label gives an empty string, so a comparison with an expected figure fails
        // instead of the test crashing on a null pointer.
        return label ? label->text() : QString();
    }
    static QList<DuesTile *> tilesOf(QWidget *screen)
    {
        return screen->findChildren<DuesTile *>("duesTile");
    }
    // Pixels of `tile` drawn exactly in `role`.
    static int pixelsIn(DuesTile *tile, AppTheme::Role role)
    {
        // RGB32 has no transparency, so each pixel reads back as opaque and can be compared
        // directly with the opaque value that rgb() returns. Blended pixels, such as smoothed
        // edges, differ from the role's colour and are not counted.
        const QImage image = tile->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = AppTheme::color(role, tile).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == wanted;
        return count;
    }
};

TEST_F(PartyDuesScreens, ALongListShowsItsFirstTilesAtOnceAndTheRestAsItScrolls)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate) + "T10:00:00.000";
    for (int i = 0; i < 40; ++i) {
        // The number is padded to two digits, as in Party 07, so the names also sort in number
        // order.
        const QString party = QString("Party %1").arg(i, 2, 10, QChar('0'));
        ledgerAccount(party, "Sundry Creditors");
        ledgerVoucher(QString("PB%1").arg(i), "PURCHASE", today,
            {{party, 0, 100.0 + i}, {"Sales", 100.0 + i, 0}});
    }
    PartyDuesScreen *screen = openDues(PartyDuesScreen::Side::Payable);
    // The 40 new creditors and Kisan Mills from the fixture make 41.
    ASSERT_EQ(screen->shownAccounts().size(), 41);
    // The tiles are looked up afresh on each call, because scrolling adds more of them and an
    // earlier list would miss those.
    const auto tiles = [screen] { return screen->findChildren<QWidget *>("duesTile"); };
    EXPECT_LT(tiles().size(), 41);
    EXPECT_GE(tiles().size(), 5);
    EXPECT_EQ(figure(screen, "duesListCount"), "41 accounts");
    auto *scroll = screen->findChild<QScrollArea *>();
    // Going to the end of the scroll range asks for more tiles, and these lengthen the range, so
    // the maximum is read again each time. The limit of 20 rounds makes the test fail rather than
    // hang if tiles stop arriving.
    for (int i = 0; i < 20 && tiles().size() < 41; ++i) {
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    ASSERT_EQ(tiles().size(), 41);
    QStringList names;
    for (QWidget *tile : tiles())
        names << tile->property("accountName").toString();
    QStringList wanted;
    for (const Row &account : screen->shownAccounts())
        wanted << account.value("account_name").toString();
    // Comparing the names in order catches a tile that is repeated, left out or misplaced when a
    // later batch is added, which the count alone could miss.
    EXPECT_EQ(names, wanted) << "every tile once, in the list's order";
}

TEST_F(PartyDuesScreens, ReceivablesShowTheirTotalsAndOverdueAccountsFromTheBooks)
{
    PartyDuesScreen *screen = openDues(PartyDuesScreen::Side::Receivable);
    ASSERT_EQ(screen->allAccounts().size(), 2);
    // The total is 125000.50 + 200.00, grouped in the Indian way as 1,25,200.50. Of this only the
    // 200.00 of Old Stores is overdue, hence the next two cards.
    EXPECT_EQ(figure(screen, "duesCard0"), "₹1,25,200.50");
    EXPECT_EQ(figure(screen, "duesCard1"), "₹200.00");
    EXPECT_EQ(figure(screen, "duesCard2"), "1");
    EXPECT_EQ(figure(screen, "duesCard4"), "₹1,25,200.50");
    EXPECT_EQ(screen->shownAccounts().first().value("priority"), "High");
    EXPECT_EQ(screen->findChildren<QWidget *>("duesTile").size(), 2);

    screen->setFilter("Overdue");
    // The filter narrows shownAccounts and the list count but leaves the cards alone, as they are
    // worked out over allAccounts.
    ASSERT_EQ(screen->shownAccounts().size(), 1);
    EXPECT_EQ(screen->shownAccounts().first().value("days_overdue"), 15);
    EXPECT_EQ(figure(screen, "duesListCount"), "1 accounts");
    EXPECT_EQ(figure(screen, "duesCard0"), "₹1,25,200.50") << "the cards count every account";
    screen->setFilter("Sale Receivables");
    EXPECT_TRUE(figure(screen, "duesEmpty").contains("No receivable accounts found"));
}

TEST_F(PartyDuesScreens, ATileDrawsItsAccountAmountDueDateAndOverdueBadge)
{
    PartyDuesScreen *screen = openDues(PartyDuesScreen::Side::Receivable);
    const QList<DuesTile *> tiles = tilesOf(screen);
    ASSERT_EQ(tiles.size(), 2);
    DuesTile *asha = tiles.at(0);
    DuesTile *old = tiles.at(1);
    // The voucher is 45 days old and has 30 days to run, so its due date is 15 days before today.
    // The English locale fixes the month's name whatever the machine's own locale is.
    const QString due
        = QLocale(QLocale::English).toString(QDate::currentDate().addDays(-45 + 30), "dd MMM yyyy");
    EXPECT_EQ(old->texts().name, "Old Stores");
    EXPECT_EQ(old->texts().source, "Sundry Debtors");
    EXPECT_EQ(old->texts().overdue, "15 days overdue");
    EXPECT_EQ(old->texts().amount, "₹200.00");
    EXPECT_EQ(old->texts().due, "Due: " + due);
    // The accessible name joins the tile's texts in a fixed order, so a change to one of those
    // texts changes this string too.
    EXPECT_EQ(
        old->accessibleName(), "Old Stores, Sundry Debtors, 15 days overdue, ₹200.00, Due: " + due);
    EXPECT_TRUE(old->property("overdue").toBool());
    EXPECT_EQ(asha->texts().amount, "₹1,25,000.50");
    EXPECT_TRUE(asha->texts().overdue.isEmpty());
    EXPECT_FALSE(asha->property("overdue").toBool());

    // The avatar is drawn in its priority's tone, the overdue badge in the negative fill.
    EXPECT_EQ(asha->texts().tone, AppTheme::Role::Negative) << "High";
    EXPECT_EQ(old->texts().tone, AppTheme::Role::Warning) << "Medium";
    EXPECT_GT(pixelsIn(asha, AppTheme::Role::Negative), 0);
    // Asha Traders is not overdue, so no pixel may have the badge's fill. The avatar's Negative
    // tone is a separate role and is expected on the same tile.
    EXPECT_EQ(pixelsIn(asha, AppTheme::Role::NegativeFill), 0);
    EXPECT_GT(pixelsIn(old, AppTheme::Role::Warning), 0);
    EXPECT_GT(pixelsIn(old, AppTheme::Role::NegativeFill), 0);

    // The details open from the keyboard too.
    asha->expandButton()->setFocus();
    QTest::keyClick(asha->expandButton(), Qt::Key_Space);
    auto *actions = asha->findChild<QWidget *>("duesActions");
    ASSERT_NE(actions, nullptr);
    // isVisibleTo asks whether the panel would show if the tile did, so the check does not depend
    // on the tile being on screen.
    EXPECT_TRUE(actions->isVisibleTo(asha));
}

TEST_F(PartyDuesScreens, PayablesListCreditBalancesAndTheActionsSayWhatTheyDid)
{
    PartyDuesScreen *screen = openDues(PartyDuesScreen::Side::Payable);
    ASSERT_EQ(screen->allAccounts().size(), 1);
    ASSERT_EQ(tilesOf(screen).size(), 1);
    EXPECT_EQ(tilesOf(screen).first()->texts().amount, "₹2,500.00");
    EXPECT_EQ(screen->allAccounts().first().value("priority"), "Low");
    // The reminder is tried before the history, because viewHistory puts the account's statement
    // on top as the current page.
    screen->sendReminder(screen->allAccounts().first());
    EXPECT_TRUE(w.messages().join('|').contains("nothing was sent to Kisan Mills"));
    screen->viewHistory(screen->allAccounts().first());
    EXPECT_NE(qobject_cast<WindowAccountLedgerScreen *>(w.navigator->currentPage()), nullptr);
}

TEST_F(PartyDuesScreens, ATileOpensToItsActionsAndTheirButtonsAct)
{
    PartyDuesScreen *screen = openDues(PartyDuesScreen::Side::Payable);
    auto *tile = screen->findChild<QWidget *>("duesTile");
    // An ASSERT ends the test here, before the lookups below would go through a null tile.
    ASSERT_NE(tile, nullptr);
    auto *expand = tile->findChild<QToolButton *>("duesExpand");
    expand->click();
    auto *actions = tile->findChild<QWidget *>("duesActions");
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->isVisibleTo(tile));
    const auto text = [tile](const char *name) {
        auto *button = tile->findChild<QPushButton *>(name);
        return button ? button->text() : QString();
    };
    EXPECT_TRUE(text("duesSettle").contains("Make Payment"));
    EXPECT_TRUE(text("duesRemind").contains("Send Reminder"));
    expand->click();
    EXPECT_FALSE(actions->isVisibleTo(tile));
    expand->click();
    // By now the panel has been opened, closed and opened again. One duesActions child means that
    // reopening used the first panel again, so its buttons were not doubled.
    EXPECT_EQ(tile->findChildren<QWidget *>("duesActions").size(), 1) << "made once";
    QTest::mouseClick(tile->findChild<QPushButton *>("duesRemind"), Qt::LeftButton);
    EXPECT_TRUE(w.messages().join('|').contains("nothing was sent to Kisan Mills"));
    QTest::mouseClick(tile->findChild<QPushButton *>("duesHistory"), Qt::LeftButton);
    EXPECT_NE(qobject_cast<WindowAccountLedgerScreen *>(w.navigator->currentPage()), nullptr);
}

TEST_F(PartyDuesScreens, TheSidebarNamesOpenBothScreens)
{
    // The names are known to the registry only once the catalogue has registered its screens.
    ScreenCatalog::registerAll();
    for (const char *name : {"WindowReceivableAmount", "WindowPayableAmount"}) {
        QWidget *page = DestinationRegistry::build(name, name, {});
        EXPECT_NE(qobject_cast<PartyDuesScreen *>(page), nullptr) << name;
        // These pages are never handed to the navigator, so the test deletes them itself.
        delete page;
    }
}

} // namespace
} // namespace torvane
