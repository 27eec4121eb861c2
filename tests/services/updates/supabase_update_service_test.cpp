/*
 * Checks how releases and their notes are read back from the cloud tables and which of them count
 * as an update. A test builds its own `TestCloud`, signs up an account, writes rows through the
 * publisher and reads them through the service's static methods, so the cloud has to exist before
 * either is called. The expected answers assume a running version of 1.1.4. The last two tests
 * cover refused writes and a client that is gone.
 */
#include "services/updates/supabase_update_service.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/cloud_error_of.h"
#include "support/release_publisher.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvane {
namespace {

using Updates = SupabaseUpdateService;

using Publisher = test::ReleasePublisher;

// Takes variants so that a test can leave type, title or description null, which differs from an
// empty text. `order` sets the place of the note among the others, whatever order they are
// published in.
Row note(int order, const QVariant &type, const QVariant &title, const QVariant &description)
{
    return Publisher::note(order, type, title, description);
}

TEST(SupabaseUpdateService, OffersOnlyANewerActiveReleaseByVersionNumber)
{
    struct Case
    {
        QVariant version;
        bool available;
    };
    // The parts are compared as numbers: 1.1.10 is newer than 1.1.4, although as text it would
    // sort before it. A shorter number such as 1.1 ranks below 1.1.4, and a suffix, an empty text
    // or a null never makes an update.
    const Case cases[] = {
        {"1.1.5", true},
        {"1.2", true},
        {"2.0.0", true},
        {"1.1.10", true},
        {"1.1.4", false},
        {"1.1.3", false},
        {"1.1", false},
        {"", false},
        {"1.1.4-beta", false},
        {QVariant(), false},
    };
    for (const Case &c : cases) {
        // A new cloud for each case leaves its release as the only one, so no earlier row can
        // decide the answer.
        test::TestCloud cloud;
        cloud.signUp("asha@example.in");
        Publisher(cloud).release({{"version", c.version}, {"is_active", true}});
        EXPECT_EQ(Updates::isUpdateAvailable(), c.available) << c.version.toString().toStdString();
    }
}

TEST(SupabaseUpdateService, LatestIsTheNewestActiveReleaseWithItsDefaults)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // With no release published, the read gives an empty optional rather than a row of defaults.
    EXPECT_FALSE(Updates::getLatestUpdate().has_value());
    EXPECT_FALSE(Updates::isUpdateAvailable());

    Publisher publisher(cloud);
    publisher.release({{"version", "1.2.0"}, {"created_at", "2026-01-01T09:00:00.000"},
        {"update_message", "Older"}});
    publisher.release({{"version", "1.3.0"}, {"created_at", "2026-02-01T09:00:00.000"},
        {"update_message", "Newer"}, {"download_url", "https://example.invalid/x"},
        {"package_sha256", "ab12"}, {"package_signature", "c2ln"}});
    // Highest in version and latest in date, but inactive: it must be passed over as the latest
    // release, yet still appear in the history.
    publisher.release(
        {{"version", "9.0.0"}, {"created_at", "2026-03-01T09:00:00.000"}, {"is_active", false}});

    const auto latest = Updates::getLatestUpdate();
    ASSERT_TRUE(latest.has_value());
    // The exact count catches a column that slips through, such as `created_at`, which is left out
    // of this row.
    EXPECT_EQ(latest->size(), 11);
    EXPECT_EQ(latest->value("package_sha256").toString(), "ab12");
    EXPECT_EQ(latest->value("package_signature").toString(), "c2ln");
    EXPECT_EQ(latest->value("version").toString(), "1.3.0");
    // The title is taken from `update_message`. The name, level, size, platform and mandatory flag
    // checked below were never published, so they show the defaults.
    EXPECT_EQ(latest->value("title").toString(), "Newer");
    EXPECT_EQ(latest->value("softwareName").toString(), "Zamko Beta");
    EXPECT_EQ(latest->value("level").toString(), "Minor");
    EXPECT_EQ(latest->value("size").toString(), "0 MB");
    EXPECT_EQ(latest->value("platform").toString(), "Windows");
    EXPECT_EQ(latest->value("is_mandatory").toBool(), false);
    EXPECT_EQ(latest->value("download_url").toString(), "https://example.invalid/x");
    EXPECT_TRUE(latest->value("updates").toList().isEmpty());
    EXPECT_FALSE(latest->contains("created_at"));

