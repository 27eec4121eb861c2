/*
 * Works out how full a centre is: figure parses the typed texts, percent relates used to total,
 * status grades the share and statusText words the grade. The unit list is built once and also
 * serves unitLabel.
 */
#include "services/masters/material_center_capacity.h"

#include <cmath>

namespace torvane {

const QList<MaterialCenterCapacity::Unit> &MaterialCenterCapacity::units()
{
    static const QList<Unit> u {{"cubic_meters", QStringLiteral("Cubic Meters (m³)")},
        {"square_meters", QStringLiteral("Square Meters (m²)")}, {"pallets", "Pallets"},
        {"containers", "Containers"}};
    return u;
}

QString MaterialCenterCapacity::unitLabel(const QString &key)
{
    for (const Unit &unit : units())
        if (unit.key == key)
            return unit.label;
    // A key outside the list is shown as it stands.
    return key;
}

double MaterialCenterCapacity::figure(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// The share is not capped: 250 used of 200 gives 125.
double MaterialCenterCapacity::percent(double total, double used)
{
    // Scaled before dividing so whole-number shares such as 95 % come out exact.
    return total > 0 ? used * 100.0 / total : 0.0;
}

MaterialCenterCapacity::Status MaterialCenterCapacity::status(
    double percent, double warning, double critical)
{
    // Critical is tested first because a share of 95 meets both default thresholds and the higher
    // status must win.
    if (percent >= critical)
        return Status::Critical;
    if (percent >= warning)
        return Status::Warning;
    return Status::Normal;
}

QString MaterialCenterCapacity::statusText(Status status)
{
    switch (status) {
    case Status::Critical:
        return QStringLiteral("Critical");
    case Status::Warning:
        return QStringLiteral("Warning");
    case Status::Normal:
        break;
    }
    return QStringLiteral("Normal");
}

} // namespace torvane
