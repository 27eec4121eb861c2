/*
 * Checks the page data of the welcome sheet, then walks the sheet through a whole run against a
 * test cloud. The stored flag starts as false, presses on one button lead through five pages, and
 * the last press both stores the flag and closes the sheet.
 */
#include "ui/signin/welcome_bottom_sheet.h"

#include "cloud/client/supabase_service.h"
#include "services/signin/welcome_status.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(WelcomeBottomSheet, PagesHoldTheirFeatureCounts)
{
    QList<int> counts;
    for (const WelcomeBottomSheet::Page &page : WelcomeBottomSheet::pages())
        counts << page.features.size();
    EXPECT_EQ(counts, QList<int>({4, 5, 4, 6, 4}));
}

TEST(WelcomeBottomSheet, FivePressesStoreTheFlagCompleteAndClose)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    db().from("global_settings").insert(Row {{"welcome_message", false}}).execute();
    Navigator navigator;
    navigator.resize(900, 800);
    navigator.push(new QWidget);
    navigator.show();

    showWelcomeBottomSheetIfNeeded(navigator.currentPage(), Row {{"name", "Asha Traders"}});
    WelcomeBottomSheet *sheet = nullptr;
    // The lambda assigns `sheet` while testing it, so the pointer is set once the wait succeeds;
    // the sheet need not exist when the call above returns.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (sheet = navigator.findChild<WelcomeBottomSheet *>("welcomeBottomSheet")); }));
    EXPECT_EQ(sheet->findChild<QLabel *>("welcomeOrganization")->text(), "Asha Traders");
    // A QPointer becomes null when its object is deleted, so the last wait can accept a frame that
    // is finished or already gone.
    QPointer<BottomSheet> frame = BottomSheet::of(sheet);

    // A click beside the panel does not close it.
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(frame->isFinished());

    auto *next = sheet->findChild<QPushButton *>("welcomeNext");
    const char *titles[] = {"Introducing Zamko Duroriro", "Ownership And Controll",
        "Accounting & Transactions", "Stock Management", "Duroriro Intelligence"};
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(sheet->findChild<QLabel *>("welcomePageTitle")->text(), titles[page]);
        EXPECT_EQ(next->text(), page < 4 ? "Next Feature" : "Continue");
        // Read before the click: the flag must still be unset while "Continue" shows.
        EXPECT_TRUE(WelcomeStatus::shouldShow());
        next->click();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame || frame->isFinished(); }));
    EXPECT_FALSE(WelcomeStatus::shouldShow());

}

} // namespace
} // namespace torvane
