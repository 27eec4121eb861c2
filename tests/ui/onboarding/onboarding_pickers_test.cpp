/*
 * Opens the state and industry pickers as bottom sheets on a test page, and runs the progress view
 * that counts records as they are saved. The picker sits inside the sheet that show() returns, so
 * the cases look it up as a child, drive its chips and search field, and read back the names on
 * show. The progress case moves a test clock instead of waiting, so its numbers follow from the
 * view's own row timings.
 */
#include "ui/onboarding/industry_selection_bottom_sheet.h"
#include "ui/onboarding/initialization_progress_view.h"
#include "ui/onboarding/state_selection_bottom_sheet.h"

#include "services/base/indian_state.h"
#include "services/organization/default_industries.h"
#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(StateSelectionBottomSheet, FiltersByRegionChipAndSearchTogether)
{
    test::SheetWindow ui;
    std::optional<QString> chosen;
    BottomSheet *sheet = StateSelectionBottomSheet::show(
        ui.page, IndianState::names(), [&chosen](const QString &name) { chosen = name; }, "Delhi");
    // A null sheet would crash the findChild below, so the case has to stop here.
    ASSERT_NE(sheet, nullptr);
    auto *picker = sheet->findChild<StateSelectionBottomSheet *>();
    EXPECT_EQ(
        picker->chipTexts(), QStringList({"All", "North", "South", "East", "West", "Northeast"}));
    struct Case
    {
        const char *chip, *search;
        QStringList shown;
    };
    // Order counts in these lists: states come alphabetically, then union territories, which is
    // why Dadra follows Maharashtra and Andaman follows Telangana. The lower-case "pradesh" must
    // also match "Pradesh".
    const Case cases[] = {
        {"West", "", {"Goa", "Gujarat", "Maharashtra", "Dadra and Nagar Haveli and Daman and Diu"}},
        {"Northeast", "",
            {"Arunachal Pradesh", "Assam", "Manipur", "Meghalaya", "Mizoram", "Nagaland", "Sikkim",
                "Tripura"}},
        {"South", "ka", {"Karnataka"}},
        {"South", "",
            {"Andhra Pradesh", "Karnataka", "Kerala", "Tamil Nadu", "Telangana",
                "Andaman and Nicobar Islands", "Lakshadweep", "Puducherry"}},
        {"All", "pradesh",
            {"Andhra Pradesh", "Arunachal Pradesh", "Himachal Pradesh", "Madhya Pradesh",
                "Uttar Pradesh"}},
    };
    // One picker serves every row, so each row sets both the chip and the text. The empty search
    // after "ka" must bring all eight southern names back.
    for (const Case &c : cases) {
        picker->clickChip(c.chip);
        picker->searchField()->setText(c.search);
        EXPECT_EQ(picker->shownNames(), c.shown) << c.chip << " " << c.search;
    }
    picker->clickChip("East");
    // The last row left "pradesh" in the field, which would still narrow the names under East.
    picker->searchField()->clear();
    EXPECT_EQ(picker->shownNames().size(), 12);
    // The line is built from the name alone: region, State or UT, then the GST code, which keeps
    // its leading zero below ten.
    EXPECT_EQ(StateSelectionBottomSheet::secondLine("Delhi"), "North India • UT • GST: 07");
    EXPECT_EQ(
        StateSelectionBottomSheet::secondLine("Andhra Pradesh"), "South India • State • GST: 37");
    EXPECT_EQ(StateSelectionBottomSheet::secondLine("Haryana"), "North India • State • GST: 06");

    picker->searchField()->setText("bengal");
    // The row number counts within the filtered list. "bengal" leaves one name, so row 0 must hand
    // West Bengal to the callback and not the first name of the full list.
    emit picker->rowClicked(0);
    EXPECT_EQ(chosen, "West Bengal");
    EXPECT_TRUE(sheet->isFinished());
}

