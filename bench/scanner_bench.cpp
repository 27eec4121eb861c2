#include "bench_home.h"

#include "services/scanner/product_lookup.h"
#include "ui/scanner/qr_label.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

// Goals: a scanned code found among 10,000 products in 5 ms (the worst case: only the last
// product's payload matches); the label picture drawn and encoded as PNG in 150 ms.
namespace {

using namespace torvane;

RowList scannerBenchEntries()
{
    RowList rows;
    for (int p = 0; p < 10000; ++p)
        rows.append({{"id", p}, {"product_name", QStringLiteral("Product %1").arg(p)},
            {"price", 10.0 + p}, {"category", "Grocery"}, {"unit", "Pcs"},
            {"qr_code",
                QStringLiteral("PRODUCT:Product %1|PRICE:%2.0|ID:1700000000000")
                    .arg(p)
                    .arg(10 + p)}});
    return ProductLookup::entriesFromRows(rows);
}

void lookUpAmongTenThousand(benchmark::State &state)
{
    const RowList entries = scannerBenchEntries();
    // The screen makes the codes once when its products load, not per scan.
    const ProductLookup::Codes codes = ProductLookup::codesOf(entries);
    const QString code = entries.last().value("qr_code").toString();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductLookup::find(entries, codes, code));
}
BENCHMARK(lookUpAmongTenThousand)->Unit(benchmark::kMillisecond)->UseRealTime();

void labelPicture(benchmark::State &state)
{
    const QString payload = "PRODUCT:Sugar Free Tea|PRICE:120.0|ID:1700000000000";
    for (auto _ : state) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QrLabel::picture(payload, "Sugar Free Tea").save(&png, "PNG");
        benchmark::DoNotOptimize(png.data());
    }
}
BENCHMARK(labelPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

const bool kScannerOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
const torvane::bench::BasicBenchHome<QGuiApplication> kScannerHome;

} // namespace

BENCHMARK_MAIN();
