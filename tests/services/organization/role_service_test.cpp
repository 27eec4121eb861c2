/*
 * Checks how roles and team access keys are stored, listed, switched, verified and rotated. Adding
 * a member returns the plain key while the row keeps its digest, so a test must hold on to the
 * returned text to verify it later. Signing up a second account makes it the current user, which
 * is how the tests show that one account's rows stay out of reach of another. Wrong keys feed a
 * throttle shared between calls, so a test that mixes wrong and right keys has to settle it or
 * move its clock.
 */
#include "services/organization/role_service.h"

#include "cloud/client/supabase_service.h"
#include "core/access_key.h"
#include "support/test_cloud.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(RoleService, ReadsOwnRolesZToAAndAccessKeysNewestFirst)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    // This name would lead a list sorted from Z to A, so it would show at once if rows of the
    // earlier account leaked into the next one.
    db().from("roles").insert(Row {{"name", "Zzz Other"}}).execute();

    cloud.signUp("asha@example.in");
    for (const char *name : {"Owner", "Sales Manager", "Report Analyst"})
        db().from("roles").insert(Row {{"name", name}, {"account_type", "System"}}).execute();
    // The times are inserted as January, March, February, so neither insertion order nor its
    // reverse can pass for newest first.
    for (const char *at :
        {"2026-01-02T10:00:00.000", "2026-03-02T10:00:00.000", "2026-02-02T10:00:00.000"})
        db().from("access_keys").insert(Row {{"created_at", at}}).execute();

    QStringList names;
    for (const Row &role : RoleService::getRoles())
        names.append(role.value("name").toString());
    EXPECT_EQ(names, QStringList({"Sales Manager", "Report Analyst", "Owner"}));
    QStringList times;
    // Seven characters keep the year and month, which is enough to tell the three keys apart.
    for (const Row &key : RoleService::getAccessKeys())
        times.append(key.value("created_at").toString().left(7));
    EXPECT_EQ(times, QStringList({"2026-03", "2026-02", "2026-01"}));

    // Without a user both readers return empty lists and do not throw.
    SupabaseService::signOut();
    EXPECT_TRUE(RoleService::getRoles().isEmpty());
    EXPECT_TRUE(RoleService::getAccessKeys().isEmpty());
}

// Builds a draft that is valid as it stands, so each test can change just the field it is about.
TeamMemberDraft teamDraft(const QString &name, const QString &role = "Sales Manager")
{
    TeamMemberDraft draft;
    draft.kbzId = "KBZ-TEAM";
    draft.name = name;
    draft.role = role;
    return draft;
}

// Reads the row straight from the table, past the service, to see what was really stored.
Row storedMember(qint64 id)
{
    return db().from("access_keys").select("*").eq("id", id).single();
}

// Gives -1 unless the current account sees exactly one member, so a test never goes on with an
// arbitrary row.
qint64 onlyMemberId(const QString &kbzId = "KBZ-TEAM")
{
    const RowList members = RoleService::getMembers(kbzId);
    return members.size() == 1 ? members.first().value("id").toLongLong() : -1;
}

TEST(RoleService, ListsEnabledRolesOnceEachInNameOrder)
{
    test::TestCloud cloud;
    cloud.signUp("roles@example.in");
    // A role counts as enabled with true or 1, while 0, false and null leave it out. Sales Manager
    // is enabled twice under different descriptions, which shows that one entry per name remains
    // and that it is the row inserted first.
    const struct
    {
        const char *name;
        QVariant enabled;
        const char *description;
    } rows[] = {
        {"Owner", true, "first"},
        {"Sales Manager", 1, "kept"},
        {"Sales Manager", true, "second of the name"},
        {"Report Analyst", 0, "off"},
        {"Inventory Manager", QVariant(), "unset"},
        {"Expenses Manager", false, "off"},
    };
    for (const auto &r : rows) {
        Row row {{"name", r.name}, {"description", r.description}};
        row.insert("is_enabled", r.enabled);
        db().from("roles").insert(row).execute();
    }
    // A null is_enabled is written by leaving the default out and clearing it.
    db().from("roles")
        .update(Row {{"is_enabled", QVariant()}})
        .eq("name", "Inventory Manager")
        .execute();

    QStringList names;
    QStringList descriptions;
    for (const Row &role : RoleService::roleList()) {
        names << role.value("role_name").toString();
        descriptions << role.value("description").toString();
    }
    // Two of the six rows remain, and the names run from Z to A.
    EXPECT_EQ(names, QStringList({"Sales Manager", "Owner"}));
    EXPECT_EQ(descriptions.first(), "kept");
}

