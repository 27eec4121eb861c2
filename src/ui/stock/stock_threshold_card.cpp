#include "ui/stock/stock_threshold_card.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/stock_dashboard_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Fills behind and under the figures, alike in both looks.
const QColor kGreen = AppTheme::color(AppTheme::Role::SuccessFill, false);
const QColor kRed = AppTheme::color(AppTheme::Role::NegativeFill, false);
const QColor kAmber = AppTheme::color(AppTheme::Role::WarningFill, false);
const QColor kGrey = AppTheme::color(AppTheme::Role::MutedText, false);

QWidget *metricBox(const QString &label, const QString &value, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("metricBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "stockMetric");
    auto *column = new QVBoxLayout(box);
    auto *caption = TextLook::label(label, TypeScale::Size::Caption, "muted");
    column->addWidget(caption);
    auto *figure = new QLabel(value);
    figure->setObjectName(objectName);
    TextLook::set(figure, "text", true);
    column->addWidget(figure);
    return box;
}

QString kindIcon(StockThresholdCard::Kind kind)
{
    switch (kind) {
    case StockThresholdCard::Kind::Product:
        return QStringLiteral("📦");
    case StockThresholdCard::Kind::Category:
        return QStringLiteral("🏷");
    case StockThresholdCard::Kind::Center:
        break;
    }
    return QStringLiteral("🏢");
}

} // namespace

QColor StockThresholdCard::statusColor(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"optimal")
        return kGreen;
    if (s == u"critical alert")
        return kRed;
    if (s == u"above target" || s == u"near capacity")
        return kAmber;
    return kGrey;
}

QColor StockThresholdCard::trendColor(const QString &trend)
{
    const QString t = trend.toLower();
    if (t == u"up")
        return kGreen;
    return t == u"down" ? kRed : kGrey;
}

QString StockThresholdCard::trendIcon(const QString &trend)
{
    const QString t = trend.toLower();
    if (t == u"up")
        return QStringLiteral("↗");
    return t == u"down" ? QStringLiteral("↘") : QStringLiteral("→");
}

QColor StockThresholdCard::efficiencyColor(double efficiency)
{
    if (efficiency >= 80)
        return kGreen;
    return efficiency >= 60 ? kAmber : kRed;
}

QString StockThresholdCard::updatedText(const ThresholdRecord &record, const QDateTime &now)
{
    if (!record.lastUpdated)
        return QStringLiteral("No updates yet");
    return QStringLiteral("Updated ") + StockThresholds::hoursAgo(*record.lastUpdated, now);
}

StockThresholdCard::StockThresholdCard(
    const ThresholdRecord &record, Kind kind, const QDateTime &now, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("thresholdCard"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "card");
    const QColor status = statusColor(record.status);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *tile = new QLabel(kindIcon(kind));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "stockTile");
    AppStyleSheet::lendColor(tile, status, StockDashboardParts::faded(status, 0.2));
    header->addWidget(tile);
    auto *titles = new QVBoxLayout;
    auto *name = new QLabel(record.name);
    name->setObjectName(QStringLiteral("thresholdName"));
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    titles->addWidget(name);
    auto *chips = new QHBoxLayout;
    chips->addWidget(
        StockDashboardParts::chip(record.status, status, QStringLiteral("thresholdStatus")));
    auto *trend = new QLabel(trendIcon(record.trend));
    trend->setObjectName(QStringLiteral("thresholdTrend"));
    trend->setProperty("trend", record.trend);
    trend->setProperty("look", "stockInk");
    trend->setProperty("bold", true);
    AppStyleSheet::lendColor(trend, trendColor(record.trend));
    chips->addWidget(trend);
    chips->addStretch(1);
    titles->addLayout(chips);
    auto *updated = new QLabel(updatedText(record, now));
    updated->setObjectName(QStringLiteral("thresholdUpdated"));
    TextLook::set(updated, TypeScale::Size::Caption, "muted");
    titles->addWidget(updated);
    header->addLayout(titles, 1);
    column->addLayout(header);

    const QString unit
        = kind == Kind::Product && !record.unit.isEmpty() ? record.unit : QStringLiteral("KGS");
    const auto amount
        = [&unit](double value) { return NumberText::thousands(value, 1) + u' ' + unit; };
    auto *metrics = new QHBoxLayout;
    metrics->addWidget(metricBox(
        QStringLiteral("Min"), amount(record.minThreshold), QStringLiteral("thresholdMin")));
    metrics->addWidget(metricBox(QStringLiteral("Current"), amount(record.currentStock),
        QStringLiteral("thresholdCurrent")));
    metrics->addWidget(metricBox(
        QStringLiteral("Max"), amount(record.maxThreshold), QStringLiteral("thresholdMax")));
    column->addLayout(metrics);

    auto *rating = new QHBoxLayout;
    rating->addWidget(new QLabel(QStringLiteral("Efficiency Rating")), 1);
    auto *percent = new QLabel(QString::number(record.efficiency, 'f', 1) + u'%');
    percent->setObjectName(QStringLiteral("thresholdEfficiency"));
    TextLook::set(percent, "text", true);
    rating->addWidget(percent);
    column->addLayout(rating);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("thresholdBar"));
    const QColor barColor = efficiencyColor(record.efficiency);
    bar->setProperty("barColor", barColor);
    bar->setRange(0, 1000);
    bar->setValue(int(record.efficiency * 10));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("look", "stockEfficiencyBar");
    AppStyleSheet::lendColor(bar, barColor);
    column->addWidget(bar);

    auto *actions = new QHBoxLayout;
    // The thresholds are the products' minimums, changed in the product master; these say so.
    const std::pair<const char *, const char *> buttons[] = {
        {"Edit", "Thresholds follow the products' minimum stock: change it in Product Management"},
        {"Analytics", "Threshold analytics are not available yet"}};
    for (const auto &[label, notice] : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(label));
        button->setObjectName(QStringLiteral("threshold%1").arg(QString::fromLatin1(label)));
        const QString text = QString::fromLatin1(notice);
        connect(button, &QPushButton::clicked, this,
            [this, text] { MessageComponent::info(this, text); });
        actions->addWidget(button);
    }
    column->addLayout(actions);
}

} // namespace torvane
