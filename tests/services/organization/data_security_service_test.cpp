/*
 * Exercises the owner list, the two-password gate and the security event log of an organization
 * against a test cloud. Each test signs in, inserts its organization, owner or activity rows
 * directly and then calls the static service. Passwords are stored as hashes and typed in plain
 * form, as the gate expects them. Failed gate attempts are counted in a throttle shared through
 * OrganizationService, so the waiting test replaces its clock and puts it back afterwards.
 */
#include "services/organization/data_security_service.h"

#include "cloud/client/supabase_service.h"
#include "core/password_hash.h"
#include "services/base/organization_service.h"
#include "support/test_cloud.h"

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

namespace torvane {
namespace {

constexpr const char *kGateOrganization = "KBZ-GATE";

// A null name leaves company_name out of the row, which is how the list's fallback to
// "Organization Owner" is reached.
void addGateOrganization(const char *kbzId, const char *name, const char *password)
{
    Row row {{"kbz_id", kbzId}, {"password_hash", PasswordHash::hash(password)}};
    if (name)
        row.insert("company_name", name);
    db().from("organizations_metadata").insert(row).execute();
}

void addGateOwner(const char *kbzId, const char *ownerId, const char *name, const char *password)
{
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", kbzId}, {"owner_id", ownerId}, {"owner_name", name},
            {"owner_password", PasswordHash::hash(password)}})
        .execute();
}

QStringList ownerNames(const RowList &owners)
{
    QStringList names;
    for (const Row &owner : owners)
        names << owner.value("owner_name").toString();
    return names;
}

TEST(DataSecurityService, ListsTheOrganizationFirstThenEachOwnerNameOnce)
{
    test::TestCloud cloud;
    cloud.signUp("owners@example.in");
    addGateOrganization(kGateOrganization, "Greenfield Traders", "12345678");
    addGateOrganization("KBZ-SECOND", nullptr, "87654321");
    addGateOwner(kGateOrganization, "O1", "Meera", "11111111");
    // O2 repeats the name of O1 and O3 repeats the company name, so both are dropped: five
    // candidates for this organization leave three entries. The first holder of a name wins, which
    // is why Meera keeps the id O1.
    addGateOwner(kGateOrganization, "O2", "Meera", "22222222");
    addGateOwner(kGateOrganization, "O3", "Greenfield Traders", "33333333");
    addGateOwner(kGateOrganization, "O4", "Arjun", "44444444");
    addGateOwner("KBZ-SECOND", "O9", "Second Owner", "55555555");

    const RowList owners = DataSecurityService::ownerList(kGateOrganization);
    EXPECT_EQ(ownerNames(owners), QStringList({"Greenfield Traders", "Meera", "Arjun"}));
    EXPECT_EQ(owners.at(1).value("owner_id").toString(), "O1");
    // Every key of each returned row is checked, so a password column added to the query under any
    // lower-case name containing "password" is caught too.
    for (const Row &owner : owners) {
        for (const QString &key : owner.keys())
            EXPECT_FALSE(key.contains("password")) << key.toStdString();
    }
    EXPECT_EQ(ownerNames(DataSecurityService::ownerList("KBZ-SECOND")),
        QStringList({"Organization Owner", "Second Owner"}));

    // Without a signed-in account the list is empty, although the rows are still stored.
    SupabaseService::signOut();
    EXPECT_TRUE(DataSecurityService::ownerList(kGateOrganization).isEmpty());
}

TEST(DataSecurityService, OpensTheGateOnlyForBothRightPasswords)
{
    test::TestCloud cloud;
    cloud.signUp("gate@example.in");
    addGateOrganization(kGateOrganization, "Gate Co", "12345678");
    addGateOwner(kGateOrganization, "O1", "Meera", "11112222");
    using Gate = DataSecurityService::Gate;
    struct Case
    {
        const char *label;
        const char *ownerId;
        const char *organization;
        const char *owner;
        Gate expected;
    };
    // The cases run in order against the same throttle. Four refusals lie between the two right
    // attempts, and they must not leave the gate waiting, or the last case would give Waiting
    // instead of Opened. O2 has no owner row, so the right passwords alone do not help there.
    const Case cases[] = {
        {"both right", "O1", "12345678", "11112222", Gate::Opened},
        {"organization password in the owner row", "O1", "12345678", "12345678", Gate::Refused},
        {"seven digits", "O1", "1234567", "11112222", Gate::Refused},
        {"wrong organization", "O1", "12345679", "11112222", Gate::Refused},
        {"another owner's id", "O2", "12345678", "11112222", Gate::Refused},
        {"both right again", "O1", "12345678", "11112222", Gate::Opened},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            DataSecurityService::verifyGate(kGateOrganization, c.ownerId, c.organization, c.owner)
                .gate,
            c.expected)
            << c.label;
    }
}

