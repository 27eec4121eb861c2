/*
 * Checks how OrganizationState takes in an organization map, picks its owner and keeps the
 * dashboard mode. The tests read the state back through its getters and use a QSignalSpy on
 * changed to tell a real change from a repeated or refused one. The dashboard mode goes through
 * PreferencesHelper, which outlives a state object, so that test depends on what the store holds
 * at its start.
 */
#include "services/state/organization_state.h"

#include "core/models/model_fields.h"
#include "core/preferences_helper.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace torvane {
namespace {

Row owner(const char *id, const char *name)
{
    return Row {{"ownerId", id}, {"owner_name", name}};
}

TEST(OrganizationState, ChoosesTheMatchingOwnerElseTheFirstElseUnknown)
{
    struct Case
    {
        const char *what;
        QVariant owners;
        std::optional<QString> wanted;
        std::optional<QString> name;
        std::optional<QString> id;
    };
    const QVariantList two {owner("O1", "Asha"), owner("O2", "Ravi")};
    // An unmatched or absent id falls back to the first owner: O9 gives Asha with O1. Unknown
    // Owner stands for a missing owner, not a missing name: an owner found without a name keeps
    // its id O5 and leaves the name empty.
    const Case cases[] = {
        {"matching id", two, QString("O2"), QString("Ravi"), QString("O2")},
        {"no match", two, QString("O9"), QString("Asha"), QString("O1")},
        {"no id given", two, std::nullopt, QString("Asha"), QString("O1")},
        {"empty list", QVariantList {}, QString("O1"), QString("Unknown Owner"), std::nullopt},
        {"no owners", QVariant(), QString("O1"), QString("Unknown Owner"), std::nullopt},
        {"owner without a name", QVariantList {Row {{"ownerId", "O5"}}}, QString("O5"),
            std::nullopt, QString("O5")},
    };
    for (const Case &c : cases) {
        OrganizationState state;
        Row map {{"organizationId", "KBZ1"}, {"organizationName", "Asha Traders"}};
        // An invalid QVariant stands for a map without the owners key, which is a different input
        // from an empty list.
        if (c.owners.isValid())
            map.insert("owners", c.owners);
        state.setOrganization(map, c.wanted);
        EXPECT_EQ(state.ownerName(), c.name) << c.what;
        EXPECT_EQ(state.ownerId(), c.id) << c.what;
        EXPECT_EQ(state.currentOrganizationId(), QString("KBZ1")) << c.what;
    }
}

TEST(OrganizationState, KeepsNoPasswordAndRejectsMalformedMapsWithoutChange)
{
    OrganizationState state;
    EXPECT_FALSE(state.currentOrganizationId().has_value());
    EXPECT_FALSE(state.financialYearStart().has_value());
    QSignalSpy changed(&state, &OrganizationState::changed);

    state.setOrganization(
        {{"organizationId", "KBZ1"}, {"company_name", "Asha Co"}, {"password", "12345678"}},
        std::nullopt);
    // The map has no organizationName here, so the name comes from company_name.
    EXPECT_EQ(state.organizationName(), QString("Asha Co"));
    EXPECT_FALSE(state.organization()->contains("password"));
    EXPECT_EQ(changed.count(), 1);
    // Only the password differs from the first call. It is not kept, so it must not count as a
    // change either.
    state.setOrganization(
        {{"organizationId", "KBZ1"}, {"company_name", "Asha Co"}, {"password", "other"}},
        std::nullopt);
    EXPECT_EQ(changed.count(), 1) << "the same organization handed over again changes nothing";

    // Owners must be a list and the name must be text. Both calls throw before anything is stored,
    // so KBZ1 stays current and no signal is sent.
    EXPECT_THROW(state.setOrganization({{"organizationId", "KBZ2"}, {"owners", "Ravi"}}, {}),
        ModelTypeError);
    EXPECT_THROW(state.setOrganization({{"organizationName", 7}}, {}), ModelTypeError);
    EXPECT_EQ(state.currentOrganizationId(), QString("KBZ1"));
    EXPECT_EQ(changed.count(), 1);

    state.setCurrentFinancialYear({{"start_date", "2024-04-01"}});
    EXPECT_EQ(state.financialYearStart(), QString("2024-04-01"));
}

TEST(OrganizationState, DashboardModeSurvivesThroughThePreferenceStore)
{
    OrganizationState state;
    QSignalSpy changed(&state, &OrganizationState::changed);
    state.loadDashboardPreference();
    EXPECT_FALSE(state.isPlanDashboard());
    EXPECT_EQ(changed.count(), 0) << "the mode read is the one already shown";
    state.toggleDashboardMode();
    EXPECT_TRUE(state.isPlanDashboard());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(PreferencesHelper::getString("isPlanDashboard"), QString("true"));

    // A second state shares nothing with the first but the preference store. Its mode starts as
    // false, so loading true is a change and signals once.
    OrganizationState restarted;
    QSignalSpy restartedChanged(&restarted, &OrganizationState::changed);
    restarted.loadDashboardPreference();
    EXPECT_TRUE(restarted.isPlanDashboard());
    EXPECT_EQ(restartedChanged.count(), 1);
    // Toggling back leaves false in the store, which is the value the first load of this test
    // expects to find.
    restarted.toggleDashboardMode();
    EXPECT_EQ(PreferencesHelper::getString("isPlanDashboard"), QString("false"));
}

} // namespace
} // namespace torvane
