/*
 * Tests the organization records of an account together with their passwords, security switches,
 * public search and folders. The tests write through OrganizationService and mostly read the
 * tables back, to see what was really stored. Whose rows a call reads or writes follows from the
 * session, so signing up, in or out midway is part of several tests. The fixture starts with Asha
 * signed in and one organization, KBZ-A.
 */
#include "services/base/organization_service.h"

#include "cloud/client/supabase_service.h"
#include "core/models/organization_model.h"
#include "support/test_cloud.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using Org = OrganizationService;

class OrganizationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        userId = cloud.signUp("asha@example.in");
        addOrganization("KBZ-A", "Asha Traders", "2026-01-01T10:00:00.000");
    }

    // The row names no owner; it ends up under the account signed in at the time of the call. Sign
    // in first, then add.
    static void addOrganization(const QString &kbz, const QString &name, const QString &created)
    {
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"company_name", name}, {"city", "Nashik"},
                {"is_searchable", true}, {"require_org_password_on_login", false},
                {"require_owner_password_on_login", false}, {"created_at", created}})
            .execute();
    }

    static Row stored(const QString &kbz)
    {
        return db().from("organizations_metadata").select("*").eq("kbz_id", kbz).single();
    }

    test::TestCloud cloud;
    QString userId;
};

TEST_F(OrganizationServiceTest, KeepsTheOrganizationPasswordOnlyAsAHashAndVerifiesIt)
{
    ASSERT_TRUE(Org::setOrganizationPassword("KBZ-A", "12345678"));
    const QString hash = stored("KBZ-A").value("password_hash").toString();
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains("12345678"));

    struct Case
    {
        const char *kbz;
        const char *digits;
        bool ok;
    };
    // The cases run in order against the same password. The right one must still pass after a
    // wrong one, an empty one and a try at an organization that does not exist, so a few failures
    // do not yet cause a wait.
    const Case cases[] = {
        {"KBZ-A", "12345678", true},
        {"KBZ-A", "12345679", false},
        {"KBZ-A", "12345678", true},
        {"KBZ-A", "", false},
        {"KBZ-X", "12345678", false},
        {"KBZ-A", "12345678", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Org::verifyOrganizationPassword(c.kbz, c.digits), c.ok) << c.kbz << c.digits;

    // The listing must leave out the hash as well as any plain password, although the table row
    // holds the hash.
    for (const Row &row : Org::getOrganizationsByUserId(userId)) {
        EXPECT_FALSE(row.contains("password_hash"));
        EXPECT_FALSE(row.contains("password"));
    }
    EXPECT_FALSE(Org::setOrganizationPassword("KBZ-X", "87654321"));
}

TEST_F(OrganizationServiceTest, RefusesPasswordAttemptsForAWhileAfterRepeatedFailures)
{
    ASSERT_TRUE(Org::setOrganizationPassword("KBZ-A", "12345678"));
    // The throttle reads this variable as its clock, so time stands still until the test moves it
    // and no real waiting is needed.
    std::chrono::steady_clock::time_point now {};
    Org::passwordThrottle().setClock([&] { return now; });
    // Uses up the failures that cost nothing. After them even the right password is refused, until
    // the wait of at most one second has passed.
    for (int i = 0; i < AttemptThrottle::kFreeFailures; ++i)
        EXPECT_FALSE(Org::verifyOrganizationPassword("KBZ-A", "00000000"));
    EXPECT_FALSE(Org::verifyOrganizationPassword("KBZ-A", "12345678")); // waiting
    now += std::chrono::seconds(1);
    EXPECT_TRUE(Org::verifyOrganizationPassword("KBZ-A", "12345678"));
    // The clock refers to the local variable now, and the throttle outlives this test, so the
    // clock must be taken out before the variable goes.
    Org::passwordThrottle().setClock({});
}

TEST_F(OrganizationServiceTest, ListsOwnOrganizationsNewestFirstThenByEmail)
{
    addOrganization("KBZ-B", "Later", "2026-02-01T10:00:00.000");
    const RowList own = Org::getOrganizationsByUserId(userId);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0].value("kbz_id").toString(), "KBZ-B");

    cloud.signUp("ravi@example.in");
    EXPECT_TRUE(Org::getOrganizationsByUserId(userId).isEmpty()); // another account's rows
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", "KBZ-R"}, {"user_email", "ravi@example.in"}})
        .execute();
    // No row carries this user id, so the search falls back to the email of the signed-in account
    // and finds the row stored with it.
    const RowList byEmail = Org::getOrganizationsByUserId("no-such-user");
    ASSERT_EQ(byEmail.size(), 1);
    EXPECT_EQ(byEmail[0].value("kbz_id").toString(), "KBZ-R");
}

