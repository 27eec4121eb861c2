#include "bench_home.h"

#include "cloud/cloud_client.h"
#include "cloud/local_backend.h"
#include "cloud/supabase_service.h"
#include "core/clock.h"
#include "core/money.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/transaction_service.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/day_book_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/sales_service.h"
#include "ui/sales/sales_list_figures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

// Books built from a seed: 200 accounts and 100,000 vouchers of 2 to 4 lines over one financial
// year, every tenth voucher on "Cash", so Cash ends with 10,000 entries.
namespace {

using namespace torvane;

constexpr int kAccounts = 200;
// TORVANE_BENCH_VOUCHERS sets a smaller book for a quick look; the goals are for 100,000.
const int kVouchers = qEnvironmentVariableIsSet("TORVANE_BENCH_VOUCHERS")
    ? qEnvironmentVariableIntValue("TORVANE_BENCH_VOUCHERS")
    : 100'000;
constexpr std::uint64_t kSeed = 20240401;

struct Line
{
    int account;
    std::int64_t debit;
    std::int64_t credit;
};

struct Voucher
{
    int kind; // 0 receipt, 1 payment, 2 journal
    QDateTime date;
    std::vector<Line> lines;
};

QString accountName(int index)
{
    return index == 0 ? QStringLiteral("Cash")
                      : QStringLiteral("Account %1").arg(index, 3, 10, QLatin1Char('0'));
}

std::vector<Voucher> generateBooks()
{
    std::mt19937_64 random(kSeed);
    std::uniform_int_distribution<int> lineCount(2, 4);
    std::uniform_int_distribution<int> other(1, kAccounts - 1);
    std::uniform_int_distribution<std::int64_t> paise(100, 5'000'000);
    const QDateTime start(QDate(2024, 4, 1), QTime(9, 0));
    std::vector<Voucher> books;
    books.reserve(kVouchers);
    for (int i = 0; i < kVouchers; ++i) {
        Voucher voucher;
        voucher.kind = i % 3;
        voucher.date = start.addSecs(static_cast<qint64>(i) * 365 * 86400 / kVouchers);
        const int n = lineCount(random);
        std::vector<int> accounts;
        if (i % 10 == 0)
            accounts.push_back(0);
        while (static_cast<int>(accounts.size()) < n) {
            const int candidate = other(random);
            if (std::find(accounts.begin(), accounts.end(), candidate) == accounts.end())
                accounts.push_back(candidate);
        }
        std::int64_t total = 0;
        for (int k = 0; k + 1 < n; ++k) {
            const std::int64_t amount = paise(random);
            total += amount;
            voucher.lines.push_back({accounts[k], amount, 0});
        }
        voucher.lines.push_back({accounts[n - 1], 0, total});
        books.push_back(std::move(voucher));
    }
    return books;
}

class Books
{
public:
    static Books &instance()
    {
        static Books books;
        return books;
    }

    const std::vector<Voucher> &vouchers() const { return m_vouchers; }
    bool posted() const { return m_posted; }

    void post()
    {
        for (const Voucher &voucher : m_vouchers) {
            RowList lines;
            std::int64_t total = 0;
            for (const Line &line : voucher.lines) {
                total += line.debit;
                lines.append({{"account", accountName(line.account)},
                    {"debitAmount", Money::fromPaise(line.debit).toDouble()},
                    {"creditAmount", Money::fromPaise(line.credit).toDouble()},
                    {"shortNarration", QString()}});
            }
            const double amount = Money::fromPaise(total).toDouble();
            switch (voucher.kind) {
            case 0:
                TransactionService::createReceipt(
                    lines, "bench", voucher.date, "R", amount, amount);
                break;
            case 1:
                TransactionService::createPayment(
                    lines, "bench", voucher.date, "P", amount, amount);
                break;
            default:
                TransactionService::createJournal(
                    lines, "bench", voucher.date, "J", amount, amount);
                break;
            }
        }
        m_posted = true;
    }

    void ensurePosted()
    {
        if (!m_posted)
            post();
    }

private:
    Books()
        : m_vouchers(generateBooks())
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("bench.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("bench@example.test", "long-bench-password-1");
        RowList accounts;
        for (int i = 0; i < kAccounts; ++i)
            accounts.append({{"account_name", accountName(i)}, {"balance", 0.0}});
        db().from("accounts").insert(accounts).execute();
    }

