/*
 * Offers the PurchaseStatistics calculations as C functions over an array of doubles. Input passes
 * through series(), and results are copied into memory that the matching free function releases:
 * malloc pairs with free, new with delete.
 */
#include "engines/engine_api.h"
#include "engines/purchase_statistics_records.h"
#include "services/analytics/purchase_statistics.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using torvane::PurchaseStatistics;

namespace {

// A null pointer or a length of zero or less becomes an empty series, so a negative n is never
// converted to a huge size_t.
std::span<const double> series(const double *values, int n)
{
    return values && n > 0 ? std::span<const double>(values, size_t(n)) : std::span<const double>();
}

} // namespace

TORVANE_ENGINE_API double predict_next_value(const double *values, int n)
{
    return PurchaseStatistics::prediction(series(values, n));
}

// Null for a window the series cannot fill; otherwise n - window + 1 values (possibly none),
// given back through free_double_array.
TORVANE_ENGINE_API double *calculate_moving_average(const double *values, int n, int window)
{
    const auto averages = PurchaseStatistics::movingAverage(series(values, n), window);
    if (!averages)
        return nullptr;
    // Room for at least one value is requested because malloc(0) may return null, which callers
    // read as a window the series cannot fill.
    auto *out = static_cast<double *>(std::malloc(std::max<size_t>(1, averages->size()) * 8));
    if (out && !averages->empty())
        std::memcpy(out, averages->data(), averages->size() * sizeof(double));
    return out;
}

TORVANE_ENGINE_API void free_double_array(double *values)
{
    std::free(values);
}

TORVANE_ENGINE_API StatResult *calculate_statistics(const double *values, int n)
{
    const auto s = PurchaseStatistics::summary(series(values, n));
    // The values are matched by position, so they must follow the field order of StatResult.
    return new StatResult {s.mean, s.median, s.stdDev, s.min, s.max};
}

TORVANE_ENGINE_API void free_stat_result(StatResult *result)
{
    delete result;
}

TORVANE_ENGINE_API TrendResult *calculate_trend(const double *values, int n)
{
    const auto t = PurchaseStatistics::trend(series(values, n));
    return new TrendResult {t.slope, t.count, t.growthRate, t.avgValue};
}

TORVANE_ENGINE_API void free_trend_result(TrendResult *result)
{
    delete result;
}
