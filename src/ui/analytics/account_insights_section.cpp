/*
 * Fills one row with two cards computed from the same account figures: a curve of the monthly
 * nets, and a panel of rule-based judgements with a recommendation. Each call of setFigures throws
 * the old cards away and builds new ones, so no figures are kept here and a change of look needs
 * the same call again. The curve itself is drawn by the static drawNets, which needs nothing but a
 * chart and the figures and so can serve charts outside this row.
 */
#include "ui/analytics/account_insights_section.h"

#include "services/analytics/account_analysis_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_figure_row.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

AccountInsightsSection::AccountInsightsSection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("analysisInsights");
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(16);
}

void AccountInsightsSection::setFigures(const AccountAnalysisFigures &figures, bool dark)
{
    // takeAt gives up the layout item but leaves its widget a child of this section, so both are
    // deleted here. Without deleting the widget, the old cards would stay visible under the new
    // ones.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_row->addWidget(flowCard(figures, dark), 2);
    m_row->addWidget(insightsPanel(figures, dark), 1);
}

QCategoryAxis *AccountInsightsSection::drawNets(AppChart *chart,
    const AccountAnalysisFigures &figures, AppTheme::Role color, const QString &emptyText)
{
    const auto months = figures.latestMonths(12);
    // This return also guards the range below: minmax_element on an empty list yields the end
    // iterator, which must not be dereferenced.
    if (months.isEmpty()) {
        chart->setEmpty(true, emptyText);
        return nullptr;
    }
    QList<double> nets;
    QStringList labels;
    for (const auto &month : months) {
        nets.append(month.net.toDouble() / 1000);
        labels.append(month.label());
    }
    chart->addCurve(nets, color, {.width = 4, .dots = true, .area = true});
    const auto [low, high] = std::minmax_element(nets.begin(), nets.end());
    // Zero stays within the axis whatever the sign of the nets. Nets of 2 and 5 give 0 to 5, while
    // -3 and -1 give -3 to 0.
    QCategoryAxis *axis = chart->setThousandsAxis(std::min(0.0, *low), std::max(0.0, *high));
    chart->setPointLabels(labels);
    return axis;
}

QWidget *AccountInsightsSection::flowCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("transactionFlow", "🌳", "Transaction Flow Analysis",
        {.dark = dark, .tile = AnalysisStyle::blue()});
    auto *chart = new AppChart;
    chart->setObjectName("flowChart");
    chart->setMinimumHeight(300);
    chart->chart()->legend()->hide();
    drawNets(chart, figures, AppTheme::Role::Link, "No transaction flow data available");
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountInsightsSection::insightsPanel(const AccountAnalysisFigures &figures, bool dark)
{
    auto *panel = new AnalysisCard("accountInsights", "🧠", "Account Insights",
        {.dark = dark, .tile = AnalysisStyle::purple(), .caption = AnalysisStyle::kRulesCaption});
    const auto health = figures.health();
    const auto trend = figures.balanceTrend();
    const QList<AnalysisFigureRow::Figure> cards = {
        {"healthScore", "🛡", "Account Health Score", health.label,
            AnalysisStyle::toneColor(health.tone)},
        {"activityLevel", "⏱", "Activity Level", figures.activityLevel(), AnalysisStyle::blue()},
        {"balanceTrend", "📈", "Balance Trend", trend.label, AnalysisStyle::toneColor(trend.tone)},
    };
    AnalysisFigureRow::addRows(
        panel->body(), cards, {.dark = dark, .valueInColor = true, .tinted = true});
    auto *box = new QFrame;
    box->setObjectName("smartRecommendations");
    box->setProperty("look", "analysisTint");
    auto *column = new QVBoxLayout(box);
    column->addWidget(AnalysisStyle::lookLabel("Smart Recommendations", {}, "strong"));
    auto *text = AnalysisStyle::lookLabel(
        figures.smartRecommendation(), "smartRecommendation", "analysisLabel");
    text->setWordWrap(true);
    column->addWidget(text);
    panel->body()->addWidget(box);
    return panel;
}

} // namespace torvane
