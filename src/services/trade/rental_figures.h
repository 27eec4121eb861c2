#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace torvane {

// The figures and texts the rental screens show, worked out from a rental row and the clock
// readings handed in; no reads, no side effects.
class RentalFigures
{
public:
    // The greatest number after "RNTL-" compared as numbers; 0 when there is none.
    static qint64 greatestNumber(const QStringList &voucherNos);
    static QString voucherNumber(qint64 number); // at least two digits
    // Periods bought by a final amount: final / (rent × quantity), held within 1..1000.
    static int periodsOf(double rent, double quantity, double finalAmount);
    static double finalAmount(double rent, int periods, double quantity);
    static QString rupees(double amount); // "₹" and the whole rupees, no grouping
    // A number as stored: whole numbers and decimals keep their written form ("1200", "1200.0").
    static QString storedNumber(const QVariant &value);

    // A deposit counts only where the rental took one.
    static bool hasSecurityDeposit(const Row &rental);
    static double deposit(const Row &rental);

    // The list's time status and its colour, from `status` and `rental_end_time`.
    static QString timeStatus(const Row &rental, const QDateTime &now);
    static quint32 timeStatusColor(const Row &rental, const QDateTime &now); // ARGB
    // "dd/MM/yyyy" of a stored date text as written; the text itself when it does not read.
    static QString displayDate(const QVariant &value);

    // Whole overdue units of the period after `overdueMs`, and the texts built on them.
    static qint64 overdueUnits(const QString &period, qint64 overdueMs);
    static QString overdueTimeText(const QString &period, qint64 overdueMs);
    static QString overdueChargeCalculation(
        const QString &period, qint64 overdueMs, double rent, double total);
    static QString rentalPeriodCalculation(const QString &period, double rent, double total);
    static double returnAmount(double total, double deposit, double overdue, double damage);
    // "hh:mm:ss" of the time left, hours not capped; "OVERDUE" once it has run out.
    static QString countdownText(qint64 remainingMs);
};

} // namespace torvane
