/*
 * Computes price and stock texts and merges image lists from the arguments alone, without any
 * stored state.
 */
#include "ui/masters/product_figures.h"

#include "core/number_text.h"

namespace torvane {

QString ProductFigures::profitText(double sale, double cost)
{
    if (sale <= 0 || cost <= 0)
        return QStringLiteral("--");
    return NumberText::indianRupeesTwoDecimals(sale - cost);
}

QString ProductFigures::marginText(double sale, double cost)
{
    if (sale <= 0 || cost <= 0)
        return QStringLiteral("--");
    // Sale 120 and cost 100 give 20 / 120 × 100 = 16.67, shown as "16.7%".
    return QString::number((sale - cost) / sale * 100.0, 'f', 1) + u'%';
}

QString ProductFigures::stockValueText(double units, double cost, double sale)
{
    // Stock is worth what it cost; the sale price would book the margin before any sale.
    const double rate = cost > 0 ? cost : sale;
    if (units <= 0 || rate <= 0)
        return {};
    return NumberText::twoDecimals(units * rate);
}

QStringList ProductFigures::mergeImages(const QStringList &held, const QStringList &picked)
{
    // Holding a and b and picking b, c, d gives a, b, c: b is a repeat, and d finds the list full.
    QStringList out = held;
    for (const QString &file : picked) {
        if (out.size() >= kMaxImages)
            break;
        if (!out.contains(file))
            out << file;
    }
    return out;
}

} // namespace torvane
