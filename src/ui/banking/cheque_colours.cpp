/*
 * Turns statuses and usage ratios into tone names; the returned pointers are string literals, so
 * callers may keep them and must not free them.
 */
#include "cheque_colours.h"

namespace torvane {

const char *ChequeColours::ofChequeStatus(const QString &status)
{
    if (status == QLatin1String("CLEARED"))
        return "positive";
    if (status == QLatin1String("BOUNCED"))
        return "negative";
    if (status == QLatin1String("CANCELLED"))
        return "muted";
    if (status == QLatin1String("PRESENTED"))
        return "warning";
    return "link";
}

const char *ChequeColours::ofBookStatus(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return "positive";
    if (status == QLatin1String("EXHAUSTED"))
        return "negative";
    return "warning";
}

double ChequeColours::usage(int used, int total)
{
    // The cast comes before the division: 18 of 25 gives 0.72, a warning, where integers would
    // give 0.
    return total > 0 ? static_cast<double>(used) / total : 0.0;
}

const char *ChequeColours::ofUsage(double ratio)
{
    if (ratio < 0.7)
        return "positive";
    return ratio < 0.9 ? "warning" : "negative";
}

} // namespace torvane
