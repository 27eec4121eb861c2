/*
 * Runs the system information page and its tabs on a test cloud, a release publisher and a window
 * with its own clock. The fixture opens the page with test hooks for the network state and the
 * installer, and waits for the update check that opening starts. Tests switch tabs with the page's
 * buttons, then read labels by object name and the list of messages shown. A switch, refresh or
 * filter can put a new widget in place of the tab, so tests fetch it from the page again
 * afterwards. Formatting and column rules are also tested directly through static functions.
 */
#include "ui/housekeeping/software_info_screen.h"

#include "cloud/client/supabase_service.h"
#include "core/app_info.h"
#include "services/system/linked_libraries.h"
#include "support/release_publisher.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/housekeeping/delete_organization_screen.h"
#include "ui/housekeeping/software_info_help_tab.h"
#include "ui/housekeeping/software_info_organization_tab.h"
#include "ui/housekeeping/software_info_overview_tab.h"
#include "ui/housekeeping/software_info_packages_tab.h"
#include "ui/housekeeping/software_info_settings_tab.h"
#include "ui/housekeeping/software_info_support_tab.h"
#include "ui/housekeeping/software_info_update_tab.h"
#include "ui/housekeeping/update_progress_dialog.h"
#include "ui/signin/support_bottom_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using InfoPage = SoftwareInfoScreen;

class SoftwareInfoPage : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("info@example.in"); }

    // Returns once two messages were shown, the "Checking for updates..." and its answer. The
    // opening check is then over, and a test can compare later messages or count them from two.
    // Releases and records must be stored before this call if the page is to find them on opening.
    InfoPage *openInfoPage(const Row &organization = {}, int width = 1000)
    {
        // The window and the navigator are both set to the width, because the page's layout rules
        // depend on it and the tests probe them to the pixel.
        w.window.resize(width, 800);
        w.navigator->setGeometry(0, 0, width, 800);
        InfoPage::Hooks hooks;
        hooks.isConnected = [] { return true; };
        // The comma expression counts the call and then returns false, so a test can see that an
        // install was asked for without anything being installed.
        hooks.install = [this](const Row &) { return ++installs, false; };
        auto *page = new InfoPage(organization, hooks);
        w.navigator->push(page);
        w.clock.advance(400);
        EXPECT_TRUE(QTest::qWaitFor([page] { return page->messagesShown().size() >= 2; }, 10000));
        return page;
    }
    // For tabs that are ready as soon as they are shown. The cast checks that the button led to
    // the expected kind of tab; QWidget as the type accepts any.
    template <typename Tab> Tab *showPlainTab(InfoPage *page, const QString &id)
    {
        QTest::mouseClick(page->findChild<QPushButton *>("softwareInfoTab:" + id), Qt::LeftButton);
        auto *tab = qobject_cast<Tab *>(page->tabContent());
        EXPECT_NE(tab, nullptr);
        return tab;
    }
    void clickInfo(const QWidget *root, const QString &name)
    {
        // Searching for QAbstractButton finds push buttons, tool buttons and check boxes alike.
        // ASSERT_NE needs a function returning void and leaves only this helper, so the calling
        // test goes on after a failure.
        auto *button = root->findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The last sheet in the list is the one on top; null means that none is open.
    BottomSheet *topInfoSheet() const
    {
        const auto sheets = w.navigator->openSheets();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }
    // For tabs that read their data after they are shown: it waits for isLoaded(), so the tab type
    // must have that method. Without the wait the labels could be read before their values are in.
    template <typename Tab> Tab *showInfoTab(InfoPage *page, const QString &id)
    {
        QTest::mouseClick(page->findChild<QPushButton *>("softwareInfoTab:" + id), Qt::LeftButton);
        auto *tab = qobject_cast<Tab *>(page->tabContent());
        EXPECT_NE(tab, nullptr);
        if (tab) {
            EXPECT_TRUE(QTest::qWaitFor([tab] { return tab->isLoaded(); }, 10000));
        }
        return tab;
    }
    // A label that is not there gives a text with its name in it, so the comparison fails and says
    // which one was missing instead of following a null pointer.
    static QString infoText(const QWidget *root, const QString &name)
    {
        auto *label = root->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<missing %1>").arg(name);
    }
    void addInfoOrganization(const Row &row)
    {
        db().from("organizations_metadata").insert(row).execute();
    }

    // The publisher is built from the cloud and so has to be declared after it. The window comes
    // later still, which means that its pages are destroyed before either of them.
    test::TestCloud cloud;
    test::ReleasePublisher publisher {cloud};
    test::SheetWindow w;
    int installs = 0;
};

