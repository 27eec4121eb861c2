#pragma once

#include <optional>
#include <span>
#include <vector>

namespace torvane {

// The statistics of the purchase analytics over a series of purchase totals, oldest first. Our
// native engine exports these same functions, built from this code, so the screen's figures are
// the same whether the library answers or not. Plain C++: the engine carries it without Qt.
class PurchaseStatistics
{
public:
    struct Summary
    {
        double mean = 0;
        double median = 0;
        double stdDev = 0; // population
        double min = 0;
        double max = 0;
    };
    struct Trend
    {
        double slope = 0; // of the least-squares line, per position
        int count = 0;
        double growthRate = 0; // (last - first) / first x 100; 0 when first is 0
        double avgValue = 0;
    };

    // The least-squares line's value at x = n, one position after the last value; 0 for no
    // values and the value itself for one.
    static double prediction(std::span<const double> values);
    // The mean of every run of `window` consecutive values, in series order: n - window + 1 of
    // them. Nothing for a window below 1 or above n + 1.
    static std::optional<std::vector<double>> movingAverage(
        std::span<const double> values, int window);
    static Summary summary(std::span<const double> values);
    static Trend trend(std::span<const double> values);
    static double slope(std::span<const double> values);
};

} // namespace torvane
