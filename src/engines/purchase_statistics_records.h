#pragma once

#include <cstddef>
#include <cstdint>

// The two records the statistics exports of purchase_analytics_engine hand out, laid out as
// their callers read them. The library allocates them and takes them back through its own
// free_stat_result and free_trend_result.
extern "C" {

struct StatResult
{
    double mean;
    double median;
    double stdDev;
    double min;
    double max;
};

struct TrendResult
{
    double slope; // not read by the application
    std::int32_t count;
    double growthRate;
    double avgValue;
};

} // extern "C"

static_assert(sizeof(StatResult) == 40);
static_assert(sizeof(TrendResult) == 32);
static_assert(offsetof(TrendResult, count) == 8);
static_assert(offsetof(TrendResult, growthRate) == 16);
static_assert(offsetof(TrendResult, avgValue) == 24);
