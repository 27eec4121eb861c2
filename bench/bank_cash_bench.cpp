/*
 * Times three reports on money accounts, all reading one shared set of generated books. Each
 * benchmark calls MoneyBooks::instance() before its loop, so the build, done on the first call, is
 * not timed. The constructor installs the client, signs up, inserts the accounts and keeps their
 * ids, and only then posts the vouchers, because each line carries an account id. Amounts and
 * accounts follow from the voucher number alone, and dates from that number and today.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/date_range.h"
#include "core/money.h"
#include "services/analytics/bank_analytics_service.h"
#include "services/analytics/cash_analytics_service.h"
#include "services/reports/cash_book_service.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

// 100,000 vouchers of two lines over the year up to today, each against one of 50 parties: every
// tenth on "Cash", every seventh on one of three bank accounts, the rest between parties. Goals:
// the bank analytics, the cash analytics and one month of the "Cash" book each load in 300 ms.
namespace {

using namespace torvane;

torvane::bench::BenchHome home;

constexpr int kVouchers = 100'000;
constexpr int kDays = 365;
constexpr int kParties = 50;
const QStringList kBanks {
    QStringLiteral("HDFC Current"), QStringLiteral("SBI Savings"), QStringLiteral("Axis OD")};

class MoneyBooks
{
public:
    static MoneyBooks &instance()
    {
        static MoneyBooks books;
        return books;
    }
    // Uninstalls the client before the members go, while m_dir still holds the database.
    ~MoneyBooks() { SupabaseService::installClient(nullptr); }

private:
    MoneyBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("money.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("money-bench@example.test", "long-bench-password-1");
        RowList accounts {{{"account_name", "Cash"}, {"group_account", "Cash-in-hand"}}};
        for (const QString &bank : kBanks)
            accounts.append({{"account_name", bank}, {"group_account", "Bank Accounts"}});
        // In the chart only: post writes no line to this account.
        accounts.append({{"account_name", "Interest Income"}});
        for (int i = 0; i < kParties; ++i)
            accounts.append({{"account_name", QStringLiteral("Party %1").arg(i)}});
        // Ids are kept by name, so the order in which the rows come back does not matter here.
        for (const Row &row :
            db().from("accounts").insert(accounts).select("id, account_name").execute())
            m_ids.insert(row.value("account_name").toString(), row.value("id"));
        // One atomic call holds all 100 batches of 1,000, and the min keeps the last batch inside
        // kVouchers.
        db().atomically([&] {
            for (int start = 0; start < kVouchers; start += 1000)
                post(start, std::min(kVouchers, start + 1000));
        });
    }

    // The test for tens comes first, so voucher 70, divisible by both 10 and 7, goes to "Cash".
    // Voucher 7 goes to the bank at 7 % 3 = 1, "SBI Savings", and voucher 1 to "Party 13".
    QString firstAccount(int i) const
    {
        if (i % 10 == 0)
            return QStringLiteral("Cash");
        if (i % 7 == 0)
            return kBanks.at(i % 3);
        return QStringLiteral("Party %1").arg((i * 13) % kParties);
    }

    void post(int from, int to)
    {
        const QDateTime first(QDate::currentDate().addDays(-kDays), QTime(9, 0));
        RowList headers;
        // Vouchers fall about 315 seconds apart (365 * 86400 / 100000), some 274 a day. The
        // product reaches about 3.15 million million before the division, hence qint64.
        for (int i = from; i < to; ++i)
            headers.append({{"voucher_no", QStringLiteral("V-%1").arg(i)},
                {"voucher_type", i % 2 ? "RECEIPT" : "PAYMENT"},
                {"transaction_date",
                    first.addSecs(qint64(i) * kDays * 86400 / kVouchers).toString(Qt::ISODate)}});
        const RowList ids = db().from("transactions").insert(headers).select("id").execute();
        RowList lines;
        for (int i = from; i < to; ++i) {
            // Relies on the ids coming back in the order of the headers: voucher i sits at i -
            // from.
            const QVariant id = ids[i - from].value("id");
            // From 1.00 to 20,000.99. Voucher 1 gives 100 + 7919 = 8019 paise, or 80.19. The
            // product stays below 800 million, so it fits an int.
            const double amount = Money::fromPaise(100 + (i * 7919) % 2'000'000).toDouble();
            // The "Cash" vouchers are multiples of 10, so they take turns: 0 debits Cash, 10
            // credits it, 20 debits it again.
            const bool in = i % 4 < 2;
            const QString own = firstAccount(i);
            // Never the same party as firstAccount gives: 13i and 31i + 7 always differ by an odd
            // number, so they cannot agree modulo 50.
            const QString other = QStringLiteral("Party %1").arg((i * 31 + 7) % kParties);
            lines.append({{"transaction_id", id}, {"account", own},
                {"account_id", m_ids.value(own)}, {"debit_amount", in ? amount : 0.0},
                {"credit_amount", in ? 0.0 : amount}, {"entry_order", 0}});
            lines.append({{"transaction_id", id}, {"account", other},
                {"account_id", m_ids.value(other)}, {"debit_amount", in ? 0.0 : amount},
                {"credit_amount", in ? amount : 0.0}, {"entry_order", 1}});
        }
        db().from("transaction_entries").insert(lines).execute();
    }

    QTemporaryDir m_dir;
    QHash<QString, QVariant> m_ids;
};

void bankAnalytics(benchmark::State &state)
{
    MoneyBooks::instance();
    const QDate today = QDate::currentDate();
    qsizetype accounts = 0;
    for (auto _ : state)
        accounts
            = BankAnalyticsService::load(DateRange::monthHolding(today), today).accounts.size();
    state.counters["accounts"] = double(accounts);
}
BENCHMARK(bankAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

void cashAnalytics(benchmark::State &state)
{
    MoneyBooks::instance();
    const QDate today = QDate::currentDate();
    double in = 0;
    // The last pass's total leaves the loop as a counter, which also shows that the report found
    // data.
    for (auto _ : state)
        in = CashAnalyticsService::load(DateRange::monthHolding(today)).totalCashIn;
    state.counters["cash_in"] = in;
}
BENCHMARK(cashAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

void cashBookMonth(benchmark::State &state)
{
    MoneyBooks::instance();
    const QDate today = QDate::currentDate();
    qsizetype lines = 0;
    for (auto _ : state)
        lines = CashBookService::load("Cash", today.addDays(-30), today).lines.size();
    state.counters["lines"] = double(lines);
}
BENCHMARK(cashBookMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
