/*
 * Times GST analytics over one financial year of sales and purchases in a local database. The
 * books are built once, on first use, under a newly signed-up user. One benchmark loads the year
 * with its comparison period, one loads a single product, and one sorts usage lines that were
 * loaded beforehand.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/date_format.h"
#include "services/gst/gst_analytics_service.h"
#include "services/gst/gst_usage_register.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A financial year of 10,000 sales with their GST in the tax columns and 10,000 purchases with
// their GST as CGST and SGST bill sundries, each bill of two item lines, spread over the year.
namespace {

using namespace torvane;

bench::BenchHome home;

constexpr int kBills = 10'000;
const QDate kYearStart(2024, 4, 1);

// Writes one side of the books in batches of 1000: bills first, then the lines that need their
// ids. Sales and purchases get the same amounts and dates and differ in where the tax is kept.
// Bill 0 is 1000.0 with 90.0 of CGST and 90.0 of SGST.
void writeBills(bool sale)
{
    const char *table = sale ? "sales" : "purchases";
    const char *key = sale ? "sale_id" : "purchase_id";
    for (int from = 0; from < kBills; from += 1000) {
        const int to = std::min(kBills, from + 1000);
        RowList bills;
        for (int i = from; i < to; ++i) {
            const double tax = (1000.0 + i % 500) * 0.09;
            // The date spreads the bills evenly by integer division: bills 0 to 27 fall on 1 April
            // 2024, bill 28 on the next day, and bill 9999 on day 364, which is 31 March 2025.
            Row bill {{"voucher_number", QStringLiteral("%1-%2").arg(sale ? "S" : "P").arg(i)},
                {"voucher_date",
                    DateFormat::isoLocal(
                        QDateTime(kYearStart.addDays(i * 365 / kBills), QTime(10, 0)))},
                {sale ? "account" : "party", QStringLiteral("Party %1").arg(i % 80)},
                {"total_item_amount", 1000.0 + i % 500}};
            if (sale) {
                bill.insert("cgst_amount", tax);
                bill.insert("sgst_amount", tax);
            }
            bills.append(bill);
        }
        const RowList ids = db().from(table).insert(bills).select("id").execute();
        RowList items, sundries;
        for (int i = from; i < to; ++i) {
            // Relies on the insert returning ids in the order of the rows, one for each; otherwise
            // lines would be attached to the wrong bill.
            const QVariant id = ids.at(i - from).value("id");
            const double amount = 1000.0 + i % 500;
            // The two lines split the bill 60 to 40, so 1000 becomes 600 and 400. The shift of 7
            // gives them different products.
            items.append({{key, id}, {"product_name", QStringLiteral("Item %1").arg(i % 50)},
                {"amount", amount * 0.6}});
            items.append({{key, id}, {"product_name", QStringLiteral("Item %1").arg((i + 7) % 50)},
                {"amount", amount * 0.4}});
            if (!sale)
                for (const char *tax : {"Input CGST 9%", "Input SGST 9%"})
                    sundries.append({{key, id}, {"label", tax}, {"amount", amount * 0.09}});
        }
        db().from(sale ? "sale_items" : "purchase_items").insert(items).execute();
        // Stays empty for sales, whose tax is already in the bill row.
        if (!sundries.isEmpty())
            db().from("purchase_bill_sundry").insert(sundries).execute();
    }
}

class GstAnalyticsBooks
{
public:
    static GstAnalyticsBooks &instance()
    {
        static GstAnalyticsBooks books;
        return books;
    }

private:
    GstAnalyticsBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("gst-analytics.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail(
            "gst-analytics-bench@example.test", "long-bench-password-1");
        writeBills(true);
        writeBills(false);
    }

    QTemporaryDir m_dir;
};

// Goal: the whole financial year within 300 ms.
void financialYear(benchmark::State &state)
{
    GstAnalyticsBooks::instance();
    qsizetype lines = 0;
    for (auto _ : state) {
        // The previous year lies wholly before the first bill, so its query runs but finds no
        // bills.
        const GstAnalyticsFigures figures = GstAnalyticsService::load({.from = kYearStart,
            .to = QDate(2025, 3, 31),
            .previous = std::pair {QDate(2023, 4, 1), QDate(2024, 3, 31)}});
        lines = figures.usage.size();
        benchmark::DoNotOptimize(figures.summary());
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(financialYear)->Unit(benchmark::kMillisecond)->UseRealTime();

void oneProduct(benchmark::State &state)
{
    GstAnalyticsBooks::instance();
    // Item 7 is on the first line of bills 7, 57 and so on, and on the second line of bills 0, 50
    // and so on: 400 lines a side, 800 in all.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GstAnalyticsService::load({.productWise = true, .product = QStringLiteral("Item 7")}));
}
BENCHMARK(oneProduct)->Unit(benchmark::kMillisecond)->UseRealTime();

// The register sorts once per load or change of order.
void registerRows(benchmark::State &state)
{
    GstAnalyticsBooks::instance();
    // Loaded outside the loop, so the timing covers the building of the sorted rows and no
    // database reads.
    const GstAnalyticsFigures figures
        = GstAnalyticsService::load({.from = kYearStart, .to = QDate(2025, 3, 31)});
    for (auto _ : state)
        benchmark::DoNotOptimize(GstUsageRegister::rows(figures.usage, "newest"));
}
BENCHMARK(registerRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