TEST(DataSecurityService, RefusesUncheckedWhileAnEarlierFailureWaits)
{
    test::TestCloud cloud;
    cloud.signUp("wait@example.in");
    addGateOrganization(kGateOrganization, "Wait Co", "12345678");
    addGateOwner(kGateOrganization, "O1", "Meera", "11112222");
    // The clock captures this variable by reference, so adding to it later moves the throttle's
    // time without sleeping.
    auto now = std::chrono::steady_clock::now();
    OrganizationService::passwordThrottle().setClock([&now] { return now; });
    // Declared after now, so it runs before now is destroyed; the shared throttle would otherwise
    // keep a reference to a dead local. It also restores the clock when an assertion leaves the
    // test early.
    const auto restore = qScopeGuard([] { OrganizationService::passwordThrottle().setClock({}); });

    // The bound is inclusive, so this makes kFreeFailures + 1 failed attempts, one more than are
    // free, and the last one starts a wait.
    for (int i = 0; i <= AttemptThrottle::kFreeFailures; ++i)
        DataSecurityService::verifyGate(kGateOrganization, "O1", "12345678", "00000000");
    // Both passwords are right here, yet the answer is Waiting: during a wait the result does not
    // depend on what was typed.
    const DataSecurityService::GateResult waiting
        = DataSecurityService::verifyGate(kGateOrganization, "O1", "12345678", "11112222");
    EXPECT_EQ(waiting.gate, DataSecurityService::Gate::Waiting);
    EXPECT_GT(waiting.waitSeconds, 0);
    // Moving on by the longest possible wait ends the current one whatever its length, and the
    // same passwords then open the gate.
    now += AttemptThrottle::kMaxWait;
    EXPECT_EQ(DataSecurityService::verifyGate(kGateOrganization, "O1", "12345678", "11112222").gate,
        DataSecurityService::Gate::Opened);
}

TEST(DataSecurityService, ReadsLoginsAndPasswordChangesFromTheTrail)
{
    test::TestCloud cloud;
    cloud.signUp("events@example.in");
    const struct
    {
        const char *type;
        const char *owner;
        const char *at;
    } rows[] = {
        {"ORGANIZATION_LOGIN", "Meera", "2026-06-15T09:30:45.000"},
        {"PASSWORD_CHANGED", nullptr, "2026-06-16T10:00:00.000"},
        {"SALE_SAVED", "Meera", "2026-06-17T10:00:00.000"},
    };
    for (const auto &r : rows) {
        db().from("recent_activities")
            .insert(Row {{"activity_type", r.type}, {"organization_name", "Events Co"},
                {"owner_name", r.owner ? QVariant(r.owner) : QVariant()}, {"created_at", r.at}})
            .execute();
    }
    const RowList events = DataSecurityService::securityEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0).value("event").toString(), "Password Change");
    EXPECT_EQ(events.at(0).value("user").toString(), "Events Co");
    EXPECT_EQ(events.at(1).value("event").toString(), "Login");
    EXPECT_EQ(events.at(1).value("user").toString(), "Meera");
    // The stored T becomes a space and the milliseconds are cut off.
    EXPECT_EQ(events.at(1).value("timestamp").toString(), "2026-06-15 09:30:45");

    // The export returns the path of the file it wrote. The exact bytes are compared, so the
    // column order, the CRLF line ends and the one after the last row are all fixed.
    QFile exported(DataSecurityService::exportSecurityEvents(events));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(exported.readAll()),
        "Event,User,Timestamp,Status\r\n"
        "Password Change,Events Co,2026-06-16 10:00:00,Success\r\n"
        "Login,Meera,2026-06-15 09:30:45,Success\r\n");
}

} // namespace
} // namespace torvane