TEST(RoleService, StoresAMemberRowWithItsKeyOnlyAsADigest)
{
    test::TestCloud cloud;
    cloud.signUp("team@example.in");
    struct Case
    {
        const char *role;
        bool choices[4];
        const char *keyType;
        const char *permissions;
        int flags[4];
    };
    // The choices stand in the order view ledger, add, delete, update, and the flags follow the
    // order of the column names below. Adding sets can_edit_data, and updating sets
    // can_manage_users. The permissions text joins the chosen labels with commas and is empty when
    // nothing is chosen.
    const Case cases[] = {
        {"Employee Manager", {true, false, true, false}, "ZEXP",
            "View Ledger [Self],Delete Records", {1, 0, 1, 0}},
        {"Sales Manager", {false, true, false, true}, "ROLE_ACCESS", "Add Record,Update Records",
            {0, 1, 0, 1}},
        {"Owner", {false, false, false, false}, "ROLE_ACCESS", "", {0, 0, 0, 0}},
    };
    const char *flagColumns[]
        = {"can_view_reports", "can_edit_data", "can_delete_records", "can_manage_users"};
    for (const Case &c : cases) {
        // The padded name shows that trimming happens before the name is stored and before it is
        // built into key_name.
        TeamMemberDraft draft = teamDraft("  Ravi Kumar  ", c.role);
        draft.viewLedger = c.choices[0];
        draft.addRecord = c.choices[1];
        draft.deleteRecords = c.choices[2];
        draft.updateRecords = c.choices[3];
        // Every draft carries an account id, but the stored row keeps it for the Employee Manager
        // alone and leaves it null for the other two roles.
        draft.employeeAccountId = 7;
        draft.expiry = QDate(2030, 3, 1);
        const QString key = RoleService::addMember(draft);
        // Each role occurs once in the table, so the role is enough to find the single row just
        // added.
        const Row row = db().from("access_keys").select("*").eq("role_type", c.role).single();
        EXPECT_EQ(row.value("account_name").toString(), "Ravi Kumar") << c.role;
        EXPECT_EQ(row.value("kbz_id").toString(), "KBZ-TEAM");
        EXPECT_EQ(row.value("key_type").toString(), c.keyType);
        EXPECT_EQ(row.value("key_name").toString(), QString(c.role) + " - Ravi Kumar");
        EXPECT_EQ(row.value("permissions").toString(), c.permissions);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row.value(flagColumns[i]).toInt(), c.flags[i]) << c.role << flagColumns[i];
        EXPECT_EQ(row.value("is_active").toInt(), 1);
        EXPECT_EQ(row.value("status").toString(), "active");
        // The expiry is stored as the start of the chosen day. Comparing the beginning of the text
        // leaves room for fractions of a second.
        EXPECT_TRUE(row.value("key_expire_date").toString().startsWith("2030-03-01T00:00:00"));
        const bool employee = QString(c.role) == "Employee Manager";
        EXPECT_EQ(row.value("account_id").isNull(), !employee) << c.role;
        EXPECT_EQ(key.startsWith("ZEXP/"), employee) << c.role;
        // A prefix or separators can only lengthen the key beyond its random characters, hence a
        // lower bound instead of an exact size.
        EXPECT_GE(key.size(), AccessKey::kRandomChars);
        // Digesting the returned key again must give the stored text, for otherwise a key typed in
        // later could not be matched to its row.
        EXPECT_EQ(row.value("access_key_hash").toString(), AccessKey::digest(key));
        EXPECT_FALSE(row.value("access_key_hash").toString().contains(key));
    }
    // Even the digest is kept out of the listing, so callers have nothing to compare or display.
    for (const Row &row : RoleService::getAccessKeys())
        EXPECT_FALSE(row.contains("access_key_hash"));
}

