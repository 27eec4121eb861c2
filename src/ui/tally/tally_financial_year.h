#pragma once

#include <QDate>
#include <QString>

namespace torvane {

// A financial year of Tally data, 1 April of its start year to 31 March of the next, in the
// day texts the Tally client takes ("1-4-2025", "31-3-2026").
class TallyFinancialYear
{
public:
    // The start year of the financial year `day` falls in.
    static int startYearOf(const QDate &day);
    static QString label(int startYear); // "2025-26"
    static QString firstDay(int startYear);
    static QString lastDay(int startYear);
};

} // namespace torvane
