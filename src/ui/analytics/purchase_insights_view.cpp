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

std::pair<QString, QColor> lookOf(const QString &type)
{
    if (type == QLatin1String("cost_optimization"))
        return {QStringLiteral("💰"), AnalysisStyle::kGreen};
    if (type == QLatin1String("risk_management"))
        return {QStringLiteral("⚠️"), AnalysisStyle::kRed};
    if (type == QLatin1String("market_intelligence"))
        return {QStringLiteral("📈"), AnalysisStyle::kBlue};
    if (type == QLatin1String("opportunity"))
        return {QStringLiteral("💡"), QColor(0xFFC107)};
    if (type == QLatin1String("anomaly_detection"))
        return {QStringLiteral("❗"), QColor(0x8B5CF6)};
    return {QStringLiteral("ℹ️"), AnalysisStyle::kGrey};
}

// A list of fixed height; a busy bar while the purchases are on their way, a note when none.
QScrollArea *fixedList(QVBoxLayout **content)
{
    auto *scroll = new QScrollArea;
    scroll->setFixedHeight(300);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    *content = new QVBoxLayout(inner);
    (*content)->setContentsMargins(0, 0, 6, 0);
    (*content)->setSpacing(10);
    scroll->setWidget(inner);
    return scroll;
}

void waitOrSayNothing(QVBoxLayout *content, bool loaded, const QString &objectName)
{
    if (loaded) {
        content->addWidget(AnalysisStyle::label(
            QStringLiteral("No purchases yet"), objectName, "color: #6B7280;"));
    } else {
        auto *busy = new QProgressBar;
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedHeight(6);
        content->addWidget(busy);
    }
}

QLabel *badge(const QString &text, const QColor &color, const QString &objectName = {})
{
    return AnalysisStyle::label(text, objectName,
        QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px;"
                       " font-size: 11px; font-weight: 700;")
            .arg(AnalysisStyle::rgba(color, 0.15), color.name()));
}

} // namespace

PurchaseInsightsView::PurchaseInsightsView(
    std::function<RowList()> purchases, Clock *clock, QWidget *parent)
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
        {.tile = AnalysisStyle::kPurple,
            .caption = PurchaseForecastViews::kRulesCaption
                + QStringLiteral(" · Ask me anything about your purchases")});
    m_chat = new PurchaseChatBox(std::move(purchases), clock);
    chatCard->body()->addWidget(m_chat);
    column->addWidget(chatCard);
}

void PurchaseInsightsView::setFigures(
    const PurchaseAnalyticsFigures &figures, bool loaded, bool dark)
{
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
            .tile = AnalysisStyle::kBlue,
            .caption = PurchaseForecastViews::kRulesCaption});
    QVBoxLayout *content = nullptr;
    card->body()->addWidget(fixedList(&content));
    if (figures.insights.isEmpty())
        waitOrSayNothing(content, loaded, "insightsEmpty");
    for (int i = 0; i < figures.insights.size(); ++i) {
        const auto &insight = figures.insights.at(i);
        const auto [glyph, color] = lookOf(insight.type);
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("insight%1").arg(i));
        item->setStyleSheet(QStringLiteral("#insight%1 { background: %2; border-radius: 10px; }")
                                .arg(i)
                                .arg(AnalysisStyle::rgba(color, 0.07)));
        auto *lines = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::label(glyph, {}, {}));
        top->addWidget(AnalysisStyle::label(insight.title, QStringLiteral("insightTitle%1").arg(i),
                           QStringLiteral("color: %1; font-weight: 700;").arg(color.name())),
            1);
        if (insight.sample)
            top->addWidget(badge(QStringLiteral("Sample"), QColor(0x92400E),
                QStringLiteral("insightSample%1").arg(i)));
        const QColor urgency = insight.priority >= 8 ? AnalysisStyle::kRed
            : insight.priority >= 6                  ? QColor(0xF59E0B)
                                                     : AnalysisStyle::kGreen;
        top->addWidget(badge(QStringLiteral("P%1").arg(insight.priority), urgency));
        lines->addLayout(top);
        QLabel *text = AnalysisStyle::label(
            insight.description, QStringLiteral("insightText%1").arg(i), "color: #374151;");
        text->setWordWrap(true);
        lines->addWidget(text);
        if (insight.potentialSavings)
            lines->addWidget(AnalysisStyle::label(QStringLiteral("Potential Savings: ₹")
                    + NumberText::fixed(*insight.potentialSavings, 0),
                QStringLiteral("insightSavings%1").arg(i), "color: #047857; font-weight: 600;"));
        content->addWidget(item);
    }
    content->addStretch(1);
    return card;
}

QWidget *PurchaseInsightsView::recommendationsPanel(
    const PurchaseAnalyticsFigures &figures, bool loaded, bool dark)
{
    auto *card = new AnalysisCard("recommendationsPanel", "⭐", "Smart Recommendations",
        {.dark = dark,
            .tile = AnalysisStyle::kOrange,
            .caption = QStringLiteral("Sample: standing advice, not from your books")});
    QVBoxLayout *content = nullptr;
    card->body()->addWidget(fixedList(&content));
    if (figures.recommendations.isEmpty())
        waitOrSayNothing(content, loaded, "recommendationsEmpty");
    for (int i = 0; i < figures.recommendations.size(); ++i) {
        const auto &r = figures.recommendations.at(i);
        auto *item = new QFrame;
        item->setObjectName(QStringLiteral("recommendation%1").arg(i));
        item->setStyleSheet(QStringLiteral("#recommendation%1 { background: #F9FAFB;"
                                           " border: 1px solid #E5E7EB; border-radius: 10px; }")
                                .arg(i));
        auto *lines = new QVBoxLayout(item);
        auto *top = new QHBoxLayout;
        top->addWidget(AnalysisStyle::label(r.title, QStringLiteral("recommendationTitle%1").arg(i),
                           "font-weight: 700; color: #1F2937;"),
            1);
        const QColor impact = r.impactScore >= 8 ? AnalysisStyle::kGreen
            : r.impactScore >= 6                 ? AnalysisStyle::kBlue
                                                 : AnalysisStyle::kGrey;
        top->addWidget(badge(QStringLiteral("Impact: %1/10").arg(r.impactScore), impact));
        lines->addLayout(top);
        QLabel *text = AnalysisStyle::label(r.description, {}, "color: #374151;");
        text->setWordWrap(true);
        lines->addWidget(text);
        auto *metrics = new QHBoxLayout;
        for (const auto &[label, value] :
            {std::pair {QStringLiteral("Savings"),
                 QStringLiteral("₹") + NumberText::fixed(r.estimatedSavings, 0)},
                {QStringLiteral("Effort"), QStringLiteral("%1/10").arg(r.effort)},
                {QStringLiteral("Timeline"), r.timeline}}) {
            metrics->addWidget(AnalysisStyle::markup(
                QStringLiteral("<span style='color:#6B7280;font-size:11px'>%1</span><br><b>%2</b>")
                    .arg(label.toHtmlEscaped(), value.toHtmlEscaped()),
                {}, {}));
        }
        lines->addLayout(metrics);
        content->addWidget(item);
    }
    content->addStretch(1);
    return card;
}

} // namespace torvane
