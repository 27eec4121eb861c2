/*
 * Times the stock reports against one seeded store, and the painting of a flow drawing that needs
 * no store. The report benchmarks call StockBooks::instance() ahead of their timed loops, so the
 * first one to run pays for filling the store and the later ones reuse it. movementOf() supplies
 * the movements for both the store and the drawing. The objects at the end of the namespace are
 * built before main, in the order they are declared.
 */
#include "paint_home.h"
#include "quiet_diagnostics.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/date_format.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/stock/stock_thresholds.h"
#include "ui/stock/stock_status_rows.h"
#include "ui/stock/transaction_flow_layout.h"
#include "ui/stock/transaction_flow_painter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

// Stock books built from a seed: 2,000 products in 20 categories and 10 material centres, each
// with 100 movements over one financial year (an opening, then purchases, sales, adjustments and
// rentals going out and coming back): 200,000 movements. Goals: each dashboard report and the
// stock status load within 300 ms, the transfer screen's lists within 300 ms, the threshold
// screen within 500 ms, and a viewport of a 10,000-movement flow repainted within 16 ms.
namespace {

using namespace torvane;

constexpr int kProducts = 2'000;
constexpr int kMovementsPerProduct = 100;
constexpr int kCategories = 20;
constexpr int kCenters = 10;
constexpr std::uint64_t kSeed = 20240401;
// The last movement, k = 99, falls 99 * 365 / 100 = 361 days later, on 28 March 2025, so the books
// stay within the one financial year.
const QDate kYearStart(2024, 4, 1);

// Movements refer to a product by this text, so products and movements must both take it from
// here. Padding to four digits gives "Product 0007" for 7, and keeps text order the same as number
// order up to 9999.
QString productName(int p)
{
    return QStringLiteral("Product %1").arg(p, 4, 10, QLatin1Char('0'));
}

// The k-th movement of product p: its stored type, signed quantity and rate.
struct Movement
{
    // Points at a string literal, so it stays valid after the movement is copied or returned.
    const char *type;
    // Positive brings stock in and negative takes it out.
    double quantity;
    double rate;
};

// Draws from the caller's generator, so the figures depend on the order of the calls as well as on
// the seed. Over k = 0 to 99 a product gets 1 opening, 39 purchases, 40 sales, 10 adjustments and
// 10 rental movements.
Movement movementOf(int p, int k, std::mt19937_64 &random)
{
    std::uniform_int_distribution<int> units(1, 20);
    const double cost = 10 + p % 50;
    if (k == 0)
        return {"OPENING", 500, cost};
    switch (k % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        // A braced list is evaluated from left to right, so the quantity is drawn before the rate.
        // The rate is cost plus 0 to 4.
        return {"PURCHASE", double(units(random)), cost + units(random) % 5};
    case 8:
        // Gives -9 to 10, zero included.
        return {"ADJUSTMENT", double(units(random) - 10), cost};
    case 9:
        // Both directions carry the same type and only the sign tells them apart: k = 9 takes 2
        // out and k = 19 brings 2 back, so each product's rentals cancel out over 100 movements.
        return {"RENTAL_RETURN", k % 20 == 9 ? -2.0 : 2.0, cost * 2};
    default:
        return {"SALE", -double(units(random)), cost * 1.4};
    }
}

class StockBooks
{
public:
    static StockBooks &instance()
    {
        // Built on the first call, once main is running, and therefore destroyed before the
        // objects that were made ahead of main.
        static StockBooks books;
        return books;
    }

private:
    StockBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("stock.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("stock@example.test", "long-bench-password-1");
        // Read after the sign-up, because the movement rows below carry this id.
        const QString user = SupabaseService::getCurrentUserId().value_or(QString());
        RowList categories, centers, products;
        for (int c = 0; c < kCategories; ++c)
            categories.append({{"category_name", QStringLiteral("Category %1").arg(c)}});
        for (int c = 0; c < kCenters; ++c)
            centers.append({{"center_name", QStringLiteral("Centre %1").arg(c)}});
        // As 10 divides 20, a category lies wholly in one centre: product 25 is in Category 5 and
        // Centre 5, and so is product 45.
        for (int p = 0; p < kProducts; ++p)
            products.append({{"product_name", productName(p)},
                {"category", QStringLiteral("Category %1").arg(p % kCategories)},
                {"material_center", QStringLiteral("Centre %1").arg(p % kCenters)},
                {"unit", p % 3 ? QStringLiteral("PCS") : QStringLiteral("KGS")},
                {"minimum_stock", 50 + p % 100}});
        db().from("categories").insert(categories).execute();
        db().from("material_centers").insert(centers).execute();
        db().from("products").insert(products).execute();
        // One generator runs through all the products, so changing the loop order or the counts
        // changes the figures that follow.
        std::mt19937_64 random(kSeed);
        RowList batch;
        for (int p = 0; p < kProducts; ++p) {
            for (int k = 0; k < kMovementsPerProduct; ++k) {
                const Movement m = movementOf(p, k, random);
                // The product number becomes seconds past nine, so products moving on the same day
                // have different times: product 1999 moves at 09:33:19.
                const QDateTime at(
                    kYearStart.addDays(k * 365 / kMovementsPerProduct), QTime(9, 0).addSecs(p));
                // The value uses the size of the quantity, so outgoing movements also have a
                // positive one. The id is unique across the books: product 3, movement 7 gives
                // 307.
                batch.append({{"user_id", user}, {"product_name", productName(p)},
                    {"transaction_type", QString::fromLatin1(m.type)},
                    {"total_units_quantity", m.quantity}, {"rate", m.rate},
                    {"total_units_value", std::abs(m.quantity) * m.rate},
                    {"transaction_date", DateFormat::isoLocal(at)},
                    {"transaction_id", QString::number(p * kMovementsPerProduct + k)}});
                // Nothing is written after the loops, so kProducts * kMovementsPerProduct must
                // stay a multiple of 1000 or the last rows would be left out.
                if (batch.size() == 1000) {
                    db().from("stock_transactions").insert(batch).execute();
                    batch.clear();
                }
            }
        }
        // Runs after the last batch, since the rows went straight into the table and the figures
        // have to cover them all.
        CentralizedStockService::recalculateStockFigures();
    }
    // The store closes before its folder goes (the client outlives these books).
    ~StockBooks() { SupabaseService::installClient(nullptr); }