    QTemporaryDir m_dir;
    std::vector<Voucher> m_vouchers;
    bool m_posted = false;
};

void postVouchers(benchmark::State &state)
{
    Books &books = Books::instance();
    for (auto _ : state) {
        if (books.posted()) {
            state.SkipWithError("books already posted");
            break;
        }
        books.post();
    }
    state.SetItemsProcessed(kVouchers);
    state.counters["vouchers_per_s"] = benchmark::Counter(kVouchers, benchmark::Counter::kIsRate);
}
BENCHMARK(postVouchers)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void accountLedger(benchmark::State &state)
{
    Books::instance().ensurePosted();
    std::size_t rows = 0;
    for (auto _ : state) {
        const RowList ledger = AccountLedgerService::getAccountLedger("Cash");
        rows = ledger.size();
        benchmark::DoNotOptimize(ledger);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(accountLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

void allAccountsBalance(benchmark::State &state)
{
    Books::instance().ensurePosted();
    for (auto _ : state)
        benchmark::DoNotOptimize(AccountLedgerService::getAllAccountsBalance("bench"));
}
BENCHMARK(allAccountsBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

void recalculateFiftyAccounts(benchmark::State &state)
{
    Books::instance().ensurePosted();
    QStringList names;
    for (int i = 0; i < 50; ++i)
        names.append(accountName(i * 4));
    for (auto _ : state)
        AccountLedgerService::recalculateAccountBalances(names);
}
BENCHMARK(recalculateFiftyAccounts)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 sales of 3 items over 50 products (TORVANE_BENCH_SALES for fewer), then 1,000 of them
// edited; the analytics are timed over the result.
const int kSales = qEnvironmentVariableIsSet("TORVANE_BENCH_SALES")
    ? qEnvironmentVariableIntValue("TORVANE_BENCH_SALES")
    : 10'000;
constexpr int kProducts = 50;
bool salesPosted = false;

RowList saleItems(int sale, int variant)
{
    RowList items;
    for (int k = 0; k < 3; ++k) {
        const int product = (sale * 3 + k) % kProducts;
        const double qty = 1 + (sale + k + variant) % 4;
        const double price = 10 + product;
        items.append({{"product_name", QStringLiteral("Product %1").arg(product)}, {"qty", qty},
            {"price", price}, {"amount", qty * price}});
    }
    return items;
}

void postSales(benchmark::State &state)
{
    Books::instance();
    for (auto _ : state) {
        if (salesPosted) {
            state.SkipWithError("sales already posted");
            break;
        }
        RowList accounts;
        for (const char *name : {"Sales", "Stock", "StockMaintain"})
            accounts.append({{"account_name", QString::fromLatin1(name)}, {"balance", 0.0}});
        db().from("accounts").insert(accounts).execute();
        for (int p = 0; p < kProducts; ++p) {
            const QString name = QStringLiteral("Product %1").arg(p);
            db().from("products").insert(Row {{"product_name", name}}).execute();
            CentralizedStockService::addOpeningStockTransaction(name, 1'000'000, "", 8 + p);
        }
        const QDateTime date(QDate(2024, 6, 1), QTime(10, 0));
        QStringList ids;
        for (int i = 0; i < kSales; ++i) {
            const Row result = SalesService::saveSale(accountName(1 + i % 100), {}, {}, {}, {},
                "GST", saleItems(i, 0), "Main", "", {}, date, QStringLiteral("SB-%1").arg(i));
            ids.append(result.value("sale_id").toString());
        }
        for (int i = 0; i < kSales / 10; ++i) {
            SalesService::saveSale(accountName(1 + i % 100), {}, {}, {}, {}, "GST", saleItems(i, 1),
                "Main", "", {}, date, QStringLiteral("SB-%1").arg(i), ids.at(i));
        }
        salesPosted = true;
    }
    const int bills = kSales + kSales / 10;
    state.counters["bills_per_s"] = benchmark::Counter(bills, benchmark::Counter::kIsRate);
}
BENCHMARK(postSales)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void stockAnalytics(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockAnalytics());
}
BENCHMARK(stockAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

void loadExistingSales(benchmark::State &state)
{
    if (!salesPosted) {
        state.SkipWithError("postSales runs first");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SalesService::loadExistingSales());
}
BENCHMARK(loadExistingSales)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sales list's own figures over every posted sale, as the list tab works them out.
const RowList &listedSales()
{
    static const RowList sales = SalesService::loadExistingSales();
    return sales;
}

void salesListColumns(benchmark::State &state)
{
    for (auto _ : state) {
        RowList shown;
        shown.reserve(listedSales().size());
        for (const Row &sale : listedSales())
            shown.append(SalesListFigures::displayRow(sale));
        benchmark::DoNotOptimize(shown);
    }
    state.counters["rows"] = double(listedSales().size());
}
BENCHMARK(salesListColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListTotals(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SalesListFigures::totalRow(listedSales()));
}
BENCHMARK(salesListTotals)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListSearchKeystroke(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SalesListFigures::search(listedSales(), QStringLiteral("sb-12")));
}
BENCHMARK(salesListSearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListSortByDate(benchmark::State &state)
{
    for (auto _ : state) {
        RowList rows = listedSales();
        SalesListFigures::sort(rows, QStringLiteral("voucher_date"), false);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(salesListSortByDate)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report screens over the same books: the vouchers' accounts placed in a small group tree,
// and one busy trading day (300 sales and 60 purchases of 3 items) on 15 Sep 2024.
const QDate kReportDay(2024, 9, 15);
bool reportBooksReady = false;

class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(kReportDay, QTime(18, 0)); }
    TimerId after(qint64, QObject *, std::function<void()>) override { return 0; }
    void cancel(TimerId) override { }
};

void ensureReportBooks()
{
    Books::instance().ensurePosted();
    if (reportBooksReady)
        return;
    const QList<std::pair<QString, QString>> groups {{"Bank Accounts", "Current Assets"},
        {"Sundry Debtors", "Current Assets"}, {"Sundry Creditors", "Current Liabilities"},
        {"Capital Account", "Self"}, {"Expenses (Indirect)", "Expenses"},
        {"Expenses (Mfg/Development)", "Expenses"}, {"Income (Indirect)", "Income"}};
    RowList groupRows;
    for (const auto &[name, parent] : groups)
        groupRows.append({{"group_name", name}, {"parent_group", parent}});
    db().from("group_accounts").insert(groupRows).execute();
    for (int g = 0; g < groups.size(); ++g) {
        QVariantList names;
        for (int i = g; i < kAccounts; i += groups.size())
            names.append(accountName(i));
        db().from("accounts")
            .update({{"group_account", groups.at(g).first}})
            .in("account_name", names)
            .execute();
    }

    const QString day = kReportDay.toString(Qt::ISODate) + QStringLiteral("T10:00:00.000");
    RowList products;
    for (int p = 0; p < kProducts; ++p)
        products.append({{"cost_per_item", p % 5 == 0 ? 0.0 : 5.0 + p},
            {"current_stock_units_value", 1000.0 * p}, {"opening_stock_units_value", 800.0 * p}});
    const RowList productRows = db().from("products").insert(products).select("id").execute();
    auto trade = [&](const char *table, const char *itemTable, const char *key, int count) {
        RowList headers;
        for (int i = 0; i < count; ++i)
            headers.append({{"voucher_date", day}, {"total_item_amount", 100.0 + i}});
        const RowList ids = db().from(table).insert(headers).select("id").execute();
        RowList items;
        for (int i = 0; i < ids.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const int p = (i + k) % kProducts;
                Row item {{key, ids.at(i).value("id")},
                    {"product_name", QStringLiteral("Product %1").arg(p)}, {"qty", 1.0 + k}};
                if (QLatin1String(itemTable) == QLatin1String("sale_items"))
                    item.insert("product_id", productRows.at(p).value("id"));
                else
                    item.insert("amount", 20.0 * (1 + k));
                items.append(item);
            }
        db().from(itemTable).insert(items).execute();
    };
    trade("sales", "sale_items", "sale_id", 300);
    trade("purchases", "purchase_items", "purchase_id", 60);
    reportBooksReady = true;
}

void dayBook(benchmark::State &state)
{
    ensureReportBooks();
    FixedClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DayBookService::getTodayPurchaseData(&clock));
        benchmark::DoNotOptimize(DayBookService::getTodaySalesData(&clock));
        benchmark::DoNotOptimize(DayBookService::getTodayExpenseData(&clock));
        benchmark::DoNotOptimize(DayBookService::getTrueDailyPL(&clock));
    }
}
BENCHMARK(dayBook)->Unit(benchmark::kMillisecond)->UseRealTime();

void balanceSheetData(benchmark::State &state)
{
    ensureReportBooks();
    for (auto _ : state)
        benchmark::DoNotOptimize(BalanceSheetService::getBalanceSheetData());
}
BENCHMARK(balanceSheetData)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same books as a plain-text journal, so another engine can time them too.
void writeJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    int number = 0;
    for (const Voucher &voucher : Books::instance().vouchers()) {
        out << voucher.date.toString("yyyy/MM/dd") << " V" << ++number << '\n';
        for (const Line &line : voucher.lines) {
            const Money amount = Money::fromPaise(line.debit - line.credit);
            out << "    Books:" << accountName(line.account) << "  INR " << amount.toString()
                << '\n';
        }
        out << '\n';
    }
}

// Made before main: a private home first, then quiet diagnostics and the optional journal.
struct LedgerBenchSetup
{
    LedgerBenchSetup()
    {
        // A posting prints its diagnostic lines; at 100,000 vouchers they would be what is timed.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                fprintf(stderr, "%s\n", qPrintable(text));
        });
        if (const char *journal = std::getenv("TORVANE_BENCH_JOURNAL"))
            writeJournal(QString::fromLocal8Bit(journal));
    }
    ~LedgerBenchSetup() { SupabaseService::installClient(nullptr); }
};

const torvane::bench::BenchHome kHome;
const LedgerBenchSetup kSetup;

} // namespace

BENCHMARK_MAIN();
