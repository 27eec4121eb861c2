#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

namespace torvane {

// Time arithmetic of rental agreements; pure apart from reading the clock where "now" is meant.
class RentalCalculatorService
{
public:
    // Periods a total buys: total / rent rounded half away from zero, held within 1..1000.
    static int calculateMultiplier(double rent, double total);
    static QDateTime calculateEndDate(const QDateTime &start, const QString &period, int periods);
    static QString calculateExpectedReturnTime(const QString &period, double rent, double total);
    static QString formatForDatabase(const QDateTime &time); // UTC with "Z"
    static QDateTime parseToLocal(const QString &text); // now for empty or junk
    static Row calculateProgress(
        const QDateTime &start, const QDateTime &end, const QDateTime &now);
    // The share of the agreement's time gone at `now`, 0 to 1; 0 for an agreement of no length.
    static double progressOf(const QDateTime &start, const QDateTime &end, const QDateTime &now);
    static Row parseRentalData(const Row &rental);

private:
    static QString getStatus(qint64 remainingMs);
    static QString getStatusText(qint64 remainingMs);
};

} // namespace torvane
