#include "cheque_colours.h"

namespace torvane {

const QColor ChequeColours::kGreen(0x2E, 0x7D, 0x32);
const QColor ChequeColours::kRed(0xC6, 0x28, 0x28);
const QColor ChequeColours::kGrey(0x75, 0x75, 0x75);
const QColor ChequeColours::kOrange(0xEF, 0x6C, 0x00);
const QColor ChequeColours::kBlue(0x15, 0x65, 0xC0);

QColor ChequeColours::ofChequeStatus(const QString &status)
{
    if (status == QLatin1String("CLEARED"))
        return kGreen;
    if (status == QLatin1String("BOUNCED"))
        return kRed;
    if (status == QLatin1String("CANCELLED"))
        return kGrey;
    if (status == QLatin1String("PRESENTED"))
        return kOrange;
    return kBlue;
}

QColor ChequeColours::ofBookStatus(const QString &status)
{
    if (status == QLatin1String("ACTIVE"))
        return kGreen;
    if (status == QLatin1String("EXHAUSTED"))
        return kRed;
    return kOrange;
}

double ChequeColours::usage(int used, int total)
{
    return total > 0 ? static_cast<double>(used) / total : 0.0;
}

QColor ChequeColours::ofUsage(double ratio)
{
    if (ratio < 0.7)
        return kGreen;
    return ratio < 0.9 ? kOrange : kRed;
}

} // namespace torvane
