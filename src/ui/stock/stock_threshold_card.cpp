/*
 * Draws one stock record as a card: a header with icon, name, status and trend, then three
 * amounts, an efficiency bar and two buttons that bring up a message. The constructor does all the
 * layout and keeps no copy of the record, so a changed record needs a new card. Static helpers
 * turn the record's texts and figures into tone names, which are set as widget properties or
 * handed to TextLook.
 */
#include "ui/stock/stock_threshold_card.h"

#include "core/number_text.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QWidget *metricBox(const QString &label, const QString &value, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("metricBox"));
    // A plain QWidget paints a style sheet background only with this attribute set.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "stockMetric");
    auto *column = new QVBoxLayout(box);
    auto *caption = TextLook::label(label, TypeScale::Size::Caption, "muted");
    column->addWidget(caption);
    auto *figure = new GlyphLabel(value);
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

// Matching ignores case but needs the whole text: "CRITICAL ALERT" gives "negative", while
// "critical" alone ends as "muted", as does an empty status. A new status needs a branch here to
// get a colour.
const char *StockThresholdCard::statusTone(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"optimal")
        return "positive";
    if (s == u"critical alert")
        return "negative";
    if (s == u"above target" || s == u"near capacity")
        return "warning";
    return "muted";
}

// Text other than "up" or "down" counts as no movement. trendIcon tests the same two words, so the
// two must change together or arrow and colour would disagree.
const char *StockThresholdCard::trendTone(const QString &trend)
{
    const QString t = trend.toLower();
    if (t == u"up")
        return "positive";
    return t == u"down" ? "negative" : "muted";
}

QString StockThresholdCard::trendIcon(const QString &trend)
{
    const QString t = trend.toLower();
    if (t == u"up")
        return QStringLiteral("↗");
    return t == u"down" ? QStringLiteral("↘") : QStringLiteral("→");
}

// Both limits belong to the better band: 80 is "positive", 79.9 and 60 are "warning", 59.9 is
// "negative". The test uses the unrounded figure, so 79.96 is printed on the card as 80.0% yet
// keeps the warning tone.
const char *StockThresholdCard::efficiencyTone(double efficiency)
{
    if (efficiency >= 80)
        return "positive";
    return efficiency >= 60 ? "warning" : "negative";
}

// The time is optional and must be tested before it is dereferenced. The caller supplies now, so
// the text is fixed when the card is built and does not age while shown.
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
    const char *status = statusTone(record.status);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *tile = new GlyphLabel(kindIcon(kind));
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "stockTile");
    tile->setProperty("wash", status);
    header->addWidget(tile);
    auto *titles = new QVBoxLayout;
    auto *name = new GlyphLabel(record.name);
    name->setObjectName(QStringLiteral("thresholdName"));
    TextLook::set(name, TypeScale::Size::Subtitle, "text", true);
    titles->addWidget(name);
    auto *chips = new QHBoxLayout;
    auto *chip = new GlyphLabel(record.status);
    chip->setObjectName(QStringLiteral("thresholdStatus"));
    chip->setProperty("look", "stockChip");
    chip->setProperty("tone", status);
    chips->addWidget(chip);
    auto *trend = new GlyphLabel(trendIcon(record.trend));
    trend->setObjectName(QStringLiteral("thresholdTrend"));
    trend->setProperty("trend", record.trend);
    TextLook::set(trend, trendTone(record.trend), true);
    chips->addWidget(trend);
    chips->addStretch(1);
    titles->addLayout(chips);
    auto *updated = new GlyphLabel(updatedText(record, now));
    updated->setObjectName(QStringLiteral("thresholdUpdated"));
    TextLook::set(updated, TypeScale::Size::Caption, "muted");
    titles->addWidget(updated);
    header->addLayout(titles, 1);
    column->addLayout(header);

    // Only a product shows its own unit, and only if it has one: a product in "PCS" reads PCS, one
    // with an empty unit reads KGS, and a category or center reads KGS whatever its record holds.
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
    rating->addWidget(new GlyphLabel(QStringLiteral("Efficiency Rating")), 1);
    auto *percent = new GlyphLabel(QString::number(record.efficiency, 'f', 1) + u'%');
    percent->setObjectName(QStringLiteral("thresholdEfficiency"));
    TextLook::set(percent, "text", true);
    rating->addWidget(percent);
    column->addLayout(rating);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("thresholdBar"));
    // A thousand steps keep one decimal of the percentage: 72.5 becomes 725, and 87.25 is cut to
    // 872. The range has to be set first, since QProgressBar ignores a value outside its current
    // range and the default one ends at 100.
    bar->setRange(0, 1000);
    bar->setValue(int(record.efficiency * 10));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("look", "stockEfficiencyBar");
    bar->setProperty("tone", efficiencyTone(record.efficiency));
    column->addWidget(bar);

    auto *actions = new QHBoxLayout;
    // The thresholds are the products' minimums, changed in the product master; these say so.
    const std::pair<const char *, const char *> buttons[] = {
        {"Edit", "Thresholds follow the products' minimum stock: change it in Product Management"},
        {"Analytics", "Threshold analytics are not available yet"}};
    for (const auto &[label, notice] : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(label));
        button->setObjectName(QStringLiteral("threshold%1").arg(QString::fromLatin1(label)));
        // The click handler outlives this loop, so it captures its own QString.
        const QString text = QString::fromLatin1(notice);
        connect(button, &QPushButton::clicked, this,
            [this, text] { MessageComponent::info(this, text); });
        actions->addWidget(button);
    }
    column->addLayout(actions);
}

} // namespace torvane