TEST_F(SoftwareInfoPage, OpensOnTheLightOverviewWithoutTheUpdateDotAndIsWideOnlyAbove1200)
{
    struct Case
    {
        int width;
        bool wide;
        int maxWidth;
    };
    // The two widths lie on both sides of the limit: 1200 is still narrow with content up to 900,
    // and 1201 is wide with content up to 1400 and the particles shown.
    for (const Case c : {Case {1200, false, 900}, Case {1201, true, 1400}}) {
        InfoPage *page = openInfoPage({}, c.width);
        EXPECT_EQ(page->selectedTab(), "overview");
        EXPECT_FALSE(page->isDarkMode());
        EXPECT_NE(qobject_cast<SoftwareInfoOverviewTab *>(page->tabContent()), nullptr);
        // isVisibleTo asks whether the dot would show if the page did, so the answer does not
        // depend on the window being on screen.
        EXPECT_FALSE(page->findChild<QLabel *>("softwareInfoUpdateDot")->isVisibleTo(page));
        EXPECT_EQ(page->isWide(), c.wide) << c.width;
        EXPECT_EQ(page->particlesShown(), c.wide) << c.width;
        EXPECT_EQ(page->tabContent()->maximumWidth(), c.maxWidth) << c.width;
        // Each case closes its page, so the next one opens on the fixture's page alone.
        w.navigator->pop();
    }
}

TEST_F(SoftwareInfoPage, GridsTakeThreeColumnsAbove1200TwoAbove800AndOneBelow)
{
    struct Case
    {
        int width;
        int columns;
    };
    // Both limits belong to the smaller layout: 1200 still gives two columns and 800 still gives
    // one. The function is static and needs no open page.
    for (const Case c : {Case {1300, 3}, Case {1201, 3}, Case {1200, 2}, Case {1000, 2},
             Case {801, 2}, Case {800, 1}, Case {700, 1}})
        EXPECT_EQ(InfoPage::gridColumns(c.width), c.columns) << c.width;
}

TEST_F(SoftwareInfoPage, TheThemeToggleRestylesThePageAndTheAboutBoxShowsTheBuild)
{
    InfoPage *page = openInfoPage();
    auto *toggle = page->findChild<QToolButton *>("softwareInfoThemeToggle");
    EXPECT_EQ(toggle->text(), "🌙");
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(page->isDarkMode());
    // The button is looked up again because the change of look may have rebuilt it; the pointer
    // from before the click is not used any more.
    EXPECT_EQ(page->findChild<QToolButton *>("softwareInfoThemeToggle")->text(), "☀");

    QTest::mouseClick(page->findChild<QToolButton *>("softwareInfoBell"), Qt::LeftButton);
    EXPECT_EQ(page->messagesShown().last(), "No new notifications");

    page->showAboutDialog();
    // The window's openSheets() gives a number, while the navigator's gives the list of the sheets
    // themselves.
    ASSERT_EQ(w.openSheets(), 1);
    EXPECT_EQ(infoText(w.navigator->openSheets().last(), "softwareInfoAboutName"),
        AppInfo::kApplicationName);
    EXPECT_EQ(
        infoText(w.navigator->openSheets().last(), "softwareInfoAboutVersion"), AppInfo::kVersion);
}

TEST_F(SoftwareInfoPage, TheBackKeyClosesThePage)
{
    openInfoPage();
    // Two pages: the fixture's own and the one just opened. After Back the fixture's page must be
    // the current one again.
    ASSERT_EQ(w.navigator->depth(), 2);
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(w.navigator->currentPage(), w.page);
}

