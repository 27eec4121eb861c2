#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace torvane {

// The five filters of the purchase list, as chosen, and the list they leave: dated purchases
// within the two points in time, totals within the two bounds (both inclusive), and exact
// party, GST nature and material centre matches; the result in list order (day, then number).
struct PurchaseListFilters
{
    enum class Field { Party, GstNature, MaterialCentre };

    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<double> minimumAmount;
    std::optional<double> maximumAmount;
    QStringList parties;
    QStringList gstNatures;
    QStringList materialCentres;

    bool hasActiveFilters() const;
    RowList apply(const RowList &purchases) const;
    // The field's distinct non-empty texts in order of first appearance.
    static QStringList options(const RowList &purchases, Field field);
    static QString textOf(const Row &purchase, Field field);
};

} // namespace torvane
