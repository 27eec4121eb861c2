/*
 * Turns one account's figures into a page of widgets: a chart with insight rows beside it, a row
 * of three small cards, and an outlook panel below. Control enters at build(), which calls the
 * static builders in page order and hands each result to a layout, and the layout gives it a
 * parent. The builders share no state: each reads the figures passed in and creates its widgets
 * anew. Colours travel as theme roles and are set as properties through AnalysisStyle and
 * AnalysisCard.
 */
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

QLabel *trendText(const QString &content, const QString &objectName, const char *look)
{
    // The label comes back without a parent; the layout it is added to provides one. Wrapping lets
    // a long text, such as the recommendation sentence, grow downwards instead of widening its
    // card.
    QLabel *label = AnalysisStyle::lookLabel(content, objectName, look);
    label->setWordWrap(true);
    return label;
}

// The same steps as the left axis, as plain numbers on the right.
void mirrorAxis(AppChart *chart, QCategoryAxis *left)
{
    // Labels sit on the end value of their category, so each category copied below marks the same
    // height as its step on the left.
    auto *right = new QCategoryAxis;
    right->setObjectName("trendRightAxis");
    right->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    right->setStartValue(left->startValue());
    // The labels are walked in axis order because QCategoryAxis expects rising end values. The end
    // value is looked up with the untouched label, as the left axis does not know the stripped
    // one: "₹5K" is appended here as "5" at the end value of "₹5K". The stripped labels have to
    // stay distinct, since the axis identifies a category by its label.
    for (const QString &label : left->categoriesLabels()) {
        QString number = label;
        number.remove(QStringLiteral("₹")).remove(QLatin1Char('K'));
        right->append(number, left->endValue(label));
    }
    // The same range on both sides is what keeps equal steps level. The grid is switched off here
    // so that the lines are not drawn a second time over those of the left axis.
    right->setRange(left->min(), left->max());
    right->setGridLineVisible(false);
    // The axis has to belong to the chart before a series can be attached to it. Just the spline
    // series are attached; a series of another kind keeps the axes it has.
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

// The stretch factors share the top row two to one: of 916 pixels, 16 go to the gap, 600 to the
// chart and 300 to the insights, as far as the minimum sizes allow.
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
        {.dark = dark, .tile = AnalysisStyle::teal()});
    auto *chart = new AppChart;
    chart->setObjectName("trendChart");
    chart->setMinimumHeight(250);
    chart->chart()->legend()->hide();
    // drawNets fills the chart and returns its left axis. When it returns null there are no steps
    // to copy, so the chart gets no right axis.
    if (QCategoryAxis *left = AccountInsightsSection::drawNets(
            chart, figures, AppTheme::Role::AnalysisTeal, "No trend data available"))
        mirrorAxis(chart, left);
    card->body()->addWidget(chart);
    return card;
}

QWidget *AccountTrendsTab::trendInsights(const AccountAnalysisFigures &figures, bool dark)
{
    auto *card = new AnalysisCard("trendInsights", "💡", "Trend Insights",
        {.dark = dark, .tile = AnalysisStyle::blue(), .caption = AnalysisStyle::kRulesCaption});
    // The rate is read once and its sign picks both the glyph and the colour, so they agree with
    // the printed percentage. Zero counts as growing: 0 gives 📈 in green, -0.1 gives 📉 in red.
    const double growth = figures.growthRate();
    const bool growing = growth >= 0;
    const QList<AnalysisFigureRow::Figure> rows = {
        {"growthRate", growing ? "📈" : "📉", "Growth Rate", AccountAnalysisFigures::percent(growth),
            growing ? AnalysisStyle::green() : AnalysisStyle::red()},
        {"avgTransaction", "📊", "Avg Transaction", AnalysisStyle::money(figures.meanEntryAmount()),
            AnalysisStyle::blue()},
        {"volatility", "〰", "Volatility", figures.volatility(), AnalysisStyle::orange()},
        {"prediction", "🧩", "Prediction", figures.prediction(), AnalysisStyle::purple()},
    };
    // Each row is tinted with its own figure's colour, and the value is written in that colour
    // too.
    AnalysisFigureRow::addRows(
        card->body(), rows, {.dark = dark, .valueInColor = true, .tinted = true});
    return card;
}

