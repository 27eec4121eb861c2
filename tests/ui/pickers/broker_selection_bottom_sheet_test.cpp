/*
 * Checks the broker picker, which opens at once and fills itself from a loader afterwards. The
 * rows come as loose maps, the sheet keeps those of the organization it was opened for, and search
 * and the count badge work on what is left. Tests that need rows must therefore wait for loading
 * to end before they read the list. A failed load and a missing session both end in the empty
 * state.
 */
#include "ui/pickers/broker_selection_bottom_sheet.h"

#include "support/sheet_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Gamma, Beta and Alpha belong to org-1 and are deliberately not in alphabetical order, so sorting
// would show. The others have another organization, an empty one or none, and Beta's contact is
// present but null.
RowList brokerRows()
{
    return {
        {{"broker_name", "Gamma"}, {"organization_id", "org-1"}, {"contact", "9876500001"},
            {"commission_rate", 2.5}, {"broker_type", "Agent"}},
        {{"broker_name", "Delta"}, {"organization_id", "org-2"}},
        {{"broker_name", "Beta"}, {"organization_id", "org-1"}, {"contact", QVariant()}},
        {{"broker_name", "Epsilon"}, {"organization_id", ""}},
        {{"broker_name", "Zeta"}},
        {{"broker_name", "Alpha"}, {"organization_id", "org-1"}, {"contact", "9123400002"}},
    };
}

struct BrokerPicker
{
    test::SheetWindow w;
    QStringList chosen;
    BrokerSelectionBottomSheet *sheet = nullptr;

    // The loader can be replaced, which lets a test make it fail or pass none.
    explicit BrokerPicker(BrokerSelectionBottomSheet::Loader load = brokerRows)
    {
        BrokerSelectionBottomSheet::show(
            w.page, "Broker", "org-1", [this](const QString &s) { chosen << s; }, load);
        sheet = w.sheetContent<BrokerSelectionBottomSheet>();
    }
    QString badge() const { return sheet->findChild<QLabel *>("pickerCount")->text(); }
};

TEST(BrokerSelectionBottomSheet, OffersOnlyTheOrganizationsBrokersInLoadOrder)
{
    BrokerPicker p;
    // Nothing has run the event loop since the sheet opened, so the loading state and the badge of
    // "0" can still be seen here.
    EXPECT_TRUE(p.sheet->isLoading());
    EXPECT_EQ(p.badge(), "0");
    QTRY_VERIFY(!p.sheet->isLoading());
    EXPECT_EQ(p.sheet->shownNames(), QStringList({"Gamma", "Beta", "Alpha"}));
    EXPECT_EQ(p.badge(), "3");
    QListWidget *list = p.sheet->list();
    QStringList gamma;
    for (auto *l : list->itemWidget(list->item(0))->findChildren<QLabel *>("pickerRowLine"))
        gamma << l->text();
    EXPECT_EQ(gamma, QStringList({"Agent", "Contact: 9876500001", "Commission: 2.5"}));
    // Beta has a null contact and no rate or type, and gets no lines at all instead of empty
    // labels.
    EXPECT_TRUE(list->itemWidget(list->item(1))->findChildren<QLabel *>("pickerRowLine").isEmpty());
}

TEST(BrokerSelectionBottomSheet, SearchesNameAndContactAndTheBadgeFollows)
{
    BrokerPicker p;
    QTRY_VERIFY(!p.sheet->isLoading());
    EXPECT_EQ(p.sheet->searchField()->placeholderText(), "Search brokers...");
    // No name contains these digits; they match the start of Alpha's contact, 9123400002.
    p.sheet->searchField()->setText("91234");
    EXPECT_EQ(p.sheet->shownNames(), QStringList {"Alpha"});
    EXPECT_EQ(p.badge(), "1");
    p.sheet->searchField()->setText("nobody");
    EXPECT_EQ(p.sheet->findChild<QLabel *>("pickerEmpty")->text(), "No brokers found");
    EXPECT_EQ(p.badge(), "0");
    p.sheet->searchField()->clear();
    QListWidget *list = p.sheet->list();
    // With the search cleared, row 1 of the organization's brokers is Beta, though it is third in
    // the loaded rows.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(p.chosen, QStringList {"Beta"});
    EXPECT_EQ(p.w.openSheets(), 0);
}

TEST(BrokerSelectionBottomSheet, AFailedLoadOrNobodySignedInShowsNoBrokers)
{
    // The exception must end inside the sheet: loading stops and the empty label shows.
    BrokerPicker failed([]() -> RowList { throw std::runtime_error("offline"); });
    QTRY_VERIFY(!failed.sheet->isLoading());
    EXPECT_TRUE(failed.sheet->shownNames().isEmpty());
    EXPECT_TRUE(failed.sheet->findChild<QLabel *>("pickerEmpty")->isVisible());

    BrokerPicker signedOut(nullptr); // the default loader, with no session
    // No waiting here, since without a session the sheet is not loading even right after it opens.
    EXPECT_FALSE(signedOut.sheet->isLoading());
    EXPECT_TRUE(signedOut.sheet->findChild<QLabel *>("pickerEmpty")->isVisible());
}

} // namespace
} // namespace torvane
