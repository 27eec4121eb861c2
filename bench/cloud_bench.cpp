// The embedded cloud client against the same work done with raw prepared SQLite statements:
// 100,000 transaction_entries written in batches inside one unit each, the ledger read of one
// account ordered by time, and that account's debits minus credits.
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/local/local_backend.h"
#include "core/date_format.h"
#include "core/money.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace torvane;

namespace {

// kRows has to be a multiple of kBatch, since the write loops run each batch to from + kBatch
// without checking kRows; here that gives 100 batches. It has to be a multiple of kAccounts too,
// or the row count check in BM_ReadAccountClient would not be exact.
constexpr int kRows = 100000;
constexpr int kBatch = 1000;
constexpr int kAccounts = 10;

torvane::bench::BenchHome &folder()
{
    static torvane::bench::BenchHome home;
    return home;
}

// Made before main, so the home is private before any benchmark runs.
const torvane::bench::BenchHome &kHome = folder();

// Accounts repeat every ten rows, so Account 3 owns rows 3, 13, 23 and so on, 10,000 of the
// 100,000.
QString account(int i)
{
    return QStringLiteral("Account %1").arg(i % kAccounts);
}

// One database with its signed-up user and one transaction for the entries to belong to. The
// backend is kept next to the client because the raw benchmarks need its databasePath() to open
// the same file themselves.
struct Store
{
    std::shared_ptr<cloud::LocalBackend> backend;
    std::unique_ptr<cloud::CloudClient> client;
    QString uid;
    qint64 transactionId = 0;
};

// Removes what an earlier round left under the same name, so a store starts from a new file.
// Sign-up comes before the first insert, so the client already has its user when the transaction
// is written.
Store openStore(const QString &name)
{
    const QString path = QDir(folder().path()).filePath(name);
    QFile::remove(path);
    Store s;
    s.backend
        = std::make_shared<cloud::LocalBackend>(path, cloud::LocalBackend::Options {{}, true});
    s.client = std::make_unique<cloud::CloudClient>(s.backend);
    s.uid = s.client->signUp(name + QStringLiteral("@example.com"), QStringLiteral("secret-123"))
                .user->id;
    s.transactionId = s.client->from("transactions")
                          .insert(Row {{"voucher_no", "JV_1001"}})
                          .select("id")
                          .single()
                          .value("id")
                          .toLongLong();
    return s;
}

// Odd rows are debits of 125.5, even rows credits of 99.25. Account 3 has odd rows alone, so its
// balance is 10,000 x 125.5 = 1,255,000. Both write paths take their rows from here and so share
// the cost of building them.
Row entry(int i, qint64 transactionId)
{
    return {{"transaction_id", transactionId}, {"account", account(i)},
        {"debit_amount", i % 2 ? 125.5 : 0.0}, {"credit_amount", i % 2 ? 0.0 : 99.25},
        {"entry_order", i}};
}

void clientInsert(Store &s)
{
    for (int from = 0; from < kRows; from += kBatch) {
        RowList batch;
        for (int i = from; i < from + kBatch; ++i)
            batch.push_back(entry(i, s.transactionId));
        s.client->atomically(
            [&] { s.client->from("transaction_entries").insert(batch).execute(); });
    }
}

// The yardstick for clientInsert: the same rows in the same batches through one prepared
// statement. It binds user_id and created_at itself, which entry() does not supply.
void rawInsert(SQLite::Database &raw, const QString &uid, qint64 transactionId)
{
    SQLite::Statement insert(raw,
        "INSERT INTO transaction_entries (user_id, transaction_id, account, account_id, "
        "debit_amount, credit_amount, short_narration, entry_order, created_at) "
        "VALUES (?, ?, ?, NULL, ?, ?, '', ?, ?)");
    const std::string user = uid.toStdString();
    for (int from = 0; from < kRows; from += kBatch) {
        // A Transaction destroyed without commit() rolls back, so an exception in the inner loop
        // drops the whole batch.
        SQLite::Transaction unit(raw);
        for (int i = from; i < from + kBatch; ++i) {
            const Row e = entry(i, transactionId);
            insert.bind(1, user);
            insert.bind(2, static_cast<int64_t>(transactionId));
            insert.bind(3, e.value("account").toString().toStdString());
            insert.bind(4, e.value("debit_amount").toDouble());
            insert.bind(5, e.value("credit_amount").toDouble());
            insert.bind(6, i);
            insert.bind(7, DateFormat::isoLocalNow().toStdString());
            insert.exec();
            // The statement must be reset before it can be bound and run again. A reset keeps the
            // old values, but the next row binds all seven anew.
            insert.reset();
        }
        unit.commit();
    }
}

Store &readStore()
{
    // Filled once and shared by the four read benchmarks, none of which writes to it, so the
    // inserts stay out of their timing loops.
    static Store s = [] {
        Store store = openStore(QStringLiteral("read.db"));
        clientInsert(store);
        return store;
    }();
    return s;
}

void BM_InsertClient(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store s = openStore(QStringLiteral("insert_client.db"));
        state.ResumeTiming();
        clientInsert(s);
    }
}

