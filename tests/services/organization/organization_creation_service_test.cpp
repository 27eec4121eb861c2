/*
 * Tests the creation of an organization from request to stored rows. A helper builds a valid
 * request, each test alters what it needs, and OrganizationCreationService::create signs up or
 * signs in and writes the organization, owners, year and default rows. Results are checked twice
 * over: through db(), which shows what the signed-in account can see, and through a direct SQLite
 * connection, which shows every row. The source of organization ids is static state shared between
 * tests, so the fixture resets it after each one.
 */
#include "services/organization/organization_creation_service.h"

#include "cloud/client/supabase_service.h"
#include "core/password_hash.h"
#include "services/organization/default_chart_of_accounts.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace torvane {
namespace {

using Creation = OrganizationCreationService;

// The failure test uses this list both to choose where an insert fails and to look for leftovers,
// so a table that creation starts writing to belongs here too.
const QStringList kOrganizationTables
    = {"organizations_metadata", "owner_profiles", "financial_years", "parent_group_accounts",
        "group_accounts", "accounts", "units", "material_centers", "gst_rates", "roles"};

// Builds a request that passes the input checks, with one owner for each name given.
Creation::Request request(const QString &email, const QStringList &ownerNames = {"Asha Rao"})
{
    Creation::Request r;
    // The spaces around the email and the organization name are deliberate: the stored values are
    // expected without them.
    r.email = QStringLiteral("  %1 ").arg(email);
    r.accountPassword = "secret-123";
    r.organizationPassword = "12345678";
    r.draft.organizationName = "  Acme Traders ";
    r.draft.telNo = "9810000000";
    r.draft.financialYearStartDate = "01-04-2025";
    int i = 0;
    // Members in braces are initialised from left to right, so the password sees i after ++i. The
    // first owner gets phone 981 and password 87654321. Taking i % 10 keeps the password at eight
    // digits, even for a tenth owner.
    for (const QString &name : ownerNames)
        r.draft.owners << OwnerDraft {name, QStringLiteral("98%1").arg(++i),
            QUuid::createUuid().toString(QUuid::WithoutBraces),
            QStringLiteral("8765432%1").arg(i % 10)};
    return r;
}

class OrganizationCreation : public ::testing::Test
{
protected:
    // A test may install a source that refers to its own local list, so it must be gone before the
    // next test draws an id.
    void TearDown() override { Creation::setIdSource({}); }

    // Rows of `table` the signed-in account can see.
    static int count(const QString &table, const QString &column = {}, const QVariant &value = {})
    {
        // The filter is applied to this same query object, and an empty column name means no
        // filter.
        auto query = db().from(table).select("id");
        if (!column.isEmpty())
            query.eq(column, value);
        return int(query.execute().size());
    }

    // Every row of the table whatever its owner, read past row security.
    int countAll(const QString &table)
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READONLY);
        return raw
            .execAndGet(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table).toStdString())
            .getInt();
    }

    void refuse(const QString &table)
    {
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE INSERT ON \"%1\" BEGIN "
                                "SELECT RAISE(ABORT, 'injected failure'); END")
                     .arg(table)
                     .toStdString());
    }

    test::TestCloud cloud;
};

