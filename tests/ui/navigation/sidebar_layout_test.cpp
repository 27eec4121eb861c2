/*
 * Checks the sidebar's menu data and layout rules directly, without building a widget or touching
 * a store. SidebarSections gives the orders and names of the sections, SidebarMenu their items and
 * the search over them, and SidebarLayout the state that is reordered, expanded and turned into a
 * record and back. Several expectations are exact lists, so adding, renaming or moving a menu item
 * means updating them here.
 */
#include "ui/navigation/sidebar_layout.h"
#include "ui/navigation/sidebar_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

// Turns sections into the names that records use, so a failed comparison prints readable words
// instead of enum values.
QStringList names(const QList<SidebarSection> &order)
{
    QStringList out;
    for (auto section : order)
        out << SidebarSections::name(section);
    return out;
}

TEST(SidebarMenu, HoldsEightyFiveItemsInElevenSectionsWithEightComingSoon)
{
    // One count per section, in declaration order; they add up to 85. The order matters, so moving
    // an item from one section to another fails even though the total stays the same.
    const QList<int> expected = {7, 10, 12, 9, 14, 13, 3, 3, 5, 8, 1};
    QList<int> counts;
    QStringList soon;
    for (auto section : SidebarSections::declarationOrder()) {
        counts << SidebarMenu::items(section).size();
        for (const auto &item : SidebarMenu::items(section))
            if (item.kind == SidebarMenuItem::Kind::ComingSoon)
                soon << SidebarMenu::comingSoonText(item.label);
    }
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(soon,
        QStringList({"Coming Soon - Loan Management", "Coming Soon - Sales Return",
            "Coming Soon - Purchase Return", "Coming Soon - Debit Note",
            "Coming Soon - Credit Note", "Coming Soon - Node Editor",
            "Coming Soon - Monitor Config", "Coming Soon - Delete Organization Logs"}));
    EXPECT_EQ(SidebarSections::title(SidebarSection::admin), "Stock Management");
    EXPECT_EQ(SidebarMenu::items(SidebarSection::configuration).at(0).target.action,
        NavTarget::Action::SmoothPush);
}

TEST(SidebarLayout, ReorderCountsTheDropPositionBeforeRemoval)
{
    struct Case
    {
        int from;
        int to;
        int landsAt;
    };
    // Moving down loses one place to the removal: 1 to 4 lands at 3. Moving up does not: 3 to 2
    // lands at 2. The target may equal the size, so 0 to 11 means after the last section and lands
    // at 10.
    const Case cases[] = {{1, 4, 3}, {2, 4, 3}, {3, 2, 2}, {0, 11, 10}, {10, 0, 0}};
    for (const auto &c : cases) {
        SidebarLayout layout;
        const auto moved = layout.order.at(c.from);
        layout.reorder(c.from, c.to);
        EXPECT_EQ(layout.order.indexOf(moved), c.landsAt) << c.from << "->" << c.to;
        EXPECT_EQ(layout.order.size(), 11);
    }
}

TEST(SidebarLayout, RecordRoundTripsAndAFaultyRecordFallsBackToDeclarationOrder)
{
    SidebarLayout saved;
    saved.reorder(0, 3);
    saved.setExpanded(SidebarSection::banking, true);
    saved.setExpanded(SidebarSection::settings, true);
    saved.isEditMode = true;
    SidebarLayout loaded;
    // Order, expanded sections and edit mode all have to survive the record. Each is set away from
    // its default first, so a field that was dropped would show.
    loaded.applyRecord(saved.toRecord());
    EXPECT_EQ(names(loaded.order), names(saved.order));
    EXPECT_TRUE(loaded.isExpanded(SidebarSection::banking));
    EXPECT_TRUE(loaded.isExpanded(SidebarSection::settings));
    EXPECT_TRUE(loaded.isEditMode);
    EXPECT_TRUE(loaded.isAnySectionExpanded());

    SidebarLayout partial;
    // Unknown names are skipped, and sections that the record does not mention are not added back:
    // three valid names give an order of three.
    partial.applyRecord({{"order", QVariantList {"settings", "nonsense", "company", "banking"}}});
    EXPECT_EQ(names(partial.order), QStringList({"settings", "company", "banking"}));

    SidebarLayout broken;
    broken.isEditMode = true;
    // A string where a list is expected throws instead of being ignored. The caller then has to
    // call resetAfterFailedLoad, which also switches edit mode off.
    EXPECT_THROW(broken.applyRecord({{"order", "company"}}), std::runtime_error);
    broken.resetAfterFailedLoad();
    // Two different orders are in play: the fallback after a failed load ends with the hidden
    // section, while a newly built layout ends with settings.
    EXPECT_EQ(broken.order.last(), SidebarSection::hidden);
    EXPECT_FALSE(broken.isEditMode);
    EXPECT_EQ(SidebarLayout().order.last(), SidebarSection::settings);
}

