#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Everything the sales analytics screen shows, as the store sums the signed-in user's sales with
// their cost at the stock ledger's average cost (sale_margin_totals): the figures of a period
// (or of all time), the previous period for growth, the last twelve months and the categories
// sold, with the period's newest sales. Sales whose date cannot be read belong to no period:
// they count in every period's figures and table but in no chart or growth.
//
//   auto f = SalesAnalyticsFigures::load({.timeframe = "Yearly"}, today);   // on a worker
class SalesAnalyticsFigures
{
public:
    struct Filter
    {
        QString timeframe = QStringLiteral("All"); // All, Monthly, Yearly
        QString category = QStringLiteral("All");
    };
    struct Sale
    {
        QString voucherNumber;
        QString date; // as stored
        QString party;
        double amount = 0; // the taxable value: the items' amount
        double profit = 0; // the items' amount less their cost
        QString paymentMode; // "Cash" to a cash account, else "Credit"
    };
    struct Month
    {
        QString label; // "Mar 24"
        double thousands = 0;
    };
    struct Share
    {
        QString name;
        double amount = 0;
    };

    std::optional<DateRange> period; // none for all time
    int orders = 0;
    double revenue = 0; // the taxable value of the sales, without their GST
    double profit = 0;
    double averageOrder = 0;
    int customers = 0;
    QStringList topCustomers; // the five largest by amount
    std::optional<double> margin; // profit ÷ the items' amount, percent; none without sales
    std::optional<double> growth; // revenue against the previous period, percent
    std::optional<double> ordersChange; // orders against the previous period, percent
    std::optional<double> marginChange; // margin less the previous period's, in points
    // The period's, newest first, then the undated: the first kListedAtOnce of the `orders`
    // unless every sale was asked for.
    QList<Sale> sales;
    QList<Month> months; // the twelve ending with today's month, oldest first
    QList<Share> categories; // the period's item amounts by product category, largest first
    QStringList categoryNames; // categories of every product ever sold, sorted

    static constexpr int kListedAtOnce = 100;

    static SalesAnalyticsFigures load(
        const Filter &filter, const QDate &today, bool everySale = false);

    // "STRONG" from 10 % up, "STEADY" from 0, else "DECLINING"; none without a growth.
    static QString growthWord(std::optional<double> growth);
    // The period before `period`: the month or financial year before it.
    static DateRange previousPeriod(const DateRange &period, const QString &timeframe);
};

} // namespace torvane
