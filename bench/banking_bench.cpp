/*
 * Times an account ledger over a date window, the matching of a bank statement against that
 * ledger, and the reading of a statement full of bad lines. The first two share BankBooks, built
 * on the first call to instance() from entries generated in memory and then posted to a local
 * store. The same entries are written out again as the bank's CSV, so the statement describes
 * movements the ledger holds. The third needs no books, only text.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/money.h"
#include "services/banking/bank_reconciliation.h"
#include "services/banking/bank_statement_csv.h"
#include "services/ledger/account_ledger_service.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

// A bank account with 100,000 entries over the three years up to today, each voucher against one
// of 50 other accounts. Goals: the 90-day ledger with its opening balance 150 ms; a statement of
// 10,000 lines parsed and matched against that ledger 300 ms; the largest statement file an
// import reads, every line unreadable, 3 s.
namespace {

using namespace torvane;

torvane::bench::BenchHome home;

constexpr int kEntries = 100'000;
constexpr int kDays = 3 * 365;
constexpr int kStatementLines = 10'000;
const QString kBank = QStringLiteral("HDFC Current");

// One movement on the bank account, in paise and seen from the books: exactly one of debit and
// credit is non-zero. `other` is the number of the party on the opposite line, 0 to 49.
struct Entry
{
    QDateTime date;
    std::int64_t debit;
    std::int64_t credit;
    int other;
};

std::vector<Entry> generateEntries()
{
    // The fixed seed repeats the same amounts, directions and parties on each run with the same
    // standard library; only the dates move with today. The order of the draws (amount, direction,
    // party) is part of that: changing it changes the data.
    std::mt19937_64 random(20240501);
    std::uniform_int_distribution<std::int64_t> paise(100, 2'000'000);
    std::uniform_int_distribution<int> other(0, 49);
    const QDateTime first(QDate::currentDate().addDays(-kDays), QTime(9, 0));
    std::vector<Entry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const std::int64_t amount = paise(random);
        const bool in = random() % 2 == 0;
        // Entries lie about 946 seconds apart (1095 * 86400 / 100000), some 91 a day, and are in
        // date order, which statementFile relies on when it takes the last ones.
        entries.push_back({first.addSecs(qint64(i) * kDays * 86400 / kEntries), in ? amount : 0,
            in ? 0 : amount, other(random)});
    }
    return entries;
}

class BankBooks
{
public:
    static BankBooks &instance()
    {
        static BankBooks books;
        return books;
    }
    // Uninstalls the client before m_dir and its database are destroyed.
    ~BankBooks() { SupabaseService::installClient(nullptr); }
    const std::vector<Entry> &entries() const { return m_entries; }

private:
    BankBooks()
        : m_entries(generateEntries())
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("bank.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("bank-bench@example.test", "long-bench-password-1");
        RowList accounts {{{"account_name", kBank}, {"group_account", "Bank Accounts"}}};
        for (int i = 0; i < 50; ++i)
            accounts.append({{"account_name", QStringLiteral("Party %1").arg(i)}});
        // Only ids are selected, so this relies on rows coming back in the order they were
        // inserted: the bank, then the parties by number.
        for (const Row &row : db().from("accounts").insert(accounts).select("id").execute())
            m_ids.append(row.value("id"));
        // All 100 batches of 1,000 go into one atomic call. The ids in m_ids must be filled by
        // now, as post puts them on each line.
        db().atomically([&] {
            for (std::size_t start = 0; start < m_entries.size(); start += 1000)
                post(start, std::min(m_entries.size(), start + 1000));
        });
    }

    void post(std::size_t from, std::size_t to)
    {
        RowList headers;
        for (std::size_t i = from; i < to; ++i)
            headers.append({{"voucher_no", QStringLiteral("BV-%1").arg(i)},
                {"voucher_type", m_entries[i].debit ? "RECEIPT" : "PAYMENT"},
                {"transaction_date", m_entries[i].date.toString(Qt::ISODate)}});
        const RowList ids = db().from("transactions").insert(headers).select("id").execute();
        RowList lines;
        for (std::size_t i = from; i < to; ++i) {
            const Entry &e = m_entries[i];
            // Pairs each voucher with its id by position, so the ids must come back in the order
            // of the headers.
            const QVariant id = ids[qsizetype(i - from)].value("id");
            const double debit = Money::fromPaise(e.debit).toDouble();
            const double credit = Money::fromPaise(e.credit).toDouble();
            // Postings name each entry's account by its id as well.
            lines.append({{"transaction_id", id}, {"account", kBank}, {"account_id", m_ids[0]},
                {"debit_amount", debit}, {"credit_amount", credit}, {"entry_order", 0}});
            // The opposite line swaps debit and credit, so each voucher balances. The bank holds
            // index 0 in m_ids, hence the + 1: party 7 is m_ids[8].
            lines.append(
                {{"transaction_id", id}, {"account", QStringLiteral("Party %1").arg(e.other)},
                    {"account_id", m_ids[e.other + 1]}, {"debit_amount", credit},
                    {"credit_amount", debit}, {"entry_order", 1}});
        }
        db().from("transaction_entries").insert(lines).execute();
    }

    QTemporaryDir m_dir;
    std::vector<Entry> m_entries;
    QVariantList m_ids; // the bank first, then the parties
};

QDateTime windowStart()
{
    return QDateTime::currentDateTime().addDays(-90);
}

void ninetyDayLedger(benchmark::State &state)
{
    BankBooks::instance();
    qsizetype rows = 0;
    // The window holds about 8,200 of the 100,000 entries; the older ones count only towards the
    // opening balance.
    for (auto _ : state) {
        const auto statement = AccountLedgerService::getAccountStatement(
            kBank, windowStart(), QDateTime::currentDateTime());
        rows = statement.rows.size();
        benchmark::DoNotOptimize(statement.opening);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(ninetyDayLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bank's side of the last 10,000 entries, a day later each, as the CSV a bank sends.
QByteArray statementFile()
{
    const std::vector<Entry> &entries = BankBooks::instance().entries();
    QByteArray csv = "Date,Narration,Chq No,Withdrawal,Deposit,Balance\r\n";
    // The last 10,000 entries cover about 110 days.
    for (std::size_t i = entries.size() - kStatementLines; i < entries.size(); ++i) {
        const Entry &e = entries[i];
        // Sides are swapped: a credit in the books is the bank's withdrawal, a debit its deposit.
        // The narration contains a comma and so must stay quoted, or the amounts would shift by a
        // column. Cheque number and balance are left empty.
        csv += e.date.date().addDays(1).toString("dd/MM/yyyy").toUtf8() + ",\"NEFT, party "
            + QByteArray::number(e.other) + "\",," + Money::fromPaise(e.credit).toString().toUtf8()
            + "," + Money::fromPaise(e.debit).toString().toUtf8() + ",\r\n";
    }
    return csv;
}

void statementParsedAndMatched(benchmark::State &state)
{
    // Also builds the books, through BankBooks::instance(), so it must come before the ledger is
    // read.
    const QByteArray csv = statementFile();
    // Read once, outside the loop, so that only parsing and matching are timed. The 400 days hold
    // about 36,500 entries, well beyond the 110 days the statement covers, so the matcher has many
    // rows to rule out.
    const RowList ledger = AccountLedgerService::getAccountStatement(
        kBank, QDateTime::currentDateTime().addDays(-400), QDateTime::currentDateTime())
                               .rows;
    int matched = 0;
    for (auto _ : state) {
        const BankStatementCsv::Read read = BankStatementCsv::read(csv, 1);
        matched = BankReconciliation::match(read.lines, ledger).matched;
    }
    state.counters["matched"] = matched;
    state.counters["ledger_rows"] = double(ledger.size());
}
BENCHMARK(statementParsedAndMatched)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest file an import reads, every line unreadable.
QByteArray unreadableStatement()
{
    QByteArray csv = "Date,Narration,Chq No,Withdrawal,Deposit,Balance\r\n";
    // February has no 31st, so the date cannot be read, though the row has all six columns and a
    // well-formed quoted amount.
    const QByteArray line = "31/02/2024,\"NEFT, party 7\",,\"1,500.00\",,\r\n";
    csv.reserve(BankStatementCsv::kMaxBytes);
    // Adds whole lines only and stops before the limit would be passed, so the file is at most
    // kMaxBytes long and has no cut line.
    while (csv.size() + line.size() <= BankStatementCsv::kMaxBytes)
        csv += line;
    return csv;
}

void unreadableStatementAtTheLimit(benchmark::State &state)
{
    const QByteArray csv = unreadableStatement();
    int unreadable = 0;
    for (auto _ : state) {
        const BankStatementCsv::Read read = BankStatementCsv::read(csv, 1);
        // Bad lines are counted in two places: those listed in problems and the number held in
        // unlisted. The sum covers both.
        unreadable = int(read.problems.size()) + read.unlisted;
    }
    state.counters["unreadable_lines"] = unreadable;
}
BENCHMARK(unreadableStatementAtTheLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