TEST_F(SoftwareInfoPage, TheOverviewShowsEachOrganizationsOwnRecordAndWhatIsMeasured)
{
    // The two records differ in what they leave out. The first has a city, a state and a GST
    // number; the second has only a country, no industry and GST turned off, which brings out the
    // fallback texts.
    addInfoOrganization({{"kbz_id", "KBZ-1"}, {"company_name", "Asha Traders"},
        {"industry_type", "Retail"}, {"city", "Pune"}, {"state", "Maharashtra"}, {"gst_enabled", 1},
        {"gst_number", "27ABCDE1234F1Z5"}, {"created_at", "2025-12-07T10:00:00"}});
    addInfoOrganization({{"kbz_id", "KBZ-2"}, {"company_name", "Ravi Works"}, {"country", "India"},
        {"gst_enabled", 0}, {"created_at", "2024-03-15T08:00:00"}});
    struct Case
    {
        const char *id, *name, *industry, *location, *gst, *created;
    };
    const Case cases[] = {
        {"KBZ-1", "Asha Traders", "Retail", "Pune, Maharashtra", "Registered ✨", "7 Dec 2025"},
        {"KBZ-2", "Ravi Works", "Not specified", "India", "Not Registered", "15 Mar 2024"},
    };
    for (const Case &c : cases) {
        // The dataPath is matched with the record's kbz_id. The map also has a name of its own, so
        // seeing "Asha Traders" proves that the record's name goes before the map's.
        InfoPage *page = openInfoPage({{"dataPath", c.id}, {"organizationName", "Map name"}});
        auto *overview = qobject_cast<SoftwareInfoOverviewTab *>(page->tabContent());
        ASSERT_TRUE(QTest::qWaitFor([overview] { return overview->isLoaded(); }, 10000));
        EXPECT_EQ(infoText(overview, "overviewValue:Name"), c.name);
        EXPECT_EQ(infoText(overview, "overviewValue:Industry"), c.industry);
        EXPECT_EQ(infoText(overview, "overviewValue:Location"), c.location);
        EXPECT_EQ(infoText(overview, "overviewValue:GST Status"), c.gst);
        EXPECT_EQ(infoText(overview, "overviewValue:Created"), c.created);
        EXPECT_EQ(infoText(overview, "overviewValue:Version"), AppInfo::kVersion);
        EXPECT_EQ(infoText(overview, "overviewValue:Network"), "Connected");
        // The free space differs from machine to machine, so only the unit is checked. The CPU
        // figure has to carry the word "Sample".
        EXPECT_TRUE(infoText(overview, "overviewValue:Storage").contains("GB free"));
        EXPECT_TRUE(infoText(overview, "overviewValue:CPU Usage").contains("Sample"));
        w.navigator->pop();
    }
    // Without a record the map's name stands.
    InfoPage *page = openInfoPage({{"organizationName", "Map name"}});
    auto *overview = qobject_cast<SoftwareInfoOverviewTab *>(page->tabContent());
    // The overview reports itself loaded even when there is no record to read, so this wait ends
    // here too.
    ASSERT_TRUE(QTest::qWaitFor([overview] { return overview->isLoaded(); }, 10000));
    EXPECT_EQ(infoText(overview, "overviewValue:Name"), "Map name");
    EXPECT_EQ(infoText(overview, "overviewValue:Created"), "Unknown");
}

TEST(SoftwareInfoOverviewTab, LocationAndGstStatusFollowWhatTheRecordHolds)
{
    struct LocationCase
    {
        const char *city, *state, *country, *expected;
    };
    // The state decides. With one, the city is put in front if there is any: "Pune, Maharashtra",
    // or just "Goa". Without one the city is ignored and the country stands alone, so Pune in
    // India gives "India", and Pune without a country gives "Not specified".
    for (const LocationCase &c :
        {LocationCase {"Pune", "Maharashtra", "India", "Pune, Maharashtra"},
            LocationCase {"Pune", "", "India", "India"},
            LocationCase {"Pune", "", "", "Not specified"},
            LocationCase {"", "Goa", "India", "Goa"}, LocationCase {"", "", "", "Not specified"}})
        EXPECT_EQ(SoftwareInfoOverviewTab::location(c.city, c.state, c.country), c.expected)
            << c.city << "/" << c.state << "/" << c.country;
    struct GstCase
    {
        bool enabled;
        const char *number, *expected;
    };
    // The switch goes before the number: a number with GST turned off is still "Not Registered".
    // Turned on, a missing number gives "Enabled" and a present one "Registered ✨".
    for (const GstCase &c : {GstCase {false, "27ABCDE1234F1Z5", "Not Registered"},
             GstCase {true, "", "Enabled"}, GstCase {true, "27ABCDE1234F1Z5", "Registered ✨"}})
        EXPECT_EQ(SoftwareInfoOverviewTab::gstStatus(c.enabled, c.number), c.expected);
    // One minute before midnight, so even a small shift forward in time would show 8 Dec.
    EXPECT_EQ(SoftwareInfoOverviewTab::createdDate("2025-12-07T23:59:00"), "7 Dec 2025");
    EXPECT_EQ(SoftwareInfoOverviewTab::createdDate(QVariant()), "Unknown");
}

