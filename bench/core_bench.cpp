/*
 * Times two operations on amounts, summing them as Money and formatting them as Indian rupee text,
 * over random values made before the timing starts.
 */
#include "core/money.h"
#include "core/number_text.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// The fixed seed gives the same amounts on each run, so timings can be compared. Values lie within
// a billion either side of zero and are rounded to two decimals: 1234.5678 becomes 123457 / 100 =
// 1234.57.
std::vector<double> amounts(std::size_t count)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> spread(-1e9, 1e9);
    std::vector<double> values(count);
    for (double &value : values)
        value = std::round(spread(random) * 100) / 100;
    return values;
}

// A ledger of 100,000 lines is summed on every statement; this keeps that cost visible.
void sumLedger(benchmark::State &state)
{
    const auto values = amounts(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        torvane::Money total;
        for (double value : values)
            total += torvane::Money::fromDouble(value);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(sumLedger)->Arg(100'000);

void formatAmounts(benchmark::State &state)
{
    const auto values = amounts(10'000);
    for (auto _ : state) {
        for (double value : values)
            benchmark::DoNotOptimize(torvane::NumberText::indianRupees(value));
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(formatAmounts);

} // namespace

BENCHMARK_MAIN();
