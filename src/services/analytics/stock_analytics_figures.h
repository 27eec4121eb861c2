#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the stock analytics screen shows: the stock analytics of a period and category
// (CentralizedStockService), the change of its sales, cost of goods and gross profit against the
// period before, the outward quantities of the last six months and the products' categories.
//
//   auto f = StockAnalyticsFigures::load(DateRange {first, today}, "Tea", today); // on a worker
class StockAnalyticsFigures
{
public:
    struct Month
    {
        QString label; // "Jul"
        double outward = 0; // quantity sold or rented out
    };

    Row analytics; // summary, productAnalytics, reportDate
    std::optional<double> salesChange; // percent against the previous period
    std::optional<double> cogsChange;
    std::optional<double> profitChange;
    QList<Month> months; // six, oldest first, ending with today's month
    std::optional<double> outwardChange; // this month's outward against the month before
    QStringList categories; // of every product, sorted

    // Empty `category`: every product. Without a period the sales of every day count and
    // nothing is compared.
    static StockAnalyticsFigures load(
        const std::optional<DateRange> &period, const QString &category, const QDate &today);
    // The days just before `period`, as many as it has.
    static DateRange previousPeriod(const DateRange &period);
    // The change of `now` against `before` in percent; none when `before` is 0.
    static std::optional<double> change(double now, double before);
};

} // namespace torvane
