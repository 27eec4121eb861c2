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
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_row->addWidget(flowCard(figures, dark), 2);
    m_row->addWidget(insightsPanel(figures, dark), 1);
}

QCategoryAxis *AccountInsightsSection::drawNets(AppChart *chart,
    const AccountAnalysisFigures &figures, const QColor &color, const QString &emptyText)
{
    const auto months = figures.latestMonths(12);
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
    QCategoryAxis *axis = chart->setThousandsAxis(std::min(0.0, *low), std::max(0.0, *high));
    chart->setPointLabels(labels);
    return axis;
}

QWidget *AccountInsightsSection::flowCard(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("transactionFlow", "🌳", "Transaction Flow Analysis",
        {.dark = dark, .tile = QColor(0x1E88E5)});
    auto *chart = new AppChart;
    chart->setObjectName("flowChart");
    chart->setMinimumHeight(300);
    chart->chart()->legend()->hide();
    drawNets(chart, figures, QColor(0x1E88E5), "No transaction flow data available");
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountInsightsSection::insightsPanel(const AccountAnalysisFigures &figures, bool dark)
{
    auto *panel = new AnalysisCard("accountInsights", "🧠", "Account Insights",
        {.dark = dark, .tile = QColor(0x8E24AA), .caption = AnalysisStyle::kRulesCaption});
    const auto health = figures.health();
    const auto trend = figures.balanceTrend();
    const QList<AnalysisFigureRow::Figure> cards = {
        {"healthScore", "🛡", "Account Health Score", health.label,
            AnalysisStyle::toneColor(health.tone)},
        {"activityLevel", "⏱", "Activity Level", figures.activityLevel(), AnalysisStyle::kBlue},
        {"balanceTrend", "📈", "Balance Trend", trend.label, AnalysisStyle::toneColor(trend.tone)},
    };
    AnalysisFigureRow::addRows(
        panel->body(), cards, {.dark = dark, .valueInColor = true, .tinted = true});
    auto *box = new QFrame;
    box->setObjectName("smartRecommendations");
    box->setStyleSheet(
        QStringLiteral("#smartRecommendations { background: qlineargradient(x1:0, y1:0, x2:1,"
                       " y2:1, stop:0 %1, stop:1 %2); border-radius: 12px; }")
            .arg(dark ? "#2A2D45" : "#EEF2FF", dark ? "#35264A" : "#F3E8FF"));
    auto *column = new QVBoxLayout(box);
    auto *heading = new QLabel("Smart Recommendations");
    heading->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 700;").arg(AnalysisCard::textColor(dark).name()));
    column->addWidget(heading);
    auto *text = new QLabel(figures.smartRecommendation());
    text->setObjectName("smartRecommendation");
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;")
                            .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark))));
    column->addWidget(text);
    panel->body()->addWidget(box);
    return panel;
}

} // namespace torvane
