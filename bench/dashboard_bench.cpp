#include "paint_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/stock/stock_figures.h"
#include "services/stock/stock_summary.h"
#include "ui/signin/zamko_dashboard_screen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

// 1,000 products, each with an opening stock and a purchase, so a fifth of them run low.
// Goals: the stock card's summary in 500 ms, the dashboard's first frame in 300 ms.
namespace {

using namespace torvane;

constexpr int kProducts = 1000;

class DashboardBooks
{
public:
    DashboardBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("bench.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("bench@example.test", "long-bench-password-1");
        RowList products;
        RowList movements;
        for (int p = 0; p < kProducts; ++p) {
            const QString name = QStringLiteral("Product %1").arg(p, 4, 10, QLatin1Char('0'));
            products.append({{"product_name", name}, {"minimum_stock", p % 3 == 0 ? 25.0 : 0.0}});
            for (const char *type : {"opening", "purchase"})
                movements.append({{"product_name", name}, {"transaction_type", type},
                    {"total_units_quantity", double(p % 20)}, {"total_units_value", 10.0 * p}});
        }
        db().from("products").insert(products).execute();
        db().from("stock_transactions").insert(movements).execute();
        StockFigures::recalculate(*SupabaseService::getCurrentUserId());
    }
    ~DashboardBooks() { SupabaseService::installClient(nullptr); }

private:
    QTemporaryDir m_dir;
};

// Made on first use: at static initialization the schema resource may not be registered yet.
void ensureBooks()
{
    static const DashboardBooks books;
}

void stockSummary(benchmark::State &state)
{
    ensureBooks();
    for (auto _ : state)
        benchmark::DoNotOptimize(StockSummary::load());
}
BENCHMARK(stockSummary)->Unit(benchmark::kMillisecond)->UseRealTime();

// From building the screen to its first frame drawn; the cards go on loading off the UI thread.
void dashboardFirstFrame(benchmark::State &state)
{
    ensureBooks();
    const Row organization {{"organizationId", "ORG1"}, {"name", "Bench Traders"},
        {"owners", QVariantList {QVariantMap {{"ownerId", "OW1"}, {"owner_name", "Ravi"}}}}};
    for (auto _ : state) {
        auto *screen = new ZamkoDashboardScreen(
            organization, false, [](bool) {}, 0, "ORG1", "OW1", false);
        screen->resize(1366, 768);
        screen->show();
        benchmark::DoNotOptimize(screen->grab());
        state.PauseTiming();
        delete screen;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(dashboardFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
const torvane::bench::PaintHome kHome;

} // namespace

BENCHMARK_MAIN();
