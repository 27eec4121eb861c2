#include "ui/analytics/expense_insight_panels.h"

#include "core/thousands_number_format.h"
#include "services/analytics/expense_insight_rules.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *badge(const QString &text, const QColor &color, const QString &name)
{
    return AnalysisStyle::label(text.toUpper(), name,
        QStringLiteral("background: %1; color: white; border-radius: 8px; padding: 2px 8px;"
                       " font-size: 10px; font-weight: 700;")
            .arg(color.name()));
}

QLabel *wrapped(const QString &text, const QString &style = {})
{
    auto *label = AnalysisStyle::label(text, {}, style);
    label->setWordWrap(true);
    return label;
}

QFrame *itemCard(const QString &name, const QString &style)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { %2 border-radius: 10px; }").arg(name, style));
    return card;
}

AnalysisCard *panel(const QString &name, const QString &glyph, const QString &title)
{
    return new AnalysisCard(name, glyph, title, {.caption = ExpenseInsightPanels::kCaption});
}

} // namespace

QColor ExpenseInsightPanels::impactColor(const QString &impact)
{
    const QString key = impact.toLower();
    return key == u"high"  ? AnalysisStyle::kRed
        : key == u"medium" ? AnalysisStyle::kOrange
        : key == u"low"    ? AnalysisStyle::kGreen
                           : AnalysisStyle::kGrey;
}

QColor ExpenseInsightPanels::severityColor(const QString &severity)
{
    const QString key = severity.toLower();
    return key == u"low" ? QColor(0xFF, 0xC1, 0x07) : impactColor(key);
}

QWidget *ExpenseInsightPanels::predictions(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expensePredictions", "📈", "Predictive Analytics");
    for (const auto &insight : figures.predictions) {
        QFrame *item = itemCard("expensePrediction", "background: #F9FAFB;");
        auto *column = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(
            AnalysisStyle::label(insight.title, "expensePredictionTitle", "font-weight: 700;"), 1);
        top->addWidget(badge(insight.impact, impactColor(insight.impact), "expenseImpact"));
        column->addLayout(top);
        column->addWidget(wrapped(insight.description));
        column->addWidget(
            wrapped("Recommendation: " + insight.recommendation, "font-style: italic;"));
        card->body()->addWidget(item);
    }
    if (figures.predictions.isEmpty())
        card->body()->addWidget(
            wrapped("No rule has anything to say about these expenses yet", "color: #6B7280;"));
    return card;
}

QWidget *ExpenseInsightPanels::anomalies(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expenseAnomalies", "⚠", "Anomaly Detection");
    for (const auto &anomaly : figures.anomalies) {
        QFrame *item
            = itemCard("expenseAnomaly", "background: #FEF2F2; border: 1px solid #FECACA;");
        auto *column = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::label("⚠ SPIKE", {}, "color: #FF9800; font-weight: 700;"), 1);
        top->addWidget(badge(anomaly.severity, severityColor(anomaly.severity), "expenseSeverity"));
        column->addLayout(top);
        column->addWidget(
            wrapped(QStringLiteral("%1 expenses of %2 stand above their usual level")
                        .arg(anomaly.category, ExpenseInsightRules::monthName(anomaly.month))));
        column->addWidget(AnalysisStyle::label(
            anomaly.category + " - " + ThousandsNumberFormat::rupees(anomaly.amount),
            "expenseAnomalyAmount", "font-weight: 600;"));
        column->addWidget(AnalysisStyle::label(QStringLiteral("Normal range: %1 - %2")
                                                   .arg(ThousandsNumberFormat::rupees(anomaly.low),
                                                       ThousandsNumberFormat::rupees(anomaly.high)),
            "expenseNormalRange", "color: #6B7280;"));
        card->body()->addWidget(item);
    }
    if (figures.anomalies.isEmpty())
        card->body()->addWidget(
            wrapped("No month stands above its normal range", "color: #6B7280;"));
    return card;
}

QWidget *ExpenseInsightPanels::insights(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expenseInsights", "💡", "Insights");
    for (const QString &text : figures.insights) {
        QFrame *item = itemCard("expenseInsight", "background: #FFFBEB;");
        auto *row = new QHBoxLayout(item);
        row->addWidget(AnalysisStyle::label("💡", {}, {}));
        QLabel *label = wrapped(text);
        label->setObjectName("expenseInsightText");
        row->addWidget(label, 1);
        card->body()->addWidget(item);
    }
    if (figures.insights.isEmpty())
        card->body()->addWidget(
            wrapped("No expenses to judge in this selection", "color: #6B7280;"));
    return card;
}

} // namespace torvane
