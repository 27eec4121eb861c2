/*
 * Times reading the incoming and the sent connection requests of one organization from a local
 * database. The books are built once, on first use, by signing up the organization and its
 * partners and inserting requests while the right user is signed in. The benchmark then reads both
 * lists as that organization.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/organization/connection_request_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// One organization with 200 connection requests, 100 sent and 100 received, from 50 partner
// accounts. Goal: both lists of the Requests tab, each request with its partner's public
// profile, fill in 500 ms.
namespace {

using namespace torvane;

torvane::bench::BenchHome home;

constexpr int kPartners = 50;
const QString kPassword = QStringLiteral("long-bench-password-1");

class RequestBooks
{
public:
    static RequestBooks &instance()
    {
        static RequestBooks books;
        return books;
    }
    // Runs before m_dir is destroyed, so the client is dropped while the folder with its database
    // still exists.
    ~RequestBooks() { SupabaseService::installClient(nullptr); }

private:
    RequestBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("links.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        const QString own = signUp(QStringLiteral("own@bench.test"), QStringLiteral("KBZ-OWN"));
        QStringList partners;
        for (int i = 0; i < kPartners; ++i) {
            const QString kbz = QStringLiteral("KBZ-P%1").arg(i);
            partners << signUp(QStringLiteral("p%1@bench.test").arg(i), kbz);
            // Runs as the partner that signUp has just signed in, so the request comes from that
            // partner. RowList(2, ...) repeats the row: 50 x 2 = 100 received.
            db().from("connection_requests")
                .insert(RowList(2,
                    Row {{"receiver_user_id", own}, {"from_organization_id", kbz},
                        {"to_organization_id", "KBZ-OWN"}, {"message", "Trade?"}}))
                .execute();
        }
        // Each signUp above switched the current user, so the last partner is still signed in
        // here. Without this step the sent requests would be written, and both lists later read,
        // as that partner.
        SupabaseService::signInWithEmail(QStringLiteral("own@bench.test"), kPassword);
        RowList sent;
        for (int i = 0; i < kPartners; ++i)
            for (int copy = 0; copy < 2; ++copy)
                sent.append(
                    Row {{"receiver_user_id", partners[i]}, {"from_organization_id", "KBZ-OWN"},
                        {"to_organization_id", QStringLiteral("KBZ-P%1").arg(i)},
                        {"message", "Trade?"}});
        db().from("connection_requests").insert(sent).execute();
    }

    // Leaves the new user signed in, which the inserts here and in the constructor count on.
    // Returns the user's id, or an empty string if nobody is signed in.
    static QString signUp(const QString &email, const QString &kbz)
    {
        SupabaseService::signUpWithEmail(email, kPassword);
        db().from("organizations_metadata")
            .insert(Row {{"kbz_id", kbz}, {"company_name", "Org " + kbz}, {"city", "Pune"}})
            .execute();
        db().from("global_settings").insert(Row {{"is_searchable", true}}).execute();
        return SupabaseService::getCurrentUserId().value_or(QString());
    }

    QTemporaryDir m_dir;
};

void bothRequestLists(benchmark::State &state)
{
    RequestBooks::instance();
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = ConnectionRequestService::getIncomingRequests("KBZ-OWN").size()
            + ConnectionRequestService::getSentRequests("KBZ-OWN").size();
    }
    state.counters["requests"] = double(rows);
}
BENCHMARK(bothRequestLists)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