TEST_F(SoftwareInfoPage, OnlyANewerReleaseIsOfferedAndTheCheckSetsAndClearsTheDot)
{
    struct Case
    {
        const char *version;
        bool offered;
    };
    // An older release and 1.1.4 itself are not offered; 1.1.5 is the first that counts as newer.
    for (const Case c : {Case {"1.1.3", false}, Case {"1.1.4", false}, Case {"1.1.5", true}}) {
        // The id is kept because the last case withdraws this very release later on.
        const qint64 id = publisher.release({{"version", c.version}, {"update_message", "Spring"}});
        InfoPage *page = openInfoPage();
        // The whole list is compared, so a second check on opening or an extra message would fail
        // the test as well.
        EXPECT_EQ(page->messagesShown(),
            QStringList({"Checking for updates...",
                c.offered ? "New update available!" : "You have the latest version"}))
            << c.version;
        EXPECT_EQ(page->findChild<QLabel *>("softwareInfoUpdateDot")->isVisibleTo(page), c.offered);
        auto *tab = showInfoTab<SoftwareInfoUpdateTab>(page, "Update");
        ASSERT_NE(tab, nullptr);
        // Exactly one of the two has to be there: the card for a release on offer or the note that
        // all is up to date.
        EXPECT_EQ(tab->findChild<QWidget *>("updateAvailableCard") != nullptr, c.offered)
            << c.version;
        EXPECT_EQ(tab->findChild<QWidget *>("updateUpToDate") != nullptr, !c.offered);
        if (c.offered) {
            EXPECT_EQ(infoText(tab, "updateAvailableBadge"), "NEW");
            EXPECT_EQ(infoText(tab, "updateAvailableMessage"), "Spring");
            // Withdrawn, the next check clears the dot.
            publisher.withdraw(id);
            page->checkForUpdates();
            // The second check adds two messages to the two from opening, so four means that its
            // answer is in and the dot can be read.
            ASSERT_TRUE(
                QTest::qWaitFor([page] { return page->messagesShown().size() == 4; }, 10000));
            EXPECT_EQ(page->messagesShown().last(), "You have the latest version");
            EXPECT_FALSE(page->findChild<QLabel *>("softwareInfoUpdateDot")->isVisibleTo(page));
        }
        // Removed after each case, so the next page sees only the release published for it.
        publisher.removeAll();
        w.navigator->pop();
    }
}

TEST_F(SoftwareInfoPage, ChecksOnceWhenOpenedAndNotOnResizeOrTabChanges)
{
    InfoPage *page = openInfoPage({}, 1000);
    // Going from 1000 to 1400 crosses the 1200 limit, so the page changes to its wide layout. The
    // short wait lets the resize be handled before the checks are counted.
    w.window.resize(1400, 800);
    w.navigator->setGeometry(0, 0, 1400, 800);
    QTest::qWait(50);
    showInfoTab<SoftwareInfoUpdateTab>(page, "Update");
    EXPECT_TRUE(page->isWide());
    EXPECT_EQ(page->updateChecks(), 1);
    QTest::mouseClick(page->findChild<QPushButton *>("updateCheckAgain"), Qt::LeftButton);
    // The count goes up when a check starts, not when it ends, so no wait is needed after the
    // click.
    EXPECT_EQ(page->updateChecks(), 2);
}

TEST_F(SoftwareInfoPage, AMandatoryReleaseIsRequiredAndInstallNowOpensAProgressDialogThatStays)
{
    publisher.release({{"version", "1.2.0"}, {"is_mandatory", true}, {"update_message", "Keys"}},
        {test::ReleasePublisher::note(1, "Added", "Day book", "a new report")});
    InfoPage *page = openInfoPage();
    auto *tab = showInfoTab<SoftwareInfoUpdateTab>(page, "Update");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(infoText(tab, "updateAvailableBadge"), "REQUIRED");
    // A required release may not be put off: there is no Later on the tab and no Cancel in the
    // offer, so both searches must find nothing.
    EXPECT_EQ(tab->findChild<QPushButton *>("updateAvailableLater"), nullptr);
    QTest::mouseClick(tab->findChild<QPushButton *>("updateAvailableNow"), Qt::LeftButton);
    ASSERT_EQ(w.openSheets(), 1);
    BottomSheet *offer = w.navigator->openSheets().last();
    EXPECT_EQ(offer->findChild<QPushButton *>("updateOfferCancel"), nullptr);
    EXPECT_EQ(infoText(offer, "updateOfferRequired"), "REQUIRED");
    EXPECT_EQ(infoText(offer, "updateOfferWarning"), "⚠  Mandatory update required.");
    EXPECT_TRUE(infoText(offer, "updateOfferFeatures").contains("Day book"));

    QTest::mouseClick(offer->findChild<QPushButton *>("updateOfferInstall"), Qt::LeftButton);
    // Gives the offer time to close. The one sheet counted next is then the progress dialog, not
    // the offer with a dialog on top of it.
    w.clock.advance(400);
    ASSERT_EQ(w.openSheets(), 1);
    BottomSheet *progress = w.navigator->openSheets().last();
    EXPECT_NE(progress->findChild<UpdateProgressDialog *>(), nullptr);
    EXPECT_EQ(page->messagesShown().last(), "Starting update to version 1.2.0...");
    // A press in the sheet's corner must not close it while the update runs.
    QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.openSheets(), 1);
    // The installer may be called some time after the dialog opens, so the count is waited for.
    EXPECT_TRUE(QTest::qWaitFor([this] { return installs == 1; }, 10000));
}

