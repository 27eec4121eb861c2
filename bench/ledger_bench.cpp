#include "bench_home.h"
#include "bench_vouchers.h"
#include "quiet_diagnostics.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/clock.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/analytics/account_analysis_figures.h"
#include "services/analytics/analytics_hub_figures.h"
#include "services/analytics/expense_analytics_service.h"
#include "services/analytics/voucher_flow_service.h"
#include "services/banking/bank_voucher_list.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/party_dues_service.h"
#include "services/ledger/transaction_service.h"
#include "services/masters/account_master_service.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/day_book_figures.h"
#include "services/reports/day_book_service.h"
#include "services/reports/group_ledger_service.h"
#include "services/reports/profit_loss_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/stock_movement_pages.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "services/trade/trade_list_pages.h"
#include "ui/purchase/purchase_list_filters.h"
#include "ui/reports/balance_sheet_sections.h"
#include "ui/trade/trade_list_figures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

// Books built from a seed: 200 accounts and 100,000 vouchers of 2 to 4 lines spread over one
// financial year, every tenth voucher on "Cash", so Cash ends with 10,000 entries; the report
// books add sales and purchases with GST over the same year.
namespace {

using namespace torvane;

constexpr int kAccounts = 200;
// TORVANE_BENCH_VOUCHERS sets a smaller book for a quick look; the goals are for 100,000.
const int kVouchers = qEnvironmentVariableIsSet("TORVANE_BENCH_VOUCHERS")
    ? qEnvironmentVariableIntValue("TORVANE_BENCH_VOUCHERS")
    : 100'000;
constexpr std::uint64_t kSeed = 20240401;

using Line = bench::VoucherLine;
using Voucher = bench::BenchVoucher;

QString accountName(int index)
{
    return bench::benchAccountName(index);
}

const QDate kYearStart(2024, 4, 1);

// The i-th of n events spread evenly over the financial year, at 10:00.
QDateTime dayOfYear(int i, int n)
{
    return QDateTime(kYearStart.addDays(qint64(i) * 365 / n), QTime(10, 0));
}

std::vector<Voucher> generateBooks()
{
    return bench::generateVouchers(kVouchers, kAccounts, kSeed, QDateTime(kYearStart, QTime(9, 0)));
}

// Generated once, before any store exists, so the journal option can write them before main.
const std::vector<Voucher> &vouchers()
{
    static const std::vector<Voucher> books = generateBooks();
    return books;
}

constexpr const char *kBenchEmail = "bench@example.test";
constexpr const char *kBenchPassword = "long-bench-password-1";

class Books
{
public:
    static Books &instance()
    {
        static Books books;
        return books;
    }
    // The store closes before its folder goes. Here, not after main: the client's slot, made
    // while the books were, is gone by the time earlier statics end.
    ~Books() { SupabaseService::installClient(nullptr); }

    // Made on first use: books kept from an earlier run need none.
    const std::vector<Voucher> &vouchers() const { return ::vouchers(); }
    bool posted() const { return m_posted; }
    // Books kept from an earlier run are read, never posted to again.
    bool kept() const { return m_kept; }
    QString path() const { return m_path; }

    void post()
    {
        for (const Voucher &voucher : vouchers())
            bench::postVoucher(voucher);
        m_posted = true;
    }

    void ensurePosted()
    {
        if (!m_posted)
            post();
    }

private:
    // TORVANE_BENCH_STORE keeps the books in that file after the run, and a later run given the
    // same file reads them there instead of posting them again.
    Books()
        : m_path(qEnvironmentVariable("TORVANE_BENCH_STORE", m_dir.filePath("bench.db")))
        , m_kept(QFile::exists(m_path))
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_path, cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        if (m_kept) {
            SupabaseService::signInWithEmail(kBenchEmail, kBenchPassword);
            m_posted = true;
            return;
        }
        SupabaseService::signUpWithEmail(kBenchEmail, kBenchPassword);
        RowList accounts;
        for (int i = 0; i < kAccounts; ++i)
            accounts.append({{"account_name", accountName(i)}, {"balance", 0.0}});
        db().from("accounts").insert(accounts).execute();
    }

