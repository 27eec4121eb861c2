/*
 * Drives the financial year master screen as a user would, by picking dates and clicking its
 * buttons, against a test cloud and a test window that collects the messages shown. A year is
 * created from a picked start date, the screen reloads its list, and the tests then compare the
 * rows, the form fields, the messages, the stored table and the current year held in
 * AppState::organization(). That state is reached through a static accessor and not through the
 * fixture, so the test that reads it sets and clears it first. Tests that expect a write to
 * succeed sign up before they open the screen.
 */
#include "ui/masters/window_financial_year_management.h"

#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_frame.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/window_global_sidebar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class FinancialYearMasterTest : public ::testing::Test
{
protected:
    // The screen starts loading by itself, so this waits until isLoading() turns false. A load
    // that never ends fails the test here but still returns the screen.
    WindowFinancialYearManagement *open(const Row &organization)
    {
        auto *screen = new WindowFinancialYearManagement(organization);
        window.navigator->push(screen);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }

    // The spy is attached before act runs, but wait() counts only signals that arrive after it is
    // called. The reload must therefore come through the event loop, not inside act itself. A
    // timeout ends this helper only; the calling test goes on.
    static void waitReload(WindowFinancialYearManagement *screen, const std::function<void()> &act)
    {
        QSignalSpy loaded(screen, &WindowFinancialYearManagement::yearsLoaded);
        act();
        ASSERT_TRUE(loaded.wait(5000));
    }

    // Picking the start is enough, because pickStartDate fills the end field too. Use this only
    // for years that will be accepted: a refused create brings no reload, so the wait would run
    // its full five seconds and fail.
    static void create(WindowFinancialYearManagement *screen, const QDate &start)
    {
        screen->pickStartDate(start);
        waitReload(screen,
            [screen] { screen->findChild<QPushButton *>("createFinancialYearButton")->click(); });
    }

    // Returns every current year and not just the first, so comparing with a list of one name
    // fails both when no year is current and when two are.
    static QStringList currentNames(const RowList &years)
    {
        QStringList names;
        for (const Row &year : years)
            if (year.value("is_current").toBool())
                names << year.value("year_name").toString();
        return names;
    }

    test::TestCloud cloud;
    test::SheetWindow window;
    const Row organization {{"organizationId", "K1"}, {"organizationName", "Asha Traders"}};
};

// The end is one day before the same date a year later. For 29 February 2024 that date does not
// exist in 2025, so it counts as 1 March and the end is 28 February; QDate::addYears would clamp
// to 28 February and lead to the 27th. The third case ends on a leap day, since the day before 1
// March 2024 is 29 February.
TEST_F(FinancialYearMasterTest, PickedStartFillsTheDayBeforeTheSameDateAYearLater)
{
    struct Case
    {
        QDate start;
        QString startText;
        QString endText;
    };
    const Case cases[] = {
        {{2024, 4, 1}, "2024-04-01", "2025-03-31"},
        {{2024, 2, 29}, "2024-02-29", "2025-02-28"},
        {{2023, 3, 1}, "2023-03-01", "2024-02-29"},
    };
    WindowFinancialYearManagement *screen = open({});
    for (const Case &c : cases) {
        screen->pickStartDate(c.start);
        EXPECT_EQ(screen->startField()->text(), c.startText);
        EXPECT_EQ(screen->endField()->text(), c.endText);
    }
    // The last start picked was 2023-03-01, so this end is more than a year away: an end picked by
    // hand is taken as given.
    screen->pickEndDate({2025, 6, 30});
    EXPECT_EQ(screen->endField()->text(), "2025-06-30");

    // The calendar behind the start field's button fills both fields; its range is fixed.
    screen->startField()->findChild<QAction *>("startDateFieldPicker")->trigger();
    auto *calendar = window.sheetContent<QCalendarWidget>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2030, 1, 1));
    // Emitting clicked stands for a click on the day, without having to find its cell in the
    // calendar.
    emit calendar->clicked(QDate(2026, 4, 1));
    EXPECT_EQ(screen->startField()->text(), "2026-04-01");
    EXPECT_EQ(screen->endField()->text(), "2027-03-31");
}