QWidget *AccountTrendsTab::performanceCards(const AccountAnalysisFigures &figures, bool dark)
{
    // Health and trend each carry a label and a tone. Both are taken from one result, so the words
    // and the colour of a card belong to the same judgement.
    const auto health = figures.health();
    const auto trend = figures.balanceTrend();
    const struct
    {
        const char *name;
        const char *glyph;
        const char *title;
        QString value;
        const char *subtitle;
        AppTheme::Role color;
    } cards[] = {
        {"performanceHealth", "🛡", "Account Health", health.label,
            "Based on transaction patterns", AnalysisStyle::toneColor(health.tone)},
        {"performanceActivity", "⏱", "Activity Level", figures.activityLevel(),
            "Transaction frequency analysis", AnalysisStyle::blue()},
        {"performanceTrend", "📈", "Balance Trend", trend.label, "Overall balance movement",
            AnalysisStyle::toneColor(trend.tone)},
    };
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // These cards have no heading or body, so they are plain frames that borrow the card look
    // through applyFrame, with the entry's colour as the edge.
    for (const auto &c : cards) {
        auto *card = new QFrame;
        card->setObjectName(c.name);
        AnalysisCard::applyFrame(card, c.color);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(16, 16, 16, 16);
        auto *badge = trendText(c.glyph, {}, "analysisTile");
        badge->setProperty("size", "large");
        // trendText has already set the "analysisTile" look, which applyTile therefore keeps. The
        // radius of 22 is half the fixed side of 44, which makes the badge a circle.
        AnalysisCard::applyTile(badge, c.color, "fill", 22);
        badge->setFixedSize(44, 44);
        badge->setAlignment(Qt::AlignCenter);
        column->addWidget(badge, 0, Qt::AlignHCenter);
        // The object name is the card's name plus the suffix, so the value on the
        // "performanceHealth" card is found as "performanceHealthValue". The label is returned so
        // that the value line alone can be painted in the card's colour.
        const auto addLine = [&](const QString &text, const char *suffix, const char *look) {
            auto *label = trendText(text, QString(c.name) + suffix, look);
            label->setAlignment(Qt::AlignCenter);
            column->addWidget(label);
            return label;
        };
        AnalysisStyle::paint(addLine(c.value, "Value", "analysisStat"), "ink", c.color);
        addLine(c.title, "Title", "strong");
        addLine(c.subtitle, "Subtitle", "analysisCaption");
        line->addWidget(card, 1);
    }
    return row;
}

QWidget *AccountTrendsTab::outlook(const AccountAnalysisFigures &figures, bool dark)
{
    auto *panel = new AnalysisCard("predictiveAnalytics", "✨", "Predictive Analytics",
        {.dark = dark,
            .tile = AppTheme::Role::AnalysisPink,
            .caption = AnalysisStyle::kRulesCaption});
    // The AnalysisCard constructor sets the look to "analysisCard", so this replacement has to
    // come after it.
    panel->setProperty("look", "analysisTintCard");
    const QList<AnalysisFigureRow::Figure> cards = {
        {"nextMonthForecast", "📅", "Next Month Forecast", figures.nextMonthForecast(),
            AnalysisStyle::blue()},
        {"riskAssessment", "⚠", "Risk Assessment", figures.riskAssessment(),
            AnalysisStyle::orange()},
        {"optimizationScore", "🎚", "Optimization Score", figures.optimizationScore(),
            AnalysisStyle::green()},
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // A stretch of 1 for each row gives the three figures equal shares of the width. The layout
    // has no widget yet; the rows get their parent when it joins the panel's body.
    AnalysisFigureRow::addRows(row, cards, {.dark = dark, .valueInColor = true, .tinted = true}, 1);
    panel->body()->addLayout(row);
    auto *box = new AnalysisCard("recommendations", "💬", "Recommendations",
        {.dark = dark, .tile = AnalysisStyle::purple(), .caption = AnalysisStyle::kRulesCaption});
    auto *sentence = trendText(figures.recommendation(), "recommendationText", "text");
    box->body()->addWidget(sentence);
    panel->body()->addWidget(box);
    return panel;
}

} // namespace torvane
