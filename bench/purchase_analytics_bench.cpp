/*
 * Times the purchase figures over a seeded store, and the numeric statistics over a plain list of
 * values. The first two benchmarks share one temporary database, filled through the installed
 * client on first use and outside the timed loops; one reads and computes in every iteration, the
 * other reads once and then only computes. The statistics benchmark leaves that database alone and
 * runs twice, setting the library folder beforehand to choose which implementation answers.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/analytics/purchase_analytics_ffi.h"
#include "services/analytics/purchase_analytics_figures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

// Purchase books built from a seed: 10,000 purchases over three years from 40 vendors, each of
// three items of 200 products in 12 categories. Goals: loading the purchases and working out
// every figure, forecast and rule of the purchase analytics within 300 ms; each statistic over
// 100,000 values within 10 ms, through our library and through the C++ statistics alike.
namespace {

using namespace torvane;

// At file scope it exists before a benchmark builds the books, and it outlives them, since statics
// are destroyed in reverse order of construction.
bench::BenchHome home;

constexpr int kPurchases = 10'000;
constexpr int kProducts = 200;
constexpr std::uint64_t kSeed = 20250401;
const QDate kFirstDay(2023, 4, 1);

class PurchaseBooks
{
public:
    // The first caller builds the books, so a benchmark must call this before its loop or the
    // filling would be timed. Later calls, such as the library's repeated runs with more
    // iterations, reuse them.
    static PurchaseBooks &instance()
    {
        static PurchaseBooks books;
        return books;
    }

private:
    PurchaseBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("purchases.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("purchases@example.test", "long-bench-password-1");
        // Must follow the sign-up: every purchase and item carries this id, which is empty if
        // nobody is signed in.
        const QString user = SupabaseService::getCurrentUserId().value_or(QString());
        RowList products;
        for (int p = 0; p < kProducts; ++p)
            products.append({{"product_name", QStringLiteral("Product %1").arg(p)},
                {"category", QStringLiteral("Category %1").arg(p % 12)}});
        db().from("products").insert(products).execute();
        std::mt19937_64 random(kSeed);
        std::uniform_int_distribution<int> product(0, kProducts - 1), units(1, 50);
        RowList purchases;
        // Integer division spreads the purchases evenly in date order. The last one, 9999, falls
        // 9999 * 1095 / 10000 = 1094 days after the first day, on 30 March 2026, one day before
        // the fixed today of the benchmarks.
        for (int i = 0; i < kPurchases; ++i)
            purchases.append({{"user_id", user}, {"voucher_number", QString::number(i + 1)},
                {"voucher_date", kFirstDay.addDays(i * 1095 / kPurchases).toString(Qt::ISODate)},
                {"party", QStringLiteral("Vendor %1").arg(i % 40)}});
        for (qsizetype from = 0; from < purchases.size(); from += 1000)
            db().from("purchases").insert(purchases.mid(from, 1000)).execute();
        const RowList ids = db().from("purchases").select("id").execute();
        RowList items;
        for (const Row &purchase : ids) {
            for (int k = 0; k < 3; ++k) {
                // The draws run in a fixed order, quantity, product, then rate, because a braced
                // list is evaluated left to right; reordering them changes the books a seed gives.
                // Rates run from 21 to 70.
                const double qty = units(random);
                items.append({{"user_id", user}, {"purchase_id", purchase.value("id")},
                    {"item", QStringLiteral("Product %1").arg(product(random))}, {"qty", qty},
                    {"amount", qty * (20 + units(random))}});
            }
            // With three items a purchase, a batch is exactly 999 rows after 333 purchases. The
            // 30,000 items fill 30 batches and leave 30 rows for the insert after the loop.
            if (items.size() >= 999) {
                db().from("purchase_items").insert(items).execute();
                items.clear();
            }
        }
        if (!items.isEmpty())
            db().from("purchase_items").insert(items).execute();
    }
    // Takes the client out while the database folder still exists: m_dir is destroyed, and the
    // folder removed, after this body.
    ~PurchaseBooks() { SupabaseService::installClient(nullptr); }

    QTemporaryDir m_dir;
};

void loadAndWorkOut(benchmark::State &state)
{
    PurchaseBooks::instance();
    const QDate today(2026, 3, 31);
    for (auto _ : state) {
        const auto books = PurchaseAnalyticsFigures::load();
        // A short read would look fast, so it is reported as an error.
        if (books.purchases.size() != kPurchases)
            state.SkipWithError("not every purchase was read");
        benchmark::DoNotOptimize(
            PurchaseAnalyticsFigures::fromRecords(books, {.vendor = "Vendor 7"}, today));
    }
}
BENCHMARK(loadAndWorkOut)->Unit(benchmark::kMillisecond)->UseRealTime();

void workOutOnly(benchmark::State &state)
{
    // With the load kept outside the loop, the gap between this and loadAndWorkOut is the cost of
    // reading.
    PurchaseBooks::instance();
    const auto books = PurchaseAnalyticsFigures::load();
    const QDate today(2026, 3, 31);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PurchaseAnalyticsFigures::fromRecords(books, {.vendor = "Vendor 7"}, today));
}
BENCHMARK(workOutOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

QList<double> series()
{
    // Seeded anew on each call, so both arguments time the same values.
    std::mt19937_64 random(kSeed);
    std::uniform_real_distribution<double> amount(100, 500000);
    QList<double> values;
    for (int i = 0; i < 100'000; ++i)
        values.append(amount(random));
    return values;
}

// Arg 0: our library beside the program; 1: the library hidden, the C++ statistics answer.
void statistics(benchmark::State &state)
{
    QTemporaryDir empty;
    PurchaseAnalyticsFFI::setLibraryFolder(state.range(0) ? empty.path() : QString());
    // Equality is the failure here: Arg 0 with no library loaded, or Arg 1 with one loaded.
    if (PurchaseAnalyticsFFI::isNativeLoaded() == bool(state.range(0)))
        state.SkipWithError("the library is not where this run expects it");
    const QList<double> values = series();
    // One iteration makes all four calls, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(PurchaseAnalyticsFFI::getStatistics(values));
        benchmark::DoNotOptimize(PurchaseAnalyticsFFI::getTrendAnalysis(values));
        benchmark::DoNotOptimize(PurchaseAnalyticsFFI::getPrediction(values));
        benchmark::DoNotOptimize(PurchaseAnalyticsFFI::getMovingAverage(values, 3));
    }
    PurchaseAnalyticsFFI::setLibraryFolder({});
}
BENCHMARK(statistics)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