TEST_F(OrganizationServiceTest, UpdateWritesTheTypedRecordAndKeepsTheAccountsSwitches)
{
    // The map gives no year end and none of the login or search switches. The end is worked out
    // from the start, 2024-04-01 giving 2025-03-31, and the switches must keep what SetUp stored.
    Row map {{"organizationId", "KBZ-A"}, {"organizationName", "Asha Traders Pvt"},
        {"address", "12 MG Road"}, {"city", "Pune"}, {"financialYearStart", "2024-04-01"},
        {"enableGST", true}};
    Org::updateOrganization(OrganizationModel::fromMap(map));
    Row row = stored("KBZ-A");
    EXPECT_EQ(row.value("company_name").toString(), "Asha Traders Pvt");
    EXPECT_EQ(row.value("address").toString(), "12 MG Road");
    EXPECT_EQ(row.value("city").toString(), "Pune");
    EXPECT_EQ(row.value("financial_year_end").toString(), "2025-03-31");
    EXPECT_EQ(row.value("software_version").toString(), "1.1.4");
    EXPECT_EQ(row.value("gst_enabled").toInt(), 1);
    EXPECT_EQ(row.value("currency").toString(), "₹");
    EXPECT_TRUE(row.value("is_searchable").toBool());
    EXPECT_FALSE(row.value("require_org_password_on_login").toBool());
    EXPECT_FALSE(row.value("require_owner_password_on_login").toBool());
    EXPECT_EQ(row.value("user_id").toString(), userId);

    // A key left out and a value that cannot be read are treated differently. Without "city" the
    // stored "Pune" stays, while the day-first start yields no end date, so the earlier 2025-03-31
    // is replaced by null.
    map.remove("city");
    map.insert("financialYearStart", "01-04-2024");
    Org::updateOrganization(OrganizationModel::fromMap(map));
    row = stored("KBZ-A");
    EXPECT_EQ(row.value("city").toString(), "Pune");
    EXPECT_TRUE(row.value("financial_year_end").isNull());

    // An update that cannot reach a record throws: here for want of an id, then for an id that
    // matches no organization, and last for want of a session.
    EXPECT_THROW(Org::updateOrganization(OrganizationModel::fromMap({{"organizationName", "X"}})),
        std::exception);
    EXPECT_THROW(Org::updateOrganization(OrganizationModel::fromMap({{"organizationId", "KBZ-X"}})),
        std::exception);
    SupabaseService::signOut();
    EXPECT_THROW(Org::updateOrganization(OrganizationModel::fromMap(map)), std::exception);
}

TEST_F(OrganizationServiceTest, PasswordsAreAskedAndSearchIsOffUntilSwitchedAndEachChangesAlone)
{
    // The cautious answer given while nothing is known: both passwords are asked for and the
    // search is off. The same answer is expected again after signing out.
    const Row unknown {
        {"require_org_password", true}, {"require_owner_password", true}, {"is_searchable", false}};
    EXPECT_EQ(Org::getOrganizationSecuritySettings(), unknown);
    // Reading the settings has also stored them; single() needs that row to exist.
    EXPECT_EQ(db().from("global_settings").select("is_searchable").single(),
        Row({{"is_searchable", false}}));

    ASSERT_TRUE(Org::updateOrganizationSecuritySettings(false, true));
    ASSERT_TRUE(Org::updateGlobalSearchSetting(true));
    EXPECT_EQ(Org::getOrganizationSecuritySettings(),
        Row({{"require_org_password", false}, {"require_owner_password", true},
            {"is_searchable", true}}));
    ASSERT_TRUE(Org::updateGlobalSearchSetting(false));

    // The switch was stored as false above. Setting it to null must bring back the cautious
    // answer, so null counts as "ask", not as "off".
    db().from("global_settings")
        .update(Row {{"org_pass_require", QVariant()}})
        .eq("user_id", userId)
        .execute();
    EXPECT_TRUE(Org::getOrganizationSecuritySettings().value("require_org_password").toBool());

    Org::updateSoftwareVersion();
    ASSERT_TRUE(Org::saveCurrentDeviceType());
    const Row settings = db().from("global_settings").select("*").single();
    EXPECT_EQ(settings.value("device_type").toString(), "LINUX");
    EXPECT_EQ(settings.value("software_version").toString(), "1.1.4");
    // Storing the version and the device type must leave the search switch as it was last set.
    EXPECT_FALSE(settings.value("is_searchable").toBool());

    SupabaseService::signOut();
    // Signed out, reading still answers, with the defaults, while the writes return false.
    EXPECT_EQ(Org::getOrganizationSecuritySettings(), unknown);
    EXPECT_FALSE(Org::updateDeviceType());
    EXPECT_FALSE(Org::updateGlobalSearchSetting(true));
}

