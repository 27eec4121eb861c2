// The embedded store's own costs: a fresh process opening kept books, and durable vouchers
// posted through the ledger service against the same vouchers written with raw SQLite at the
// same durability (WAL, synchronous=FULL, one unit per voucher).
//
// Goals: freshOpen 10 ms on books of 100,000 vouchers (run alone, on books kept in
// TORVANE_BENCH_STORE by an earlier run); postVouchers at least 0.9 of postVouchersRaw/day_totals
// in vouchers_per_s.
#include "bench_home.h"
#include "bench_vouchers.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_account_type_days.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_kept_table.h"
#include "cloud/local/local_ledger_days.h"
#include "cloud/local/local_line_bands.h"
#include "cloud/local/local_voucher_days.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/ledger/transaction_service.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace torvane;

constexpr int kAccounts = 200;
// TORVANE_BENCH_VOUCHERS sets the number of vouchers posted.
const int kVouchers = qEnvironmentVariableIsSet("TORVANE_BENCH_VOUCHERS")
    ? qEnvironmentVariableIntValue("TORVANE_BENCH_VOUCHERS")
    : 10'000;
constexpr const char *kEmail = "store-bench@example.test";
constexpr const char *kPassword = "long-bench-password-1";
const QString kRawUser = QStringLiteral("00000000-0000-4000-8000-000000000001");

// Set once any store of this process is open: a fresh open is only fresh before that.
bool g_opened = false;

using Line = bench::VoucherLine;
using Voucher = bench::BenchVoucher;

QString accountName(int index)
{
    return bench::benchAccountName(index);
}

