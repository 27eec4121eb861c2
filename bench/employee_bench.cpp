/*
 * Times loading the employees with their balances, alone and together with filling the list's
 * table. The books are built once, on first use: employee accounts first, then journal vouchers
 * whose lines name those accounts. Both benchmarks read the same database through the installed
 * client.
 */
#include "paint_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/masters/employee_service.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/workforce/employee_list_tab.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

// 500 employees over 50,000 ledger lines that name them. Goal: the list with its balances read
// (one batch read of the balances, not a ledger per employee) and its table filled, 300 ms.
namespace {

using namespace torvane;

const torvane::bench::PaintHome kEmployeeHome;

constexpr int kEmployees = 500;
// Has to be a multiple of 1000, since the insert loop runs each batch to start + 1000 without
// checking this limit.
constexpr int kVouchers = 25'000; // two lines each, both on employees

// Used for the accounts and for the ledger lines alike, since a line refers to its employee by
// name; the two must match to the letter. Index 7 gives "Employee 007".
QString employeeName(int index)
{
    return QStringLiteral("Employee %1").arg(index, 3, 10, QLatin1Char('0'));
}

class EmployeeBooks
{
public:
    static EmployeeBooks &instance()
    {
        static EmployeeBooks books;
        return books;
    }
    // The client is uninstalled before m_dir is destroyed, so it is dropped while the database
    // folder still exists.
    ~EmployeeBooks() { SupabaseService::installClient(nullptr); }

private:
    EmployeeBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("employees.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("employee-bench@example.test", "long-bench-password-1");
        RowList accounts;
        for (int i = 0; i < kEmployees; ++i) {
            EmployeeDraft draft;
            draft.name = employeeName(i);
            draft.email = QStringLiteral("e%1@asha.in").arg(i);
            // Salaries rise by 10 per employee, from 20,000 to 24,990.
            draft.salary = QString::number(20'000 + i * 10);
            draft.position = QStringLiteral("Junior");
            Row row = EmployeeService::employeeRow(draft);
            row.insert("balance", 0.0);
            accounts.append(row);
        }
        db().from("accounts").insert(accounts).execute();
        std::mt19937 random(20240601);
        std::uniform_int_distribution<int> employee(0, kEmployees - 1);
        std::uniform_int_distribution<int> amount(1, 5000);
        // One unit spans all 25 batches, so the vouchers are written together and a failure part
        // way should leave none of them.
        db().atomically([&] {
            for (int start = 0; start < kVouchers; start += 1000) {
                RowList headers;
                for (int i = start; i < start + 1000; ++i)
                    headers.append(
                        {{"voucher_no", QStringLiteral("J-%1").arg(i)}, {"voucher_type", "JOURNAL"},
                            {"transaction_date", QStringLiteral("2024-04-01T09:00:00")}});
                // The headers go in first because the lines need their generated ids. Both lines
                // of a voucher use the same id, so the order in which the ids come back does not
                // matter.
                const RowList ids
                    = db().from("transactions").insert(headers).select("id").execute();
                RowList lines;
                for (const Row &id : ids) {
                    // Drawn once and used for the debit and the credit, so each voucher balances.
                    // The two employees are drawn separately and may be the same one.
                    const double value = amount(random);
                    lines.append({{"transaction_id", id.value("id")},
                        {"account", employeeName(employee(random))}, {"debit_amount", value},
                        {"credit_amount", 0}});
                    lines.append({{"transaction_id", id.value("id")},
                        {"account", employeeName(employee(random))}, {"debit_amount", 0},
                        {"credit_amount", value}});
                }
                db().from("transaction_entries").insert(lines).execute();
            }
        });
    }

    QTemporaryDir m_dir;
};

void employeeListWithBalances(benchmark::State &state)
{
    EmployeeBooks::instance();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = EmployeeService::loadEmployees().size();
    // The size from the last round, which should be the 500 employees inserted.
    state.counters["employees"] = double(rows);
}
BENCHMARK(employeeListWithBalances)->Unit(benchmark::kMillisecond)->UseRealTime();

void employeeListTabFills(benchmark::State &state)
{
    EmployeeBooks::instance();
    // The tab is made once outside the loop, so a round measures the load and the refill of an
    // existing table, not the building of the widget.
    CentralizedExistingTab tab(ExistingTabConfig {});
    tab.resize(1366, 768);
    for (auto _ : state) {
        const RowList employees = EmployeeService::loadEmployees();
        tab.setConfig(EmployeeListTab::config(employees, false, std::nullopt, {}));
        benchmark::DoNotOptimize(employees.size());
    }
}
BENCHMARK(employeeListTabFills)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
