/*
 * Turns a start year into the label and day texts of its financial year.
 */
#include "ui/tally/tally_financial_year.h"

namespace torvane {

int TallyFinancialYear::startYearOf(const QDate &day)
{
    // January to March count to the year before: 31-3-2026 gives 2025, 1-4-2026 gives 2026.
    return day.month() < 4 ? day.year() - 1 : day.year();
}

QString TallyFinancialYear::label(int startYear)
{
    return QStringLiteral("%1-%2").arg(startYear).arg(QString::number(startYear + 1).mid(2));
}

QString TallyFinancialYear::firstDay(int startYear)
{
    return QStringLiteral("1-4-%1").arg(startYear);
}

QString TallyFinancialYear::lastDay(int startYear)
{
    return QStringLiteral("31-3-%1").arg(startYear + 1);
}

} // namespace torvane
