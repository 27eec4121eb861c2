#pragma once

#include "services/analytics/purchase_statistics.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// The statistics of the purchase analytics through the seven statistics exports of our native
// libpurchase_analytics_engine.so, loaded by absolute path from the application's folder and
// tried once per run. Where the library or one of the exports is missing, or an export answers
// nothing, PurchaseStatistics answers instead, with the same figures.
//
//   const auto s = PurchaseAnalyticsFFI::getStatistics(totals); // s.mean, s.stdDev, …
class PurchaseAnalyticsFFI
{
public:
    static double getPrediction(const QList<double> &values);
    // n - window + 1 means; nothing for a window below 1 or above n + 1.
    static std::optional<QList<double>> getMovingAverage(const QList<double> &values, int window);
    static PurchaseStatistics::Summary getStatistics(const QList<double> &values);
    static PurchaseStatistics::Trend getTrendAnalysis(const QList<double> &values);

    // Whether the library of the current folder is loaded with every export.
    static bool isNativeLoaded();
    // Where the library is looked for; empty (the default) is the application's folder. Each
    // folder is tried once; tests point it elsewhere to hide the library, and set it back.
    static void setLibraryFolder(const QString &folder);
    static QString libraryFolder();
};

} // namespace torvane
