/*
 * Times three loads of ProfitLossAnalyticsService against a book of vouchers held in a local
 * store. Whichever benchmark runs first builds the ProfitLossBooks singleton, which installs a
 * CloudClient over a LocalBackend in SupabaseService, signs in and, for a new store, posts the
 * vouchers in batches. The service calls take only a period or earlier figures, so they rely on
 * that installed client, and each benchmark must call instance() before its loop.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/organization/default_system_data_service.h"
#include "services/reports/profit_loss_analytics_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

// 100,000 vouchers over the financial year 2025-26 on the default chart: sales to 100 debtors
// with output GST, purchases from 50 creditors with input GST and expenses paid in cash, each
// with its bill rows where it has one, and the stock of 50 products moving with the bills.
// Goal: each load of a profit-and-loss screen 300 ms.
namespace {

using namespace torvane;

torvane::bench::BenchHome home;

constexpr int kVouchers = 100'000;
constexpr int kProducts = 50;
const DateRange kYear {QDate(2025, 4, 1), QDate(2026, 3, 31)};
constexpr const char *kEmail = "pl-bench@example.test";
constexpr const char *kPassword = "long-bench-password-1";

// Spreads the voucher numbers evenly and in date order over the 365 days, about 274 a day: 0 to
// 273 fall on 1 April 2025, 274 on 2 April, and 99,999 on 31 March 2026, so none leaves kYear.
QDateTime dayOf(int i)
{
    return QDateTime(kYear.from.addDays(qint64(i) * 365 / kVouchers), QTime(10, 0));
}

class ProfitLossBooks
{
public:
    static ProfitLossBooks &instance()
    {
        // Built once per process, however often the library calls a benchmark function while it
        // settles the iteration count. It is completed after the file-scope home and so destroyed
        // before it.
        static ProfitLossBooks books;
        return books;
    }
    // The destructor body runs before the members are destroyed, so the client is replaced before
    // m_dir deletes the directory that holds the default store.
    ~ProfitLossBooks() { SupabaseService::installClient(nullptr); }

private:
    // TORVANE_BENCH_STORE keeps the books in that file, and a later run reads them there.
    ProfitLossBooks()
    {
        const QString path = qEnvironmentVariable("TORVANE_BENCH_STORE", m_dir.filePath("pl.db"));
        // This must be asked before the backend is given the path, or a file made on opening would
        // pass for a kept one. Existence alone decides, so after a change to the data below, a
        // kept file has to be deleted to be built again.
        const bool kept = QFile::exists(path);
        auto backend
            = std::make_shared<cloud::LocalBackend>(path, cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        if (kept) {
            SupabaseService::signInWithEmail(kEmail, kPassword);
            return;
        }
        SupabaseService::signUpWithEmail(kEmail, kPassword);
        // The vouchers also post to Sales, Purchase, Cash and two expense accounts that are not
        // inserted below, so their names must match the default chart.
        DefaultSystemDataService::insertDefaultSystemData();
        RowList accounts;
        for (int i = 0; i < 100; ++i)
            accounts.append({{"account_name", QStringLiteral("Debtor %1").arg(i)},
                {"group_account", "Sundry Debtors"}});
        for (int i = 0; i < 50; ++i)
            accounts.append({{"account_name", QStringLiteral("Creditor %1").arg(i)},
                {"group_account", "Sundry Creditors"}});
        accounts.append({{"account_name", "Output IGST"}, {"group_account", "Duties & Taxes"},
            {"gst_type", "Output"}});
        accounts.append({{"account_name", "Input IGST"}, {"group_account", "Duties & Taxes"},
            {"gst_type", "Input"}});
        db().from("accounts").insert(accounts).execute();
        RowList products;
        for (int p = 0; p < kProducts; ++p)
            products.append({{"product_name", QStringLiteral("Product %1").arg(p)}});
        db().from("products").insert(products).execute();
        db().atomically([&] {
            // A hundred batches, all inside one atomically call. The min shortens the last batch
            // when kVouchers is no multiple of 1000.
            for (int from = 0; from < kVouchers; from += 1000)
                post(from, std::min(kVouchers, from + 1000));
        });
    }

    // Six of ten vouchers are sales, two purchases and two expenses.
    void post(int from, int to)
    {
        // Each batch has its own seed, so its amounts do not depend on the batches before it and
        // repeat from run to run with the same standard library.
        std::mt19937_64 random(20250401 + from);
        std::uniform_int_distribution<int> rupees(100, 20'000);
        RowList headers;
        for (int i = from; i < to; ++i)
            headers.append({{"voucher_no", QStringLiteral("V-%1").arg(i)},
                {"voucher_type",
                    i % 10 < 6       ? "SALES"
                        : i % 10 < 8 ? "PURCHASE"
                                     : "PAYMENT"},
                {"transaction_date", DateFormat::isoLocal(dayOf(i))}});
        // The entries need the voucher ids, so the headers go in first. Ids are matched by
        // position: in the batch from 1000, voucher 1203 takes ids.at(203), which needs them back
        // in insertion order.
        const RowList ids = db().from("transactions").insert(headers).select("id").execute();
        RowList lines, sales, purchases, movements;
        const auto line
            = [&](const QVariant &id, const QString &account, double debit, double credit) {
                  lines.append({{"transaction_id", id}, {"account", account},
                      {"debit_amount", debit}, {"credit_amount", credit}});
              };
        for (int i = from; i < to; ++i) {
            const QVariant id = ids.at(i - from).value("id");
            const double amount = rupees(random);
            // One tax value feeds both the ledger lines and the bill, so the two agree: an amount
            // of 1000 gives 180, a debit of 1180 to the party and credits of 1000 and 180.
            const double tax = Money::fromDouble(amount * 0.18).toDouble();
            const QString date = DateFormat::isoLocal(dayOf(i));
            const QString product = QStringLiteral("Product %1").arg(i % kProducts);
            if (i % 10 < 6) {
                const QString party = QStringLiteral("Debtor %1").arg(i % 100);
                line(id, party, amount + tax, 0);
                line(id, "Sales", 0, amount);
                line(id, "Output IGST", 0, tax);
                sales.append({{"voucher_number", QStringLiteral("S-%1").arg(i)},
                    {"voucher_date", date}, {"account", party}, {"total_item_amount", amount},
                    {"igst_amount", tax}, {"total_amount", amount + tax}});
                // The sign of the quantity carries the direction, while the value stays positive.
                // In every ten vouchers six sales take out 12 units and two purchases bring in 12,
                // so total stock stays level.
                movements.append({{"product_name", product}, {"transaction_type", "sale"},
                    {"total_units_quantity", -2.0}, {"total_units_value", amount},
                    {"transaction_date", date}});
            } else if (i % 10 < 8) {
                const QString party = QStringLiteral("Creditor %1").arg(i % 50);
                line(id, "Purchase", amount, 0);
                line(id, "Input IGST", tax, 0);
                line(id, party, 0, amount + tax);
                purchases.append({{"voucher_number", QStringLiteral("P-%1").arg(i)},
                    {"voucher_date", date}, {"party", party}, {"total_item_amount", amount},
                    {"igst_amount", tax}, {"total_amount", amount + tax}});
                movements.append({{"product_name", product}, {"transaction_type", "purchase"},
                    {"total_units_quantity", 6.0}, {"total_units_value", amount},
                    {"transaction_date", date}});
            } else {
                // Only numbers ending in 8 or 9 get here: 8 is travelling, 9 is rent. An expense
                // has two lines and no bill or stock movement.
                line(id, i % 2 ? "Rent Expenses" : "Travelling Expenses", amount, 0);
                line(id, "Cash", 0, amount);
            }
        }
        db().from("transaction_entries").insert(lines).execute();
        db().from("stock_transactions").insert(movements).execute();
        insertBills("sales", "sale_items", "sale_id", sales);
        insertBills("purchases", "purchase_items", "purchase_id", purchases);
    }

    // Gives each bill a single item for its amount before tax. The key names the item column that
    // holds the bill's id, and ids and bills are paired by index.
    static void insertBills(
        const char *table, const char *itemTable, const char *key, const RowList &bills)
    {
        const RowList ids = db().from(table).insert(bills).select("id").execute();
        RowList items;
        for (qsizetype i = 0; i < ids.size(); ++i)
            items.append({{key, ids.at(i).value("id")},
                {"product_name", QStringLiteral("Product %1").arg(i % kProducts)}, {"qty", 2.0},
                {"amount", bills.at(i).value("total_item_amount")}});
        db().from(itemTable).insert(items).execute();
    }

    QTemporaryDir m_dir;
};

// The analytics screen's load: the year's figures, then its detail lists.
void profitLossYear(benchmark::State &state)
{
    // Called ahead of the loop, so building the books stays out of the measured time.
    ProfitLossBooks::instance();
    double revenue = 0;
    // The dues are aged the day after the year, as the screen's clock would.
    const QDateTime now(kYear.to.addDays(1), QTime(10, 0));
    for (auto _ : state) {
        const ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(kYear);
        benchmark::DoNotOptimize(ProfitLossAnalyticsService::getDetails(pl, now));
        revenue = pl.revenue.toDouble();
    }
    // Shows the last pass's revenue beside the time, so a run over different data can be told
    // apart.
    state.counters["revenue"] = revenue;
}
// Wall-clock time also counts waiting and work on other threads, which the main thread's CPU time
// would miss.
BENCHMARK(profitLossYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analytics screen's first load, on its default period: one month of the year.
void profitLossMonth(benchmark::State &state)
{
    ProfitLossBooks::instance();
    // October's 31 days hold about 8,500 of the vouchers.
    const DateRange month {QDate(2025, 10, 1), QDate(2025, 10, 31)};
    const QDateTime now(month.to.addDays(1), QTime(10, 0));
    double revenue = 0;
    for (auto _ : state) {
        const ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(month);
        benchmark::DoNotOptimize(ProfitLossAnalyticsService::getDetails(pl, now));
        revenue = pl.revenue.toDouble();
    }
    state.counters["revenue"] = revenue;
}
BENCHMARK(profitLossMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw view's load: the twelve months' figures alone.
void profitLossRawView(benchmark::State &state)
{
    // With a benchmark filter this may be the first to run, so it cannot leave the books to the
    // others.
    ProfitLossBooks::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ProfitLossAnalyticsService::getAnalytics({QDate(2025, 6, 16), QDate(2026, 6, 15)}));
}
// The period runs past the last voucher on 31 March 2026, so 289 of its 365 days have any, about
// 79,000 vouchers.
BENCHMARK(profitLossRawView)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