TEST_F(OrganizationServiceTest, TheSearchFindsOnlyOtherAccountsThatSwitchedItOn)
{
    // Asha's first sign-in reads the settings and stores them; that alone opts nobody in.
    Org::getOrganizationSecuritySettings();
    struct Account
    {
        const char *email;
        const char *kbz;
        const char *name;
        bool optsIn;
    };
    const Account accounts[] = {{"ravi@example.in", "KBZ-R", "Ravi Stores", true},
        {"meena@example.in", "KBZ-M", "Meena Mills", false},
        {"kiran@example.in", "KBZ-K", "Kiran Agencies", true}};
    // signUp leaves the new account signed in, so the organization and the switch land under it.
    // After the loop the session is Kiran's, which the first search relies on.
    for (const Account &a : accounts) {
        cloud.signUp(a.email);
        addOrganization(a.kbz, a.name, "2026-01-02T10:00:00.000");
        if (a.optsIn) {
            ASSERT_TRUE(Org::updateGlobalSearchSetting(true));
        }
    }
    // Searches as whoever is signed in. Without a session it passes an empty id, and the
    // procedure's refusal comes out as an exception.
    const auto found = [] {
        QStringList names;
        for (const QVariant &row :
            db().rpc("get_searchable_organizations",
                    {{"current_user_id", SupabaseService::getCurrentUserId().value_or(QString())}})
                .toList())
            names << row.toMap().value("company_name").toString();
        return names;
    };
    EXPECT_EQ(found(), QStringList {"Ravi Stores"}); // Kiran's own is left out
    cloud.signIn("asha@example.in");
    // The names come in alphabetical order, although Ravi's organization was added before Kiran's.
    EXPECT_EQ(found(), (QStringList {"Kiran Agencies", "Ravi Stores"}));
    ASSERT_TRUE(Org::updateGlobalSearchSetting(true));
    cloud.signIn("ravi@example.in");
    ASSERT_TRUE(Org::updateGlobalSearchSetting(false));
    // Ravi has just switched himself off and can still search: the switch governs being found, not
    // finding. Asha appears because she switched hers on a moment ago.
    EXPECT_EQ(found(), (QStringList {"Asha Traders", "Kiran Agencies"}));
    cloud.signIn("kiran@example.in");
    EXPECT_EQ(found(), QStringList {"Asha Traders"});
    SupabaseService::signOut();
    EXPECT_THROW(found(), std::exception);
}

TEST_F(OrganizationServiceTest, FoldersKeepOnlyAPasswordHash)
{
    const QString id = Org::generateFolderId();
    EXPECT_TRUE(QRegularExpression("^FLD\\d{13}\\d{4}$").match(id).hasMatch()) << id.toStdString();
    // A plain password given under "password" is stored as a hash, and an empty description
    // becomes null.
    Org::addFolder("KBZ-A",
        Row {{"id", id}, {"name", "Bills"}, {"isEncrypted", true}, {"password", "folder-pass"},
            {"description", ""}});
    Org::addFolder("KBZ-A", Row {{"id", "FLD-OPEN"}, {"name", "Open"}});
    // "encryptedPassword" is for a value hashed beforehand and is stored without hashing it again,
    // as the later check with "pre-hashed" shows. Text that is not a hash is refused, so a plain
    // password cannot slip in by this key.
    Org::addFolder("KBZ-A",
        Row {{"id", "FLD-HASHED"}, {"name", "Hashed"}, {"isEncrypted", true},
            {"encryptedPassword", Org::hashPassword("pre-hashed")}});
    EXPECT_THROW(
        Org::addFolder("KBZ-A",
            Row {{"id", "FLD-PLAIN"}, {"name", "Plain"}, {"encryptedPassword", "not-a-hash"}}),
        std::runtime_error);

    const Row row = db().from("company_folders").select("*").eq("folder_id", id).single();
    EXPECT_TRUE(row.value("folder_password_hash").toString().startsWith("$argon2id$"));
    EXPECT_TRUE(row.value("description").isNull());
    EXPECT_TRUE(Org::verifyFolderPassword(id, "folder-pass"));
    EXPECT_FALSE(Org::verifyFolderPassword(id, "folder-pasS"));
    // A folder without a password never verifies, not even against an empty one.
    EXPECT_FALSE(Org::verifyFolderPassword("FLD-OPEN", ""));
    EXPECT_TRUE(Org::verifyFolderPassword("FLD-HASHED", "pre-hashed"));

    Org::addFolder("KBZ-OTHER", Row {{"id", "FLD-ELSEWHERE"}, {"name", "Elsewhere"}});
    const RowList folders = Org::getOrganizationFolders("KBZ-A");
    // The three are the generated id, FLD-OPEN and FLD-HASHED; the refused FLD-PLAIN left no row.
    ASSERT_EQ(folders.size(), 3); // the other organization's folder is not among them
    for (const Row &folder : folders) {
        EXPECT_FALSE(folder.contains("encryptedPassword"));
        EXPECT_EQ(folder.value("fileCount").toInt(), 0);
        EXPECT_EQ(
            folder.value("isEncrypted").toBool(), folder.value("id").toString() != "FLD-OPEN");
    }

    SupabaseService::signOut();
    // Without a session adding a folder throws, while listing folders gives an empty list.
    EXPECT_THROW(Org::addFolder("KBZ-A", Row {{"id", "F"}, {"name", "N"}}), std::runtime_error);
    EXPECT_TRUE(Org::getOrganizationFolders("KBZ-A").isEmpty());
}

} // namespace
} // namespace torvane
