#pragma once

#include <QDate>
#include <QStringList>

#include <optional>
#include <utility>

namespace torvane {

// The month and financial-year choices of the GST analytics and the days each names.
class GstAnalyticsPeriods
{
public:
    using Days = std::pair<QDate, QDate>; // first and last day, both whole

    // "December 2026" … "January 2026": the twelve months up to `today`'s, newest first.
    static QStringList months(const QDate &today);
    // "FY 2026-27" … "FY 2021-22": the financial year holding `today`, then five before it.
    static QStringList financialYears(const QDate &today);
    // "March 2025": 1 to 31 March 2025; none for a label that names no month.
    static std::optional<Days> month(const QString &label);
    // "FY 2024-25": 1 April 2024 to 31 March 2025.
    static std::optional<Days> financialYear(const QString &label);
    // The period as long just before.
    static Days monthBefore(const Days &month);
    static Days yearBefore(const Days &year);
};

} // namespace torvane