TEST_F(SoftwareInfoPage, LaterSchedulesNothingAndTheHistoryMarksTheRunningRelease)
{
    publisher.release({{"version", "1.1.4"}, {"update_message", "Current"},
        {"created_at", "2025-07-15T09:00:00"}});
    publisher.release(
        {{"version", "1.1.5"}, {"update_message", "Next"}, {"created_at", "2025-08-01T09:00:00"}});
    // Set before the page opens, as the check made on opening takes its time from this clock;
    // hence "09:05 today".
    w.clock.setNow(QDateTime(QDate(2026, 1, 5), QTime(9, 5)));
    InfoPage *page = openInfoPage();
    auto *tab = showInfoTab<SoftwareInfoUpdateTab>(page, "Update");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(infoText(tab, "updateVersionRow:Last Checked"), "09:05 today");
    EXPECT_EQ(infoText(tab, "updateVersionRow:Platform"), "LINUX");
    // The date belongs to release 1.1.4, although 1.1.5 is newer and on offer.
    EXPECT_EQ(infoText(tab, "updateVersionRow:Release Date"), "July 15, 2025");
    QStringList versions;
    for (auto *label : tab->findChildren<QLabel *>("updateHistoryVersion"))
        versions << label->text();
    // 1.1.4 was published first, so this order shows that the history puts the newest release on
    // top.
    EXPECT_EQ(versions, QStringList({"Version 1.1.5", "Version 1.1.4"}));
    // Of the two releases listed only one may carry the mark for the running version.
    EXPECT_EQ(tab->findChildren<QWidget *>("updateHistoryCurrent").size(), 1);
    // Later only leaves a message. No sheet opens, and the text says plainly that no reminder was
    // set.
    QTest::mouseClick(tab->findChild<QPushButton *>("updateAvailableLater"), Qt::LeftButton);
    EXPECT_EQ(
        page->messagesShown().last(), "Nothing was scheduled; the update stays on offer here.");
    EXPECT_EQ(w.openSheets(), 0);
}

