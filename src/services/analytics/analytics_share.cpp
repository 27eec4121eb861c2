/*
 * Works out percentages against the total passed in, not the sum of the parts, so they need not
 * add up to 100 when the list is incomplete.
 */
#include "services/analytics/analytics_share.h"

#include <algorithm>

namespace torvane {

QList<AnalyticsShare> AnalyticsShare::of(QList<AnalyticsShare> parts, double total)
{
    for (auto &part : parts)
        part.percent = total > 0 ? part.amount / total * 100.0 : 0.0;
    std::stable_sort(parts.begin(), parts.end(),
        [](const AnalyticsShare &a, const AnalyticsShare &b) { return a.amount > b.amount; });
    return parts;
}

QString AnalyticsShare::percentText() const
{
    return QString::number(percent, 'f', 1) + u'%';
}

} // namespace torvane
