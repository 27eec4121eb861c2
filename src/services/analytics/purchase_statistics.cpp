/*
 * Works out averages, spread, trend and a next-value forecast from a series of doubles, without
 * changing the series or keeping state between calls. prediction() and slope() share one
 * least-squares fit and trend() goes through slope(), so the three agree on the same values. Short
 * series are dealt with before the fit, which would divide by zero on a single value.
 */
#include "services/analytics/purchase_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace torvane {

namespace {

double sum(std::span<const double> values)
{
    return std::accumulate(values.begin(), values.end(), 0.0);
}

// The line's slope and intercept through (0, v0) … (n-1, vn-1); n of at least 2.
std::pair<double, double> line(std::span<const double> values)
{
    const double n = double(values.size());
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const double x = double(i);
        sx += x;
        sy += values[i];
        sxy += x * values[i];
        sxx += x * x;
    }
    // For 2, 4, 9 the sums are sx 3, sy 15, sxy 22 and sxx 5, so the slope is (66 - 45) / (15 - 9)
    // = 3.5 and the intercept (15 - 10.5) / 3 = 1.5. prediction() then gives 3.5 x 3 + 1.5 = 12.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    return {slope, (sy - slope * sx) / n};
}

} // namespace

double PurchaseStatistics::prediction(std::span<const double> values)
{
    if (values.empty())
        return 0;
    if (values.size() == 1)
        return values.front();
    const auto [slope, intercept] = line(values);
    return slope * double(values.size()) + intercept;
}

double PurchaseStatistics::slope(std::span<const double> values)
{
    return values.size() < 2 ? 0 : line(values).first;
}

std::optional<std::vector<double>> PurchaseStatistics::movingAverage(
    std::span<const double> values, int window)
{
    const long n = long(values.size());
    // A window of n + 1 passes and gives an empty list, not nullopt; a larger one would make the
    // size reserved below negative.
    if (window < 1 || window > n + 1)
        return std::nullopt;
    std::vector<double> out;
    out.reserve(size_t(n - window + 1));
    // Each window summed afresh, so a long series gathers no rounding from a running sum.
    for (long start = 0; start + window <= n; ++start)
        out.push_back(sum(values.subspan(size_t(start), size_t(window))) / window);
    return out;
}

PurchaseStatistics::Summary PurchaseStatistics::summary(std::span<const double> values)
{
    Summary out;
    if (values.empty())
        return out;
    const double n = double(values.size());
    out.mean = sum(values) / n;
    // Only the middle has to stand where sorting would put it; the rest needs no order.
    std::vector<double> ordered(values.begin(), values.end());
    const size_t half = ordered.size() / 2;
    const auto middle = ordered.begin() + std::ptrdiff_t(half);
    // Afterwards nothing before `middle` is larger than it, so for an even count the other central
    // value is the largest of that front part: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5.
    std::nth_element(ordered.begin(), middle, ordered.end());
    out.median
        = ordered.size() % 2 ? *middle : (*std::max_element(ordered.begin(), middle) + *middle) / 2;
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    out.min = *lowest;
    out.max = *highest;
    double squares = 0;
    for (double v : values)
        squares += (v - out.mean) * (v - out.mean);
    out.stdDev = std::sqrt(squares / n);
    return out;
}

PurchaseStatistics::Trend PurchaseStatistics::trend(std::span<const double> values)
{
    Trend out;
    out.count = int(values.size());
    if (values.empty())
        return out;
    out.avgValue = sum(values) / double(values.size());
    out.slope = slope(values);
    const double first = values.front();
    if (values.size() >= 2 && first != 0)
        out.growthRate = (values.back() - first) / first * 100;
    return out;
}

} // namespace torvane
