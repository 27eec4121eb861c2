#include "services/analytics/purchase_analytics_ffi.h"

#include "core/context_store.h"
#include "core/native_library.h"
#include "engines/purchase_statistics_records.h"

#include <map>
#include <memory>
#include <mutex>

namespace torvane {

namespace {

using Predict = double (*)(const double *, int);
using Average = double *(*)(const double *, int, int);
using FreeArray = void (*)(double *);
using Statistics = StatResult *(*)(const double *, int);
using FreeStatistics = void (*)(StatResult *);
using TrendOf = TrendResult *(*)(const double *, int);
using FreeTrend = void (*)(TrendResult *);

struct Bridge
{
    std::mutex mutex;
    // One attempt per folder, kept for the run whether it loaded or not.
    std::map<QString, std::unique_ptr<NativeLibrary>> tried;
};

Bridge &bridge()
{
    static Bridge &state = *new Bridge; // lives as long as the libraries it loaded
    return state;
}

// The folder looked in belongs to the application context; the loaded libraries stay with the
// process. Read and written with the bridge's mutex held.
QString &currentFolder()
{
    struct FolderSeam
    {
        QString folder;
    };
    return ContextStore::current().get<FolderSeam>().folder;
}

const NativeLibrary *library()
{
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    auto found = b.tried.find(currentFolder());
    if (found == b.tried.end()) {
        found = b.tried
                    .emplace(currentFolder(),
                        std::make_unique<NativeLibrary>(QStringLiteral("purchase_analytics_engine"),
                            QList<QByteArray> {"predict_next_value", "calculate_moving_average",
                                "free_double_array", "calculate_statistics", "free_stat_result",
                                "calculate_trend", "free_trend_result"},
                            currentFolder()))
                    .first;
    }
    return found->second->isLoaded() ? found->second.get() : nullptr;
}

std::span<const double> valuesSpan(const QList<double> &values)
{
    return {values.constData(), size_t(values.size())};
}

} // namespace

double PurchaseAnalyticsFFI::getPrediction(const QList<double> &values)
{
    if (const NativeLibrary *engine = library())
        return engine->function<Predict>("predict_next_value")(
            values.constData(), int(values.size()));
    return PurchaseStatistics::prediction(valuesSpan(values));
}

std::optional<QList<double>> PurchaseAnalyticsFFI::getMovingAverage(
    const QList<double> &values, int window)
{
    const qsizetype length = values.size() - window + 1;
    if (window < 1 || length < 0)
        return std::nullopt; // never handed to the library: its answer would have no length
    if (const NativeLibrary *engine = library()) {
        double *averages = engine->function<Average>("calculate_moving_average")(
            values.constData(), int(values.size()), window);
        if (averages) {
            QList<double> out(averages, averages + length);
            engine->function<FreeArray>("free_double_array")(averages);
            return out;
        }
    }
    const auto own = PurchaseStatistics::movingAverage(valuesSpan(values), window);
    return QList<double>(own->begin(), own->end());
}

PurchaseStatistics::Summary PurchaseAnalyticsFFI::getStatistics(const QList<double> &values)
{
    if (const NativeLibrary *engine = library()) {
        if (StatResult *r = engine->function<Statistics>("calculate_statistics")(
                values.constData(), int(values.size()))) {
            const PurchaseStatistics::Summary out {r->mean, r->median, r->stdDev, r->min, r->max};
            engine->function<FreeStatistics>("free_stat_result")(r);
            return out;
        }
    }
    return PurchaseStatistics::summary(valuesSpan(values));
}

PurchaseStatistics::Trend PurchaseAnalyticsFFI::getTrendAnalysis(const QList<double> &values)
{
    if (const NativeLibrary *engine = library()) {
        if (TrendResult *r = engine->function<TrendOf>("calculate_trend")(
                values.constData(), int(values.size()))) {
            const PurchaseStatistics::Trend out {r->slope, r->count, r->growthRate, r->avgValue};
            engine->function<FreeTrend>("free_trend_result")(r);
            return out;
        }
    }
    return PurchaseStatistics::trend(valuesSpan(values));
}

bool PurchaseAnalyticsFFI::isNativeLoaded()
{
    return library() != nullptr;
}

void PurchaseAnalyticsFFI::setLibraryFolder(const QString &folder)
{
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    currentFolder() = folder;
}

QString PurchaseAnalyticsFFI::libraryFolder()
{
    Bridge &b = bridge();
    std::lock_guard lock(b.mutex);
    return currentFolder();
}

} // namespace torvane
