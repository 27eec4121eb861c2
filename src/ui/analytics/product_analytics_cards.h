#pragma once

#include <QString>

class QWidget;

namespace torvane {

class ProductAnalyticsFigures;

// The cards of the product analytics below its header, built afresh from the figures: the key
// metrics, the trend of the metric chosen with the sales by category, the top products with the
// insights the books give, and the advanced metrics (samples, except the lifetime value).
class ProductAnalyticsCards
{
public:
    static QWidget *keyMetrics(const ProductAnalyticsFigures &figures, bool loading);
    static QWidget *charts(const ProductAnalyticsFigures &figures, const QString &metric);
    static QWidget *performance(const ProductAnalyticsFigures &figures, bool loading);
    static QWidget *advanced(const ProductAnalyticsFigures &figures);
    static QString sample();

private:
    static QWidget *topProducts(const ProductAnalyticsFigures &figures, bool loading);
    static QWidget *insights(const ProductAnalyticsFigures &figures);
};

} // namespace torvane
