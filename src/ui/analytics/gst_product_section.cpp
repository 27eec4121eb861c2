/*
 * Builds the cards for the tax heads and for a single product from figures already computed, doing
 * no sums of its own. topItems and product each return a new card without a parent, so the caller
 * has to place it, and changed figures need a new card. Amounts are worded by GstSummarySection,
 * which keeps them in the same form across both cards. Green for sales and blue for purchases tie
 * the product's two totals to the type chips in its table.
 */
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

// The sales cards and the "Sale" chips both take their colour here, so a change reaches the two
// together.
AppTheme::Role gstProductGreen()
{
    return AnalysisStyle::green();
}

AppTheme::Role gstProductBlue()
{
    return AnalysisStyle::blue();
}

// The value and change labels are named after the card: "CGST" gives "gstItemCGST",
// "gstItemCGSTValue" and "gstItemCGSTChange". Without a change text no badge is added.
QWidget *itemCard(const QString &name, const QString &value, const std::optional<QString> &change,
    AppTheme::Role accent, const QString &glyph)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("gstItem") + name);
    AnalysisCard::applyFrame(card, accent);
    auto *row = new QHBoxLayout(card);
    row->addWidget(AnalysisStyle::sizedLabel(glyph, {}, accent, 18));
    auto *texts = new QVBoxLayout;
    texts->addWidget(AnalysisStyle::lookLabel(name, {}, "strong"));
    texts->addWidget(AnalysisStyle::sizedLabel(
        value, card->objectName() + QStringLiteral("Value"), accent, 16, 700));
    row->addLayout(texts, 1);
    if (change) {
        // The direction is read from the text, not from a number: only a leading minus counts as a
        // fall, so a text such as "0%" gets the upward arrow. The sign stays in the badge beside
        // the arrow.
        const bool up = !change->startsWith(u'-');
        row->addWidget(
            AnalysisStyle::toneBadge((up ? QStringLiteral("↗ ") : QStringLiteral("↘ ")) + *change,
                card->objectName() + QStringLiteral("Change"), up));
    }
    return card;
}

// The name is a prefix as well: "gstProductSales" also yields "gstProductSalesValue" and
// "gstProductSalesCount", so renaming the card renames its labels.
QWidget *summaryCard(const QString &name, const QString &title, const QString &value,
    const QString &subtitle, const QString &glyph, AppTheme::Role accent)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    AnalysisCard::applyFrame(card, accent);
    auto *column = new QVBoxLayout(card);
    column->addWidget(AnalysisStyle::lookLabel(glyph + u' ' + title, {}, "strong"));
    column->addWidget(
        AnalysisStyle::sizedLabel(value, name + QStringLiteral("Value"), accent, 18, 700));
    column->addWidget(AnalysisStyle::lookLabel(subtitle, name + QStringLiteral("Count"), "muted"));
    return card;
}

} // namespace

QString GstProductSection::vouchers(int count)
{
    return QStringLiteral("%1 vouchers").arg(count);
}

QWidget *GstProductSection::topItems(const Row &summary, const std::optional<Row> &previous)
{
    auto *card
        = new AnalysisCard("gstTopItems", "🏷", "Top GST Items", {.tile = gstProductBlue()});
    // The rows are fixed and keep this order whatever the amounts; they are not ranked. Each key
    // must match the one used in both the summary and the previous row.
    const struct
    {
        const char *name;
        const char *key;
        AppTheme::Role color;
        const char *glyph;
    } items[] = {{"CGST", "cgst", AppTheme::Role::BrandText, "💳"},
        {"SGST", "sgst", gstProductBlue(), "💳"},
        {"IGST", "igst", AppTheme::Role::AnalyticsAccent, "👛"}};
    for (const auto &item : items) {
        const double now = summary.value(item.key).toDouble();
        // No previous row passes nullopt on to change, which is not the same as a previous amount
        // of 0. A null amount inside an existing row does read as 0.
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
        QStringLiteral("Product GST Analysis: ") + product,
        {.tile = AppTheme::Role::AnalyticsAccent});
    auto *cards = new QHBoxLayout;
    cards->setSpacing(12);
    // Both cards get stretch 1, so they share the width equally whatever their amounts.
    cards->addWidget(summaryCard("gstProductSales", "Sales GST",
                         GstSummarySection::money(f.productSalesGst.toDouble()),
                         vouchers(f.productSales), "📈", gstProductGreen()),
        1);
    cards->addWidget(summaryCard("gstProductPurchases", "Purchase GST",
                         GstSummarySection::money(f.productPurchaseGst.toDouble()),
                         vouchers(f.productPurchases), "📉", gstProductBlue()),
        1);
    card->body()->addLayout(cards);
    card->body()->addWidget(AnalysisStyle::lookLabel("GST Transactions", {}, "strong"));
    auto *table = new CentralizedDataTable;
    table->setObjectName("gstProductTable");
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    // The table's amounts go through the same function as the two totals above, so they are
    // written alike.
    const auto money = [](const QVariant &v) { return GstSummarySection::money(v.toDouble()); };
    // The second entry of each column is the key looked up in productRecords, so it must match the
    // row's key exactly.
    config.columns = {{"Type", "type", 2}, {"Voucher No", "voucherNo", 2}, {"Date", "date", 2},
        {"Party", "party", 3}, {"GST Amount", "gstAmount", 2, true, money}};
    // The chip and its colour are attached by position, so they must move along if "Type" stops
    // being the first column.
    config.columns[0].chip = true;
    // Only the exact text "Sale" is green; every other type takes the purchase blue.
    config.columns[0].cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return AppTheme::ink(row.value("type").toString() == QLatin1String("Sale")
                ? gstProductGreen()
                : gstProductBlue());
    };
    config.rows = f.productRecords;
    // The label is built even when there are records, since the table is given its empty state up
    // front along with the rows.
    QLabel *empty = AnalysisStyle::lookLabel(
        "No GST transactions found for this product", "gstProductEmpty", "muted");
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    config.height = 260;
    table->setConfig(config);
    card->body()->addWidget(table);
    return card;
}

} // namespace torvane
