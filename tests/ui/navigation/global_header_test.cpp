/*
 * Checks the header at several window widths and against organization, release and stock data.
 * HeaderWindow pushes a header onto a navigator and runs the event loop after each resize, so
 * positions are read once the layout has caught up. The organization reaches the header through
 * the shared AppState, and cloud rows through the database, so tests set up what they need before
 * building the window. Polls, the update button and the badge answer later, which is why those
 * tests wait for a signal or a condition.
 */
#include "ui/navigation/global_header.h"

#include "cloud/client/supabase_service.h"
#include "services/notifications/low_stock_alerts.h"
#include "services/signin/organization_map_builder.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/elided_label.h"
#include "ui/foundation/navigator.h"

#include "support/manual_clock.h"
#include "support/release_publisher.h"
#include "support/test_cloud.h"
#include "ui/housekeeping/update_bottom_sheet.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A header on the first page of a navigator in a window of the given width, beside where the
// 290 px sidebar stands.
struct HeaderWindow
{
    static constexpr int kSidebar = 290;
    // Declared before the window and so destroyed after it, because the navigator inside the
    // window was given this clock's address.
    test::ManualClock clock;
    QWidget window;
    Navigator *navigator = new Navigator(&clock, &window);
    GlobalHeader *header = nullptr;

