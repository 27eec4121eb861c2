#pragma once

#include <QColor>
#include <QString>

namespace torvane {

// The colours the cheque lists give a cheque's status, a book's status and a book's usage.
class ChequeColours
{
public:
    static const QColor kGreen;
    static const QColor kRed;
    static const QColor kGrey;
    static const QColor kOrange;
    static const QColor kBlue;

    // "CLEARED" green, "BOUNCED" red, "CANCELLED" grey, "PRESENTED" orange, else blue; exact
    // texts, so "cleared" is blue.
    static QColor ofChequeStatus(const QString &status);
    // "ACTIVE" green, "EXHAUSTED" red, else orange.
    static QColor ofBookStatus(const QString &status);
    // used / total, 0 for a book of no cheques.
    static double usage(int used, int total);
    // Below 0.7 green, below 0.9 orange, else red.
    static QColor ofUsage(double ratio);
};

} // namespace torvane