const std::vector<Voucher> &vouchers()
{
    static const std::vector<Voucher> books = bench::generateVouchers(
        kVouchers, kAccounts, 20240401, QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    return books;
}

void setRate(benchmark::State &state)
{
    state.SetItemsProcessed(kVouchers);
    state.counters["vouchers_per_s"] = benchmark::Counter(kVouchers, benchmark::Counter::kIsRate);
}

void freshOpen(benchmark::State &state)
{
    const QString path = qEnvironmentVariable("TORVANE_BENCH_STORE");
    if (path.isEmpty() || !QFile::exists(path) || g_opened) {
        state.SkipWithError("run alone, on books an earlier run kept in TORVANE_BENCH_STORE");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            std::make_unique<cloud::LocalBackend>(path, cloud::LocalBackend::Options {{}, true}));
    g_opened = true;
}
BENCHMARK(freshOpen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Through the ledger service, as the voucher screens post. TORVANE_BENCH_STORE keeps the books
// (a new file only: kept books are never posted to again).
void postVouchers(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = qEnvironmentVariable("TORVANE_BENCH_STORE", dir.filePath("store.db"));
    if (QFile::exists(path)) {
        state.SkipWithError("the books are already kept; give a new TORVANE_BENCH_STORE");
        return;
    }
    g_opened = true;
    SupabaseService::installClient(std::make_shared<cloud::CloudClient>(
        std::make_shared<cloud::LocalBackend>(path, cloud::LocalBackend::Options {{}, true})));
    SupabaseService::signUpWithEmail(kEmail, kPassword);
    RowList accounts;
    for (int i = 0; i < kAccounts; ++i)
        accounts.append({{"account_name", accountName(i)}, {"balance", 0.0}});
    db().from("accounts").insert(accounts).execute();
    for (auto _ : state) {
        for (const Voucher &voucher : vouchers())
            bench::postVoucher(voucher);
    }
    SupabaseService::installClient(nullptr);
    setRate(state);
}
BENCHMARK(postVouchers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The floor for postVouchers: the same vouchers written into a store file of the same tables and
// indexes, one unit each: the header, its lines and each account's balance, with the numbers and
// account ids known beforehand. With day totals the store's own triggers keep its kept tables
// (day, voucher, line and account type-day totals), so both write the same rows; `bare` drops the
// tables.
void postVouchersRaw(benchmark::State &state, bool dayTotals)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.db"));
    g_opened = true;
    {
        cloud::LocalBackend made(path, cloud::LocalBackend::Options {{}, true});
    }
    SQLite::Database db(QFile::encodeName(path).toStdString(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA journal_mode = WAL");
    db.exec("PRAGMA synchronous = FULL");
    if (!dayTotals)
        for (const char *kept : {cloud::LocalLedgerDays::table, cloud::LocalVoucherDays::table,
                 cloud::LocalLineBands::table, cloud::LocalAccountTypeDays::table})
            cloud::LocalKeptTable::drop(db, kept);
    const std::string user = kRawUser.toStdString();
    std::vector<std::int64_t> ids;
    {
        SQLite::Transaction unit(db);
        SQLite::Statement add(
            db, "INSERT INTO accounts (user_id, account_name, balance) VALUES (?, ?, 0)");
        for (int i = 0; i < kAccounts; ++i) {
            add.bind(1, user);
            add.bind(2, accountName(i).toStdString());
            add.exec();
            add.reset();
            ids.push_back(db.getLastInsertRowid());
        }
        unit.commit();
    }
    std::vector<std::int64_t> balances(kAccounts, 0);
    SQLite::Statement header(db,
        "INSERT INTO transactions (user_id, voucher_no, voucher_seq, transaction_date, "
        "voucher_type, total_debit, total_credit, long_narration, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement entry(db,
        "INSERT INTO transaction_entries (user_id, transaction_id, account, account_id, "
        "debit_amount, credit_amount, short_narration, entry_order, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?)");
    SQLite::Statement balance(db, "UPDATE accounts SET balance = ? WHERE id = ? AND user_id = ?");
    static const char *const kTypes[] = {"RECEIPT", "PAYMENT", "JOURNAL"};
    static const char *const kPrefixes[] = {"RV", "PV", "JV"};
    std::int64_t sequence[3] = {0, 0, 0};
    for (auto _ : state) {
        for (const Voucher &voucher : vouchers()) {
            SQLite::Transaction unit(db);
            std::int64_t total = 0;
            for (const Line &line : voucher.lines)
                total += line.debit;
            const std::int64_t seq = ++sequence[voucher.kind];
            const std::string now = DateFormat::isoLocalNow().toStdString();
            header.bind(1, user);
            header.bind(2,
                QStringLiteral("%1_%2")
                    .arg(QLatin1String(kPrefixes[voucher.kind]))
                    .arg(seq)
                    .toStdString());
            header.bind(3, seq);
            header.bind(4, DateFormat::isoLocal(voucher.date).toStdString());
            header.bind(5, kTypes[voucher.kind]);
            header.bind(6, Money::fromPaise(total).toDouble());
            header.bind(7, Money::fromPaise(total).toDouble());
            header.bind(8, "Original Voucher: R | bench");
            header.bind(9, now);
            header.exec();
            header.reset();
            const std::int64_t id = db.getLastInsertRowid();
            int order = 0;
            for (const Line &line : voucher.lines) {
                entry.bind(1, user);
                entry.bind(2, id);
                entry.bind(3, accountName(line.account).toStdString());
                entry.bind(4, ids[line.account]);
                entry.bind(5, Money::fromPaise(line.debit).toDouble());
                entry.bind(6, Money::fromPaise(line.credit).toDouble());
                entry.bind(7, order++);
                entry.bind(8, now);
                entry.exec();
                entry.reset();
                balances[line.account] += line.debit - line.credit;
                balance.bind(1, Money::fromPaise(balances[line.account]).toDouble());
                balance.bind(2, ids[line.account]);
                balance.bind(3, user);
                balance.exec();
                balance.reset();
            }
            unit.commit();
        }
    }
    setRate(state);
}
BENCHMARK_CAPTURE(postVouchersRaw, day_totals, true)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(postVouchersRaw, bare, false)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Made before main: a private home first, then quiet diagnostics.
struct StoreBenchSetup
{
    StoreBenchSetup()
    {
        // A posting prints its diagnostic lines; thousands of them would be what is timed.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                fprintf(stderr, "%s\n", qPrintable(text));
        });
    }
};

const torvane::bench::BenchHome kHome;
const StoreBenchSetup kSetup;

} // namespace

BENCHMARK_MAIN();
