/*
 * Turns the figures handed in into two cards, a curve of the monthly amounts and a ring of the
 * categories with its legend rows underneath. Nothing is kept between calls: each call builds a
 * new card without a parent, and the caller has to place it in a layout. The ring and its legend
 * take their colours from the same palette by position.
 */
#include "ui/analytics/expense_charts.h"

#include "services/analytics/expense_insight_rules.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

QList<AppTheme::Role> ExpenseCharts::palette()
{
    return {AnalysisStyle::red(), AnalysisStyle::blue(), AnalysisStyle::green(),
        AnalysisStyle::orange(), AnalysisStyle::purple(), AnalysisStyle::teal()};
}

QWidget *ExpenseCharts::trend(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = new AnalysisCard("expenseTrend", "📈", "Expenses Trend", {});
    auto *chart = new AppChart;
    chart->setObjectName("expenseTrendChart");
    chart->setMinimumHeight(280);
    QList<double> amounts;
    QStringList labels;
    for (const auto &[month, amount] : figures.months) {
        amounts.append(amount);
        labels.append(ExpenseInsightRules::monthName(month));
    }
    // The empty case must be split off first: the minimum and maximum below are read through
    // iterators, which point at nothing in an empty list.
    if (amounts.isEmpty()) {
        chart->setEmpty(true, "No expenses in this selection");
    } else {
        QSplineSeries *actual
            = chart->addCurve(amounts, AnalysisStyle::blue(), {.width = 3, .area = true});
        actual->setName("Actual");
        const auto [low, high] = std::minmax_element(amounts.begin(), amounts.end());
        // The axis starts at zero unless a month is negative, so heights compare fairly: months
        // from 200 to 900 give 0 to 900, while a lowest month of -50 gives -50 to 900.
        chart->setCompactMoneyAxis(std::min(0.0, *low), *high);
        chart->setPointLabels(labels);
        chart->chart()->legend()->setVisible(true);
        chart->chart()->legend()->setAlignment(Qt::AlignTop);
    }
    card->body()->addWidget(chart);
    return card;
}

QWidget *ExpenseCharts::categories(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = new AnalysisCard("expenseCategories", "🥧", "Category Breakdown", {});
    auto *chart = new AppChart;
    chart->setObjectName("expenseCategoryChart");
    chart->setMinimumHeight(280);
    QList<AppChart::Slice> slices;
    const QList<AppTheme::Role> hues = palette();
    for (qsizetype i = 0; i < figures.categories.size(); ++i) {
        const auto &part = figures.categories.at(i);
        // The legend loop below picks its hue with the same index, so slice and swatch match. With
        // seven categories the first and the seventh are both red.
        slices.append({part.amount, hues.at(i % hues.size()), part.percentText()});
    }
    chart->addDoughnut(slices, 0.45);
    // The chart's own legend is hidden because the rows added under it name the categories.
    chart->chart()->legend()->setVisible(false);
    card->body()->addWidget(chart);
    for (qsizetype i = 0; i < figures.categories.size(); ++i) {
        // The category is an account name from the books: text, never markup.
        auto *legend = new QHBoxLayout;
        QLabel *swatch = AnalysisStyle::label(QStringLiteral("■"), {});
        AnalysisStyle::paint(swatch, "ink", hues.at(i % hues.size()));
        legend->addWidget(swatch);
        legend->addWidget(AnalysisStyle::label(figures.categories.at(i).name + QStringLiteral("  ")
                                  + figures.categories.at(i).percentText(),
                              "expenseCategoryLegend"),
            1);
        card->body()->addLayout(legend);
    }
    return card;
}

} // namespace torvane
