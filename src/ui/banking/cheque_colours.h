#pragma once

#include <QString>

namespace torvane {

// The tones of the application's sheet ("positive", "negative", "muted", "warning", "link") the
// cheque lists give a cheque's status, a book's status and a book's usage.
class ChequeColours
{
public:
    // "CLEARED" positive, "BOUNCED" negative, "CANCELLED" muted, "PRESENTED" warning, else link;
    // exact texts, so "cleared" is link.
    static const char *ofChequeStatus(const QString &status);
    // "ACTIVE" positive, "EXHAUSTED" negative, else warning.
    static const char *ofBookStatus(const QString &status);
    // used / total, 0 for a book of no cheques.
    static double usage(int used, int total);
    // Below 0.7 positive, below 0.9 warning, else negative.
    static const char *ofUsage(double ratio);
};

} // namespace torvane
