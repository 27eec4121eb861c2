#include "ui/analytics/account_trends_tab.h"

#include "services/analytics/account_analysis_figures.h"
#include "ui/analytics/account_insights_section.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_figure_row.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplineSeries>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *trendText(const QString &content, const QString &objectName, const QString &style)
{
    QLabel *label = AnalysisStyle::label(content, objectName, style);
    label->setWordWrap(true);
    return label;
}

// The same steps as the left axis, as plain numbers on the right.
void mirrorAxis(AppChart *chart, QCategoryAxis *left)
{
    auto *right = new QCategoryAxis;
    right->setObjectName("trendRightAxis");
    right->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    right->setStartValue(left->startValue());
    for (const QString &label : left->categoriesLabels()) {
        QString number = label;
        number.remove(QStringLiteral("₹")).remove(QLatin1Char('K'));
        right->append(number, left->endValue(label));
    }
    right->setRange(left->min(), left->max());
    right->setGridLineVisible(false);
    chart->chart()->addAxis(right, Qt::AlignRight);
    for (QAbstractSeries *series : chart->chart()->series()) {
        if (qobject_cast<QSplineSeries *>(series))
            series->attachAxis(right);
    }
}

} // namespace

AccountTrendsTab::AccountTrendsTab(QWidget *parent)
    : AnalysisTabPage(QStringLiteral("trendsTab"), parent)
{ }

void AccountTrendsTab::build(QVBoxLayout *page, const AccountAnalysisFigures &figures, bool dark)
{
    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(trendChart(figures, dark), 2);
    top->addWidget(trendInsights(figures, dark), 1);
    page->addLayout(top);
    page->addWidget(performanceCards(figures, dark));
    page->addWidget(outlook(figures, dark));
}

QWidget *AccountTrendsTab::trendChart(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("advancedTrend", "📈", "Advanced Trend Analysis",
        {.dark = dark, .tile = AnalysisStyle::kTeal});
    auto *chart = new AppChart;
    chart->setObjectName("trendChart");
    chart->setMinimumHeight(250);
    chart->chart()->legend()->hide();
    if (QCategoryAxis *left = AccountInsightsSection::drawNets(
            chart, figures, QColor(0x00897B), "No trend data available"))
        mirrorAxis(chart, left);
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountTrendsTab::trendInsights(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("trendInsights", "💡", "Trend Insights",
        {.dark = dark, .tile = AnalysisStyle::kBlue, .caption = AnalysisStyle::kRulesCaption});
    const double growth = figures.growthRate();
    const bool growing = growth >= 0;
    const QList<AnalysisFigureRow::Figure> rows = {
        {"growthRate", growing ? "📈" : "📉", "Growth Rate", AccountAnalysisFigures::percent(growth),
            growing ? AnalysisStyle::kGreen : AnalysisStyle::kRed},
        {"avgTransaction", "📊", "Avg Transaction", AnalysisStyle::money(figures.meanEntryAmount()),
            AnalysisStyle::kBlue},
        {"volatility", "〰", "Volatility", figures.volatility(), AnalysisStyle::kOrange},
        {"prediction", "🧩", "Prediction", figures.prediction(), AnalysisStyle::kPurple},
    };
    AnalysisFigureRow::addRows(
        card->body(), rows, {.dark = dark, .valueInColor = true, .tinted = true});
    return card;
}

QWidget *AccountTrendsTab::performanceCards(const AccountAnalysisFigures &figures, bool dark)
{
    const auto health = figures.health();
    const auto trend = figures.balanceTrend();
    const struct
    {
        const char *name;
        const char *glyph;
        const char *title;
        QString value;
        const char *subtitle;
        QColor color;
    } cards[] = {
        {"performanceHealth", "🛡", "Account Health", health.label,
            "Based on transaction patterns", AnalysisStyle::toneColor(health.tone)},
        {"performanceActivity", "⏱", "Activity Level", figures.activityLevel(),
            "Transaction frequency analysis", AnalysisStyle::kBlue},
        {"performanceTrend", "📈", "Balance Trend", trend.label, "Overall balance movement",
            AnalysisStyle::toneColor(trend.tone)},
    };
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (const auto &c : cards) {
        auto *card = new QFrame;
        card->setObjectName(c.name);
        card->setStyleSheet(AnalysisCard::frameStyle(c.name, dark, c.color));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(16, 16, 16, 16);
        auto *badge = trendText(c.glyph, {},
            QStringLiteral("background: %1; border-radius: 22px; font-size: 18px;")
                .arg(c.color.name()));
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        column->addWidget(badge, 0, Qt::AlignHCenter);
        const auto addLine = [&](const QString &text, const char *suffix, const QString &style) {
            auto *label = trendText(text, QString(c.name) + suffix, style);
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
        };
        addLine(c.value, "Value",
            QStringLiteral("color: %1; font-size: 18px; font-weight: 800;").arg(c.color.name()));
        addLine(c.title, "Title",
            QStringLiteral("color: %1; font-weight: 600;")
                .arg(AnalysisCard::textColor(dark).name()));
        addLine(c.subtitle, "Subtitle",
            QStringLiteral("color: %1; font-size: 11px;")
                .arg(AnalysisStyle::css(AnalysisCard::secondaryColor(dark))));
        line->addWidget(card, 1);
    }
    return row;
}

QWidget *AccountTrendsTab::outlook(const AccountAnalysisFigures &figures, bool dark)
{
    auto *panel = new AnalysisCard("predictiveAnalytics", "✨", "Predictive Analytics",
        {.dark = dark, .tile = QColor(0xEC4899), .caption = AnalysisStyle::kRulesCaption});
    panel->setStyleSheet(
        QStringLiteral("#predictiveAnalytics { background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                       " stop:0 %1, stop:1 %2); border-radius: 16px; }")
            .arg(dark ? "#2A2D45" : "#EEF2FF", dark ? "#3A2638" : "#FCE7F3"));
    const QList<AnalysisFigureRow::Figure> cards = {
        {"nextMonthForecast", "📅", "Next Month Forecast", figures.nextMonthForecast(),
            AnalysisStyle::kBlue},
        {"riskAssessment", "⚠", "Risk Assessment", figures.riskAssessment(),
            AnalysisStyle::kOrange},
        {"optimizationScore", "🎚", "Optimization Score", figures.optimizationScore(),
            AnalysisStyle::kGreen},
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    AnalysisFigureRow::addRows(row, cards, {.dark = dark, .valueInColor = true, .tinted = true}, 1);
    panel->body()->addLayout(row);
    auto *box = new AnalysisCard("recommendations", "💬", "Recommendations",
        {.dark = dark, .tile = AnalysisStyle::kPurple, .caption = AnalysisStyle::kRulesCaption});
    auto *sentence = trendText(figures.recommendation(), "recommendationText",
        QStringLiteral("color: %1; line-height: 150%;")
            .arg(dark ? "rgba(255, 255, 255, 200)" : "#374151"));
    box->body()->addWidget(sentence);
    panel->body()->addWidget(box);
    return panel;
}

} // namespace torvane
