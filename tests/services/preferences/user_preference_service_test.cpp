/*
 * Saves preferences through the service and reads them back, including what a reader gets before
 * anything is stored. The sidebar and search bar tests clear the stored values first, because
 * anything left from an earlier save would hide the empty case.
 */
#include "services/preferences/user_preference_service.h"

#include "core/preferences_helper.h"
#include "core/sidebar_preferences_helper.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using torvane::PreferencesHelper;
using torvane::UserPreferenceService;

TEST(UserPreferenceService, StoresTheBalanceSheetLayoutAsJson)
{
    UserPreferenceService::saveBalanceSheetPreferences(
        {{"showZeroBalances", false}, {"layout", "horizontal"}});
    const auto stored = PreferencesHelper::getString("balance_sheet_preferences");
    ASSERT_TRUE(stored.has_value());
    // The text is read through the helper and parsed, so the test fixes the stored form: the
    // switch must stay a JSON boolean and not become a string.
    const QJsonObject object = QJsonDocument::fromJson(stored->toUtf8()).object();
    EXPECT_EQ(object.value("layout").toString(), QStringLiteral("horizontal"));
    EXPECT_EQ(object.value("showZeroBalances"), QJsonValue(false));
}

TEST(UserPreferenceService, GivesAnEmptyLayoutWhenNoneIsStored)
{
    torvane::SidebarPreferencesHelper::clearAllSidebarPreferences();
    EXPECT_TRUE(UserPreferenceService::loadSidebarPreferences("ORG1", "OW1").isEmpty());

    const QVariantMap layout {{"order", QVariantList {"masters", "reports"}}};
    UserPreferenceService::saveSidebarPreferences("ORG1", "OW1", layout);
    EXPECT_EQ(UserPreferenceService::loadSidebarPreferences("ORG1", "OW1"), layout);
    // The layout belongs to the pair of organization and owner, so a second owner of the same
    // organization still starts empty.
    EXPECT_TRUE(UserPreferenceService::loadSidebarPreferences("ORG1", "OW2").isEmpty());
}

TEST(UserPreferenceService, KeepsTheSearchBarSwitch)
{
    torvane::SidebarPreferencesHelper::clearAllSidebarPreferences();
    // Nothing stored gives no value at all, which callers can tell apart from a saved false.
    EXPECT_EQ(UserPreferenceService::loadSearchbarPreference(QJsonValue::Bool), std::nullopt);
    UserPreferenceService::saveSearchbarPreference(false);
    EXPECT_EQ(UserPreferenceService::loadSearchbarPreference(QJsonValue::Bool), QJsonValue(false));
}