TEST(StateSelectionBottomSheet, SaysSoInsteadOfOpeningOnAnEmptyList)
{
    test::SheetWindow ui;
    // With nothing to choose from, show() returns null and opens no sheet, so a caller must test
    // the pointer before using it.
    EXPECT_EQ(StateSelectionBottomSheet::show(
                  ui.page, {}, [](const QString &) {}, std::nullopt),
        nullptr);
    EXPECT_EQ(ui.openSheets(), 0);
    EXPECT_EQ(ui.messages(), QStringList({"No State available"}));
}

TEST(IndustrySelectionBottomSheet, SearchesNamesOnlyInAnyCase)
{
    test::SheetWindow ui;
    BottomSheet *sheet = IndustrySelectionBottomSheet::show(
        ui.page, DefaultIndustries::all(), [](const QString &) {}, "Retail");
    auto *picker = sheet->findChild<IndustrySelectionBottomSheet *>();
    EXPECT_EQ(picker->searchField()->placeholderText(), "Search industries...");
    struct Case
    {
        const char *search;
        QStringList shown;
    };
    // The search matches any part of a name: "CA" finds Education through its middle letters as
    // well as the bracketed [CA]. Keep the row without matches last, because the empty note is
    // read after the loop with that search still in place.
    const Case cases[] = {
        {"CA", {"Education", "Chartered Accountant [CA]"}},
        {"account", {"Accounting", "Chartered Accountant [CA]"}},
        {"services", {}},
    };
    for (const Case &c : cases) {
        picker->searchField()->setText(c.search);
        EXPECT_EQ(picker->shownNames(), c.shown) << c.search;
    }
    EXPECT_EQ(picker->findChild<QLabel *>("pickerEmpty")->text(), "No industries found");
}

TEST(InitializationProgressView, CountsWhatWasSavedAndNamesFieldsReadably)
{
    struct Case
    {
        const char *key, *field, *category;
    };
    // Keys are split at underscores and each word gets a capital, so gst_rate becomes Gst Rate;
    // kbz_id has a name of its own.
    const Case cases[] = {{"owner_2_phone", "Owner 2 Phone", ""},
        {"owner_2_extra_field", "Owner 2 Extra Field", ""}, {"gst_rate", "Gst Rate", ""},
        {"kbz_id", "Organization ID", ""},
        {"material_centers", "Material Centers", "Storage Centers"},
        {"opening_stock", "Opening Stock", "Opening Stock"}};
    for (const Case &c : cases) {
        EXPECT_EQ(InitializationProgressView::fieldDisplayName(c.key), c.field) << c.key;
        // An empty category marks a key whose category is not checked. The test reads the first
        // character, so the pointer must not be null.
        if (*c.category) {
            EXPECT_EQ(InitializationProgressView::categoryDisplayName(c.key), c.category) << c.key;
        }
    }

    test::SheetWindow ui;
    QList<InitializationProgressView::Entry> entries;
    for (int i = 0; i < 88; ++i)
        entries << InitializationProgressView::Entry {"Organization Info", QString::number(i), "v"};
    auto *view = new InitializationProgressView(entries, "KBZ123456", "Acme", &ui.clock, ui.page);
    view->start();
    const auto text = [view](const char *name) { return view->findChild<QLabel *>(name)->text(); };
    // The percentage runs ahead of the count: with the first row under way it fits 1/88, or 1.1%,
    // while nothing is saved yet.
    EXPECT_EQ(text("initPercent"), "1% Complete");
    EXPECT_EQ(text("initCount"), "0/88 Records Saved");
    constexpr int row
        = InitializationProgressView::kRowShownMs + InitializationProgressView::kRowGapMs;
    // One millisecond past 86 rows puts the clock inside the 87th. 87/88 is 98.86%, so the
    // expected 98% is cut off, not rounded.
    ui.clock.advance(row * 86 + 1);
    EXPECT_EQ(text("initPercent"), "98% Complete");
    ui.clock.advance(row * 2 + 500);
    EXPECT_EQ(text("initCount"), "88/88 Records Saved");
    EXPECT_TRUE(view->isFinished());
    EXPECT_EQ(text("initFooter"),
        "✅ Organization \"Acme\" has been successfully created with ID: KBZ123456");
}

} // namespace
} // namespace torvane
