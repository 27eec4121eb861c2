/*
 * Exercises the transaction synchronization screen, from the linked organizations it loads to its
 * sample figures, rows and tabs. SyncScreenWindow joins a test cloud to a test window:
 * organizations are created and linked first, then open() builds the screen, and the tests press
 * widgets by object name. The tests that need no organization open it with an empty row and skip
 * the cloud setup. Progress, figures and row removal follow the test clock, so their timing is
 * exact, while the loading of links is awaited in real time.
 */
#include "ui/housekeeping/transaction_synchronization.h"

#include "cloud/client/supabase_service.h"
#include "services/base/organization_service.h"
#include "services/organization/connection_request_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The screen pointer stays null until open() runs, and both text() and press() search below it, so
// open() has to come first.
struct SyncScreenWindow
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    TransactionSynchronization *screen = nullptr;

    // Signs the owner up before inserting, so the metadata row is written in that account's
    // session. An ASSERT in a helper leaves the helper alone, not the test that called it.
    void organizationOf(const char *email, const char *kbz, const char *name)
    {
        cloud.signUp(email);
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"city", "Pune"},
                {"state", "Maharashtra"}})
            .execute();
        ASSERT_TRUE(OrganizationService::updateGlobalSearchSetting(true));
    }
    // Plays both sides of a connection: the sender's account makes the request and the receiver's
    // accepts it. The first incoming request is the one accepted, so the new request has to head
    // that list. The receiver is still signed in afterwards, which is why a test signs in again
    // before opening the screen.
    void link(const char *fromEmail, const char *from, const char *toEmail, const char *to)
    {
        cloud.signIn(fromEmail);
        ASSERT_TRUE(ConnectionRequestService::sendConnectionRequest(from, "Trade", to));
        cloud.signIn(toEmail);
        ASSERT_TRUE(ConnectionRequestService::handleRequest(
            "accepted", ConnectionRequestService::getIncomingRequests(to).first().value("id")));
    }
    // The spy is connected before the push so the loaded signal cannot slip by. With an empty row
    // there is no load to wait for, and the method returns after the 400 ms.
    void open(const Row &organization, int width = 1400)
    {
        ui.window.resize(width, 900);
        ui.navigator->setGeometry(0, 0, width, 900);
        screen = new TransactionSynchronization(organization);
        QSignalSpy loaded(screen, &TransactionSynchronization::linkedOrganizationsLoaded);
        ui.navigator->push(screen);
        ui.clock.advance(400);
        if (!organization.isEmpty()) {
            ASSERT_TRUE(loaded.wait(5000));
        }
    }
    // A label that does not exist gives a marker instead of a crash, so the failed comparison
    // shows what was missing.
    QString text(const char *name) const
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // The lookup matches the widget class as well as the name. A QToolButton is not a QPushButton,
    // so tool buttons need the type spelled out.
    template <typename T = QPushButton> void press(const QString &name)
    {
        auto *button = screen->findChild<T *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST(TransactionSynchronization, ListsTheOrganizationsLinkedFromEitherSideAndOffersThem)
{
    SyncScreenWindow sync;
    sync.organizationOf("b@example.in", "KBZ-B", "Bharat Stores");
    sync.organizationOf("c@example.in", "KBZ-C", "Chandra Mills");
    sync.organizationOf("d@example.in", "KBZ-D", "Dinesh & Co");
    sync.organizationOf("a@example.in", "KBZ-A", "Asha Traders");
    // Asha Traders sends one request and receives two, so links are covered in both directions.
    sync.link("a@example.in", "KBZ-A", "b@example.in", "KBZ-B");
    sync.link("c@example.in", "KBZ-C", "a@example.in", "KBZ-A");
    sync.link("d@example.in", "KBZ-D", "a@example.in", "KBZ-A");
    sync.cloud.signIn("d@example.in");
    // Dinesh & Co keeps its link but loses its metadata row, deleted from its own account. Three
    // links therefore give a count of two.
    db().from("organizations_metadata").remove().eq("kbz_id", "KBZ-D").execute();
    sync.cloud.signIn("a@example.in");

    // The map of the sign-in names the organization by organizationId.
    sync.open(Row {{"organizationId", "KBZ-A"}});
    EXPECT_EQ(sync.text("syncLinkedCount"), "Linked Organizations (2)");
    EXPECT_EQ(sync.screen->linkedOrganizations().size(), 2);
    EXPECT_EQ(sync.text("syncSelectedOrganization"), "Select Organization");

    sync.press("syncOrganizationSelector");
    auto *sheet = sync.ui.sheetContent<AccountSelectionBottomSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shownItems(), (QStringList {"Bharat Stores", "Chandra Mills"}));
    EXPECT_TRUE(sync.ui.sheetTexts().contains("Duroriro • Pune, Maharashtra"));
    QListWidget *list = sheet->list();
    // Item views take mouse input on their viewport, so the click goes there, at the centre of the
    // second row, Chandra Mills.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    sync.ui.clock.advance(400);
    EXPECT_EQ(sync.text("syncSelectedOrganization"), "Chandra Mills");
    EXPECT_EQ(sync.text("syncSelectorHint"), "Currently selected for transaction sync");
    EXPECT_TRUE(
        sync.ui.messages().contains("Organization \"Chandra Mills\" selected for synchronization"));
}

