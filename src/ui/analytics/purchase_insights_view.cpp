/*
 * Shows two scrolling lists side by side, insights and recommendations, above a chat box. The
 * constructor builds the chat once and leaves the row for the lists empty; setFigures fills that
 * row and replaces both lists on each later call without touching the chat. Both lists are made
 * the same way: a fixed-height scroll area, then either a placeholder or one framed item per
 * entry, named by its position in the figures.
 */
#include "ui/analytics/purchase_insights_view.h"

#include "core/number_text.h"
#include "services/analytics/purchase_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/purchase_chat_box.h"
#include "ui/analytics/purchase_forecast_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Picks the glyph and colour for an insight by its exact type text. An unlisted type still gets a
// look, the grey information sign, so a new type shows up without a change here.
std::pair<QString, AppTheme::Role> lookOf(const QString &type)
{
    if (type == QLatin1String("cost_optimization"))
        return {QStringLiteral("💰"), AnalysisStyle::green()};
    if (type == QLatin1String("risk_management"))
        return {QStringLiteral("⚠️"), AnalysisStyle::red()};
    if (type == QLatin1String("market_intelligence"))
        return {QStringLiteral("📈"), AnalysisStyle::blue()};
    if (type == QLatin1String("opportunity"))
        return {QStringLiteral("💡"), AnalysisStyle::orange()};
    if (type == QLatin1String("anomaly_detection"))
        return {QStringLiteral("❗"), AppTheme::Role::BrandText};
    return {QStringLiteral("ℹ️"), AnalysisStyle::grey()};
}

// A list of fixed height; a busy bar while the purchases are on their way, a note when none.
QScrollArea *fixedList(QVBoxLayout **content)
{
    auto *scroll = new QScrollArea;
    scroll->setFixedHeight(300);
    // Lets the inner widget follow the width of the scroll area, so wrapped text breaks at the
    // visible edge.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The caller needs the inner layout to add items, but the return value is the scroll area, so
    // the layout is handed out through `content`.
    auto *inner = new QWidget;
    *content = new QVBoxLayout(inner);
    (*content)->setContentsMargins(0, 0, 6, 0);
    (*content)->setSpacing(10);
    // Comes after the layout is installed, because QScrollArea expects the widget's layout to be
    // in place when the widget is set.
    scroll->setWidget(inner);
    return scroll;
}

// Called for an empty list only. The object name goes to the note; the busy bar, shown while
// loading, has none.
void waitOrSayNothing(QVBoxLayout *content, bool loaded, const QString &objectName)
{
    if (loaded) {
        content->addWidget(
            AnalysisStyle::lookLabel(QStringLiteral("No purchases yet"), objectName, "muted"));
    } else {
        auto *busy = new QProgressBar;
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedHeight(6);
        content->addWidget(busy);
    }
}

QLabel *badge(const QString &text, AppTheme::Role hue)
{
    QLabel *label = AnalysisStyle::lookLabel(text, {}, "toneBadge");
    AnalysisStyle::chip(label, hue);
    return label;
}

} // namespace

// Leaves the upper row empty until setFigures is first called. The row is added to the column
// before the chat card, which puts the lists above the chat.
PurchaseInsightsView::PurchaseInsightsView(
    std::function<QString(const QString &question)> reply, Clock *clock, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("insightsView");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    m_panels = new QHBoxLayout;
    m_panels->setSpacing(20);
    column->addLayout(m_panels);
    auto *chatCard = new AnalysisCard("purchaseAssistant", "🤖", "AI Purchase Assistant",
        {.tile = AnalysisStyle::purple(),
            .caption = PurchaseForecastViews::kRulesCaption
                + QStringLiteral(" · Ask me anything about your purchases")});
    // `reply` is moved into the chat box and must not be used in this constructor afterwards.
    m_chat = new PurchaseChatBox(std::move(reply), clock);
    chatCard->body()->addWidget(m_chat);
    column->addWidget(chatCard);
}