    QTemporaryDir m_dir;
    QString m_path;
    bool m_kept;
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

// The statement of Cash, every line. Goal: at most 1.2 times rawAccountLedger in the same run.
void accountLedger(benchmark::State &state)
{
    Books::instance().ensurePosted();
    std::size_t rows = 0;
    for (auto _ : state) {
        const RowTable ledger = AccountLedgerService::getAccountLedger("Cash");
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

// The account analysis of Cash: its ledger, its summary and both breakdowns. Goal: 300 ms.
void accountAnalysis(benchmark::State &state)
{
    Books::instance().ensurePosted();
    std::size_t months = 0;
    for (auto _ : state) {
        const auto figures = AccountAnalysisFigures::load("Cash");
        months = figures.months().size();
        benchmark::DoNotOptimize(figures.growthRate());
    }
    state.counters["months"] = static_cast<double>(months);
}
BENCHMARK(accountAnalysis)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// 10,000 sales of 3 items over 50 products on the 100,000-voucher books (TORVANE_BENCH_SALES
// for fewer), then 1,000 of them edited. Goals: 300 bills/s saved, 150 edited, and the last
// 1,000 saved costing at most 1.5 times the first 1,000.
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
    using Clock = std::chrono::steady_clock;
    Books::instance().ensurePosted();
    const int window = std::max(1, std::min(1000, kSales / 10));
    const int edits = std::max(1, kSales / 10);
    double saving = 0, editing = 0, first = 0, last = 0;
    for (auto _ : state) {
        if (salesPosted || Books::instance().kept()) {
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
        QStringList ids;
        for (int i = 0; i < kSales; ++i) {
            const auto start = Clock::now();
            const Row result = SalesService::saveSale(accountName(1 + i % 100), {}, {}, {}, {},
                "GST", saleItems(i, 0), "Main", "", {}, dayOfYear(i, kSales),
                QStringLiteral("SB-%1").arg(i));
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (!result.value("success").toBool()) {
                state.SkipWithError("a sale was not saved");
                return;
            }
            saving += seconds;
            first += i < window ? seconds : 0;
            last += i >= kSales - window ? seconds : 0;
            ids.append(result.value("sale_id").toString());
        }
        const auto start = Clock::now();
        for (int i = 0; i < edits; ++i) {
            if (!SalesService::saveSale(accountName(1 + i % 100), {}, {}, {}, {}, "GST",
                    saleItems(i, 1), "Main", "", {}, dayOfYear(i, kSales),
                    QStringLiteral("SB-%1").arg(i), ids.at(i))
                     .value("success")
                     .toBool()) {
                state.SkipWithError("an edit was not saved");
                return;
            }
        }
        editing = std::chrono::duration<double>(Clock::now() - start).count();
        salesPosted = true;
    }
    state.counters["saved_bills_per_s"] = kSales / saving;
    state.counters["edited_bills_per_s"] = edits / editing;
    state.counters["last_vs_first"] = last / first;
}
BENCHMARK(postSales)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void stockAnalytics(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CentralizedStockService::getStockAnalytics());
}
BENCHMARK(stockAnalytics)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bank transaction screen over the same books with 20,000 BANKING vouchers more, each of
// two lines between "Bench Bank" and one of the accounts, numbered BV_00001 up: its accounts,
// the newest 50 vouchers as rows and the next number over all 20,000. Goal: 150 ms.
constexpr int kBankVouchers = 20'000;

void ensureBankBooks()
{
    static bool ready = false;
    Books::instance().ensurePosted();
    if (ready)
        return;
    ready = true;
    if (db().from("accounts").select("id").eq("account_name", "Bench Bank").maybeSingle())
        return;
    const qint64 bank = db().from("accounts")
                            .insert(Row {{"account_name", "Bench Bank"},
                                {"group_account", "Bank Accounts"}, {"balance", 0.0}})
                            .select("id")
                            .single()
                            .value("id")
                            .toLongLong();
    db().atomically([&] {
        for (int first = 0; first < kBankVouchers; first += 1000) {
            RowList headers;
            for (int i = first; i < first + 1000; ++i)
                headers.append({{"voucher_no",
                                    QStringLiteral("BV_%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                    {"voucher_type", "BANKING"},
                    {"transaction_date", DateFormat::isoLocal(dayOfYear(i, kBankVouchers))},
                    {"total_debit", 100.0}, {"total_credit", 100.0}, {"long_narration", "bench"}});
            const RowList ids = db().from("transactions").insert(headers).select("id").execute();
            RowList entries;
            for (int k = 0; k < ids.size(); ++k) {
                const QVariant id = ids[k].value("id");
                const bool paid = k % 2 == 0;
                entries.append({{"transaction_id", id}, {"account", "Bench Bank"},
                    {"account_id", bank}, {"debit_amount", paid ? 0.0 : 100.0},
                    {"credit_amount", paid ? 100.0 : 0.0}, {"entry_order", 0}});
                entries.append({{"transaction_id", id}, {"account", accountName(1 + k % 50)},
                    {"debit_amount", paid ? 100.0 : 0.0}, {"credit_amount", paid ? 0.0 : 100.0},
                    {"entry_order", 1}});
            }
            db().from("transaction_entries").insert(entries).execute();
        }
    });
}

void bankTransactionScreenLoad(benchmark::State &state)
{
    ensureBankBooks();
    BankVoucherScreenData data;
    for (auto _ : state) {
        data = BankVoucherList::load();
        benchmark::DoNotOptimize(data);
    }
    state.counters["rows"] = static_cast<double>(data.page.rows.size());
    if (data.nextNumber != QStringLiteral("BV_%1").arg(kBankVouchers + 1))
        state.SkipWithError(qPrintable("unexpected next number " + data.nextNumber));
}
BENCHMARK(bankTransactionScreenLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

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
    // Opens and signs in to the books: run alone, the list would otherwise time no rows.
    Books::instance();
    static const RowList sales = SalesService::loadExistingSales();
    return sales;
}

void salesListColumns(benchmark::State &state)
{
    listedSales();
    for (auto _ : state)
        benchmark::DoNotOptimize(TradeListRow::table(
            listedSales(),
            [](const Row &sale, qsizetype at) {
                return TradeListFigures(TradeKind::Sale).listRow(sale, at);
            },
            QStringLiteral("account")));
    state.counters["rows"] = double(listedSales().size());
}
BENCHMARK(salesListColumns)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListTotals(benchmark::State &state)
{
    listedSales();
    for (auto _ : state)
        benchmark::DoNotOptimize(TradeListFigures(TradeKind::Sale).totalRow(listedSales()));
}
BENCHMARK(salesListTotals)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListSearchKeystroke(benchmark::State &state)
{
    listedSales();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TradeListFigures(TradeKind::Sale).search(listedSales(), QStringLiteral("sb-12")));
}
BENCHMARK(salesListSearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

void salesListSortByDate(benchmark::State &state)
{
    listedSales();
    for (auto _ : state) {
        RowList rows = listedSales();
        TradeListFigures(TradeKind::Sale).sort(rows, QStringLiteral("voucher_date"), false);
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

// Bills over the whole year for the trade figures: sales to 100 parties and purchases from 50
// suppliers, 3 items each, with 18 % GST (every fourth bill inter-state), written as rows.
constexpr int kYearSales = 20'000;
constexpr int kYearPurchases = 5'000;

struct BillTables
{
    const char *table;
    const char *party;
    const char *items;
    const char *key;
};

void writeYearBills(const BillTables &t, int count, int firstParty, int parties, double basePrice)
{
    std::mt19937_64 random(kSeed + count);
    std::uniform_int_distribution<int> product(0, kProducts - 1);
    std::uniform_int_distribution<int> quantity(1, 4);
    for (int from = 0; from < count; from += 1000) {
        RowList headers;
        std::vector<RowList> lines;
        for (int i = from; i < std::min(count, from + 1000); ++i) {
            RowList items;
            Money taxable;
            for (int k = 0; k < 3; ++k) {
                const int p = product(random);
                const int qty = quantity(random);
                const Money amount = Money::fromDouble(qty * (basePrice + p));
                taxable += amount;
                items.append({{"product_name", QStringLiteral("Product %1").arg(p)}, {"qty", qty},
                    {"amount", amount.toDouble()}});
            }
            const Money tax = Money::fromDouble(taxable.toDouble() * 0.18);
            const Money half = Money::fromPaise(tax.paise() / 2);
            const bool inter = i % 4 == 0;
            headers.append({{"voucher_number", QStringLiteral("Y-%1").arg(i)},
                {"voucher_date", DateFormat::isoLocal(dayOfYear(i, count))},
                {t.party, accountName(firstParty + i % parties)},
                {"total_item_amount", taxable.toDouble()},
                {"cgst_amount", inter ? 0.0 : half.toDouble()},
                {"sgst_amount", inter ? 0.0 : (tax - half).toDouble()},
                {"igst_amount", inter ? tax.toDouble() : 0.0},
                {"total_amount", (taxable + tax).toDouble()}});
            lines.push_back(items);
        }
        const RowList ids = db().from(t.table).insert(headers).select("id").execute();
        RowList items;
        for (qsizetype j = 0; j < ids.size(); ++j)
            for (Row item : lines[size_t(j)]) {
                item.insert(t.key, ids.at(j).value("id"));
                items.append(item);
            }
        db().from(t.items).insert(items).execute();
    }
}

// The report books' groups, put back on every run: the ledger screens' groups below replace them
// on the same accounts, and books kept from an earlier run would otherwise reach the report
// screens without an expense or income account.
void groupForReports()
{
    const QList<std::pair<QString, QString>> groups {{"Bank Accounts", "Current Assets"},
        {"Sundry Debtors", "Current Assets"}, {"Sundry Creditors", "Current Liabilities"},
        {"Capital Account", "Self"}, {"Expenses (Indirect)", "Expenses"},
        {"Expenses (Mfg/Development)", "Expenses"}, {"Income (Indirect)", "Income"}};
    RowList groupRows;
    for (const auto &[name, parent] : groups)
        groupRows.append({{"group_name", name}, {"parent_group", parent}});
    db().from("group_accounts").upsert(groupRows, "user_id,group_name").execute();
    for (int g = 0; g < groups.size(); ++g) {
        QVariantList names;
        for (int i = g; i < kAccounts; i += groups.size())
            names.append(accountName(i));
        db().from("accounts")
            .update({{"group_account", groups.at(g).first},
                {"account_type", AccountMasterService::accountTypeFromGroup(groups.at(g).first)}})
            .in("account_name", names)
            .execute();
    }
    db().from("accounts").update({{"account_type", "Cash"}}).eq("account_name", "Cash").execute();
}

void ensureReportBooks()
{
    Books::instance().ensurePosted();
    if (reportBooksReady)
        return;
    groupForReports();
    reportBooksReady
        = !db().from("sales").select("id").eq("voucher_number", "Y-0").limit(1).execute().isEmpty();
    if (reportBooksReady)
        return;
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
    writeYearBills({"sales", "account", "sale_items", "sale_id"}, kYearSales, 1, 100, 10.0);
    writeYearBills(
        {"purchases", "party", "purchase_items", "purchase_id"}, kYearPurchases, 101, 50, 8.0);
    reportBooksReady = true;
}

// The whole day book as its screen loads it: the day's figures, yesterday's, the week's
// receipts and payments and the newest vouchers. Goal: 200 ms.
void dayBook(benchmark::State &state)
{
    ensureReportBooks();
    FixedClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(DayBookFigures::load(&clock));
}
BENCHMARK(dayBook)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stock the balance sheet values at average cost: the sales benchmark's products when it ran,
// else 50 products of their own, each brought in and bought at two costs and partly sold.
void ensureStockAtCost()
{
    if (!db().from("stock_transactions").select("id").limit(1).execute().isEmpty())
        return;
    for (int p = 0; p < kProducts; ++p) {
        const QString name = QStringLiteral("Stocked %1").arg(p);
        db().from("products").insert(Row {{"product_name", name}}).execute();
        CentralizedStockService::addOpeningStockTransaction(name, 100, "", 8 + p);
        for (const auto &[type, qty, cost] : {std::tuple {StockTransactionType::purchase, 50, 9.5},
                 std::tuple {StockTransactionType::sale, -70, 20.0}}) {
            StockTransactionModel movement;
            movement.productId = movement.productName = name;
            movement.transactionType = type;
            movement.quantity = qty;
            movement.amount = std::abs(qty) * (cost + p);
            movement.transactionDate = dayOfYear(p, kProducts);
            CentralizedStockService::addStockTransaction(movement);
        }
    }
}

// The figures behind the balance sheet and the profit and loss, the stock at cost included.
// Goal: 500 ms.
void balanceSheetData(benchmark::State &state)
{
    ensureReportBooks();
    ensureStockAtCost();
    double stock = 0;
    for (auto _ : state)
        stock = BalanceSheetService::getBalanceSheetData().value("stockValue").toDouble();
    state.counters["stock_value"] = stock;
}
BENCHMARK(balanceSheetData)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the balance sheet screen waits for before it draws: both sides of the statement filed
// into the screen's sections. Goal: 700 ms.
void balanceSheetFill(benchmark::State &state)
{
    ensureReportBooks();
    ensureStockAtCost();
    for (auto _ : state)
        benchmark::DoNotOptimize(BalanceSheetSections(BalanceSheetService::getBalanceSheet()));
}
BENCHMARK(balanceSheetFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the profit-and-loss page waits for: the balance sheet's figures and the group rows.
void profitLoss(benchmark::State &state)
{
    ensureReportBooks();
    ensureStockAtCost();
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfitLossService::getProfitLoss());
}
BENCHMARK(profitLoss)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the expense analytics screen waits for over a year of the report books: the figures of
// every expense line and the first page of them. Goal: 300 ms.
void expenseAnalyticsYear(benchmark::State &state)
{
    ensureReportBooks();
    ExpenseAnalyticsService::Filter year;
    year.from = kYearStart;
    year.to = kYearStart.addYears(1).addDays(-1);
    qsizetype accounts = 0;
    int entries = 0;
    for (auto _ : state) {
        const RowList expense = ExpenseAnalyticsService::expenseAccounts();
        const auto figures = ExpenseAnalyticsService::figures(year, expense);
        benchmark::DoNotOptimize(ExpenseAnalyticsService::entries(year, 50));
        accounts = expense.size();
        entries = figures.entries;
    }
    state.counters["accounts"] = double(accounts);
    state.counters["entries"] = double(entries);
    if (entries == 0)
        state.SkipWithError("the books hold no expense lines");
}
BENCHMARK(expenseAnalyticsYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analytics hub's one load: every voucher's flow, the newest ones, stock, balance sheet and
// group balances. Goal: 300 ms.
void analyticsHub(benchmark::State &state)
{
    ensureReportBooks();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnalyticsHubFigures::load());
}
BENCHMARK(analyticsHub)->Unit(benchmark::kMillisecond)->UseRealTime();

// The transactions analytics screen over a year, each read as the screen asks for it: the
// period's totals (kinds and accounts), the year before (kinds), the filtered totals (sales, by
// kind and day), a page and the newest five. Goal: 300 ms.
void transactionsAnalyticsYear(benchmark::State &state)
{
    ensureReportBooks();
    VoucherFlowService::Filter year {kYearStart, kYearStart.addYears(1).addDays(-1)};
    VoucherFlowService::Filter before {kYearStart.addYears(-1), kYearStart.addDays(-1)};
    VoucherFlowService::Filter sales = year;
    sales.kind = QStringLiteral("Sale");
    for (auto _ : state) {
        benchmark::DoNotOptimize(VoucherFlowService::totals(year, {.days = false}));
        benchmark::DoNotOptimize(
            VoucherFlowService::totals(before, VoucherFlowService::kKindsOnly));
        benchmark::DoNotOptimize(VoucherFlowService::totals(sales, {.accounts = false}));
        benchmark::DoNotOptimize(VoucherFlowService::rows(sales, 10));
        benchmark::DoNotOptimize(VoucherFlowService::rows(year, 5));
    }
}
BENCHMARK(transactionsAnalyticsYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// Alone in a fresh process on kept books (TORVANE_BENCH_STORE), the whole process is the figure:
// open the store, sign in and compute the balance sheet once. bench/balance_against_ledger.sh
// times it against the plain-text engine's balance report of the same books.
void freshBalanceSheet(benchmark::State &state)
{
    if (!Books::instance().kept())
        state.SkipWithError("needs books an earlier run kept in TORVANE_BENCH_STORE");
    for (auto _ : state)
        benchmark::DoNotOptimize(BalanceSheetService::getBalanceSheetData());
}
BENCHMARK(freshBalanceSheet)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw SQLite twins of the figures above: the same numbers read straight from the store file
// by one connection, without client, service or row maps, so each ratio is measured in one run.
class RawStore
{
public:
    RawStore()
        : m_db(QFile::encodeName(Books::instance().path()).toStdString(), SQLite::OPEN_READONLY)
        , m_user(SupabaseService::getCurrentUserId().value_or(QString()).toStdString())
    {
        m_db.exec("PRAGMA cache_size = -65536");
        m_db.exec("PRAGMA mmap_size = 268435456");
    }

    struct Balance
    {
        qint64 account;
        std::int64_t debit;
        std::int64_t credit;
        int lines;
    };
    std::vector<Balance> balances()
    {
        SQLite::Statement st(m_db,
            "SELECT account_id, sum(round(debit_amount * 100)), sum(round(credit_amount * 100)), "
            "count(*) FROM transaction_entries WHERE user_id = ? AND account_id IS NOT NULL "
            "GROUP BY account_id");
        st.bind(1, m_user);
        std::vector<Balance> out;
        while (st.executeStep())
            out.push_back({st.getColumn(0).getInt64(), st.getColumn(1).getInt64(),
                st.getColumn(2).getInt64(), st.getColumn(3).getInt()});
        return out;
    }
    // Names and groups of the accounts, as the balance list shows them.
    std::vector<std::pair<std::string, std::string>> accounts()
    {
        SQLite::Statement st(
            m_db, "SELECT account_name, group_account FROM accounts WHERE user_id = ? ORDER BY id");
        st.bind(1, m_user);
        std::vector<std::pair<std::string, std::string>> out;
        while (st.executeStep())
            out.emplace_back(st.getColumn(0).getString(), st.getColumn(1).getString());
        return out;
    }

    struct StatementLine
    {
        std::string date, type, number, narration, particulars;
        double debit, credit, balance;
    };
    std::vector<StatementLine> statement(const char *account)
    {
        SQLite::Statement st(m_db,
            "SELECT t.transaction_date, t.voucher_type, t.voucher_no, e.debit_amount, "
            "e.credit_amount, coalesce(e.short_narration, t.long_narration), (SELECT o.account "
            "FROM transaction_entries o WHERE o.transaction_id = e.transaction_id AND "
            "o.account_id IS NOT e.account_id ORDER BY o.entry_order, o.id LIMIT 1) FROM "
            "transaction_entries e JOIN transactions t ON t.id = e.transaction_id WHERE "
            "e.user_id = ? AND e.account_id = (SELECT id FROM accounts WHERE user_id = ? AND "
            "account_name = ?) ORDER BY t.transaction_date, e.id");
        st.bind(1, m_user);
        st.bind(2, m_user);
        st.bind(3, account);
        std::vector<StatementLine> out;
        Money running;
        while (st.executeStep()) {
            const Money debit = Money::fromDouble(st.getColumn(3).getDouble());
            const Money credit = Money::fromDouble(st.getColumn(4).getDouble());
            running += debit - credit;
            out.push_back({st.getColumn(0).getString(), st.getColumn(1).getString(),
                st.getColumn(2).getString(), st.getColumn(5).getString(),
                st.getColumn(6).getString(), debit.toDouble(), credit.toDouble(),
                running.toDouble()});
        }
        return out;
    }
    std::int64_t sum(const char *sql)
    {
        SQLite::Statement st(m_db, sql);
        st.bind(1, m_user);
        return st.executeStep() ? st.getColumn(0).getInt64() : 0;
    }

private:
    SQLite::Database m_db;
    std::string m_user;
};

// The purchase list over the report books' purchases topped up to 10,000 of 3 items, each with
// one freight row. Goals: loading them 500 ms, the five filters with the sort 50 ms, one search
// keystroke 50 ms.
constexpr int kListPurchases = 10'000;

const RowList &listedPurchases()
{
    static const RowList purchases = [] {
        ensureReportBooks();
        const int have = int(db().from("purchases").select("id").execute().size());
        RowList headers;
        for (int i = have; i < kListPurchases; ++i)
            headers.append({{"voucher_number", QStringLiteral("PUV_%1").arg(i)},
                {"voucher_date", DateFormat::isoLocal(dayOfYear(i, kListPurchases))},
                {"party", accountName(101 + i % 50)},
                {"gst_nature", i % 3 ? "Input (18%)" : "Exempt"},
                {"mat_centre", i % 2 ? "Main" : "Godown"}, {"total_amount", 0.0}});
        const RowList ids = headers.isEmpty()
            ? RowList()
            : db().from("purchases").insert(headers).select("id").execute();
        RowList items, sundries;
        for (qsizetype j = 0; j < ids.size(); ++j) {
            for (int k = 0; k < 3; ++k)
                items.append({{"purchase_id", ids.at(j).value("id")},
                    {"product_name", QStringLiteral("Product %1").arg((j + k) % kProducts)},
                    {"qty", 1.0 + k}, {"amount", 20.0 * (1 + k)}});
            sundries.append({{"purchase_id", ids.at(j).value("id")}, {"label", "Freight"},
                {"amount", 5.0}, {"is_positive", true}});
        }
        if (!items.isEmpty()) {
            db().from("purchase_items").insert(items).execute();
            db().from("purchase_bill_sundry").insert(sundries).execute();
        }
        return PurchaseService::loadExistingPurchase();
    }();
    return purchases;
}

void loadExistingPurchase(benchmark::State &state)
{
    state.counters["rows"] = double(listedPurchases().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(PurchaseService::loadExistingPurchase());
}
BENCHMARK(loadExistingPurchase)->Unit(benchmark::kMillisecond)->UseRealTime();

void purchaseListFiveFilters(benchmark::State &state)
{
    PurchaseListFilters filters;
    filters.startDate = QDateTime(kYearStart, QTime(0, 0));
    filters.endDate = QDateTime(kYearStart.addMonths(9), QTime(0, 0));
    filters.minimumAmount = 50;
    filters.maximumAmount = 500;
    for (int p = 101; p < 141; ++p)
        filters.parties << accountName(p);
    filters.gstNatures = {"Input (18%)", "Exempt"};
    filters.materialCentres = {"Main", "Godown"};
    listedPurchases();
    std::size_t kept = 0;
    for (auto _ : state) {
        const RowList shown = filters.apply(listedPurchases());
        kept = std::size_t(shown.size());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["rows"] = double(listedPurchases().size());
    state.counters["kept"] = double(kept);
}
BENCHMARK(purchaseListFiveFilters)->Unit(benchmark::kMillisecond)->UseRealTime();

void purchaseListSearchKeystroke(benchmark::State &state)
{
    listedPurchases();
    for (auto _ : state)
        benchmark::DoNotOptimize(TradeListFigures(TradeKind::Purchase)
                                     .search(listedPurchases(), QStringLiteral("puv_12")));
}
BENCHMARK(purchaseListSearchKeystroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// A long list as its screen reads it from the store: the first page with its lines, a page deep
// in the list, and the store's search, sort, filters and totals over every voucher. Goals on
// 100,000 vouchers: a page 30 ms wherever it lies; a search, a sort, the purchase filters or
// the totals 150 ms.
bool tradeListBooks(benchmark::State &state, TradeKind kind)
{
    if (!Books::instance().kept() && !salesPosted) {
        state.SkipWithError("postSales runs first");
        return false;
    }
    if (kind == TradeKind::Purchase && !Books::instance().kept())
        listedPurchases();
    return true;
}

void tradeListPage(benchmark::State &state, TradeKind kind, TradeListQuery query, int offset)
{
    if (!tradeListBooks(state, kind))
        return;
    qsizetype shown = 0;
    for (auto _ : state) {
        const TradeListPages::Page page = TradeListPages::page(kind, query, offset);
        shown = page.vouchers.size();
        benchmark::DoNotOptimize(page);
    }
    state.counters["rows"] = double(shown);
}
BENCHMARK_CAPTURE(tradeListPage, sales_first, TradeKind::Sale, TradeListQuery {}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListPage, sales_deep, TradeKind::Sale, TradeListQuery {}, 20'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListPage, sales_search, TradeKind::Sale,
    TradeListQuery {.search = QStringLiteral("sb-12")}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListPage, sales_by_amount, TradeKind::Sale,
    TradeListQuery {.sorts = {{QStringLiteral("amount"), false}}}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListPage, purchases_first, TradeKind::Purchase, TradeListQuery {}, 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListPage, purchases_filtered, TradeKind::Purchase,
    TradeListQuery {.from = QDateTime(kYearStart, QTime(0, 0)),
        .through = QDateTime(kYearStart.addMonths(9), QTime(0, 0)),
        .minimumTotal = 50,
        .maximumTotal = 500,
        .gstNatures = {QStringLiteral("Input (18%)"), QStringLiteral("Exempt")}},
    0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void tradeListTotals(benchmark::State &state, TradeKind kind)
{
    if (!tradeListBooks(state, kind))
        return;
    qsizetype vouchers = 0;
    for (auto _ : state) {
        const TradeListPages::Totals totals = TradeListPages::totals(kind, {});
        vouchers = totals.vouchers;
        benchmark::DoNotOptimize(totals);
    }
    state.counters["vouchers"] = double(vouchers);
}
BENCHMARK_CAPTURE(tradeListTotals, sales, TradeKind::Sale)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(tradeListTotals, purchases, TradeKind::Purchase)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The stock movement list as its screen reads it from the store: the first page, a search and
// a sort over every movement. Goals on 100,000 vouchers: a page 30 ms, a search or a sort
// 150 ms.
void stockMovementPage(benchmark::State &state, StockMovementList::Query query)
{
    if (!Books::instance().kept() && !salesPosted) {
        state.SkipWithError("postSales runs first");
        return;
    }
    qsizetype shown = 0;
    for (auto _ : state) {
        const StockMovementPages::Page page = StockMovementPages::page(query, 0);
        shown = page.movements.size();
        benchmark::DoNotOptimize(page);
    }
    state.counters["rows"] = double(shown);
}
BENCHMARK_CAPTURE(stockMovementPage, first, StockMovementList::Query {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(stockMovementPage, search, StockMovementList::Query {.search = "product 1"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(stockMovementPage, by_amount,
    StockMovementList::Query {.sortKey = "amount", .ascending = false})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void rawAllAccountsBalance(benchmark::State &state)
{
    Books::instance().ensurePosted();
    RawStore raw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.accounts());
        benchmark::DoNotOptimize(raw.balances());
    }
}
BENCHMARK(rawAllAccountsBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

void rawAccountLedger(benchmark::State &state)
{
    Books::instance().ensurePosted();
    RawStore raw;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto lines = raw.statement("Cash");
        rows = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(rawAccountLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

void rawBalanceSheetData(benchmark::State &state)
{
    ensureReportBooks();
    RawStore raw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.accounts());
        benchmark::DoNotOptimize(raw.balances());
        for (const char *sql :
            {"SELECT sum(round(total_item_amount * 100)) FROM sales WHERE user_id = ?",
                "SELECT sum(round(total_item_amount * 100)) FROM purchases WHERE user_id = ?",
                "SELECT sum(round(current_stock_units_value * 100)) + "
                "sum(round(opening_stock_units_value * 100)) FROM products WHERE user_id = ?",
                "SELECT count(*) FROM group_accounts WHERE user_id = ?"})
            benchmark::DoNotOptimize(raw.sum(sql));
    }
}
BENCHMARK(rawBalanceSheetData)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each figure procedure over the report books, as the screens ask for it.
void figures(benchmark::State &state, const char *procedure, const QVariantMap &params)
{
    ensureReportBooks();
    qsizetype rows = 0;
    for (auto _ : state) {
        const RowList result = db().rpcRows(QString::fromLatin1(procedure), params);
        rows = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
const QVariantMap kYear {{"p_from", "2024-04-01"}, {"p_to", "2025-03-31"}};
BENCHMARK_CAPTURE(figures, account_totals, "account_totals", QVariantMap {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_totals_as_of, "account_totals", {{"p_to", "2024-09-30"}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_totals_month, "account_totals",
    {{"p_from", "2024-09-01"}, {"p_to", "2024-09-30"}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_monthly_totals, "account_monthly_totals", kYear)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_monthly_totals_bank, "account_monthly_totals",
    {{"p_from", "2024-04-01"}, {"p_to", "2025-03-31"}, {"p_account_type", "Bank"}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_bill_dates, "account_bill_dates", QVariantMap {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The dues screens ask for their parties' totals and days alone: a tenth of the accounts here.
QVariantMap someParties()
{
    QVariantList names;
    for (int i = 1; i <= 40; i += 2)
        names.append(QStringLiteral("Account %1").arg(i, 3, 10, QLatin1Char('0')));
    return {{"p_accounts", names}};
}
BENCHMARK_CAPTURE(figures, account_bill_dates_parties, "account_bill_dates", someParties())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// A dues screen ages one side's bills alone: the receivables their open debits.
QVariantMap someDebtors()
{
    QVariantMap params = someParties();
    params.insert(QStringLiteral("p_side"), QStringLiteral("debit"));
    return params;
}
BENCHMARK_CAPTURE(figures, account_bill_dates_debtors, "account_bill_dates", someDebtors())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, account_totals_parties, "account_totals", someParties())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, trade_monthly_totals, "trade_monthly_totals", kYear)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, trade_party_totals, "trade_party_totals", kYear)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, trade_product_totals, "trade_product_totals", kYear)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The analytics screens' whole-book figures: every sale with its cost, the flow's kinds, the
// sales by day.
BENCHMARK_CAPTURE(figures, sale_margins, "sale_margins", QVariantMap {})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The product analytics' read: a month's sales, at the costs of every movement before.
BENCHMARK_CAPTURE(
    figures, sale_margins_month, "sale_margins", {{"p_from", "2025-03-01"}, {"p_to", "2025-03-31"}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, voucher_flow_kinds, "voucher_flow_totals", {{"p_parts", QStringList {}}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, voucher_flow_sale_days, "voucher_flow_totals",
    {{"p_kind", "Sale"}, {"p_parts", QStringList {"day"}}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The expense analytics' first read: the whole books in the default range of amounts, and
// the first page of its lines. Goal: flat from 100,000 to 1,000,000 vouchers.
const QVariantMap kExpenseRange {{"p_min", 0.0}, {"p_max", 1'000'000.0}};
BENCHMARK_CAPTURE(figures, expense_totals_whole_books, "expense_totals", kExpenseRange)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(figures, expense_entries_first_page, "expense_entries", kExpenseRange)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ledger screens' figures. Their groups are given once, after the benchmarks above: half the
// accounts debtors, the rest creditors, both party groups and the cash group under "Current
// Assets". Goals: the statement and the monthly ledger of Cash 150 ms each, either ageing list
// and the "Current Assets" view 300 ms.
void ensureLedgerGroups()
{
    static bool grouped = false;
    Books::instance().ensurePosted();
    if (grouped)
        return;
    grouped = true;
    db().from("group_accounts")
        .upsert(RowList {{{"group_name", "Current Assets"}, {"parent_group", "Assets"}},
                    {{"group_name", "Sundry Debtors"}, {"parent_group", "Current Assets"}},
                    {{"group_name", "Cash-in-hand"}, {"parent_group", "Current Assets"}},
                    {{"group_name", "Sundry Creditors"}, {"parent_group", "Current Liabilities"}}},
            "user_id,group_name")
        .execute();
    for (int i = 0; i < kAccounts; ++i) {
        const char *group
            = i == 0 ? "Cash-in-hand" : (i % 2 ? "Sundry Debtors" : "Sundry Creditors");
        db().from("accounts")
            .update({{"group_account", group}})
            .eq("account_name", accountName(i))
            .execute();
    }
}

void cashStatement(benchmark::State &state)
{
    ensureLedgerGroups();
    const QDateTime from(kYearStart.addMonths(1), QTime(0, 0));
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto statement = AccountLedgerService::getAccountStatement(
            "Cash", from, QDateTime(kYearStart.addYears(1), QTime(0, 0)));
        rows = statement.rows.size();
        benchmark::DoNotOptimize(statement.opening);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(cashStatement)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the statement screen reads before it shows anything: the store's figures and the first
// page (start) or the page a long scroll reaches (deep); `paged` is 0 when the whole statement
// was read instead.
void cashStatementPage(benchmark::State &state, bool deep)
{
    ensureLedgerGroups();
    const QDateTime from(kYearStart.addMonths(1), QTime(0, 0));
    const QDateTime to(kYearStart.addYears(1), QTime(0, 0));
    const auto start = AccountLedgerService::getStatementStart("Cash", from, to, 200);
    const int offset = std::max(0, start.transactions - 200);
    for (auto _ : state) {
        if (deep)
            benchmark::DoNotOptimize(
                AccountLedgerService::getStatementPage("Cash", from, to, offset, 200));
        else
            benchmark::DoNotOptimize(
                AccountLedgerService::getStatementStart("Cash", from, to, 200));
    }
    state.counters["rows"] = start.transactions;
    state.counters["paged"] = start.complete ? 0 : 1;
}
BENCHMARK_CAPTURE(cashStatementPage, start, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(cashStatementPage, deep, true)->Unit(benchmark::kMillisecond)->UseRealTime();

void cashMonthlyLedger(benchmark::State &state)
{
    ensureLedgerGroups();
    for (auto _ : state)
        benchmark::DoNotOptimize(AccountLedgerService::getMonthlyLedger("Cash", kYearStart));
}
BENCHMARK(cashMonthlyLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

void partyDues(benchmark::State &state, PartyDuesService::Side side)
{
    ensureLedgerGroups();
    qsizetype rows = 0;
    for (auto _ : state) {
        const RowList aged = PartyDuesService::load(side, QDateTime::currentDateTime());
        rows = aged.size();
        benchmark::DoNotOptimize(aged);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK_CAPTURE(partyDues, receivables, PartyDuesService::Side::Receivable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(partyDues, payables, PartyDuesService::Side::Payable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void currentAssetsView(benchmark::State &state)
{
    ensureLedgerGroups();
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto view = GroupLedgerService::getGroupView("Current Assets");
        rows = view.rows.size();
        benchmark::DoNotOptimize(view.total);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(currentAssetsView)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same books as a plain-text journal, so another engine can time them too.
void writeJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    int number = 0;
    for (const Voucher &voucher : vouchers()) {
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
        if (const char *journal = std::getenv("TORVANE_BENCH_JOURNAL"))
            writeJournal(QString::fromLocal8Bit(journal));
    }
};

const torvane::bench::BenchHome kHome;
const torvane::bench::QuietDiagnostics kQuiet;
const LedgerBenchSetup kSetup;

} // namespace

BENCHMARK_MAIN();
