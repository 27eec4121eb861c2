#include "engines/engine_api.h"
#include "engines/purchase_statistics_records.h"
#include "services/analytics/purchase_statistics.h"

#include <cstring>

// A stand-in for the statistics exports of our engine that counts the results it hands out and
// the ones given back, so a test sees every result freed exactly once. It answers a series whose
// first value is 13 with nothing at all, as a failing library would.
using torvane::PurchaseStatistics;

namespace {
int handedOut = 0;
int givenBack = 0;

std::span<const double> series(const double *values, int n)
{
    return values && n > 0 ? std::span<const double>(values, size_t(n)) : std::span<const double>();
}

bool refuses(const double *values, int n)
{
    return n > 0 && values[0] == 13;
}
} // namespace

TORVANE_ENGINE_API int counting_engine_handed_out()
{
    return handedOut;
}

TORVANE_ENGINE_API int counting_engine_given_back()
{
    return givenBack;
}

TORVANE_ENGINE_API double predict_next_value(const double *values, int n)
{
    return PurchaseStatistics::prediction(series(values, n));
}

TORVANE_ENGINE_API double *calculate_moving_average(const double *values, int n, int window)
{
    const auto means = PurchaseStatistics::movingAverage(series(values, n), window);
    if (!means || refuses(values, n))
        return nullptr;
    ++handedOut;
    auto *out = new double[means->size() + 1];
    std::memcpy(out, means->data(), means->size() * sizeof(double));
    return out;
}

TORVANE_ENGINE_API void free_double_array(double *values)
{
    ++givenBack;
    delete[] values;
}

TORVANE_ENGINE_API StatResult *calculate_statistics(const double *values, int n)
{
    if (refuses(values, n))
        return nullptr;
    ++handedOut;
    const auto s = PurchaseStatistics::summary(series(values, n));
    return new StatResult {s.mean, s.median, s.stdDev, s.min, s.max};
}

TORVANE_ENGINE_API void free_stat_result(StatResult *result)
{
    ++givenBack;
    delete result;
}

TORVANE_ENGINE_API TrendResult *calculate_trend(const double *values, int n)
{
    if (refuses(values, n))
        return nullptr;
    ++handedOut;
    const auto t = PurchaseStatistics::trend(series(values, n));
    return new TrendResult {t.slope, t.count, t.growthRate, t.avgValue};
}

TORVANE_ENGINE_API void free_trend_result(TrendResult *result)
{
    ++givenBack;
    delete result;
}