// Can be called as often as the figures change. Every widget of the earlier panels is destroyed,
// so pointers to their labels or items must not be kept across calls.
void PurchaseInsightsView::setFigures(
    const PurchaseAnalyticsFigures &figures, bool loaded, bool dark)
{
    // takeAt only detaches the layout item and returns null once the row is empty, which ends the
    // loop. Deleting an item does not delete its widget, so the widget goes first, while the item
    // can still be asked for it; otherwise the old panels would remain as children of this view.
    while (QLayoutItem *item = m_panels->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_panels->addWidget(insightsPanel(figures, loaded, dark), 1);
    m_panels->addWidget(recommendationsPanel(figures, loaded, dark), 1);
}

QWidget *PurchaseInsightsView::insightsPanel(
    const PurchaseAnalyticsFigures &figures, bool loaded, bool dark)
{
    auto *card = new AnalysisCard("insightsPanel", "🧠", "AI Duroriro Insights",
        {.dark = dark,
            .tile = AnalysisStyle::blue(),
            .caption = PurchaseForecastViews::kRulesCaption});
    QVBoxLayout *content = nullptr;
    // Sets `content`, which is null until this call, so nothing can be added before it.
    card->body()->addWidget(fixedList(&content));
    if (figures.insights.isEmpty())
        waitOrSayNothing(content, loaded, "insightsEmpty");
    // The index becomes part of the object names, so "insightTitle0" belongs to "insight0". With
    // an empty list the loop is skipped and only the placeholder remains.
    for (int i = 0; i < figures.insights.size(); ++i) {
        const auto &insight = figures.insights.at(i);
        const auto [glyph, color] = lookOf(insight.type);
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("insight%1").arg(i));
        AnalysisCard::applyTile(item, color, "stripe");
        auto *lines = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::label(glyph, {}));
        QLabel *title = AnalysisStyle::lookLabel(
            insight.title, QStringLiteral("insightTitle%1").arg(i), "strong");
        AnalysisStyle::paint(title, "ink", color);
        top->addWidget(title, 1);
        if (insight.sample) {
            top->addWidget(AnalysisStyle::lookLabel(
                QStringLiteral("Sample"), QStringLiteral("insightSample%1").arg(i), "sampleTag"));
        }
        // Priority 8 and up is red, from 6 it is orange, and below that green: a priority of 7
        // gives an orange "P7".
        const AppTheme::Role urgency = insight.priority >= 8 ? AnalysisStyle::red()
            : insight.priority >= 6                          ? AnalysisStyle::orange()
                                                             : AnalysisStyle::green();
        top->addWidget(badge(QStringLiteral("P%1").arg(insight.priority), urgency));
        lines->addLayout(top);
        QLabel *text = AnalysisStyle::lookLabel(
            insight.description, QStringLiteral("insightText%1").arg(i), "text");
        text->setWordWrap(true);
        lines->addWidget(text);
        // Tests whether a saving is present, not its size, so a present value of zero still gets
        // its line.
        if (insight.potentialSavings)
            lines->addWidget(AnalysisStyle::lookLabel(QStringLiteral("Potential Savings: ₹")
                    + NumberText::fixed(*insight.potentialSavings, 0),
                QStringLiteral("insightSavings%1").arg(i), "strong", "positive"));
        content->addWidget(item);
    }
    // Takes up the leftover height, so a few items stay at the top at their own size instead of
    // spreading over the list. It has to come after the items.
    content->addStretch(1);
    return card;
}

// Follows the same steps as insightsPanel, but its caption marks the whole list as a sample, so
// items carry no sample tag of their own.
QWidget *PurchaseInsightsView::recommendationsPanel(
    const PurchaseAnalyticsFigures &figures, bool loaded, bool dark)
{
    auto *card = new AnalysisCard("recommendationsPanel", "⭐", "Smart Recommendations",
        {.dark = dark,
            .tile = AnalysisStyle::orange(),
            .caption = QStringLiteral("Sample: standing advice, not from your books")});
    QVBoxLayout *content = nullptr;
    card->body()->addWidget(fixedList(&content));
    if (figures.recommendations.isEmpty())
        waitOrSayNothing(content, loaded, "recommendationsEmpty");
    for (int i = 0; i < figures.recommendations.size(); ++i) {
        const auto &r = figures.recommendations.at(i);
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("recommendation%1").arg(i));
        item->setProperty("look", "analysisItem");
        auto *lines = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::lookLabel(
                           r.title, QStringLiteral("recommendationTitle%1").arg(i), "strong"),
            1);
        // Here a high score is good, so the colours run the other way from the insight priorities:
        // 8 and up is green, from 6 it is blue, and lower is grey.
        const AppTheme::Role impact = r.impactScore >= 8 ? AnalysisStyle::green()
            : r.impactScore >= 6                         ? AnalysisStyle::blue()
                                                         : AnalysisStyle::grey();
        top->addWidget(badge(QStringLiteral("Impact: %1/10").arg(r.impactScore), impact));
        lines->addLayout(top);
        QLabel *text = AnalysisStyle::lookLabel(r.description, {}, "text");
        text->setWordWrap(true);
        lines->addWidget(text);
        auto *metrics = new QHBoxLayout;
        // All three values are turned into text first, so one loop can lay them out as caption
        // over value. The first entry names std::pair to fix the element type, which lets the
        // others be plain braces. An effort of 3 reads "3/10".
        for (const auto &[label, value] :
            {std::pair {QStringLiteral("Savings"), NumberText::fixedRupees(r.estimatedSavings)},
                {QStringLiteral("Effort"), QStringLiteral("%1/10").arg(r.effort)},
                {QStringLiteral("Timeline"), r.timeline}}) {
            auto *metric = new QVBoxLayout;
            metric->setSpacing(0);
            metric->addWidget(AnalysisStyle::lookLabel(label, {}, "analysisCaption"));
            metric->addWidget(AnalysisStyle::lookLabel(value, {}, "strong"));
            metrics->addLayout(metric);
        }
        lines->addLayout(metrics);
        content->addWidget(item);
    }
    content->addStretch(1);
    return card;
}

} // namespace torvane