TEST(RoleService, GivesEachAddItsOwnKeyAndRefusesBadDrafts)
{
    test::TestCloud cloud;
    cloud.signUp("keys@example.in");
    const QString first = RoleService::addMember(teamDraft("Asha"));
    const QString second = RoleService::addMember(teamDraft("Binu"));
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.isEmpty());
    // Dashes are separators outside the alphabet and have to go before the characters are checked.
    // A Sales Manager key has no ZEXP/ prefix, so nothing else needs removing.
    const QString randomPart = QString(first).remove('-');
    for (const QChar c : randomPart)
        EXPECT_TRUE(AccessKey::alphabet().contains(c)) << first.toStdString();

    struct Case
    {
        const char *label;
        TeamMemberDraft draft;
        const char *error;
    };
    // Each refused draft is wrong in one field, so the message can be traced to that field.
    TeamMemberDraft noOrganization = teamDraft("Chitra");
    noOrganization.kbzId.clear();
    TeamMemberDraft noRole = teamDraft("Chitra", "");
    const Case cases[] = {
        {"blank name", teamDraft("   "), "Please fill in the name field"},
        {"no organization", noOrganization, "Organization id is missing"},
        {"no role", noRole, "Please choose a role"},
    };
    for (const Case &c : cases) {
        // A bad draft is refused by an exception. If the call returns instead, the failure is
        // recorded with the case label and the loop goes on to the next case.
        try {
            RoleService::addMember(c.draft);
            ADD_FAILURE() << c.label;
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.error) << c.label;
        }
    }
    // Two members are left, Asha and Binu, so the refused drafts wrote no row.
    EXPECT_EQ(RoleService::getMembers("KBZ-TEAM").size(), 2);
}

TEST(RoleService, ListsOnlyTheOrganizationsMembersAndChangesOneRowAtATime)
{
    test::TestCloud cloud;
    cloud.signUp("stranger@example.in");
    // The stranger uses the same organization id as the later owner, so the account is all that
    // separates their rows.
    TeamMemberDraft stranger = teamDraft("Stranger");
    const QString strangerKey = RoleService::addMember(stranger);
    // The id has to be read while the stranger is still signed in, because the member list shows
    // the current account's rows.
    const qint64 strangerId = onlyMemberId();

    cloud.signUp("owner@example.in");
    TeamMemberDraft other = teamDraft("Other Org");
    // This member belongs to the same account but another organization, which tests the filter by
    // organization apart from the one by account.
    other.kbzId = "KBZ-OTHER";
    RoleService::addMember(other);
    RoleService::addMember(teamDraft("Deepa"));
    const RowList members = RoleService::getMembers("KBZ-TEAM");
    ASSERT_EQ(members.size(), 1);
    EXPECT_EQ(members.first().value("name").toString(), "Deepa");
    EXPECT_FALSE(members.first().contains("access_key_hash"));
    const qint64 id = members.first().value("id").toLongLong();

    EXPECT_TRUE(RoleService::setMemberActive(id, false));
    EXPECT_EQ(storedMember(id).value("is_active").toInt(), 0);
    EXPECT_EQ(RoleService::getOrganizationKeys("KBZ-TEAM").first().value("status"), "inactive");
    // The member in the other organization stays active, so the switch touched the row with the
    // given id and no more.
    EXPECT_EQ(RoleService::getMembers("KBZ-OTHER").first().value("is_active").toInt(), 1);

    // Another account's member can be neither switched nor removed.
    EXPECT_FALSE(RoleService::setMemberActive(strangerId, false));
    // Reaching for a foreign row is answered with false, or with an empty optional for the
    // rotation, not with an exception.
    EXPECT_FALSE(RoleService::deleteMember(strangerId));
    EXPECT_FALSE(RoleService::rotateKey(strangerId).has_value());

    EXPECT_TRUE(RoleService::deleteMember(id));
    EXPECT_TRUE(RoleService::getMembers("KBZ-TEAM").isEmpty());
    EXPECT_EQ(RoleService::getMembers("KBZ-OTHER").size(), 1);
    // The row is already gone, so a second removal finds nothing and reports false.
    EXPECT_FALSE(RoleService::deleteMember(id));
    Q_UNUSED(strangerKey);
}