TEST_F(FinancialYearMasterTest, FirstYearIsCurrentAndSetCurrentLeavesExactlyOneAndTellsTheState)
{
    cloud.signUp("asha@example.in");
    AppState::organization()->setOrganization(organization, std::nullopt);
    // With the current year cleared, the later check on the state can pass only if creating the
    // first year set it.
    AppState::organization()->clearCurrentFinancialYear();
    WindowFinancialYearManagement *screen = open(organization);

    create(screen, {2024, 4, 1});
    EXPECT_TRUE(window.messages().contains("Financial Year Created Successfully"));
    EXPECT_TRUE(screen->startField()->text().isEmpty());
    EXPECT_TRUE(screen->endField()->text().isEmpty());
    ASSERT_EQ(screen->years().size(), 1);
    EXPECT_EQ(screen->years()[0].value("end_date").toString(), "2025-03-31");
    EXPECT_EQ(currentNames(screen->years()), QStringList {"FY 2024-25"});
    ASSERT_TRUE(AppState::organization()->currentFinancialYear());
    EXPECT_EQ(AppState::organization()->currentFinancialYear()->value("year_name"), "FY 2024-25");

    // A later year does not take over as current by itself; FY 2024-25 keeps that place until the
    // button is clicked.
    create(screen, {2025, 4, 1});
    ASSERT_EQ(screen->years().size(), 2);
    EXPECT_EQ(screen->years()[0].value("year_name"), "FY 2025-26"); // newest start first
    EXPECT_EQ(currentNames(screen->years()), QStringList {"FY 2024-25"});
    // The row's id ends the object name of its button, which is how the right row's button is
    // found.
    const qint64 newer = screen->years()[0].value("id").toLongLong();
    auto *setCurrent
        = screen->findChild<QPushButton *>(QStringLiteral("setCurrentButton_%1").arg(newer));
    ASSERT_NE(setCurrent, nullptr);

    waitReload(screen, [setCurrent] { setCurrent->click(); });
    EXPECT_TRUE(window.messages().contains("Current Financial Year Updated"));
    EXPECT_EQ(currentNames(screen->years()), QStringList {"FY 2025-26"});
    EXPECT_EQ(screen->findChildren<QLabel *>("currentChip").size(), 1);
    EXPECT_EQ(AppState::organization()->currentFinancialYear()->value("year_name"), "FY 2025-26");
}

// Each case has a message of its own, so one left from an earlier case cannot satisfy a later
// check. The third end date falls one day before its start, and the last organization has a name
// but no organizationId.
TEST_F(FinancialYearMasterTest, RefusedCreatesSayWhyAndWriteNothing)
{
    struct Case
    {
        Row organization;
        QString start;
        QString end;
        QString message;
    };
    cloud.signUp("asha@example.in");
    const Case cases[] = {
        {organization, "01-04-2024", "31-03-2025", "Enter the start date as YYYY-MM-DD"},
        {organization, "2024-04-01", "", "Enter the start and end dates"},
        {organization, "2024-04-01", "2024-03-31", "The end date must come after the start date"},
        {{{"organizationName", "No id"}}, "2024-04-01", "2025-03-31", "No organization is open"},
    };
    for (const Case &c : cases) {
        WindowFinancialYearManagement *screen = open(c.organization);
        screen->startField()->setText(c.start);
        screen->endField()->setText(c.end);
        // There is no wait here: these refusals must be shown by the time the click returns.
        screen->findChild<QPushButton *>("createFinancialYearButton")->click();
        EXPECT_TRUE(window.messages().contains(c.message)) << c.message.toStdString();
        EXPECT_EQ(screen->startField()->text(), c.start);
        window.navigator->pop();
    }
    EXPECT_TRUE(db().from("financial_years").select("*").execute().isEmpty());
}

// The new year starts inside the kept one and ends after it, so a partial overlap is enough to be
// refused. The message arrives later than the click, hence the wait, and create() would not do
// because no reload follows.
TEST_F(FinancialYearMasterTest, RefusesAYearThatOverlapsOneAlreadyKeptAndNamesIt)
{
    cloud.signUp("asha@example.in");
    WindowFinancialYearManagement *screen = open(organization);
    create(screen, {2026, 4, 1});
    screen->startField()->setText("2026-10-01");
    screen->endField()->setText("2027-09-30");
    screen->findChild<QPushButton *>("createFinancialYearButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return window.messages().contains(
            "This year overlaps FY 2026-27 (2026-04-01 to 2027-03-31)");
    }));
    EXPECT_EQ(screen->startField()->text(), "2026-10-01");
    EXPECT_EQ(db().from("financial_years").select("*").execute().size(), 1);
}

TEST_F(FinancialYearMasterTest, SitsInTheMasterFrameWithSidebarHeaderAndBackKey)
{
    // A plain page goes beneath the screen so that Back has something to return to.
    window.navigator->push(new QWidget);
    WindowFinancialYearManagement *screen = open(organization);
    EXPECT_NE(screen->findChild<GlobalHeader *>(), nullptr);
    EXPECT_NE(screen->findChild<WindowGlobalSidebar *>(), nullptr);
    EXPECT_EQ(screen->frame()->tabBar()->count(), 2);
    const int depth = window.navigator->depth();
    EXPECT_TRUE(ShortcutActionManager::invoke(ShortcutIntent::Back));
    EXPECT_EQ(window.navigator->depth(), depth - 1);
}

// Nobody signs up here. The dates and the organization are valid, so the create gets past the
// form's checks and fails for want of a session, and the start date stays in the form.
TEST_F(FinancialYearMasterTest, SignedOutCreateReportsThatNothingWasCreated)
{
    WindowFinancialYearManagement *screen = open(organization);
    screen->pickStartDate({2024, 4, 1});
    screen->findChild<QPushButton *>("createFinancialYearButton")->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return window.messages().contains("Financial year was not created"); }));
    EXPECT_EQ(screen->startField()->text(), "2024-04-01");
}

} // namespace
} // namespace torvane
