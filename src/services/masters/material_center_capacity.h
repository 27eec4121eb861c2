#pragma once

#include <QList>
#include <QString>

namespace torvane {

// How full a material centre is: the figures typed on its form, the share in use and the status
// that share reaches against the centre's warning and critical thresholds.
class MaterialCenterCapacity
{
public:
    enum class Status { Normal, Warning, Critical };
    struct Unit
    {
        QString key;
        QString label;
    };

    static constexpr double kWarningThreshold = 80.0;
    static constexpr double kCriticalThreshold = 95.0;
    static inline const QString kDefaultUnit = QStringLiteral("cubic_meters");

    static const QList<Unit> &units();
    static QString unitLabel(const QString &key);

    // The trimmed text as a number; 0 when empty or not a number ("1,000" included).
    static double figure(const QString &text);
    // Utilization as a share of the total in per cent; 0 without a positive total.
    static double percent(double total, double used);
    // Each threshold belongs to the higher status; the share is compared unrounded.
    static Status status(
        double percent, double warning = kWarningThreshold, double critical = kCriticalThreshold);
    static QString statusText(Status status);
};

} // namespace torvane
