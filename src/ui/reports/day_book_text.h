#pragma once

#include <QString>

#include <optional>

namespace torvane {

// How the day book writes its figures.
class DayBookText
{
public:
    // "₹12,34,567", "₹-1,250": whole rupees in Indian grouping.
    static QString money(double amount);
    // "Avg ₹1,000".
    static QString average(double amount);
    // "12.5%", "-66.7%".
    static QString percent(double value);
    // The change from `before` to `now` as a share of `before` ("+12.5%", "-3.0%"); none when
    // there is nothing to compare with.
    static std::optional<QString> change(double now, double before);
};

} // namespace torvane
