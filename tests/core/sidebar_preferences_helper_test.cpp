/*
 * Saves preferences as JSON values in a SQLite database and checks them from two sides: through
 * the helper's own load call, and by querying the table over a separate connection. A record is
 * found by component, key and optional organization and owner, and loading also names the JSON
 * type expected. The tests share one database file, so the fixture empties it before each of them.
 */
#include "core/sidebar_preferences_helper.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using torvane::SidebarPreferencesHelper;

namespace {

class SidebarPreferencesHelperTest : public ::testing::Test
{
protected:
    void SetUp() override { SidebarPreferencesHelper::clearAllSidebarPreferences(); }

    // SQLiteCpp opens read-only by default and throws if the file is missing, so the helper must
    // have created the database before this is called.
    static SQLite::Database readDatabase()
    {
        return SQLite::Database(SidebarPreferencesHelper::databasePath().toStdString());
    }
};

} // namespace

TEST_F(SidebarPreferencesHelperTest, ReadsBackValuesWithTheirJsonType)
{
    // Nesting an array and an object inside the value shows that the whole tree survives the trip
    // through stored text.
    const QJsonObject layout {{"order", QJsonArray {"masters", "vouchers"}},
        {"expandedStates", QJsonObject {{"masters", true}}}};
    SidebarPreferencesHelper::saveSidebarPreference(
        "sidebar", "preferences", layout, "ORG1", "OW1");
    SidebarPreferencesHelper::saveSidebarPreference("searchbar", "preference", false);

    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "preferences", QJsonValue::Object, "ORG1", "OW1"),
        QJsonValue(layout));
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "searchbar", "preference", QJsonValue::Bool),
        QJsonValue(false));
    // Another organization, or the same key without one, is another record.
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "preferences", QJsonValue::Object, "ORG2", "OW1"),
        std::nullopt);
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "preferences", QJsonValue::Object),
        std::nullopt);
}

TEST_F(SidebarPreferencesHelperTest, AValueOfAnotherTypeReadsAsNothing)
{
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "showTimeWidget", true);
    // A type mismatch gives nullopt without harming the row: the Bool load that follows still
    // finds true.
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "showTimeWidget", QJsonValue::Object),
        std::nullopt);
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "showTimeWidget", QJsonValue::Bool),
        QJsonValue(true));
}

TEST_F(SidebarPreferencesHelperTest, BuildsIdsFromThePartsGiven)
{
    struct Case
    {
        std::optional<QString> organization;
        std::optional<QString> owner;
        const char *id;
    };
    // A part that is nullopt adds nothing to the id, while an empty string still adds its
    // underscore. So two empty strings turn "sidebar_preferences" into "sidebar_preferences__",
    // and the two kinds of absence stay separate records.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "sidebar_preferences"},
        {QString(), QString(), "sidebar_preferences__"},
        {QStringLiteral("ORG"), std::nullopt, "sidebar_preferences_ORG"},
        {QStringLiteral("ORG"), QStringLiteral("OW"), "sidebar_preferences_ORG_OW"},
    };
    for (const Case &c : cases) {
        // Emptying the table for each case leaves one row at most, which lets the query below do
        // without a WHERE clause.
        SidebarPreferencesHelper::clearAllSidebarPreferences();
        SidebarPreferencesHelper::saveSidebarPreference(
            "sidebar", "preferences", QJsonObject(), c.organization, c.owner);
        auto database = readDatabase();
        // IS NULL yields 1 or 0, which tells an organization that was not given, stored as NULL,
        // from one given as an empty string.
        SQLite::Statement query(database,
            "SELECT id, organization_id IS NULL FROM "
            "sidebar_preferences");
        ASSERT_TRUE(query.executeStep()) << c.id;
        EXPECT_EQ(query.getColumn(0).getString(), c.id);
        EXPECT_EQ(query.getColumn(1).getInt() == 1, !c.organization.has_value()) << c.id;
        // A second step that returns false proves that the save produced a single row.
        EXPECT_FALSE(query.executeStep()) << c.id;
    }
}

TEST_F(SidebarPreferencesHelperTest, ASecondSaveReplacesTheWholeRow)
{
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "showTimeWidget", true);
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "showTimeWidget", false);
    auto database = readDatabase();
    SQLite::Statement query(
        database, "SELECT value, created_at, updated_at FROM sidebar_preferences");
    ASSERT_TRUE(query.executeStep());
    EXPECT_EQ(query.getColumn(0).getString(), "false");
    // Equal times mean the second save wrote created_at afresh. An update that kept the first
    // created_at would let the two drift apart as soon as the clock moved between the saves.
    EXPECT_EQ(query.getColumn(1).getString(), query.getColumn(2).getString());
    EXPECT_FALSE(query.executeStep());
}

TEST_F(SidebarPreferencesHelperTest, RefusesValuesThatAreNotJsonAndReadsBadRowsAsNothing)
{
    // Undefined has no JSON text, so the save must add no row. The count still needs the table to
    // exist, although nothing has been stored in it.
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "broken", QJsonValue::Undefined);
    EXPECT_EQ(readDatabase().execAndGet("SELECT count(*) FROM sidebar_preferences").getInt(), 0);

    {
        // The inner scope closes this writing connection before the helper reads. The INSERT names
        // no columns, so its seven values rely on the table's column order, and the id
        // 'sidebar_bad' has to match what the helper builds from "sidebar" and "bad".
        SQLite::Database database(
            SidebarPreferencesHelper::databasePath().toStdString(), SQLite::OPEN_READWRITE);
        database.exec("INSERT INTO sidebar_preferences VALUES ('sidebar_bad', 'sidebar', 'bad', "
                      "'{not json', NULL, NULL, 'now', 'now')");
    }
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference("sidebar", "bad", QJsonValue::Object),
        std::nullopt);
}

TEST_F(SidebarPreferencesHelperTest, LivesInTheApplicationDataFolderAndClearEmptiesIt)
{
    SidebarPreferencesHelper::saveSidebarPreference("sidebar", "showSectionIcons", false);
    const QFileInfo file(SidebarPreferencesHelper::databasePath());
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.fileName(), QStringLiteral("zamko_sidebar_preferences.db"));
    EXPECT_EQ(
        file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // The database must follow HOME, so running the tests with another HOME moves their data there
    // too.
    EXPECT_TRUE(file.absolutePath().startsWith(qEnvironmentVariable("HOME")));

    SidebarPreferencesHelper::clearAllSidebarPreferences();
    EXPECT_EQ(SidebarPreferencesHelper::loadSidebarPreference(
                  "sidebar", "showSectionIcons", QJsonValue::Bool),
        std::nullopt);
}
