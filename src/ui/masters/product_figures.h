#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// The figures the product form and the pricing sheet compute from typed or stored prices.
class ProductFigures
{
public:
    static constexpr int kMaxImages = 3;

    // "₹20.00", "₹1,20,000.00" (sale − cost) when both are above 0, else "--".
    static QString profitText(double sale, double cost);
    // "16.7%" ((sale − cost) ÷ sale × 100) when both are above 0, else "--".
    static QString marginText(double sale, double cost);
    // The opening stock's value, "450.00": units × the cost per item, or × the sale price
    // when there is no cost; "" without units or a price.
    static QString stockValueText(double units, double cost, double sale);
    // `held` with the picked files added in order: a path already held is skipped and
    // nothing is added past kMaxImages.
    static QStringList mergeImages(const QStringList &held, const QStringList &picked);
};

} // namespace torvane
