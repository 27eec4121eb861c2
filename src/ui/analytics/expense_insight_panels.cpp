/*
 * Turns the judgements already held in the figures into cards; nothing is worked out here beyond a
 * colour and some text. The three builders share one pattern: panel() makes the captioned card,
 * each entry becomes an itemCard() added to its body, and an empty list gets one muted sentence
 * instead. badge() paints its label with the colour that impactColor() or severityColor() picks
 * from the entry's text. A finished card is returned without a parent, so the caller has to place
 * it in a layout or own it.
 */
#include "ui/analytics/expense_insight_panels.h"

#include "core/number_text.h"
#include "services/analytics/expense_insight_rules.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Upper-cases only what is shown; the caller picks the colour from the original text, so an impact
// of "high" reads "HIGH" on red.
QLabel *badge(const QString &text, AppTheme::Role hue, const QString &name)
{
    QLabel *label = AnalysisStyle::lookLabel(text.toUpper(), name, "impactBadge");
    AnalysisStyle::paint(label, "fill", hue);
    return label;
}

QLabel *wrapped(const QString &text, const char *look = "text")
{
    auto *label = AnalysisStyle::lookLabel(text, {}, look);
    label->setWordWrap(true);
    return label;
}

// The tone property stays unset when none is given, so a style rule that asks for a tone doesn't
// match a plain item.
QFrame *itemCard(const QString &name, const char *tone = nullptr)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "expenseItem");
    if (tone)
        card->setProperty("tone", tone);
    return card;
}

AnalysisCard *panel(const QString &name, const QString &glyph, const QString &title)
{
    return new AnalysisCard(name, glyph, title, {.caption = ExpenseInsightPanels::kCaption});
}

} // namespace

// Compares the whole text after lower-casing, so "High" is red while an empty text or a longer one
// such as "very high" falls to grey.
AppTheme::Role ExpenseInsightPanels::impactColor(const QString &impact)
{
    const QString key = impact.toLower();
    return key == u"high"  ? AnalysisStyle::red()
        : key == u"medium" ? AnalysisStyle::orange()
        : key == u"low"    ? AnalysisStyle::green()
                           : AnalysisStyle::grey();
}

// Differs from impactColor() for "low" alone; the rest is passed on, so "Medium" is orange in
// both.
AppTheme::Role ExpenseInsightPanels::severityColor(const QString &severity)
{
    const QString key = severity.toLower();
    return key == u"low" ? AppTheme::Role::WarningFill : impactColor(key);
}

QWidget *ExpenseInsightPanels::predictions(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expensePredictions", "📈", "Predictive Analytics");
    for (const auto &insight : figures.predictions) {
        QFrame *item = itemCard("expensePrediction");
        auto *column = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        // The stretch of 1 gives the title the spare width and keeps the badge at the end of the
        // row.
        top->addWidget(
            AnalysisStyle::lookLabel(insight.title, "expensePredictionTitle", "strong"), 1);
        top->addWidget(badge(insight.impact, impactColor(insight.impact), "expenseImpact"));
        column->addLayout(top);
        column->addWidget(wrapped(insight.description));
        column->addWidget(wrapped("Recommendation: " + insight.recommendation, "italicText"));
        card->body()->addWidget(item);
    }
    if (figures.predictions.isEmpty())
        card->body()->addWidget(
            wrapped("No rule has anything to say about these expenses yet", "muted"));
    return card;
}

QWidget *ExpenseInsightPanels::anomalies(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expenseAnomalies", "⚠", "Anomaly Detection");
    for (const auto &anomaly : figures.anomalies) {
        QFrame *item = itemCard("expenseAnomaly", "negative");
        auto *column = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::lookLabel("⚠ SPIKE", {}, "strong", "warning"), 1);
        top->addWidget(badge(anomaly.severity, severityColor(anomaly.severity), "expenseSeverity"));
        column->addLayout(top);
        // The two-argument arg() fills both places in one pass, so a category name containing "%2"
        // is not itself replaced by the month.
        column->addWidget(
            wrapped(QStringLiteral("%1 expenses of %2 stand above their usual level")
                        .arg(anomaly.category, ExpenseInsightRules::monthName(anomaly.month))));
        column->addWidget(AnalysisStyle::lookLabel(
            anomaly.category + " - " + NumberText::thousandsRupees(anomaly.amount),
            "expenseAnomalyAmount", "strong"));
        column->addWidget(
            AnalysisStyle::lookLabel(QStringLiteral("Normal range: %1 - %2")
                                         .arg(NumberText::thousandsRupees(anomaly.low),
                                             NumberText::thousandsRupees(anomaly.high)),
                "expenseNormalRange", "muted"));
        card->body()->addWidget(item);
    }
    if (figures.anomalies.isEmpty())
        card->body()->addWidget(wrapped("No month stands above its normal range", "muted"));
    return card;
}

QWidget *ExpenseInsightPanels::insights(const ExpenseAnalyticsService::Figures &figures)
{
    auto *card = panel("expenseInsights", "💡", "Insights");
    for (const QString &text : figures.insights) {
        QFrame *item = itemCard("expenseInsight", "warning");
        auto *row = new QHBoxLayout(item);
        row->addWidget(AnalysisStyle::label("💡", {}));
        // wrapped() leaves the object name empty, so it is set here afterwards.
        QLabel *label = wrapped(text);
        label->setObjectName("expenseInsightText");
        row->addWidget(label, 1);
        card->body()->addWidget(item);
    }
    if (figures.insights.isEmpty())
        card->body()->addWidget(wrapped("No expenses to judge in this selection", "muted"));
    return card;
}

} // namespace torvane
