#pragma once

#include <QDate>
#include <QString>

namespace torvane {

// The month a GST return period label names: "01-04-2024" or "01.05.2024" (the month's first
// day, day-month-year) or "2024-05". Vouchers dated from `first` up to, not including, `next`
// belong to it.
struct GstPeriod
{
    QDate first;
    QDate next;

    // Throws std::invalid_argument for a label that names no month.
    static GstPeriod parse(const QString &label);
};

} // namespace torvane
