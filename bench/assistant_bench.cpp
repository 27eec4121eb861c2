/*
 * Times four typed questions put to TirelDataService::processQuery over one set of seeded books.
 * The first question run builds the books through ensureBooks, before its timing loop starts, and
 * later ones reuse them. Everything goes through the client installed in SupabaseService over a
 * LocalBackend, so the client must be in place before the sign-up, the inserts and the questions.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/assistant/tirel_data_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// 10,000 sales, 2,000 purchases and 500 loans. Goal: a V1+ question answers in 300 ms.
namespace {

using namespace torvane;

const bench::BenchHome home;

class AssistantBooks
{
public:
    AssistantBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("bench.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("assistant@example.test", "long-bench-password-1");
        db().from("sales").insert(trade(10000, "account")).execute();
        db().from("purchases").insert(trade(2000, "party")).execute();
        RowList loans;
        // Every fourth loan is closed, from n = 0 on: 125 closed and 375 active.
        for (int n = 0; n < 500; ++n)
            loans.append({{"voucher_no", QStringLiteral("LV-%1").arg(n)},
                {"loan_amount", 10000.0 + n}, {"emi", 500.0}, {"lender_name", "Bank"},
                {"status", n % 4 ? "Active" : "Closed"}});
        db().from("loans").insert(loans).execute();
        TirelDataService::setCompanyId(QStringLiteral("ORG1"));
    }
    // The body runs before m_dir is destroyed, so the client is taken out while the database
    // folder still exists.
    ~AssistantBooks() { SupabaseService::installClient(nullptr); }

private:
    static RowList trade(int count, const char *partyColumn)
    {
        RowList rows;
        // Row 1000 is dated 270 days after 1 April 2025 (27 December), names "Party 0" and totals
        // 103, since 1000 % 997 is 3.
        for (int n = 0; n < count; ++n)
            rows.append({{"voucher_number", QStringLiteral("V-%1").arg(n)},
                {"voucher_date", QDate(2025, 4, 1).addDays(n % 365).toString(Qt::ISODate)},
                {QString::fromLatin1(partyColumn), QStringLiteral("Party %1").arg(n % 50)},
                {"total_amount", 100.0 + n % 997}});
        return rows;
    }

    QTemporaryDir m_dir;
};

void ensureBooks()
{
    static const AssistantBooks books;
}

void question(benchmark::State &state, const char *text)
{
    ensureBooks();
    for (auto _ : state)
        benchmark::DoNotOptimize(TirelDataService::processQuery(QString::fromUtf8(text)));
}
BENCHMARK_CAPTURE(question, totalSales, "total sales")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(question, salesList, "sales vouchers")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(question, loans, "loan summary total")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(question, report, "company report")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