TEST(SidebarLayout, IdsComeFromTheMapOrItsFirstOwnerAndTheDashboardGetsTheOpenOwner)
{
    const QVariantList owners
        = {QVariantMap {{"owner_id", "OW1"}}, QVariantMap {{"ownerId", "OW2"}}};
    struct Case
    {
        Row map;
        int ownerIndex;
        QString organizationId;
        QString ownerId;
        QString dashboardOwner;
    };
    // Row two takes the organization from kbzId and the owner from the owner_id spelling. In row
    // three the open owner is index 1, yet extractIds still answers with the first owner, OW1;
    // only the dashboard gets OW2. An empty id stays empty and is no error.
    const Case cases[] = {
        {{{"organizationId", "ORG"}, {"ownerId", "OWX"}}, 0, "ORG", "OWX", "OWX"},
        {{{"kbzId", "KBZ1"}, {"owners", owners}}, 0, "KBZ1", "OW1", "OW1"},
        {{{"companyId", "C"}, {"owners", owners}}, 1, "C", "OW1", "OW2"},
        {{{"organizationId", ""}}, 0, "", "", ""},
    };
    for (const auto &c : cases) {
        const auto ids = SidebarLayout::extractIds(c.map);
        EXPECT_EQ(ids.value("organizationId").toString(), c.organizationId);
        EXPECT_EQ(ids.value("ownerId").toString(), c.ownerId);
        EXPECT_EQ(SidebarLayout::dashboardOwnerId(c.map, c.ownerIndex), c.dashboardOwner);
    }
    // A number is refused, not converted to the text "42".
    EXPECT_THROW(SidebarLayout::extractIds({{"organizationId", 42}}), std::runtime_error);
}

TEST(SidebarLayout, OptionColourFollowsTheLabelHash)
{
    struct Case
    {
        const char *label;
        int hue;
    };
    // The hue is worked out from the label text, so rewording a label can change its colour.
    const Case cases[] = {{"Dashboard", 7}, {"Ledger", 4}, {"Sales Management", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(SidebarLayout::optionHue(c.label), c.hue) << c.label;
}

TEST(SidebarMenu, SearchMatchesLabelOrSectionCaseInsensitively)
{
    auto labels = [](const QString &query) {
        QStringList out;
        for (const auto &option : SidebarMenu::filter(query))
            out << option.label;
        return out;
    };
    EXPECT_EQ(SidebarMenu::searchableOptions().first().label, "Dashboard");
    EXPECT_EQ(SidebarMenu::searchableOptions().at(49).label, "Bank Transaction");
    EXPECT_EQ(labels("company"),
        QStringList({"My Organization", "Saved Data", "Table Editor", "Exit Company", "Ledger"}));
    const auto imports = SidebarMenu::filter("IMPORT");
    ASSERT_EQ(imports.size(), 2);
    EXPECT_EQ(imports.at(0).target.destination, "BusyImportScreen");
    EXPECT_EQ(imports.at(1).target.destination, "SelectSoftware");
    EXPECT_EQ(labels("settings").size(), 9);
    // Options that only announce "Coming Soon", such as Credit Note, are found by the search too.
    EXPECT_EQ(labels("note"), QStringList({"Credit Note", "Debit Note", "Notes"}));
    EXPECT_TRUE(labels("xyz").isEmpty());
    // An empty query gives no results, not the whole menu.
    EXPECT_TRUE(labels("").isEmpty());
}

TEST(SidebarMenu, SearchFindsEveryScreenByTheWordsOfItsName)
{
    auto labels = [](const QString &query) {
        QStringList out;
        for (const auto &option : SidebarMenu::filter(query))
            out << option.label;
        return out;
    };
    struct Case
    {
        const char *query;
        QStringList labels;
    };
    // The lists are compared in order, so they fix the ranking as well as the matches: "balance
    // sheet" must put View Balance Sheet first. Word order and repeated spaces in the query make
    // no difference.
    const Case cases[] = {
        {"cheque", {"Cheque Management"}},
        {"day book", {"Day Book"}},
        {"book day", {"Day Book"}},
        {"balance sheet",
            {"View Balance Sheet", "Stock Status", "Stock Transactions", "Stock Adjustment",
                "Adjustment Center", "Payable Amounts", "Stock Dashboard", "Financial Year Report",
                "Assets Management", "Cash Book", "Day Book", "Receivable Amounts",
                "Financial Year MNG"}},
        {"view   balance", {"View Balance Sheet"}},
        {"account management", {"Account Manager", "Group Account", "Banks Accounts"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(labels(c.query), c.labels) << c.query;

    // Every screen of the menu is found under its own name.
    for (SidebarSection section : SidebarSections::declarationOrder()) {
        if (section == SidebarSection::hidden)
            continue;
        for (const SidebarMenuItem &item : SidebarMenu::items(section)) {
            if (item.kind == SidebarMenuItem::Kind::ComingSoon)
                continue;
            const auto found = SidebarMenu::filter(item.label);
            // Some items carry no destination and are told apart by their action alone, so the
            // comparison switches to the action for them. The screen only has to be among the
            // results, not at the top.
            const auto leadsThere = [&item](const SearchableOption &o) {
                return item.target.destination.isEmpty()
                    ? o.target.action == item.target.action
                    : o.target.destination == item.target.destination;
            };
            EXPECT_TRUE(std::any_of(found.cbegin(), found.cend(), leadsThere))
                << item.label.toStdString();
        }
    }
}

} // namespace
} // namespace torvane