TEST_F(SoftwareInfoPage, TheOrganizationTabCountsTheBooksAndReadsTheRecord)
{
    addInfoOrganization(
        {{"kbz_id", "KBZ-9"}, {"company_name", "Asha Traders"}, {"state", "Maharashtra"},
            {"country", "India"}, {"gst_enabled", 1}, {"gst_number", "27ABCDE1234F1Z5"}});
    db().from("financial_years")
        .insert(Row {{"kbz_id", "KBZ-9"}, {"year_name", "FY 2025-26"}, {"is_current", true}})
        .execute();
    db().from("sales").insert(Row {{"total_amount", 1234567.5}}).execute();
    // Four accounts: one in the bank group, one among the debtors, and two that fall under the
    // others, namely Rent with a different group and Loose with no group at all.
    db().from("accounts")
        .insert(RowList {Row {{"account_name", "HDFC"}, {"group_account", "Bank Accounts"}},
            Row {{"account_name", "Ravi"}, {"group_account", "Sundry Debtors"}},
            Row {{"account_name", "Rent"}, {"group_account", "Indirect Expenses"}},
            Row {{"account_name", "Loose"}}})
        .execute();
    InfoPage *page = openInfoPage({{"dataPath", "KBZ-9"}, {"organizationId", "KBZ-9"}});
    auto *tab = showInfoTab<SoftwareInfoOrganizationTab>(page, "organization");
    ASSERT_NE(tab, nullptr);
    struct Case
    {
        const char *figure, *expected;
    };
    // The sale is the only voucher, so both voucher counts are 1 and the purchases stay at zero.
    // Amounts get two decimals and no thousands separators: 1234567.5 becomes "₹1234567.50".
    // Unlike the overview, this tab joins state and country for the location and says "Enabled"
    // even when there is a GST number, which has its own chip.
    const Case cases[] = {
        {"Total Vouchers", "1"},
        {"Sales Vouchers", "1"},
        {"Total Accounts", "4"},
        {"Bank Accounts", "1"},
        {"Sundry Debtors", "1"},
        {"Other Accounts", "2"},
        {"Total Sales", "₹1234567.50"},
        {"Total Purchases", "₹0.00"},
        {"Location", "Maharashtra, India"},
        {"GST Status", "Enabled"},
        {"Financial Year", "FY 2025-26"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(infoText(tab, QString("organizationFigure:") + c.figure), c.expected) << c.figure;
    EXPECT_EQ(infoText(tab, "organizationName"), "Asha Traders");
    EXPECT_EQ(infoText(tab, "organizationGstChip"), "🧾 GST: 27ABCDE1234F1Z5");

    QTest::mouseClick(tab->findChild<QToolButton *>("organizationRefresh"), Qt::LeftButton);
    auto *again = qobject_cast<SoftwareInfoOrganizationTab *>(page->tabContent());
    // A refresh builds a new tab. The old pointer is only compared here and must not be followed;
    // the wait and the last check go through the new one.
    ASSERT_NE(again, tab);
    ASSERT_TRUE(QTest::qWaitFor([again] { return again->isLoaded(); }, 10000));
    EXPECT_EQ(infoText(again, "organizationFigure:Total Accounts"), "4");
}

TEST_F(SoftwareInfoPage, WithoutADataPathTheOrganizationTabShowsZerosAndKeepsTheName)
{
    // This sale is there to be left out: without a dataPath the tab counts nothing, so the figures
    // stay at zero although the table has a row.
    db().from("sales").insert(Row {{"total_amount", 99}}).execute();
    InfoPage *page = openInfoPage({{"organizationName", "Asha Traders"}});
    auto *tab = showInfoTab<SoftwareInfoOrganizationTab>(page, "organization");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(infoText(tab, "organizationName"), "Asha Traders");
    EXPECT_EQ(infoText(tab, "organizationFigure:Sales Vouchers"), "0");
    EXPECT_EQ(infoText(tab, "organizationFigure:Total Sales"), "₹0.00");
    EXPECT_EQ(infoText(tab, "organizationFigure:Location"), "Not specified");
    EXPECT_EQ(infoText(tab, "organizationFigure:GST Status"), "Disabled");
    EXPECT_EQ(infoText(tab, "organizationFigure:Financial Year"), "Not set");
    EXPECT_EQ(tab->findChild<QLabel *>("organizationIdChip"), nullptr);
}

TEST(SoftwareInfoOrganizationTab, FormatsTheLocationFromWhatIsGiven)
{
    struct Case
    {
        const char *state, *country, *expected;
    };
    // State and country are joined with a comma only when both are given; one alone stands without
    // it.
    for (const Case &c : {Case {"Maharashtra", "India", "Maharashtra, India"},
             Case {"", "India", "India"}, Case {"Goa", "", "Goa"}, Case {"", "", "Not specified"}})
        EXPECT_EQ(SoftwareInfoOrganizationTab::formatLocation(c.state, c.country), c.expected);
    EXPECT_EQ(SoftwareInfoOrganizationTab::formatAmount(0.0), "₹0.00");
}

TEST_F(SoftwareInfoPage, HelpAndSettingsGridsFollowTheWindowWidth)
{
    struct Case
    {
        int width;
        int columns;
    };
    // The widths on both sides of each limit, as in the gridColumns test, but now read from the
    // grids that the two tabs really build.
    for (const Case c : {Case {1201, 3}, Case {1200, 2}, Case {801, 2}, Case {800, 1}}) {
        InfoPage *page = openInfoPage({}, c.width);
        auto *help = showPlainTab<SoftwareInfoHelpTab>(page, "help");
        EXPECT_EQ(help->findChild<QGridLayout *>("helpCategoryGrid")->columnCount(), c.columns)
            << c.width;
        auto *settings = showPlainTab<SoftwareInfoSettingsTab>(page, "settings");
        auto *grid = settings->findChild<QWidget *>("settingsGrid");
        // layout() returns the base class QLayout, which has no column count, so the cast relies
        // on this widget being laid out by a grid.
        EXPECT_EQ(static_cast<QGridLayout *>(grid->layout())->columnCount(), c.columns) << c.width;
        w.navigator->pop();
    }
}

// Every help action either opens something real or says that nothing was opened. The test goes
// through the search, a category, the ticket sheet and the deletion warning, closing each sheet
// before the next so that one open sheet always means the latest.
TEST_F(SoftwareInfoPage, TheHelpCentreSearchesNothingAndOpensTheTicketSheetAndTheWizard)
{
    InfoPage *page = openInfoPage();
    auto *help = showPlainTab<SoftwareInfoHelpTab>(page, "help");
    const qsizetype before = page->messagesShown().size();
    const auto answers = help->findChildren<QLabel *>("helpAnswer");
    // An assertion that ends the test, because the second answer is read by its index right after
    // it.
    ASSERT_GE(answers.size(), 2);
    EXPECT_EQ(answers[1]->text(),
        "Zamko automatically creates backups based on your settings. To manually backup, go to "
        "Tools > Backup & Restore > Create Backup. You can specify the backup location and "
        "encryption options.");
    auto *field = help->findChild<QLineEdit *>("helpSearchField");
    QTest::keyClick(field, Qt::Key_Return);
    // Return in an empty field adds no message at all, so the number shown stays as it was.
    EXPECT_EQ(page->messagesShown().size(), before);
    // Blanks count as something typed and are not trimmed: the message ends with the space after
    // its colon and then the three typed here.
    QTest::keyClicks(field, "   ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(page->messagesShown().last(),
        "Help search is not available; nothing was searched for:    ");
    clickInfo(help, "helpCategory:GST & Taxation");
    EXPECT_EQ(page->messagesShown().last(),
        "The GST & Taxation help section is not available; nothing was opened.");

    clickInfo(help, "helpCreateTicket");
    ASSERT_EQ(w.openSheets(), 1);
    EXPECT_NE(w.sheetContent<SupportBottomSheet>(), nullptr);
    // Closes the sheet from outside, without using its own buttons. The clock then moves on so
    // that the next count of open sheets does not include it.
    topInfoSheet()->finish({});
    w.clock.advance(400);

    clickInfo(help, "helpCategory:Delete Organization");
    ASSERT_EQ(w.openSheets(), 1);
    // The deletion warning does not close on a press in its corner; it takes one of its two
    // buttons.
    QTest::mouseClick(topInfoSheet(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.openSheets(), 1);
    clickInfo(topInfoSheet(), "helpDangerCancel");
    w.clock.advance(400);
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(w.navigator->currentPage(), page);

    // Opened by its method this time, not through the category button, to follow the confirming
    // path after the cancelled one.
    help->showDeleteOrganizationDialog();
    clickInfo(topInfoSheet(), "helpDangerConfirm");
    w.clock.advance(400);
    EXPECT_NE(qobject_cast<DeleteOrganizationScreen *>(w.navigator->currentPage()), nullptr);
    w.navigator->pop();
    EXPECT_EQ(w.navigator->currentPage(), page);
    // Closing the wizard leads back to the same page with its tab still selected.
    EXPECT_EQ(page->selectedTab(), "help");
}

// Connect has three kinds of result: a message that nothing was opened, a sheet for the live chat,
// or the assistant shown in place of the support tab's content. The test takes them in that order.
TEST_F(SoftwareInfoPage, ConnectRoutesTheAssistantTheLiveChatAndSaysNothingOpenedForTheRest)
{
    InfoPage *page = openInfoPage();
    auto *support = showPlainTab<SoftwareInfoSupportTab>(page, "support");
    clickInfo(support, "supportConnect:Phone Support");
    EXPECT_EQ(page->messagesShown().last(), "Phone Support is not available; nothing was opened.");
    // A press on the row away from its button does the same.
    QTest::mouseClick(support->findChild<QWidget *>("supportChannel:Remote Assistance"),
        Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(
        page->messagesShown().last(), "Remote Assistance is not available; nothing was opened.");
    EXPECT_EQ(infoText(support, "supportStatus:Remote Assistance"), "Premium");
    // Each of these figures has to be marked as a sample in its own text.
    for (auto *stat : support->findChildren<QLabel *>("supportStat"))
        EXPECT_TRUE(stat->text().endsWith("Sample")) << stat->text().toStdString();

    clickInfo(support, "supportConnect:Live Chat Support");
    ASSERT_EQ(w.openSheets(), 1);
    QTest::mouseClick(topInfoSheet(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(w.openSheets(), 1);
    // Sending only leaves a message and the chat stays open, so its Close button can still be
    // pressed afterwards.
    clickInfo(topInfoSheet(), "supportLiveChatSend");
    EXPECT_EQ(page->messagesShown().last(), "This is a demo chat; nothing was sent.");
    clickInfo(topInfoSheet(), "supportLiveChatClose");
    w.clock.advance(400);
    EXPECT_EQ(w.openSheets(), 0);

    clickInfo(support, "supportAction:Report Bug");
    ASSERT_EQ(w.openSheets(), 1);
    EXPECT_NE(w.sheetContent<SupportBottomSheet>(), nullptr);
    topInfoSheet()->finish({});
    w.clock.advance(400);

    clickInfo(support, "supportConnect:TIREL AI Assistant");
    // The flag is kept by the page, not by the tab, so it outlives the tab widget.
    EXPECT_TRUE(page->showTirelChat());
    ASSERT_NE(page->tabContent()->findChild<QWidget *>("tirel_chat"), nullptr);
    // A visit to another tab and back: the support tab comes back with the assistant still open,
    // which is why its Back button can be found. Only the switch matters here, so any widget type
    // will do.
    showPlainTab<QWidget>(page, "overview");
    auto *again = showPlainTab<SoftwareInfoSupportTab>(page, "support");
    clickInfo(again, "tirelBack");
    EXPECT_FALSE(page->showTirelChat());
    EXPECT_NE(page->tabContent()->findChild<QWidget *>("support_interface"), nullptr);
}

TEST_F(SoftwareInfoPage, PackagesFilterTheStoreSayNothingCanBeInstalledAndListEveryLibrary)
{
    InfoPage *page = openInfoPage();
    auto *packages = showPlainTab<SoftwareInfoPackagesTab>(page, "packages");
    const auto libraries = LinkedLibraries::all();
    // A set drops repeated names, so it has as many entries as the list only if each library is
    // listed once.
    QSet<QString> names;
    for (const auto &library : libraries) {
        names.insert(library.name);
        EXPECT_FALSE(library.version.isEmpty()) << library.name.toStdString();
        EXPECT_NE(packages->findChild<QWidget *>("librariesRow:" + library.name), nullptr);
    }
    EXPECT_EQ(names.size(), libraries.size());
    for (const char *linked :
        {"ZXing", "Qt Multimedia", "Qt NetworkAuth", "Qt PrintSupport", "Qt PDF"})
        EXPECT_TRUE(names.contains(linked)) << linked;
    // The version shown for Qt has to be that of the library loaded at run time, which is what
    // qVersion() returns.
    EXPECT_EQ(infoText(packages, "librariesVersion:Qt Widgets"), qVersion());

    // The current tab is fetched on every call, because choosing a chip puts a new tab in place of
    // the old one. The prefix "packagesRow:" has 12 characters, so mid(12) leaves the package's
    // name.
    const auto shownRows = [&] {
        QStringList rows;
        for (auto *row :
            qobject_cast<SoftwareInfoPackagesTab *>(page->tabContent())->findChildren<QWidget *>())
            if (row->objectName().startsWith("packagesRow:"))
                rows << row->objectName().mid(12);
        return rows;
    };
    EXPECT_EQ(shownRows().size(), 8);
    clickInfo(packages, "packagesChip:inventory");
    auto *inventory = qobject_cast<SoftwareInfoPackagesTab *>(page->tabContent());
    EXPECT_EQ(shownRows(), QStringList({"Smart Inventory Manager"}));
    // The filter changes the rows but not the figures: one row is shown and the total is still 8.
    EXPECT_EQ(infoText(inventory, "packagesFigure:Total Packages"), "8");

    clickInfo(inventory, "packagesDownload:Smart Inventory Manager");
    const QString refused = "Smart Inventory Manager cannot be installed: add-on packages are not "
                            "available in this version";
    EXPECT_EQ(page->messagesShown().last(), refused);
    clickInfo(inventory, "packagesDetails:Smart Inventory Manager");
    ASSERT_EQ(w.openSheets(), 1);
    BottomSheet *details = topInfoSheet();
    auto *main = details->findChild<QPushButton *>("packagesDetailsMain");
    EXPECT_EQ(main->text(), "⬇ Get Pro");
    // The main button closes the sheet at once and gives the same refusal as the row's button, so
    // the message is then found twice.
    QTest::mouseClick(main, Qt::LeftButton);
    EXPECT_TRUE(details->isFinished());
    EXPECT_EQ(page->messagesShown().count(refused), 2);
    // No message may claim that a download has begun, since nothing can be installed.
    for (const QString &message : page->messagesShown())
        EXPECT_FALSE(message.startsWith("Downloading")) << message.toStdString();
}

TEST_F(SoftwareInfoPage, SettingsSayNothingWasSavedAndKeepShowingTheCatalogue)
{
    InfoPage *page = openInfoPage();
    auto *settings = showPlainTab<SoftwareInfoSettingsTab>(page, "settings");
    auto *zero = settings->findChild<QCheckBox *>("settingControl:Show Zero Balances");
    QTest::mouseClick(zero, Qt::LeftButton);
    // The click turns the box on and the page turns it off again, so the box keeps showing the
    // sample value.
    EXPECT_FALSE(zero->isChecked());
    EXPECT_EQ(page->messagesShown().last(),
        "Show Zero Balances was not turned on: this sample setting is not saved");
    auto *backup = settings->findChild<QComboBox *>("settingControl:Auto-Backup");
    // QComboBox sends activated when a user picks an entry. Emitting it by hand reaches the same
    // handler without opening the list, and passes it the index of "Weekly".
    emit backup->activated(backup->findText("Weekly"));
    EXPECT_EQ(backup->currentText(), "Daily");
    EXPECT_EQ(page->messagesShown().last(),
        "Auto-Backup was not set to Weekly: this sample setting is not saved");
    auto *users = settings->findChild<QLineEdit *>("settingControl:Max Users");
    // With the cursor at the end the typed digits follow the sample value 25, which gives the 2512
    // in the message. The first digit must therefore still be in the field when the second is
    // typed.
    users->setCursorPosition(users->text().size());
    QTest::keyClicks(users, "12");
    EXPECT_EQ(page->messagesShown().last(),
        "Max Users was not set to 2512: this sample setting is not saved");
    // One typed character is enough for the message; for a plain text it names the setting but not
    // the value.
    QTest::keyClicks(settings->findChild<QLineEdit *>("settingControl:Company Name"), "x");
    EXPECT_EQ(page->messagesShown().last(),
        "Company Name was not updated: this sample setting is not saved");
    // No security the application lacks is shown on.
    for (const char *claim : {"Database Encryption", "2FA Authentication", "Cloud Backup"})
        EXPECT_FALSE(
            settings->findChild<QCheckBox *>(QString("settingControl:") + claim)->isChecked());
    EXPECT_EQ(settings->findChildren<QFrame *>("settingsDivider").size(), 24 - 6);
}

} // namespace
} // namespace torvane