TEST(RoleService, VerifiesOnlyActiveUnexpiredKeysOfTheOrganization)
{
    test::TestCloud cloud;
    cloud.signUp("verify@example.in");
    TeamMemberDraft draft = teamDraft("Esha", "Employee Manager");
    draft.viewLedger = true;
    draft.employeeAccountId = 42;
    const QString key = RoleService::addMember(draft);
    const qint64 id = onlyMemberId();

    const std::optional<Row> member = RoleService::verifyAccessKey("KBZ-TEAM", key);
    // The assertion guards the dereferences that follow. A match returns the member's row with
    // role, account and permission flags but without the digest.
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->value("name").toString(), "Esha");
    EXPECT_EQ(member->value("role_type").toString(), "Employee Manager");
    EXPECT_EQ(member->value("account_id").toLongLong(), 42);
    EXPECT_EQ(member->value("can_view_reports").toInt(), 1);
    EXPECT_EQ(member->value("can_edit_data").toInt(), 0);
    EXPECT_FALSE(member->contains("access_key_hash"));

    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-OTHER", key)) << "other organization";
    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", key + "X")) << "wrong key";
    // The throttle entry is named by user id, a slash and organization id. Recording a success
    // there after the wrong key keeps that failure from weighing on the checks below, which should
    // fail for their own reasons.
    RoleService::accessKeyThrottle().recordSuccess(
        SupabaseService::getCurrentUserId().value() + "/KBZ-TEAM");

    // Switching a member off refuses the key without changing it, so the same key works again once
    // the member is active.
    ASSERT_TRUE(RoleService::setMemberActive(id, false));
    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", key)) << "inactive";
    ASSERT_TRUE(RoleService::setMemberActive(id, true));
    EXPECT_TRUE(RoleService::verifyAccessKey("KBZ-TEAM", key)) << "active again";

    // The past date is written directly to the table while the member stays active, so the refusal
    // and the expired status in both listings come from the date alone.
    db().from("access_keys")
        .update(Row {{"key_expire_date", "2020-01-01T00:00:00.000"}})
        .eq("id", id)
        .execute();
    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", key)) << "expired";
    EXPECT_EQ(RoleService::getOrganizationKeys("KBZ-TEAM").first().value("status"), "expired");
    EXPECT_EQ(RoleService::getMembers("KBZ-TEAM").first().value("status"), "expired");
    // A null date means no expiry. Without this step the rotated key would be refused as expired
    // too.
    db().from("access_keys").update(Row {{"key_expire_date", QVariant()}}).eq("id", id).execute();

    // Rotation keeps the row and the ZEXP/ prefix of the role but replaces the key, so the old one
    // stops working as soon as the new one exists.
    const std::optional<QString> rotated = RoleService::rotateKey(id);
    ASSERT_TRUE(rotated.has_value());
    EXPECT_TRUE(rotated->startsWith("ZEXP/"));
    EXPECT_TRUE(RoleService::verifyAccessKey("KBZ-TEAM", *rotated));
    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", key)) << "the key before rotation";
}

TEST(RoleService, RefusesKeysUncheckedWhileRepeatedWrongKeysWait)
{
    test::TestCloud cloud;
    cloud.signUp("throttle@example.in");
    const QString key = RoleService::addMember(teamDraft("Farah"));
    auto now = std::chrono::steady_clock::now();
    // The clock reads the local variable by reference, so moving that variable forward moves time
    // for the throttle without any real waiting.
    RoleService::accessKeyThrottle().setClock([&now] { return now; });
    // The throttle outlives this test, while its clock refers to a local variable. The guard is
    // declared after that variable and so runs before it is destroyed, also when an exception
    // leaves the test early.
    const auto restore = qScopeGuard([] { RoleService::accessKeyThrottle().setClock({}); });

    // One failure more than the free ones is needed to start a wait. The number in the key makes
    // each attempt a different wrong key.
    for (int i = 0; i < AttemptThrottle::kFreeFailures + 1; ++i)
        EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", "WRONG-" + QString::number(i)));
    // During the wait even the right key is turned away, so the answer gives no hint that it was
    // right.
    EXPECT_FALSE(RoleService::verifyAccessKey("KBZ-TEAM", key)) << "right key inside the wait";
    // Moving on by the longest possible wait is enough whatever wait was actually set.
    now += AttemptThrottle::kMaxWait;
    EXPECT_TRUE(RoleService::verifyAccessKey("KBZ-TEAM", key));
}

} // namespace
} // namespace torvane