    QTemporaryDir m_dir;
};

void stockAnalytics(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockAnalytics());
}
// Real time counts the waits and the work of other threads, which the main thread's CPU time would
// leave out.
BENCHMARK(stockAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

void movementAnalysis(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockMovementAnalysis());
}
BENCHMARK(movementAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dashboard's analytics and movement analysis from one read of the movement totals.
void analyticsAndMovement(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockAnalyticsAndMovement());
}
BENCHMARK(analyticsAndMovement)->Unit(benchmark::kMillisecond)->UseRealTime();

void cogsReport(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getCOGSReport());
}
BENCHMARK(cogsReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// Repeats the read of stockAnalytics and adds the making of the rows, so the gap between the two
// results is the cost of the rows.
void stockStatusLoad(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            StockStatusRows::fromAnalytics(CentralizedStockService::getStockAnalytics()));
}
BENCHMARK(stockStatusLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// One iteration reads all three lists in turn, so the result is their sum.
void transferLists(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CentralizedStockService::getCurrentStockStatus(ProductService::getAllProducts()));
        benchmark::DoNotOptimize(MaterialCenterService::getAllMaterialCenters());
        benchmark::DoNotOptimize(CategoryService::getAllCategories());
    }
}
BENCHMARK(transferLists)->Unit(benchmark::kMillisecond)->UseRealTime();

void thresholdLoad(benchmark::State &state)
{
    StockBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(StockThresholds::load());
}
BENCHMARK(thresholdLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 movements of 200 products laid out 1326 px wide; one 1366 by 768 viewport from the
// middle of the drawing is painted, at the scale given (in tenths).
void flowRepaint(benchmark::State &state)
{
    QList<StockTransactionModel> movements;
    std::mt19937_64 random(kSeed);
    for (int i = 0; i < 10'000; ++i) {
        // Movements are interleaved by product: i = 403 is movement 2 of product 3, dated 3 April.
        // The first 200 are all openings.
        const int p = i % 200;
        const Movement m = movementOf(p, i / 200, random);
        StockTransactionModel model;
        model.productId = model.productName = productName(p);
        model.transactionType = StockTransactionModel::parseType(QString::fromLatin1(m.type));
        model.quantity = m.quantity;
        model.rate = m.rate;
        model.amount = std::abs(m.quantity) * m.rate;
        model.transactionDate = QDateTime(kYearStart.addDays(i / 200), QTime(10, 0));
        movements.append(model);
    }
    const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 1326);
    const double scale = state.range(0) / 10.0;
    QImage image(1366, 768, QImage::Format_ARGB32_Premultiplied);
    // In image pixels, because the translation is applied before the scale. It puts the middle of
    // the drawing at the top edge of the image.
    const QPointF origin(20, -layout.height() / 2 * scale);
    for (auto _ : state) {
        // A new painter starts with a plain transform; with one kept across iterations the
        // translation and scale would pile up.
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        painter.translate(origin);
        painter.scale(scale, scale);
        // The image's rectangle in drawing coordinates: at scale 0.5 it covers 2732 by 1536, four
        // times the area at full scale.
        const QRectF exposed = painter.transform().inverted().mapRect(QRectF(image.rect()));
        TransactionFlowPainter(movements, layout).paint(painter, exposed);
    }
    state.counters["canvas_height"] = layout.height();
}
BENCHMARK(flowRepaint)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Made before main: a private home, an offscreen platform to paint on, and quiet diagnostics.

struct OffscreenPlatform
{
    OffscreenPlatform()
    {
        // A platform already chosen in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

// Must stay above kHome, so that the variable is set before PaintHome is built.
const OffscreenPlatform kPlatform;
const torvane::bench::PaintHome kHome;
const torvane::bench::QuietDiagnostics kQuiet;

} // namespace

BENCHMARK_MAIN();