// Four owners give three capital accounts, because one of them shares a name with a default
// account.
TEST_F(OrganizationCreation, WritesTheOrganizationItsOwnersYearAndEveryDefaultRowUnderTheNewAccount)
{
    // "Cas_" and "%" must not be taken for existing accounts; "CASH" is the default "Cash".
    const auto result
        = Creation::create(request("acme@example.in", {"Asha Rao", "Cas_", "%", "CASH"}));
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_EQ(SupabaseService::getCurrentUserId(), result.userId);
    // The prefix is followed by six digits, the first of them not zero.
    EXPECT_TRUE(QRegularExpression("^KBZ[1-9][0-9]{5}$").match(result.kbzId).hasMatch());

    const auto org = db().from("organizations_metadata").select("*").single();
    EXPECT_EQ(org.value("kbz_id"), result.kbzId);
    EXPECT_EQ(org.value("user_id"), result.userId);
    EXPECT_EQ(org.value("company_name"), "Acme Traders");
    EXPECT_EQ(org.value("email"), "acme@example.in");
    EXPECT_TRUE(PasswordHash::verify(org.value("password_hash").toString(), "12345678"));

    const RowList owners
        = db().from("owner_profiles").select("*").order("owner_index", cloud::Order::Asc).execute();
    ASSERT_EQ(owners.size(), 4);
    EXPECT_EQ(owners[1].value("owner_name"), "Cas_");
    EXPECT_EQ(owners[1].value("owner_index").toInt(), 2);
    EXPECT_EQ(owners[1].value("kbz_id"), result.kbzId);
    // The stored text must differ from the password and still verify against it, which shows it
    // was hashed.
    EXPECT_NE(owners[0].value("owner_password"), "87654321");
    EXPECT_TRUE(PasswordHash::verify(owners[0].value("owner_password").toString(), "87654321"));

    const auto year = db().from("financial_years").select("*").single();
    EXPECT_EQ(year.value("year_name"), "FY 2025-26");
    EXPECT_EQ(year.value("start_date"), "2025-04-01");
    EXPECT_EQ(year.value("end_date"), "2026-03-31");
    EXPECT_TRUE(year.value("is_current").toBool());
    EXPECT_EQ(result.yearName, "FY 2025-26");

    struct Case
    {
        const char *table;
        int rows;
    };
    // The 3 added to the 76 default accounts are the capital accounts of the owners whose names
    // were not already taken.
    const Case cases[]
        = {{"parent_group_accounts", 15}, {"group_accounts", 24}, {"accounts", 76 + 3},
            {"units", 29}, {"material_centers", 7}, {"gst_rates", 25}, {"roles", 11}};
    int defaults = 0;
    // Three equal counts show that the account sees its rows, that they carry its user id, and
    // that no further rows were written for anybody else.
    for (const Case &c : cases) {
        EXPECT_EQ(count(c.table), c.rows) << c.table;
        EXPECT_EQ(count(c.table, "user_id", result.userId), c.rows) << c.table;
        EXPECT_EQ(countAll(c.table), c.rows) << c.table;
    }
    // The seven tables hold 190 rows. The capital accounts are not defaults, so the reported total
    // is 190 - 3 = 187.
    for (const auto &[table, rows] : result.defaults)
        defaults += rows;
    EXPECT_EQ(defaults, 187);
    EXPECT_EQ(count("parent_group_accounts", "kbz_id", result.kbzId), 15);

    EXPECT_EQ(result.capitalAccounts, 3);
    // "Cas_" and "%" would match "Cash" if the lookup treated them as patterns, and these owners
    // would then be left without an account.
    for (const char *name : {"Asha Rao", "Cas_", "%"}) {
        const auto capital = db().from("accounts").select("*").eq("account_name", name).single();
        EXPECT_EQ(capital.value("group_account"), "Capital Account") << name;
        EXPECT_EQ(capital.value("balance_type"), "C") << name;
    }
    // "CASH" matches the default "Cash" without regard to case, so no account in capitals is
    // added.
    EXPECT_EQ(count("accounts", "account_name", "CASH"), 0);

    // The profile must carry the access token and organization id of the account just created.
    ASSERT_TRUE(result.profile);
    EXPECT_EQ(result.profile->userId, result.userId);
    EXPECT_EQ(result.profile->authData.value("organizationId"), result.kbzId);
    EXPECT_FALSE(result.profile->authData.value("access_token").toString().isEmpty());
}

TEST_F(OrganizationCreation, GivesASecondOrganizationItsOwnSeparateRows)
{
    const auto first = Creation::create(request("first@example.in"));
    // The first account is still signed in at this point, so creation has to switch to the second
    // and write under its id.
    const auto second = Creation::create(request("second@example.in"));
    ASSERT_TRUE(first.success && second.success) << second.error.toStdString();
    EXPECT_NE(first.userId, second.userId);
    EXPECT_NE(first.kbzId, second.kbzId);
    // One owner each gives 76 + 1 = 77 accounts. Each sign-in sees just its own 77, while the file
    // holds 154.
    for (const auto &[who, rows] :
        {std::pair {"first@example.in", 77}, {"second@example.in", 77}}) {
        cloud.signIn(who);
        EXPECT_EQ(count("accounts"), rows) << who;
        EXPECT_EQ(count("organizations_metadata"), 1) << who;
        EXPECT_EQ(count("roles"), 11) << who;
    }
    EXPECT_EQ(countAll("accounts"), 2 * 77);
}