    // The history runs from newest to oldest by creation time and includes inactive releases. Its
    // rows are wider, 17 fields against 11, and carry a date cut down to the day.
    const RowList history = Updates::getAllUpdates();
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history[0].value("version").toString(), "9.0.0");
    EXPECT_EQ(history[0].value("date").toString(), "2026-03-01");
    EXPECT_EQ(history[2].value("title").toString(), "Older");
    EXPECT_EQ(history[2].size(), 17);
}

TEST(SupabaseUpdateService, GroupsNotesInFirstSeenOrderAndSkipsUntypedOnes)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    // Published out of order on purpose. Sorted by order the types read Added, Bugs, none, Added,
    // Security, which gives three groups once the untyped note is dropped.
    Publisher(cloud).release({{"version", "1.2.0"}},
        {note(4, "Added", QVariant(), "Plain description"), note(1, "Added", "Ledger", "Faster"),
            note(2, "Bugs", "Crash", QVariant()), note(3, QVariant(), "Lost", "note"),
            note(5, "Security", "", "Hashes")});

    const auto latest = Updates::getLatestUpdate();
    ASSERT_TRUE(latest.has_value());
    const QVariantList groups = latest->value("updates").toList();
    ASSERT_EQ(groups.size(), 3);
    QStringList order;
    for (const QVariant &group : groups)
        order.append(group.toMap().value("type").toString());
    EXPECT_EQ(order, QStringList({"Added", "Bugs", "Security"}));
    // The note with order 1 comes before the one with order 4, although it was published after it.
    // A null or empty title leaves the description alone, while a null description still keeps the
    // title and its colon.
    EXPECT_EQ(
        Updates::groupLines(groups, "Added"), QStringList({"Ledger: Faster", "Plain description"}));
    EXPECT_EQ(Updates::groupLines(groups, "Bugs"), QStringList({"Crash: "}));
    EXPECT_EQ(Updates::groupLines(groups, "Security"), QStringList({"Hashes"}));
    EXPECT_EQ(Updates::getAllUpdates().first().value("updates").toList().size(), 3);
}

// The release list is what the updater trusts for what is newest: no account writes it, and
// each write is refused outright, as on the hosted database.
TEST(SupabaseUpdateService, NoAccountListsChangesOrWithdrawsARelease)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    Publisher(cloud).release({{"version", "2.0.0"}});
    // The `neq("id", 0)` filters match the published release, so the updates and removals have a
    // real row to act on.
    const std::function<void()> writes[] = {
        [] {
            db().from("app_updates").insert(Row {{"version", "9.9.9"}}).execute();
        },
        [] {
            db().from("app_updates").update(Row {{"version", "0.0.1"}}).neq("id", 0).execute();
        },
        [] { db().from("app_updates").remove().neq("id", 0).execute(); },
        [] {
            db().from("update_entries")
                .insert(Row {{"update_id", 1}, {"update_type", "Added"}})
                .execute();
        },
        [] { db().from("update_entries").remove().neq("id", 0).execute(); },
    };
    for (const auto &write : writes) {
        const QString refusal = test::cloudErrorOf(write);
        // Asks for an error naming the table. A write that quietly changed no row would not
        // satisfy this, even though the release would survive it.
        EXPECT_TRUE(refusal.startsWith("permission denied for table ")) << refusal.toStdString();
    }
    EXPECT_EQ(Updates::getLatestUpdate()->value("version").toString(), "2.0.0");
}

TEST(SupabaseUpdateService, AFailedReadGivesNothing)
{
    test::TestCloud cloud;
    cloud.signUp("asha@example.in");
    Publisher(cloud).release({{"version", "2.0.0"}});
    // The release is already stored when the client is taken away, so the empty answers below come
    // from the failed read and not from an empty table.
    SupabaseService::installClient(nullptr);
    EXPECT_FALSE(Updates::getLatestUpdate().has_value());
    EXPECT_FALSE(Updates::isUpdateAvailable());
    EXPECT_TRUE(Updates::getAllUpdates().isEmpty());
}

} // namespace
} // namespace torvane
