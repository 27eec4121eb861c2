/*
 * Times the analytics screens' figures against one seeded store of purchases, sales and stock
 * movements. The first benchmark to run fills a temporary database through the installed client,
 * and the others reuse it, so the filling stays outside the timed loops. Each benchmark then
 * repeats its reads in every iteration, which makes its time that of the store and the computation
 * together. The books and the queries are tied to the same fixed day, so results do not depend on
 * when the program runs.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/analytics/product_analytics_figures.h"
#include "services/analytics/sales_analytics_figures.h"
#include "services/analytics/stock_analytics_figures.h"
#include "services/stock/centralized_stock_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

// Trade books built from a seed: 10,000 sales spread over a year to 60 parties, each of one of
// 50 products in 6 categories with its stock movement, and 1,200 purchases of stock. Goals:
// each analytics screen's figures (sales, stock, product) within 300 ms; the dated stock
// analytics within 200 ms.
namespace {

using namespace torvane;

// Constructed before main, and therefore destroyed after the books, which are built later inside a
// function.
bench::BenchHome home;

constexpr int kSales = 10'000;
constexpr int kProducts = 50;
constexpr int kPurchases = 1'200;
constexpr std::uint64_t kSeed = 20251216;
// Both the end of the books and the today handed to the figures. The benchmarks below that start
// their range on 1 December 2025 spell that date out, so it has to be moved along with this one.
const QDate kToday(2025, 12, 31);

class TradeBooks
{
public:
    // Call this before the timed loop: the first call fills the whole database, later ones just
    // return it.
    static TradeBooks &instance()
    {
        static TradeBooks books;
        return books;
    }

private:
    TradeBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("trade.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("trade@example.test", "long-bench-password-1");
        const QString user = SupabaseService::getCurrentUserId().value_or(QString());
        RowList products;
        for (int p = 0; p < kProducts; ++p)
            products.append({{"product_name", QStringLiteral("Product %1").arg(p)},
                {"category", QStringLiteral("Category %1").arg(p % 6)}});
        db().from("products").insert(products).execute();
        std::mt19937_64 random(kSeed);
        std::uniform_int_distribution<int> product(0, kProducts - 1), units(1, 20);
        // This is 1 January 2025. The day offsets below reach at most 363, so the last purchases
        // and sales fall on 30 December.
        const QDate first = kToday.addDays(-364);
        RowList moves;
        // Writes the pending movements in batches of 999. With all set it also writes a shorter
        // rest, and it skips the insert when nothing is pending.
        const auto flush = [&moves](bool all) {
            if (moves.size() >= 999 || (all && !moves.isEmpty())) {
                db().from("stock_transactions").insert(moves).execute();
                moves.clear();
            }
        };
        // Purchases go round the products in turn, 24 for each, with 51 to 70 units at a rate of
        // 40 to 46, below the sale price of 60. Purchase 9, for example, is of Product 9 at 40 + 9
        // % 7 = 42. The time 08:00 puts a day's purchases ahead of its sales at 11:00.
        for (int i = 0; i < kPurchases; ++i) {
            const double qty = 50 + units(random);
            moves.append({{"user_id", user}, {"transaction_type", "purchase"},
                {"product_name", QStringLiteral("Product %1").arg(i % kProducts)},
                {"total_units_quantity", qty}, {"rate", 40.0 + i % 7},
                {"total_units_value", qty * (40.0 + i % 7)},
                {"transaction_date",
                    first.addDays(i * 364 / kPurchases).toString(Qt::ISODate) + "T08:00:00"}});
            // The 1,200 purchases fill one batch; the remaining 201 rows wait in moves and are
            // written together with the first sale movements.
            flush(false);
        }
        RowList sales;
        QList<std::pair<QString, double>> lines; // product and quantity of each sale
        for (int i = 0; i < kSales; ++i) {
            // Kept because the item and the movement can be written only once the sale has an id.
            // The sale's total is taken from the same quantity, so 7 units give 420 in the sale
            // and in its item.
            lines.append({QStringLiteral("Product %1").arg(product(random)), units(random)});
            sales.append({{"user_id", user}, {"voucher_number", QString::number(i + 1)},
                {"voucher_date",
                    first.addDays(i * 364 / kSales).toString(Qt::ISODate) + "T11:00:00"},
                {"account", QStringLiteral("Party %1").arg(i % 60)},
                {"total_amount", lines.last().second * 60},
                {"total_item_amount", lines.last().second * 60}});
        }
        for (qsizetype from = 0; from < sales.size(); from += 1000)
            db().from("sales").insert(sales.mid(from, 1000)).execute();
        RowList items;
        // Ascending ids are needed to pair each stored sale with its entry in lines by position.
        // This relies on ids rising in the order of insertion; otherwise items would disagree with
        // their sale's total.
        const RowList stored = db().from("sales")
                                   .select("id, voucher_date")
                                   .order("id", cloud::Order::Asc)
                                   .execute();
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const Row &sale = stored.at(i);
            const auto &[name, qty] = lines.at(i);
            items.append({{"user_id", user}, {"sale_id", sale.value("id")}, {"product_name", name},
                {"qty", qty}, {"amount", qty * 60}});
            // A sale leaves stock, so its quantity is negative while its value stays positive. It
            // takes the date stored with the sale, and holds the sale's id as text, unlike the
            // item above.
            moves.append({{"user_id", user}, {"transaction_type", "sale"}, {"product_name", name},
                {"total_units_quantity", -qty}, {"rate", 60.0}, {"total_units_value", qty * 60},
                {"transaction_date", sale.value("voucher_date")},
                {"sale_id", sale.value("id").toString()}});
            if (items.size() >= 999) {
                db().from("sale_items").insert(items).execute();
                items.clear();
            }
            flush(false);
        }
        // One item a sale makes 10 batches of 999, and the last 10 rows are written here.
        if (!items.isEmpty())
            db().from("sale_items").insert(items).execute();
        // Writes the last 211 of the 11,200 movements, which would otherwise be missing from the
        // stock figures.
        flush(true);
    }
    // Runs before m_dir is destroyed, so the client is out of use when the database folder is
    // removed.
    ~TradeBooks() { SupabaseService::installClient(nullptr); }

    QTemporaryDir m_dir;
};

void salesAnalytics(benchmark::State &state)
{
    TradeBooks::instance();
    for (auto _ : state) {
        const auto f = SalesAnalyticsFigures::load({.timeframe = "Yearly"}, kToday);
        // Guards against timing an empty result; the all-time benchmark below makes the stricter
        // check that all 10,000 sales were counted.
        if (f.orders == 0)
            state.SkipWithError("no sale was read");
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(salesAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

// The screen opens on all time: every sale with its cost, and what was ever sold by category.
void salesAnalyticsAllTime(benchmark::State &state)
{
    TradeBooks::instance();
    for (auto _ : state) {
        const auto f = SalesAnalyticsFigures::load({}, kToday);
        if (f.orders != kSales)
            state.SkipWithError("not every sale was read");
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(salesAnalyticsAllTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the screen's first opening asks the store: the sums of every sale with its cost and the
// newest hundred, and what was ever sold by category.
void salesAnalyticsStoreReads(benchmark::State &state)
{
    TradeBooks::instance();
    for (auto _ : state) {
        // Takes the row count from the figures' own constant, so the request follows it if it
        // changes.
        const RowList totals = db().rpcRows(
            "sale_margin_totals", {{"p_sales", SalesAnalyticsFigures::kListedAtOnce}});
        const RowList categories = db().rpcRows("sale_category_amounts");
        if (totals.isEmpty() || categories.isEmpty())
            state.SkipWithError("no sale was summed");
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(salesAnalyticsStoreReads)->Unit(benchmark::kMillisecond)->UseRealTime();

void stockAnalyticsScreen(benchmark::State &state)
{
    // The December range covers 824 of the sales and 98 of the purchases, while the store still
    // holds the whole year.
    TradeBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            StockAnalyticsFigures::load(DateRange {QDate(2025, 12, 1), kToday}, {}, kToday));
}
BENCHMARK(stockAnalyticsScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

void datedStockAnalytics(benchmark::State &state)
{
    // Category 2 holds 8 of the 50 products: numbers 2, 8, 14 and so on up to 44.
    TradeBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockAnalytics(
            DateRange {QDate(2025, 12, 1), kToday}, QStringLiteral("Category 2")));
}
BENCHMARK(datedStockAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

void productAnalytics(benchmark::State &state)
{
    // Uses the same December range as the stock benchmarks, so their times can be compared over
    // the same days.
    TradeBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductAnalyticsFigures::load(
            DateRange {QDate(2025, 12, 1), kToday}, "All Categories", kToday));
}
BENCHMARK(productAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
