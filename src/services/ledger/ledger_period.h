#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// The periods the ledger screens open on, read from the open year's start as the organization
// keeps it ("2025-04-01", "01-04-2025" or "01/04/2025"; "Not Set" or empty when it has none).
class LedgerPeriod
{
public:
    // The day the text names; nothing when it is absent, "Not Set" or names no day.
    static std::optional<QDate> parseYearStart(const std::optional<QString> &text);
    // The start of the statement's default period: the year start the text names, else
    // 1 April of the financial year holding `today`.
    static QDate defaultStart(const std::optional<QString> &text, const QDate &today);
    // The first month of the financial year; April when the text names no day.
    static int startMonth(const std::optional<QString> &text);
    // The calendar year in which the financial year holding `today` began.
    static int yearHolding(const QDate &today, int startMonth);
    // The first moment of `day` and the last one, so a period holds its whole last day.
    static QDateTime startOf(const QDate &day);
    static QDateTime endOf(const QDate &day);
};

} // namespace torvane
