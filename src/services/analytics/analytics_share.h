#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace torvane {

// One part of a whole the analytics screens break down (a category, a vendor, a kind of
// voucher): its sum, how many rows it holds and its share of the whole in percent.
struct AnalyticsShare
{
    QString name;
    double amount = 0.0;
    int count = 0;
    double percent = 0.0;

    // Shares of `total`, largest sum first (equal sums keep their order); 0 % each when the
    // total is not above 0.
    static QList<AnalyticsShare> of(QList<AnalyticsShare> parts, double total);
    // "33.3%": the share with one decimal.
    QString percentText() const;
};

} // namespace torvane
