#include "ui/analytics/gst_product_section.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/gst_summary_section.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QColor kGreen(0x10, 0xB9, 0x81);
const QColor kProductBlue(0x3B, 0x82, 0xF6);

QWidget *itemCard(const QString &name, const QString &value, const std::optional<QString> &change,
    const QColor &accent, const QString &glyph)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("gstItem") + name);
    card->setStyleSheet(AnalysisCard::frameStyle(card->objectName(), false, accent));
    auto *row = new QHBoxLayout(card);
    row->addWidget(AnalysisStyle::label(
        glyph, {}, QStringLiteral("font-size: 18px; color: %1;").arg(accent.name())));
    auto *texts = new QVBoxLayout;
    texts->addWidget(AnalysisStyle::label(name, {}, "font-weight: 600;"));
    texts->addWidget(AnalysisStyle::label(value, card->objectName() + QStringLiteral("Value"),
        QStringLiteral("font-size: 16px; font-weight: 700; color: %1;").arg(accent.name())));
    row->addLayout(texts, 1);
    if (change) {
        const QColor tone = change->startsWith(u'-') ? QColor(0xEF, 0x44, 0x44) : kGreen;
        row->addWidget(AnalysisStyle::label(
            (tone == kGreen ? QStringLiteral("↗ ") : QStringLiteral("↘ ")) + *change,
            card->objectName() + QStringLiteral("Change"),
            QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                .arg(tone.name(), AnalysisStyle::rgba(tone, 0.12))));
    }
    return card;
}

QWidget *summaryCard(const QString &name, const QString &title, const QString &value,
    const QString &subtitle, const QString &glyph, const QColor &accent)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(AnalysisCard::frameStyle(name, false, accent));
    auto *column = new QVBoxLayout(card);
    column->addWidget(AnalysisStyle::label(glyph + u' ' + title, {}, "font-weight: 600;"));
    column->addWidget(AnalysisStyle::label(value, name + QStringLiteral("Value"),
        QStringLiteral("font-size: 18px; font-weight: 700; color: %1;").arg(accent.name())));
    column->addWidget(
        AnalysisStyle::label(subtitle, name + QStringLiteral("Count"), "color: #6B7280;"));
    return card;
}

} // namespace

QString GstProductSection::vouchers(int count)
{
    return QStringLiteral("%1 vouchers").arg(count);
}

QWidget *GstProductSection::topItems(const Row &summary, const std::optional<Row> &previous)
{
    auto *card = new AnalysisCard("gstTopItems", "🏷", "Top GST Items", {.tile = kProductBlue});
    const struct
    {
        const char *name;
        const char *key;
        QColor color;
        const char *glyph;
    } items[] = {{"CGST", "cgst", QColor(0x8B, 0x5C, 0xF6), "💳"},
        {"SGST", "sgst", kProductBlue, "💳"}, {"IGST", "igst", QColor(0xFF, 0x6B, 0x35), "👛"}};
    for (const auto &item : items) {
        const double now = summary.value(item.key).toDouble();
        const std::optional<double> before
            = previous ? std::optional<double>(previous->value(item.key).toDouble()) : std::nullopt;
        card->body()->addWidget(
            itemCard(QString::fromLatin1(item.name), GstSummarySection::money(now),
                GstSummarySection::change(now, before), item.color, QString::fromUtf8(item.glyph)));
    }
    return card;
}

QWidget *GstProductSection::product(const QString &product, const GstAnalyticsFigures &f)
{
    auto *card = new AnalysisCard("gstProductSection", "📦",
        QStringLiteral("Product GST Analysis: ") + product, {.tile = QColor(0xFF, 0x6B, 0x35)});
    auto *cards = new QHBoxLayout;
    cards->setSpacing(12);
    cards->addWidget(summaryCard("gstProductSales", "Sales GST",
                         GstSummarySection::money(f.productSalesGst.toDouble()),
                         vouchers(f.productSales), "📈", kGreen),
        1);
    cards->addWidget(summaryCard("gstProductPurchases", "Purchase GST",
                         GstSummarySection::money(f.productPurchaseGst.toDouble()),
                         vouchers(f.productPurchases), "📉", kProductBlue),
        1);
    card->body()->addLayout(cards);
    card->body()->addWidget(AnalysisStyle::label("GST Transactions", {}, "font-weight: 700;"));
    auto *table = new CentralizedDataTable;
    table->setObjectName("gstProductTable");
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    const auto money = [](const QVariant &v) { return GstSummarySection::money(v.toDouble()); };
    config.columns = {{"Type", "type", 2}, {"Voucher No", "voucherNo", 2}, {"Date", "date", 2},
        {"Party", "party", 3}, {"GST Amount", "gstAmount", 2, true, money}};
    config.columns[0].chip = true;
    config.columns[0].cellColor = [](const Row &row) -> std::optional<QColor> {
        return row.value("type").toString() == QLatin1String("Sale") ? kGreen : kProductBlue;
    };
    config.rows = f.productRecords;
    QLabel *empty = AnalysisStyle::label(
        "No GST transactions found for this product", "gstProductEmpty", "color: #6B7280;");
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    config.height = 260;
    table->setConfig(config);
    card->body()->addWidget(table);
    return card;
}

} // namespace torvane
