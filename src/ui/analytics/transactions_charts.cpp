/*
 * Turns voucher totals into one ready chart widget. The ring takes its slices from the whole
 * period's kinds, while the curve and the bars take their points from the filtered days, so the
 * filters leave the ring unchanged. Values and day labels are read from the same list in the same
 * order, which keeps each label under its own point.
 */
#include "ui/analytics/transactions_charts.h"

#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QLegend>
#include <QLocale>
#include <QSplineSeries>

#include <algorithm>

namespace torvane {

QList<AppTheme::Role> TransactionsCharts::kindPalette()
{
    return {AnalysisStyle::green(), AnalysisStyle::red(), AnalysisStyle::blue(),
        AnalysisStyle::purple(), AppTheme::Role::Warning};
}

// Colours by name, not by place as kindPalette() does, so a kind can differ between the two:
// "Payment" is orange here whatever its position.
AppTheme::Role TransactionsCharts::kindColor(const QString &kind)
{
    static const QHash<QString, AppTheme::Role> colors {{"Sale", AnalysisStyle::green()},
        {"Purchase", AnalysisStyle::red()}, {"Payment", AnalysisStyle::orange()},
        {"Receipt", AnalysisStyle::blue()}, {"Journal", AnalysisStyle::purple()}};
    return colors.value(kind, AnalysisStyle::grey());
}

QStringList TransactionsCharts::dayLabels(const VoucherFlowService::Totals &totals)
{
    QStringList labels;
    for (const auto &day : totals.days)
        labels.append(QLocale::c().toString(day.first, QStringLiteral("MMM dd")));
    return labels;
}

AppChart *TransactionsCharts::build(
    int kind, const VoucherFlowService::Totals &filtered, const VoucherFlowService::Totals &period)
{
    auto *chart = new AppChart;
    chart->setObjectName("transactionsChart");
    chart->chart()->legend()->setVisible(false);
    const QString emptyText = QStringLiteral("No data available\nTry adjusting your filters");
    if (kind == Pie) {
        QList<AppChart::Slice> slices;
        const QList<AppTheme::Role> palette = kindPalette();
        // Colours repeat after five kinds: the sixth has i = 5, and 5 % 5 = 0 gives green again.
        for (qsizetype i = 0; i < period.kinds.size(); ++i) {
            const auto &part = period.kinds.at(i);
            slices.append({part.amount, palette.at(i % palette.size()),
                part.name + u'\n' + part.percentText()});
        }
        chart->addDoughnut(slices, 0.4);
        chart->setEmpty(period.kinds.isEmpty(), emptyText);
        return chart;
    }
    QList<double> values;
    for (const auto &day : filtered.days)
        values.append(day.second);
    // Must come before the extremes below, since dereferencing max_element of an empty list is
    // undefined.
    if (values.isEmpty()) {
        chart->setEmpty(true, emptyText);
        return chart;
    }
    // Zero stays within the axis: days of 200 and 500 give 0 to 500, and days all below zero give
    // a highest of 0.
    const double highest = std::max(0.0, *std::max_element(values.begin(), values.end()));
    const double lowest = std::min(0.0, *std::min_element(values.begin(), values.end()));
    if (kind == Bar) {
        chart->addGroupedBars({{QStringLiteral("Amount"), accent()}}, {values});
        // A fifth more room above the tallest bar: 500 gives an axis up to 600.
        chart->setCompactMoneyAxis(lowest, highest * 1.2);
        chart->setBarLabels(dayLabels(filtered));
        return chart;
    }
    chart->addCurve(
        values, accent(), {.width = kind == Area ? 0 : 3, .dots = kind == Line, .area = true});
    chart->setCompactMoneyAxis(lowest, highest);
    chart->setPointLabels(dayLabels(filtered));
    return chart;
}

} // namespace torvane
