/*
 * Times the loading of the "Sales" table into a grid model, and the filtering of that model as a
 * search is typed. Both benchmarks read from SalesBooks, which fills a store on its first use,
 * outside the timed loops. Loaded rows go to the model together with their search texts, and the
 * model then answers queries without another load.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/desk/table_catalogue.h"
#include "services/desk/table_row_search.h"
#include "ui/desk/table_grid_model.h"

#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// 10,000 sales of one line each in the embedded store. Goals: the "Sales" table read, built
// and handed to the grid in 200 ms; a keystroke of the table search filters it in 30 ms.
namespace {

using namespace torvane;

torvane::bench::BenchHome home;

// Must be a multiple of 1000, as the batches below are always full: 10,500 would write 11,000
// sales.
constexpr int kSales = 10'000;

class SalesBooks
{
public:
    static SalesBooks &instance()
    {
        static SalesBooks books;
        return books;
    }
    // The body runs before m_dir is destroyed, so the client is dropped while the store's folder
    // still exists.
    ~SalesBooks() { SupabaseService::installClient(nullptr); }

private:
    SalesBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("sales.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("tables-bench@example.test", "long-bench-password-1");
        const QDate first(2024, 4, 1);
        db().atomically([&] {
            for (int start = 0; start < kSales; start += 1000) {
                RowList sales;
                // Dates run from 1 April 2024 to 31 March 2025 and then start again, and each of
                // the 50 parties gets 200 sales.
                for (int i = start; i < start + 1000; ++i)
                    sales.append({{"voucher_number", QStringLiteral("S-%1").arg(i)},
                        {"voucher_date", first.addDays(i % 365).toString(Qt::ISODate)},
                        {"account", QStringLiteral("Party %1").arg(i % 50)},
                        {"total_amount", 100 + i % 900}});
                // The store assigns the ids, so they are asked back from the insert to tie each
                // line to its sale.
                const RowList ids = db().from("sales").insert(sales).select("id").execute();
                RowList items;
                for (int i = 0; i < ids.size(); ++i)
                    items.append({{"sale_id", ids.at(i).value("id")},
                        {"product_name", QStringLiteral("Product %1").arg((start + i) % 200)},
                        {"qty", 1 + i % 9}, {"price", 52.5}, {"unit", "KG"}});
                db().from("sale_items").insert(items).execute();
            }
        });
    }

    QTemporaryDir m_dir;
};

void salesTableBuilds(benchmark::State &state)
{
    SalesBooks::instance();
    // Kept across iterations, so each pass also pays for replacing the table set before it.
    TableGridModel model;
    for (auto _ : state) {
        const TableLoad load = TableCatalogue::load(QStringLiteral("Sales"));
        model.setTable(load.columns, load.rows, TableRowSearch::texts(load.rows));
        benchmark::DoNotOptimize(model.shownCount());
    }
    state.counters["rows"] = model.shownCount();
}
BENCHMARK(salesTableBuilds)->Unit(benchmark::kMillisecond);

void searchKeystrokeFilters(benchmark::State &state)
{
    SalesBooks::instance();
    // Loading and setting the table stay outside the loop, which leaves only the query and the
    // count to be timed.
    const TableLoad load = TableCatalogue::load(QStringLiteral("Sales"));
    TableGridModel model;
    model.setTable(load.columns, load.rows, TableRowSearch::texts(load.rows));
    const QStringList keystrokes = {"p", "pa", "par", "part", "party", "party 1", "party 12"};
    int step = 0;
    for (auto _ : state) {
        // After "party 12" the next step goes back to "p", so the result averages narrowing
        // queries with one sudden widening per cycle of seven.
        model.setQuery(keystrokes.at(step++ % keystrokes.size()));
        benchmark::DoNotOptimize(model.shownCount());
    }
}
BENCHMARK(searchKeystrokeFilters)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