    explicit HeaderWindow(int width)
    {
        header = new GlobalHeader(std::nullopt, false, [](bool) {});
        // Pushed before the window is shown, so the first layout already has the header in place
        // and resize() then gives it the wanted width.
        navigator->push(header);
        window.show();
        resize(width);
    }
    // The header gets what the sidebar leaves: a window of 1024 gives it 734 pixels. The navigator
    // is in no layout, so its geometry has to be set by hand along with the window's.
    void resize(int width)
    {
        window.resize(width, 700);
        navigator->setGeometry(kSidebar, 0, width - kSidebar, 700);
        settle();
    }
    static void settle()
    {
        // Handling one event can post another, such as a layout request that moves children, so a
        // single pass might leave the header half laid out.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    ElidedLabel *label(const char *name) const { return header->findChild<ElidedLabel *>(name); }
};

// Both names are long so that a narrow header has something to cut. The state is shared, so this
// has to run before the header under test is built.
void openLongNamedOrganization()
{
    AppState::organization()->setOrganization(
        {{"organizationId", "K1"}, {"organizationName", "Shree Ganesh Agro Industries Pvt Ltd"},
            {"owners",
                QVariantList {
                    Row {{"ownerId", "o1"}, {"owner_name", "Venkataraghavan Subramaniam Iyer"}}}}},
        QStringLiteral("o1"));
    AppState::organization()->setCurrentFinancialYear({{"start_date", "2026-04-01"}});
}

TEST(GlobalHeader, CutsLongNamesWithATooltipFoldsToolsWhenNarrowAndRecoversWhenWidened)
{
    openLongNamedOrganization();
    struct Case
    {
        int width;
        bool folded;
    };
    // The widths go down and up again, so unfolding and folding a second time are tested as well
    // as the first fold. The list starts narrow, which means the "more" button exists from the
    // first case on.
    const Case cases[] = {{1024, true}, {1366, false}, {1920, false}, {1024, true}, {1920, false}};
    HeaderWindow w(cases[0].width);
    for (const Case &c : cases) {
        w.resize(c.width);
        EXPECT_EQ(w.header->toolsFolded(), c.folded) << c.width;
        EXPECT_EQ(w.header->findChildren<QToolButton *>("headerMore").size(), 1)
            << c.width << ": made at the first fold, and once";
        QWidget *chip = w.header->findChild<QWidget *>("organizationChip");
        // The rightmost control: the "more" button while folded, otherwise the last of the tools.
        QWidget *last = c.folded ? w.header->findChild<QWidget *>("headerMore")
                                 : w.header->findChild<QWidget *>("headerNotifications");
        ASSERT_TRUE(last->isVisible()) << c.width;
        // Both edges are mapped into the header's coordinates, since the widgets may have
        // different parents and their own positions could not be compared.
        const int chipRight = chip->mapTo(w.header, QPoint(chip->width(), 0)).x();
        EXPECT_LE(chipRight, last->mapTo(w.header, QPoint(0, 0)).x())
            << c.width << ": nothing draws over the chip";
        EXPECT_LE(last->mapTo(w.header, QPoint(last->width(), 0)).x(), w.header->width());
        for (const char *name : {"headerOrganizationName", "headerOwnerName"}) {
            ElidedLabel *label = w.label(name);
            // The tooltip carries the full name only while the label cuts it; a name shown whole
            // must have none.
            EXPECT_EQ(label->toolTip(), label->isElided() ? label->text() : QString()) << name;
        }
    }
    EXPECT_FALSE(w.label("headerOrganizationName")->isElided()) << "whole again once widened";
    EXPECT_FALSE(w.label("headerOwnerName")->isElided());
    EXPECT_EQ(w.label("headerFinancialYear")->shownText(), "📅 FY: 2026-04-01");
}

// Between each two tools the card draws a one-pixel line 20 pixels tall in the text colour;
// folded, the tools and their lines are gone, and nothing is drawn where they stood.
TEST(GlobalHeader, DrawsALineBetweenEachTwoToolsUntilTheyFold)
{
    openLongNamedOrganization();
    HeaderWindow w(1920);
    ASSERT_FALSE(w.header->toolsFolded());
    // Listed from left to right as they stand in the header, because the loop below measures the
    // gap between each name and the next.
    const QStringList tools {"headerCalculator", "headerProfile", "headerActivity",
        "headerAssistant", "headerTheme", "headerSupport", "headerConnections",
        "headerNotifications"};
    const QImage shown = w.header->grab().toImage();
    const auto at = [&](const QString &name, QPoint point) {
        auto *tool = w.header->findChild<QToolButton *>(name);
        return tool->mapTo(w.header, point);
    };
    // The vertical middle of the first tool is used as the sampling row for every gap.
    const int middle = at(tools.first(), QPoint(0, 0)).y()
        + w.header->findChild<QToolButton *>(tools.first())->height() / 2;
    for (qsizetype i = 0; i + 1 < tools.size(); ++i) {
        const int from = at(tools.at(i), QPoint(0, 0)).x()
            + w.header->findChild<QToolButton *>(tools.at(i))->width();
        const int to = at(tools.at(i + 1), QPoint(0, 0)).x();
        // The pixel just after the tool serves as background, so the line must not touch the
        // tool's edge.
        const QColor ground = shown.pixelColor(from, middle);
        QList<int> lines;
        for (int x = from; x < to; ++x)
            if (shown.pixelColor(x, middle) != ground)
                lines.append(x);
        // Exactly one column that differs from the background means a single line, one pixel wide.
        ASSERT_EQ(lines.size(), 1) << "after " << tools.at(i).toStdString();
        int tall = 0;
        // Counts the line's colour down the full height of the picture, so a stray pixel of that
        // colour elsewhere in the column would also break the 20.
        for (int y = 0; y < shown.height(); ++y)
            tall += shown.pixelColor(lines.first(), y) == shown.pixelColor(lines.first(), middle);
        EXPECT_EQ(tall, 20) << tools.at(i).toStdString();
        EXPECT_EQ(shown.pixelColor(lines.first(), middle),
            w.header->findChild<QWidget *>("globalHeaderCard")
                ->palette()
                .color(QPalette::WindowText))
            << tools.at(i).toStdString();
    }

    w.resize(1024);
    ASSERT_TRUE(w.header->toolsFolded());
    // A new picture is needed, as the earlier one still shows the unfolded tools.
    const QImage folded = w.header->grab().toImage();
    QWidget *chip = w.header->findChild<QWidget *>("organizationChip");
    QWidget *more = w.header->findChild<QWidget *>("headerMore");
    const int from = chip->mapTo(w.header, QPoint(chip->width(), 0)).x();
    const int to = more->mapTo(w.header, QPoint(0, 0)).x();
    const int row = more->mapTo(w.header, QPoint(0, more->height() / 2)).y();
    // Every pixel between the chip and the "more" button must match the first one, so a line left
    // behind would stop the test at its column.
    for (int x = from; x < to; ++x)
        ASSERT_EQ(folded.pixelColor(x, row), folded.pixelColor(from, row)) << x;
}

TEST(GlobalHeader, TheFoldedMenuRunsTheSameTools)
{
    openLongNamedOrganization();
    HeaderWindow w(1024);
    ASSERT_TRUE(w.header->toolsFolded());
    auto *menu = w.header->findChild<QMenu *>("headerMoreMenu");
    ASSERT_NE(menu, nullptr);
    // The action is named after its tool with "Action" added, and triggering it must open a sheet
    // just as the tool would.
    QAction *calculator = menu->findChild<QAction *>("headerCalculatorAction");
    ASSERT_NE(calculator, nullptr);
    EXPECT_EQ(calculator->text(), "🧮  Calculator");
    calculator->trigger();
    EXPECT_EQ(w.navigator->openSheets().size(), 1);
}

TEST(GlobalHeader, ACoveredPagePausesItsPollsUntilItShowsAgain)
{
    HeaderWindow w(1300);
    EXPECT_TRUE(w.header->isPolling());
    // A page on top hides the header without destroying it, and polling has to stop for as long as
    // that lasts.
    w.navigator->push(new QWidget);
    w.settle();
    EXPECT_FALSE(w.header->isPolling());
    w.navigator->pop();
    // The navigator runs on the manual clock, so its time moves only when the test advances it;
    // settle() then delivers the events that follow.
    w.clock.advance(400);
    w.settle();
    EXPECT_TRUE(w.header->isPolling());
}

TEST(GlobalHeader, DetailsSheetReadsTheOrganizationMapsOwnKeys)
{
    const Row stored {{"kbz_id", "K1"}, {"company_name", "Acme"}, {"gst_number", "27AAPFU0939F1ZV"},
        {"pan_number", "AAPFU0939F"}, {"city", "Pune"}, {"state", "Maharashtra"}};
    struct Case
    {
        const char *what;
        Row map;
    };
    // The same organization in two shapes: the map built at sign-in, and the stored row with its
    // own column names. The sheet must find the same values in both.
    const Case cases[] = {
        {"the map sign-in builds", OrganizationMapBuilder::build(stored, "u1", std::nullopt, {})},
        {"a map in older spellings", stored},
    };
    for (const Case &c : cases) {
        // Set before the window is built, so that each case gets a header made for its own map.
        AppState::organization()->setOrganization(c.map, std::nullopt);
        HeaderWindow w(1300);
        QTest::mouseClick(w.header->findChild<QPushButton *>("organizationChip"), Qt::LeftButton);
        ASSERT_EQ(w.navigator->openSheets().size(), 1) << c.what;
        QStringList texts;
        for (QLabel *label : w.navigator->openSheets().last()->findChildren<QLabel *>())
            texts << label->text();
        // A value looked up under the wrong key would show one more "Not Set", so the exact count
        // catches it even if the label itself is there.
        EXPECT_EQ(texts.count("Not Set"), 1) << c.what << ": only the owner, which neither has";
        for (const char *shown : {"27AAPFU0939F1ZV", "AAPFU0939F", "Pune", "Maharashtra"})
            EXPECT_TRUE(texts.contains(shown)) << c.what << ": " << shown;
    }
}

TEST(GlobalHeader, TheUpdateButtonOffersTheNewestReleaseInTheUpdateSheet)
{
    test::TestCloud cloud;
    cloud.signUp("header@example.in");
    // Published before the header exists, so that its check for updates has a release to find.
    test::ReleasePublisher(cloud).release({{"version", "1.2.0"}, {"software_name", "Torvane"}});
    HeaderWindow w(1600);
    // The button is absent until that check has answered, so the test waits for it to exist rather
    // than to become visible.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.header->findChild<QToolButton *>("headerUpdate"); }));
    QTest::mouseClick(w.header->findChild<QToolButton *>("headerUpdate"), Qt::LeftButton);
    // The sheet may open some time after the click, so its arrival is awaited too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.navigator->openSheets().isEmpty(); }));
    auto *sheet = w.navigator->openSheets().last()->findChild<UpdateBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel *>("updateVersion")->text(), "Version 1.2.0");
    EXPECT_EQ(sheet->findChild<QLabel *>("updateSoftwareName")->text(), "Torvane");
}

