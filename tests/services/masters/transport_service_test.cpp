/*
 * Tests the plain transport service, which turns stored rows into display maps and writes
 * transports for the signed-in owner. The first test needs no cloud, as displayMap works on a row
 * alone. The others write as one or two owners and read back through loadTransports, whose maps
 * supply the ids for later updates and deletes. Without a session reads are empty, but writes
 * throw.
 */
#include "services/masters/transport_service.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

// Takes display maps, where the key is "name", not the stored column transport_name. The order is
// kept so that callers can check sorting.
QStringList names(const RowList &maps)
{
    QStringList out;
    for (const Row &map : maps)
        out.append(map.value("name").toString());
    return out;
}

TEST(TransportService, DisplayMapDefaults)
{
    struct Case
    {
        const char *label;
        Row row;
        QString id;
        qint64 accountId;
        bool bankDetails;
    };
    // Bank details count as on for the integer 1; a stored true reads as off. A missing id becomes
    // an empty string and a missing account id becomes 0.
    const Case cases[] = {
        {"bank on", {{"transport_id", "t-1"}, {"account_id", 12}, {"bank_details_enabled", 1}},
            "t-1", 12, true},
        {"bank off", {{"transport_id", "t-2"}, {"bank_details_enabled", 0}}, "t-2", 0, false},
        {"nothing", {}, "", 0, false},
        {"a boolean is not the integer 1", {{"bank_details_enabled", true}}, "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Row map = TransportService::displayMap(c.row);
        EXPECT_EQ(map.value("id").toString(), c.id);
        EXPECT_EQ(map.value("accountId").toLongLong(), c.accountId);
        EXPECT_EQ(map.value("bankDetailsEnabled").toBool(), c.bankDetails);
        EXPECT_EQ(map.value("ifscCode").toString(), "");
        // A missing text must be an empty string and not null; toString alone would give the same
        // result for both.
        EXPECT_FALSE(map.value("ifscCode").isNull());
        // None of the rows has a creation time, so displayMap has to supply one itself.
        EXPECT_FALSE(map.value("createdAt").toString().isEmpty());
    }
}

TEST(TransportService, WritesStayWithinTheSignedInOwner)
{
    test::TestCloud cloud;
    cloud.signUp("other@example.in");
    TransportService::addTransport(Row {{"transport_name", "Other Roadways"}});
    // Fetched while the other owner is signed in, because the next owner's list will not contain
    // it.
    const QString otherId = TransportService::loadTransports().at(0).value("id").toString();

    const QString asha = cloud.signUp("asha@example.in");
    // A user_id handed in by a caller is replaced by the signed-in owner.
    for (const char *name : {"Zeta Cargo", "Alpha Logistics", "Mid Movers"})
        TransportService::addTransport(Row {{"transport_name", name}, {"user_id", "someone-else"}});
    RowList mine = TransportService::loadTransports();
    // Inserted as Zeta, Alpha, Mid, so this order shows that the list sorts by name. The indexes 0
    // and 2 used below depend on it.
    EXPECT_EQ(names(mine), QStringList({"Alpha Logistics", "Mid Movers", "Zeta Cargo"}));
    EXPECT_EQ(db().from("transports").select("*").eq("user_id", asha).count(), 3);

    const QString alpha = mine.at(0).value("id").toString();
    // Just the contact is passed, and the name must survive. The foreign user_id must not move the
    // row to another owner, or it would vanish from the next list.
    TransportService::updateTransport(alpha, Row {{"contact", "98450 00001"}, {"user_id", "x"}});
    TransportService::deleteTransport(mine.at(2).value("id").toString());
    // Another owner's key changes and deletes nothing, and is no error.
    TransportService::updateTransport(otherId, Row {{"transport_name", "Hijacked"}});
    TransportService::deleteTransport(otherId);

    mine = TransportService::loadTransports();
    EXPECT_EQ(names(mine), QStringList({"Alpha Logistics", "Mid Movers"}));
    EXPECT_EQ(mine.at(0).value("contact").toString(), "98450 00001");

    // Only the other owner can see that row, so the session switches back to confirm it was
    // neither renamed nor deleted.
    cloud.signIn("other@example.in");
    EXPECT_EQ(names(TransportService::loadTransports()), QStringList({"Other Roadways"}));
}

TEST(TransportService, SignedOutWritesRaiseAndReadIsEmpty)
{
    // Nobody signs up here, so the whole test runs without a session.
    test::TestCloud cloud;
    EXPECT_TRUE(TransportService::loadTransports().isEmpty());
    const std::function<void()> writes[] = {
        [] {
            TransportService::addTransport(Row {{"transport_name", "A"}});
        },
        [] {
            TransportService::updateTransport("t", Row {{"contact", "1"}});
        },
        [] { TransportService::deleteTransport("t"); },
    };
    for (const auto &write : writes) {
        try {
            write();
            // Records the failure without leaving the loop, so the remaining writes are still
            // tried.
            ADD_FAILURE() << "signed-out write succeeded";
        } catch (const std::exception &error) {
            EXPECT_STREQ(error.what(), "User not authenticated");
        }
    }
}

} // namespace
} // namespace torvane
