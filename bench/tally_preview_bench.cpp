/*
 * Times two ways of turning the same vouchers into preview rows, by month and one by one. Each
 * benchmark builds its own list before the timed loop, so that cost stays out of the result.
 * DoNotOptimize keeps the compiler from dropping rows that nobody reads.
 */
#include "ui/tally/tally_preview_rows.h"

#include <benchmark/benchmark.h>

// 50,000 vouchers of a year across twelve months and five types.
// Goal: the PeriodWise rows and the "Voucher Wise" rows each in 100 ms.
namespace {

using namespace torvane;

RowList yearOfVouchers()
{
    static const char *types[] {"Sales", "Purchase", "Payment", "Receipt", "Journal"};
    RowList vouchers;
    vouchers.reserve(50'000);
    for (int i = 0; i < 50'000; ++i) {
        // The twelve months run from April 2025 to March 2026: i = 9 gives month (9 + 3) % 12 + 1
        // = 1 of 2026 and day 10, so "20260110". Days stop at 28, which keeps February valid.
        const int month = i % 12;
        const int year = month < 9 ? 2025 : 2026;
        vouchers.append({{"voucher_number", QStringLiteral("V-%1").arg(i)},
            {"voucher_type", QString::fromLatin1(types[i % 5])},
            {"voucher_date",
                QStringLiteral("%1%2%3")
                    .arg(year)
                    .arg((month + 3) % 12 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
            {"credit_amount", 100.0 + i % 997}, {"debit_amount", double(i % 13)},
            {"credit_account", "Sales"}, {"debit_account", "Asha Traders"}});
    }
    return vouchers;
}

void BM_PeriodWiseRows(benchmark::State &state)
{
    const RowList vouchers = yearOfVouchers();
    for (auto _ : state)
        benchmark::DoNotOptimize(TallyPreviewRows::monthRows(vouchers));
}
BENCHMARK(BM_PeriodWiseRows)->Unit(benchmark::kMillisecond);

void BM_VoucherWiseRows(benchmark::State &state)
{
    const RowList vouchers = yearOfVouchers();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            TallyPreviewRows::voucherWiseRows(vouchers, QStringLiteral("All")));
}
BENCHMARK(BM_VoucherWiseRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