void BM_InsertRaw(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Store s = openStore(QStringLiteral("insert_raw.db"));
        // A second connection to the file the store has already made; without OPEN_CREATE a
        // missing file is an error. Declared after s, it closes before the store is released.
        SQLite::Database raw(s.backend->databasePath().toStdString(), SQLite::OPEN_READWRITE);
        state.ResumeTiming();
        rawInsert(raw, s.uid, s.transactionId);
    }
}

void BM_ReadAccountClient(benchmark::State &state)
{
    Store &s = readStore();
    for (auto _ : state) {
        const RowList rows = s.client->from("transaction_entries")
                                 .select("*")
                                 .eq("user_id", s.uid)
                                 .eq("account", account(3))
                                 .order("created_at", cloud::Order::Asc)
                                 .execute();
        // 100000 / 10 = 10,000 rows are expected; with another count the run is reported as an
        // error instead of a time.
        if (rows.size() != kRows / kAccounts)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_ReadAccountRaw(benchmark::State &state)
{
    Store &s = readStore();
    SQLite::Database raw(s.backend->databasePath().toStdString(), SQLite::OPEN_READONLY);
    // The columns stand in the order of names[], because the loop below pairs column c with
    // names[c]. A change to one needs the same change in the other and in the count of 10.
    SQLite::Statement read(raw,
        "SELECT id, user_id, transaction_id, account, account_id, debit_amount, credit_amount, "
        "short_narration, entry_order, created_at FROM transaction_entries "
        "WHERE user_id = ? AND account = ? ORDER BY created_at ASC");
    static const char *names[] = {"id", "user_id", "transaction_id", "account", "account_id",
        "debit_amount", "credit_amount", "short_narration", "entry_order", "created_at"};
    for (auto _ : state) {
        read.reset();
        read.bind(1, s.uid.toStdString());
        read.bind(2, account(3).toStdString());
        RowList rows;
        while (read.executeStep()) {
            Row row;
            for (int c = 0; c < 10; ++c) {
                const SQLite::Column column = read.getColumn(c);
                // A NULL column matches none of the branches and stays an invalid QVariant, but
                // its key is still added to the row.
                QVariant v;
                if (column.isInteger())
                    v = qlonglong(column.getInt64());
                else if (column.isFloat())
                    v = column.getDouble();
                else if (column.isText())
                    v = QString::fromUtf8(column.getText());
                row.insert(QLatin1String(names[c]), v);
            }
            rows.push_back(row);
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_AccountBalanceClient(benchmark::State &state)
{
    Store &s = readStore();
    for (auto _ : state) {
        // Summed here and not in SQL, with each amount turned into Money before subtracting, just
        // as in the raw version. The two therefore differ in how the rows are fetched.
        Money total;
        for (const Row &r : s.client->from("transaction_entries")
                                .select("debit_amount, credit_amount")
                                .eq("user_id", s.uid)
                                .eq("account", account(3))
                                .execute())
            total += Money::fromDouble(r.value("debit_amount").toDouble())
                - Money::fromDouble(r.value("credit_amount").toDouble());
        benchmark::DoNotOptimize(total);
    }
}

void BM_AccountBalanceRaw(benchmark::State &state)
{
    Store &s = readStore();
    SQLite::Database raw(s.backend->databasePath().toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement read(raw,
        "SELECT debit_amount, credit_amount FROM transaction_entries "
        "WHERE user_id = ? AND account = ?");
    for (auto _ : state) {
        // Needed from the second round on, when the statement has been stepped to its end and
        // would refuse new bindings.
        read.reset();
        read.bind(1, s.uid.toStdString());
        read.bind(2, account(3).toStdString());
        Money total;
        while (read.executeStep())
            total += Money::fromDouble(read.getColumn(0).getDouble())
                - Money::fromDouble(read.getColumn(1).getDouble());
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

// Fixed at three rounds, because each one writes 100,000 rows to a new database; otherwise the
// library would choose the count itself.
BENCHMARK(BM_InsertClient)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRaw)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAccountClient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAccountRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBalanceClient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountBalanceRaw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