TEST(TransactionSynchronization, WithoutLinksNothingIsListedAndThePickerSaysSo)
{
    SyncScreenWindow sync;
    sync.organizationOf("a@example.in", "KBZ-A", "Asha Traders");
    // Here the organization is named by kbz_id, the other key the tests hand to the screen.
    sync.open(Row {{"kbz_id", "KBZ-A"}});
    // Asks whether the label is hidden within the screen itself, whatever the state of the windows
    // around it.
    EXPECT_FALSE(sync.screen->findChild<QLabel *>("syncLinkedCount")->isVisibleTo(sync.screen));
    sync.press("syncOrganizationSelector");
    EXPECT_EQ(sync.ui.openSheets(), 0);
    EXPECT_TRUE(sync.ui.messages().contains("No Organization available"));
}

TEST(TransactionSynchronization, AManualRunCountsUpByTensAndSaysNothingWasSynchronized)
{
    SyncScreenWindow sync;
    sync.open({});
    sync.ui.clock.advance(TransactionSynchronization::kFiguresAfterMs);
    EXPECT_EQ(sync.text("syncLastSyncValue"), "2 minutes ago");
    EXPECT_NE(sync.screen->findChild<QLabel *>("syncFiguresSample"), nullptr);
    EXPECT_NE(sync.screen->findChild<QLabel *>("syncRowsSample"), nullptr);

    sync.press("syncForceAll");
    EXPECT_TRUE(sync.screen->isSyncing());
    EXPECT_FALSE(sync.screen->findChild<QToolButton *>("syncManualButton")->isEnabled());
    QStringList seen;
    // Eleven steps are needed because the first one still reads 0%: step 1 gives 10% and step 10
    // gives 100%.
    for (int step = 0; step <= 10; ++step) {
        sync.ui.clock.advance(TransactionSynchronization::kStepMs);
        seen << sync.text("syncProgressText");
    }
    EXPECT_EQ(seen.first(), "0% Complete");
    EXPECT_EQ(seen[1], "10% Complete");
    EXPECT_EQ(seen.last(), "100% Complete");
    // A second run while one is under way changes nothing.
    sync.press<QToolButton>("syncManualButton");
    sync.ui.clock.advance(TransactionSynchronization::kFiguresAfterMs);
    EXPECT_FALSE(sync.screen->isSyncing());
    // Counting the exact message proves the second press started no run of its own, which would
    // have added another.
    EXPECT_EQ(sync.ui.messages().count(
                  "Nothing was synchronized: exchanging transactions with linked organizations is"
                  " not available yet"),
        1);
    // The run leaves the figures as they were: same last sync time, same 15 pending.
    EXPECT_EQ(sync.text("syncLastSyncValue"), "2 minutes ago");
    EXPECT_EQ(sync.text("syncPendingValue"), "15");
}

