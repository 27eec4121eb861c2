/*
 * Times what a budget screen does in three steps: reading accounts, budgets and spending from the
 * store, joining them into rows, and filling two card lists from those rows. BudgetBooks seeds the
 * store once, on the first call to instance(), and leaves the figures it read in an AccountState.
 * The first benchmark goes back to the store on each pass, while the other two work from that
 * state, so the cost of reading stays out of their times.
 */
#include "paint_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/ledger/account_service.h"
#include "services/state/account_state.h"
#include "ui/budgets/budget_entries.h"
#include "ui/stock/lazy_card_list.h"

#include <QPushButton>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

// 1,000 budgeted accounts over 100,000 voucher lines. Goals: what the budget screen reads as it
// opens (the accounts, their budgets and what each has spent, summed by the store) 300 ms; once
// read, the accounts with their budget figures 500 ms, and both budget lists filled with them
// 500 ms.
namespace {

using namespace torvane;

// Built before main, and so destroyed after the books, which are made later inside instance(). The
// list benchmark creates widgets, which need the application to exist.
const torvane::bench::PaintHome kBudgetHome;

// With 100,000 lines spread at random, an account gets about 100 of them.
constexpr int kAccounts = 1000;
constexpr int kVouchers = 50'000; // two lines each

class BudgetBooks
{
public:
    static BudgetBooks &instance()
    {
        static BudgetBooks books;
        return books;
    }
    // Runs before the members are destroyed, so the client is gone before m_dir removes the
    // database.
    ~BudgetBooks() { SupabaseService::installClient(nullptr); }
    AccountState &state() { return m_state; }

private:
    BudgetBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("budget.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("budget-bench@example.test", "long-bench-password-1");
        RowList accounts;
        // Budgets run from 10,000 to 10,999, so each account's figure is different.
        for (int i = 0; i < kAccounts; ++i)
            accounts.append(
                {{"account_name", QStringLiteral("Account %1").arg(i)}, {"budget", 10'000 + i}});
        db().from("accounts").insert(accounts).execute();
        // A fixed seed gives the same accounts and amounts on each run with the same standard
        // library.
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> account(0, kAccounts - 1);
        std::uniform_int_distribution<int> amount(1, 5000);
        const char *kinds[] = {"PAYMENT", "RECEIPT", "JOURNAL", "CONTRA"};
        db().atomically([&] {
            // Each batch is a full 1,000 with no check for a short last one, so kVouchers must
            // stay a multiple of 1,000.
            for (int start = 0; start < kVouchers; start += 1000) {
                RowList headers;
                for (int i = start; i < start + 1000; ++i)
                    headers.append({{"voucher_no", QStringLiteral("V-%1").arg(i)},
                        {"voucher_type", kinds[i % 4]},
                        {"transaction_date", QStringLiteral("2024-04-01T09:00:00")}});
                const RowList ids
                    = db().from("transactions").insert(headers).select("id").execute();
                RowList lines;
                // The lines are drawn as the ids are walked, so the order in which the ids come
                // back does not matter.
                for (const Row &id : ids) {
                    // One value serves both lines, so each voucher balances. It is a whole number
                    // from 1 to 5000.
                    const double value = amount(random);
                    lines.append({{"transaction_id", id.value("id")},
                        {"account", QStringLiteral("Account %1").arg(account(random))},
                        {"debit_amount", value}, {"credit_amount", 0}});
                    lines.append({{"transaction_id", id.value("id")},
                        {"account", QStringLiteral("Account %1").arg(account(random))},
                        {"debit_amount", 0}, {"credit_amount", value}});
                }
                db().from("transaction_entries").insert(lines).execute();
            }
        });
        // Must come after the entries are posted: the spending is read from the store here, and
        // the state keeps these figures for the benchmarks that use it.
        m_state.adoptBooks(QStringLiteral("bench"),
            AccountState::readBudgetedBooks(AccountService::getAccounts()));
    }

    QTemporaryDir m_dir;
    AccountState m_state;
};

void budgetScreenRead(benchmark::State &state)
{
    BudgetBooks::instance();
    qsizetype spending = 0;
    // Both calls are inside the loop, so each pass reads the accounts again as well as their
    // budgets and spending.
    for (auto _ : state)
        spending = AccountState::readBudgetedBooks(AccountService::getAccounts()).spending.size();
    state.counters["accounts"] = double(spending);
}
BENCHMARK(budgetScreenRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void accountsWithBudgetInfo(benchmark::State &state)
{
    AccountState &books = BudgetBooks::instance().state();
    qsizetype rows = 0;
    // Works on the books adopted in the constructor; only the joining of accounts with their
    // figures is timed.
    for (auto _ : state)
        rows = books.getAccountsWithBudgetInfo().size();
    state.counters["accounts"] = double(rows);
}
BENCHMARK(accountsWithBudgetInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

void bothBudgetListsFill(benchmark::State &state)
{
    // Fetched once, outside the timing. Both lists' builders hold it by reference, so it must
    // outlive them, as it does here.
    const RowList rows = BudgetBooks::instance().state().getAccountsWithBudgetInfo();
    // As the screen fills them: the entries in view are built, the rest as they scroll in.
    for (auto _ : state) {
        // Both lists are local to the pass, so each pass fills new ones and its time includes
        // destroying them. The two empty callbacks stand where the screen's actions would go.
        LazyCardList create(int(rows.size()), [&rows](int index) -> QWidget * {
            return BudgetEntries::budgetEntry(
                rows[index], [] {}, [] {});
        });
        LazyCardList summary(int(rows.size()),
            [&rows](int index) -> QWidget * { return BudgetEntries::summaryEntry(rows[index]); });
        benchmark::DoNotOptimize(create.builtCount() + summary.builtCount());
    }
    // Counts the entries the two lists stand for, 1,000 accounts twice, not the widgets built.
    state.counters["entries"] = double(rows.size() * 2);
}
BENCHMARK(bothBudgetListsFill)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