TEST(GlobalHeader, TheBellCountsLowStockProductsAsEachPollFindsThem)
{
    test::TestCloud cloud;
    cloud.signUp("bell@example.in");
    QHash<QString, double> onHand {{"Bolt", 1}, {"Nut", 50}};
    // The reader captures the map by reference, so changing onHand changes what the next load
    // finds. The map is declared before the window and therefore outlives the header that polls.
    LowStockAlerts::setStockReader([&onHand] { return onHand; });
    // Both products have a minimum of 5. With 1 Bolt and 50 Nuts on hand only the Bolt is low,
    // hence the first badge of 1.
    for (const char *name : {"Bolt", "Nut"})
        db().from("products")
            .insert(Row {
                {"product_name", name}, {"minimum_stock", 5}, {"enable_low_stock_reminder", 1}})
            .execute();
    HeaderWindow w(1600);
    auto *bell = w.header->findChild<QToolButton *>("headerNotifications");
    // Looks the badge up on each use instead of keeping a pointer, since it may be redrawn while
    // the bell stays the same widget.
    const auto badge = [&] { return bell->findChild<QLabel *>("lowStockBadge"); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge()->isVisibleTo(bell); }));
    EXPECT_EQ(badge()->text(), "1");
    struct Case
    {
        double nutOnHand;
        const char *text;
        bool shown;
    };
    // The same count again leaves the bell as it stood; a new count redraws only the badge.
    const Case cases[] = {{50, "1", true}, {3, "2", true}, {80, "1", true}};
    for (const Case &c : cases) {
        onHand.insert("Nut", c.nutOnHand);
        // A new spy for each round, made before the load is asked for, so that an earlier signal
        // cannot pass for this one.
        QSignalSpy loaded(w.header, &GlobalHeader::notificationsLoaded);
        w.header->loadNotifications();
        ASSERT_TRUE(loaded.wait()) << c.text;
        // Comparing the pointers shows that the bell was kept and not rebuilt.
        ASSERT_EQ(w.header->findChild<QToolButton *>("headerNotifications"), bell) << c.text;
        EXPECT_EQ(badge()->text(), c.text);
        EXPECT_EQ(badge()->isVisibleTo(bell), c.shown) << c.text;
    }
    // With 9 of each, both products are above their minimum of 5, so the count falls to 0 and the
    // badge is hidden rather than showing a zero.
    onHand.insert("Bolt", 9);
    onHand.insert("Nut", 9);
    QSignalSpy loaded(w.header, &GlobalHeader::notificationsLoaded);
    w.header->loadNotifications();
    ASSERT_TRUE(loaded.wait());
    EXPECT_FALSE(badge()->isVisibleTo(bell));
    EXPECT_EQ(w.header->lowStockCount(), 0);
}

} // namespace
} // namespace torvane