TEST(TransactionSynchronization, HandledSampleRowsLeaveTheTableAndNothingIsAccepted)
{
    SyncScreenWindow sync;
    sync.open({});
    sync.ui.clock.advance(TransactionSynchronization::kFiguresAfterMs);
    // The presses are 400 ms apart, so the rows leave one after the other. At 800 ms row 0 has
    // gone and row 2 is still there, leaving two; at 1200 ms one is left.
    sync.press<QToolButton>("syncAccept0");
    sync.ui.clock.advance(400);
    sync.press<QToolButton>("syncReject2");
    EXPECT_EQ(sync.screen->findChild<QToolButton *>("syncAccept0"), nullptr);
    sync.ui.clock.advance(400);
    EXPECT_EQ(sync.screen->pendingRows(), 2);
    sync.ui.clock.advance(400);
    EXPECT_EQ(sync.screen->pendingRows(), 1);
    // The remaining row keeps its number 1 although row 0 has gone, so names are not dealt out
    // afresh.
    EXPECT_NE(sync.screen->findChild<QWidget *>("syncPendingRow1"), nullptr);
    // After rows have been handled the figure matches the rows left, no longer the sample 15.
    EXPECT_EQ(sync.text("syncPendingValue"), "1");
    const QStringList said = sync.ui.messages();
    EXPECT_TRUE(said.contains("Sample transaction: nothing was accepted"));
    EXPECT_TRUE(said.contains("Sample transaction: nothing was rejected"));
}

TEST(TransactionSynchronization, SettingsStayOffAndSayTheyAreNotAvailable)
{
    SyncScreenWindow sync;
    sync.open({});
    sync.press("syncOpenSettings");
    EXPECT_EQ(sync.screen->selectedTab(), "settings");
    auto *automatic = sync.screen->findChild<QCheckBox *>("syncAutoSwitch");
    // The click is answered with a message and the switch ends up unchecked, so the badge keeps
    // saying OFF.
    QTest::mouseClick(automatic, Qt::LeftButton);
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_TRUE(sync.ui.messages().contains(
        "Automatic synchronization is not available; nothing was changed"));
    EXPECT_EQ(sync.text("syncAutoBadge"), "● Auto Sync OFF");
}

TEST(TransactionSynchronization, EachTabOfTheBarShowsItsPageAndTheOverviewComesBack)
{
    const struct
    {
        const char *tab;
        const char *page;
        const char *line;
    } cases[] = {
        {"syncTab_settings", "syncSettingsTab", "Synchronization Settings"},
        {"syncTab_history", "syncHistoryTab", "Recent sync activities will appear here"},
        {"syncTab_logs", "syncLogsTab", "Detailed sync logs will be displayed here"},
    };
    SyncScreenWindow sync;
    sync.open({});
    // Going back to the overview after each case gives the next one the same start. The page
    // pointer is used again after leaving the tab, so pages have to be hidden, not destroyed.
    for (const auto &c : cases) {
        sync.press(c.tab);
        auto *page = sync.screen->findChild<QWidget *>(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_TRUE(page->isVisible()) << c.page;
        QStringList texts;
        for (QLabel *label : page->findChildren<QLabel *>())
            if (label->isVisible())
                texts.append(label->text());
        EXPECT_TRUE(texts.contains(c.line)) << c.page << ": " << texts.join(" | ").toStdString();
        sync.press("syncTab_overview");
        EXPECT_FALSE(page->isVisible()) << c.page;
        EXPECT_TRUE(sync.screen->findChild<QWidget *>("syncOverviewTab")->isVisible());
    }
}

TEST(TransactionSynchronization, ParticlesAreDrawnOnlyWiderThan1200Pixels)
{
    SyncScreenWindow sync;
    // 1200 is the last width without particles and 1201 the first with them.
    sync.open({}, 1200);
    EXPECT_FALSE(sync.screen->drawsParticles());
    sync.ui.window.resize(1201, 900);
    // The navigator was given its size by hand in open(), so it is resized by hand here too; the
    // event loop then runs whatever the change has queued.
    sync.ui.navigator->setGeometry(0, 0, 1201, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sync.screen->drawsParticles());
}

} // namespace
} // namespace torvane