TEST_F(OrganizationCreation, RefusesAnAccountThatAlreadyHoldsAnOrganization)
{
    ASSERT_TRUE(Creation::create(request("acme@example.in")).success);
    // The password is right this time, so the refusal comes from the organization the account
    // already holds.
    const auto again = Creation::create(request("acme@example.in"));
    EXPECT_FALSE(again.success);
    EXPECT_EQ(again.error, Creation::kEmailInUse);
    EXPECT_EQ(countAll("organizations_metadata"), 1);

    // A wrong password is reported as a sign-in failure and not as an email in use.
    auto wrongPassword = request("acme@example.in");
    wrongPassword.accountPassword = "not-the-password";
    const auto refused = Creation::create(wrongPassword);
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.failureKind, Creation::FailureKind::Authentication);
    EXPECT_EQ(refused.error, "Invalid login credentials");
    EXPECT_EQ(countAll("organizations_metadata"), 1);
}

TEST_F(OrganizationCreation, SignsInToAnEmptyExistingAccountAndCreatesThere)
{
    // An account without an organization is reused: the result carries the id it had before and
    // not a new one.
    const QString existing = cloud.signUp("acme@example.in");
    SupabaseService::signOut();
    const auto result = Creation::create(request("acme@example.in"));
    ASSERT_TRUE(result.success) << result.error.toStdString();
    EXPECT_EQ(result.userId, existing);
}

TEST_F(OrganizationCreation, DrawsAnotherIdWhenTheDrawnOneIsTaken)
{
    // The first organization takes KBZ111111. The second draws it again, finds it taken and moves
    // on to KBZ222222. The taken id belongs to another account, whose rows the second cannot see,
    // yet the clash must still be noticed. The list holds exactly the three draws expected.
    QStringList ids {"KBZ111111", "KBZ111111", "KBZ222222"};
    Creation::setIdSource([&ids] { return ids.takeFirst(); });
    ASSERT_TRUE(Creation::create(request("first@example.in")).success);
    const auto second = Creation::create(request("second@example.in"));
    ASSERT_TRUE(second.success) << second.error.toStdString();
    EXPECT_EQ(second.kbzId, "KBZ222222");
}

TEST_F(OrganizationCreation, ChecksItsInputBeforeTouchingTheCloud)
{
    struct Case
    {
        std::function<void(Creation::Request &)> change;
        const char *error;
    };
    // Each case spoils one field of a valid request, so the message can be traced to that field.
    // Blank text counts as empty, and seven digits are one too few for either password.
    const Case cases[] = {
        {[](Creation::Request &r) { r.draft.owners[0].password = "1234567"; },
            "Owner 1 password must be 8 digits."},
        {[](Creation::Request &r) { r.draft.organizationName = "   "; },
            "Organization name cannot be empty."},
        {[](Creation::Request &r) { r.email = " "; }, "Duroriro email cannot be empty."},
        {[](Creation::Request &r) { r.organizationPassword = "1234567"; },
            "Please fill all fields correctly."},
        {[](Creation::Request &r) { r.accountPassword = ""; }, "Please fill all fields correctly."},
    };
    for (const Case &c : cases) {
        auto r = request("acme@example.in");
        c.change(r);
        const auto result = Creation::create(r);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.failureKind, Creation::FailureKind::Input);
    }
    // Sign-up would leave a session behind, so its absence shows that the checks ran first.
    EXPECT_FALSE(SupabaseService::isAuthenticated());
}

TEST_F(OrganizationCreation, AFailureAtAnyStepLeavesNoRowOfTheOrganizationAnywhere)
{
    for (const QString &failing : kOrganizationTables) {
        // A new cloud for each table keeps the trigger of one round from affecting the next and
        // lets the same email be used again.
        test::TestCloud fresh;
        SQLite::Database raw(fresh.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        // The trigger makes the first insert into this table fail, so rows written to earlier
        // tables must be taken back. Moving it through the list tries a failure at each table in
        // turn.
        raw.exec(QStringLiteral("CREATE TRIGGER refuse_it BEFORE INSERT ON \"%1\" BEGIN "
                                "SELECT RAISE(ABORT, 'injected failure'); END")
                     .arg(failing)
                     .toStdString());
        const auto result = Creation::create(request("acme@example.in"));
        EXPECT_FALSE(result.success) << failing.toStdString();
        // The cause has to reach the caller, which also proves that the trigger, and not some
        // earlier check, stopped the creation.
        EXPECT_TRUE(result.error.contains("injected failure")) << result.error.toStdString();
        // Counting over the direct connection also finds rows that row security would hide.
        for (const QString &table : kOrganizationTables)
            EXPECT_EQ(raw.execAndGet(
                             QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table).toStdString())
                          .getInt(),
                0)
                << table.toStdString() << " after a failure in " << failing.toStdString();
    }
}

} // namespace
} // namespace torvane
