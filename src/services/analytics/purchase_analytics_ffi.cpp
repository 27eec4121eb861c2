/*
 * Answers the statistics of a list of amounts from the native library when it is loaded, and
 * otherwise from PurchaseStatistics. Every call asks the one shared holder for the library, so a
 * change of folder reaches all of them. The values are lent to the library as a pointer and a
 * count. What it allocates is copied into our own types and then handed back to the library's
 * matching free function.
 */
#include "services/analytics/purchase_analytics_ffi.h"

#include "core/loaded_libraries.h"
#include "engines/purchase_statistics_records.h"

namespace torvane {

namespace {

using Predict = double (*)(const double *, int);
using Average = double *(*)(const double *, int, int);
using FreeArray = void (*)(double *);
using Statistics = StatResult *(*)(const double *, int);
using FreeStatistics = void (*)(StatResult *);
using TrendOf = TrendResult *(*)(const double *, int);
using FreeTrend = void (*)(TrendResult *);

// Lives until the process ends, as the libraries it loaded do.
LoadedLibraries &purchaseEngines()
{
    // Created on first use and deliberately never deleted, so no destructor runs at exit while
    // something may still call into the library. Each name looked up with function below has to be
    // in this list.
    static LoadedLibraries &kept = *new LoadedLibraries(QStringLiteral("purchase_analytics_engine"),
        {"predict_next_value", "calculate_moving_average", "free_double_array",
            "calculate_statistics", "free_stat_result", "calculate_trend", "free_trend_result"},
        LoadedLibraries::OnFailure::KeepTheAttempt);
    return kept;
}

// A view on the list's own storage, without a copy: it holds only while the list lives unchanged,
// so it is made for a single call.
std::span<const double> valuesSpan(const QList<double> &values)
{
    return {values.constData(), size_t(values.size())};
}

} // namespace

// The answer is a plain number, with nothing to free and no null to test, so only a missing
// library leads to our own calculation.
double PurchaseAnalyticsFFI::getPrediction(const QList<double> &values)
{
    if (const NativeLibrary *engine = purchaseEngines().library())
        return engine->function<Predict>("predict_next_value")(
            values.constData(), int(values.size()));
    return PurchaseStatistics::prediction(valuesSpan(values));
}

std::optional<QList<double>> PurchaseAnalyticsFFI::getMovingAverage(
    const QList<double> &values, int window)
{
    // Ten values with a window of 3 give 8 means. A window one above the number of values gives
    // length 0, which passes the check and stands for an empty list, not for no answer.
    const qsizetype length = values.size() - window + 1;
    if (window < 1 || length < 0)
        return std::nullopt; // never handed to the library: its answer would have no length
    if (const NativeLibrary *engine = purchaseEngines().library()) {
        double *averages = engine->function<Average>("calculate_moving_average")(
            values.constData(), int(values.size()), window);
        if (averages) {
            // The library returns a bare pointer, so length is the only measure of how much may be
            // read from it. The copy must be made before the array is freed.
            QList<double> out(averages, averages + length);
            engine->function<FreeArray>("free_double_array")(averages);
            return out;
        }
    }
    // The result is used without a test: movingAverage has to answer for every window that passed
    // the check above.
    const auto own = PurchaseStatistics::movingAverage(valuesSpan(values), window);
    return QList<double>(own->begin(), own->end());
}

PurchaseStatistics::Summary PurchaseAnalyticsFFI::getStatistics(const QList<double> &values)
{
    if (const NativeLibrary *engine = purchaseEngines().library()) {
        if (StatResult *r = engine->function<Statistics>("calculate_statistics")(
                values.constData(), int(values.size()))) {
            // Filled by position, so the order here must follow the fields of Summary. The record
            // belongs to the library and may not be read after the free call below.
            const PurchaseStatistics::Summary out {r->mean, r->median, r->stdDev, r->min, r->max};
            engine->function<FreeStatistics>("free_stat_result")(r);
            return out;
        }
    }
    return PurchaseStatistics::summary(valuesSpan(values));
}

PurchaseStatistics::Trend PurchaseAnalyticsFFI::getTrendAnalysis(const QList<double> &values)
{
    if (const NativeLibrary *engine = purchaseEngines().library()) {
        if (TrendResult *r = engine->function<TrendOf>("calculate_trend")(
                values.constData(), int(values.size()))) {
            // Filled by position like the summary, and copied before the record goes back to the
            // library.
            const PurchaseStatistics::Trend out {r->slope, r->count, r->growthRate, r->avgValue};
            engine->function<FreeTrend>("free_trend_result")(r);
            return out;
        }
    }
    return PurchaseStatistics::trend(valuesSpan(values));
}

// Asks the same holder as the calculations, so the answer tells which of the two paths they take.
bool PurchaseAnalyticsFFI::isNativeLoaded()
{
    return purchaseEngines().library() != nullptr;
}

void PurchaseAnalyticsFFI::setLibraryFolder(const QString &folder)
{
    purchaseEngines().setFolder(folder);
}

QString PurchaseAnalyticsFFI::libraryFolder()
{
    return purchaseEngines().folder();
}

} // namespace torvane
