/*
 * Turns a stock analytics report, a map holding a summary and a list of product entries, into a
 * header band, three figures and a list of cards. setReport throws the old body away and builds a
 * new one on each call; the tab itself keeps no copy of the report. The entries are sorted once
 * and copied into the card maker, which LazyCardList calls by index when it wants a card. A card's
 * button hands its own entry to showProductDetail, which lays it out as a two-column table in a
 * centred sheet.
 */
#include "ui/stock/stock_analytics_tab.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_card_head.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_figure_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using Parts = StockDashboardParts;

constexpr int kCardsAtOnce = 3;

// The status is matched exactly, case included, against the same two texts as in statusColor. Any
// other status, an empty one too, gets the tick, so a new status has to be added in both functions
// to keep icon and colour in step.
QString statusIcon(const QString &status)
{
    if (status == u"Out of Stock")
        return QStringLiteral("⛔");
    return status == u"Low Stock" ? QStringLiteral("⚠") : QStringLiteral("✔");
}

} // namespace

StockAnalyticsTab::StockAnalyticsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockAnalyticsTab"));
    // The column holds one widget at a time, the current body, so its margins are zero and the
    // parts inside the body set their own.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
}

QList<Row> StockAnalyticsTab::sortedEntries(const Row &analytics)
{
    // A report without the list gives an empty result, and an entry that is not a map becomes an
    // empty row instead of being dropped.
    QList<Row> entries;
    for (const QVariant &entry : analytics.value(QStringLiteral("productAnalytics")).toList())
        entries.append(entry.toMap());
    // The sort is stable, so products of equal value keep the report's order: values 500, 900, 500
    // come out as 900, then the two 500s as they stood. Card ranks follow from this order, and it
    // stays the same from one redraw to the next.
    std::stable_sort(entries.begin(), entries.end(), [](const Row &a, const Row &b) {
        return RowValues::number(a, "stockValue") > RowValues::number(b, "stockValue");
    });
    return entries;
}

// The role colours the card's rank badge and status chip. It falls through to the success fill for
// whatever is neither of the two named statuses.
AppTheme::Role StockAnalyticsTab::statusColor(const QString &status)
{
    using Role = AppTheme::Role;
    if (status == u"Out of Stock")
        return Role::NegativeFill;
    if (status == u"Low Stock")
        return Role::WarningFill;
    return Role::SuccessFill;
}

QString StockAnalyticsTab::quantityText(double quantity, const Row &entry)
{
    // Trimming comes before the empty check, so a unit made only of blanks also falls back to the
    // default.
    const QString unit = entry.value(QStringLiteral("unit")).toString().trimmed();
    return NumberText::thousands(quantity, 1) + u' '
        + (unit.isEmpty() ? QStringLiteral("KGS") : unit);
}

// Builds the body from top to bottom and stops early in two cases: while loading it shows just the
// busy part, and without products it shows the header band and the empty state. The figures and
// cards are made only when there is at least one entry.
void StockAnalyticsTab::setReport(const Row &analytics, bool loading)
{
    // On the first call the pointer is null and the delete does nothing. Later it destroys the old
    // cards with the body, and Qt takes the destroyed widget out of the column, so the new body is
    // again its only item.
    delete m_body;
    m_body = new QWidget(this);
    m_column->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    // The report is not read while loading, so a caller may pass an empty row together with the
    // flag.
    if (loading) {
        column->addWidget(Parts::busy());
        return;
    }
    // The card maker below captures a copy of this list, because the lazy list can ask for further
    // cards after this function has returned.
    const QList<Row> entries = sortedEntries(analytics);
    const Row summary = analytics.value(QStringLiteral("summary")).toMap();
    column->addWidget(
        Parts::headerBand(QStringLiteral("📊"), QStringLiteral("Product Analytics Dashboard"),
            QStringLiteral("Comprehensive product performance insights"),
            QStringLiteral("%1 Products").arg(entries.size()), QStringLiteral("analyticsCount")));
    if (entries.isEmpty()) {
        // The stretch of 1 gives the empty state all the height that the header band leaves.
        column->addWidget(Parts::emptyState(QStringLiteral("No Product Data"),
                              QStringLiteral("Add products to see analytics")),
            1);
        return;
    }
    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(16, 0, 16, 0);
    // Each line pairs a figure's label and icon with its key in the summary and the object name of
    // its widget. Another figure needs only another line here.
    const struct
    {
        const char *label;
        const char *key;
        const char *icon;
        const char *name;
    } stats[] = {{"Stock Value", "totalStockValue", "👛", "statStockValue"},
        {"Total Sales", "totalSales", "📈", "statTotalSales"},
        {"Gross Profit", "grossProfit", "🪙", "statGrossProfit"}};
    // The icons lie outside Latin-1 and must be read as UTF-8; the labels and names are plain
    // ASCII, where Latin-1 gives the same text.
    for (const auto &s : stats)
        strip->addWidget(Parts::quickStat(QString::fromLatin1(s.label),
            NumberText::indianRupees(RowValues::number(summary, s.key)), QString::fromUtf8(s.icon),
            QString::fromLatin1(s.name)));
    strip->addStretch(1);
    strip->addWidget(Parts::orderNote(QStringLiteral("By Stock Value")));
    column->addLayout(strip);
    // A card is some two dozen widgets and about a third of the view tall: three fill it, and
    // the list makes more as the view's height asks for them.
    column->addWidget(
        new LazyCardList(
            int(entries.size()), [this, entries](int i) { return productCard(entries.at(i), i); },
            m_body, kCardsAtOnce),
        1);
}

// Builds one card in three rows: the painted head, the two figure boxes, and the averages with the
// margin. The card has no parent here, as it is returned to the list that asked for it.
QWidget *StockAnalyticsTab::productCard(const Row &entry, int index)
{
    const QString status = RowValues::text(entry, "stockStatus", QString());
    // One role is worked out per card and given to the head, which uses it for both the badge and
    // the status chip.
    const AppTheme::Role color = statusColor(status);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("analyticsCard"));
    // Lets the style paint the widget's background, which a style sheet rule matching the look
    // property relies on.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    // The list counts from 0 and ranks from 1, so the entry at index 0, the largest stock value,
    // reads #1.
    auto *head = new StockCardHead(index + 1, RowValues::text(entry, "productName", QString()),
        RowValues::filledText(entry, "category", QStringLiteral("N/A")),
        statusIcon(status) + u' ' + status, color);
    head->setObjectName(QStringLiteral("cardHead"));
    column->addWidget(head);

    auto *boxes = new QHBoxLayout;
    auto *stock = new StockFigureBox(QStringLiteral("Current Stock"),
        quantityText(RowValues::number(entry, "currentStock"), entry));
    stock->setObjectName(QStringLiteral("cardStock"));
    boxes->addWidget(stock);
    auto *detail = new QToolButton;
    detail->setObjectName(QStringLiteral("cardDetailButton"));
    detail->setText(QStringLiteral("▦"));
    detail->setToolTip(QStringLiteral("Product details"));
    detail->setAccessibleName(detail->toolTip());
    // The entry is captured by value, so the click still has its data whatever becomes of the list
    // the reference came from.
    connect(detail, &QToolButton::clicked, this, [this, entry] { showProductDetail(this, entry); });
    auto *value = new StockFigureBox(QStringLiteral("Current Stock Value"),
        NumberText::thousandsRupees(RowValues::number(entry, "stockValue")), detail);
    value->setObjectName(QStringLiteral("cardValue"));
    boxes->addWidget(value);
    column->addLayout(boxes);

    // Kept in a variable because it decides both the text and the colour: a margin of 12.5 takes
    // the success fill, while 0 and anything below take the negative one.
    const double margin = RowValues::number(entry, "profitMargin");
    auto *details = new QHBoxLayout;
    details->addWidget(Parts::compactDetail(QStringLiteral("Avg Purchase"),
        NumberText::thousandsRupees(RowValues::number(entry, "avgPurchasePrice")),
        QStringLiteral("🛒"), AppTheme::Role::WarningFill, QStringLiteral("cardAvgPurchase")));
    details->addWidget(Parts::rule());
    details->addWidget(Parts::compactDetail(QStringLiteral("Avg Sale"),
        NumberText::thousandsRupees(RowValues::number(entry, "avgSalePrice")),
        QStringLiteral("🏷"), AppTheme::Role::AnalysisPurple, QStringLiteral("cardAvgSale")));
    details->addWidget(Parts::rule());
    details->addWidget(Parts::compactDetail(QStringLiteral("Profit Margin"),
        NumberText::thousands(margin, 1) + u'%', QStringLiteral("📈"),
        margin > 0 ? AppTheme::Role::SuccessFill : AppTheme::Role::NegativeFill,
        QStringLiteral("cardMargin")));
    column->addLayout(details);
    return card;
}

// Needs nothing from a tab object: the context says where to open, and the entry supplies all the
// values. The sheet therefore shows the entry as it was at the click, and a later report does not
// change it.
BottomSheet *StockAnalyticsTab::showProductDetail(QWidget *context, const Row &entry)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("productDetailDialog"));
    content->setFixedSize(800, 600);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->addLayout(makeSheetHeader(content,
        QStringLiteral("▦ Product Details - %1")
            .arg(RowValues::filledText(entry, "productName", QStringLiteral("N/A"))),
        QStringLiteral("productDetailClose")));
    const QString na = QStringLiteral("N/A");
    // Label and value pairs in display order. The first pair is drawn as the table's head, so
    // moving another one to the top changes which row gets that look.
    const QList<std::pair<QString, QString>> rows {
        {QStringLiteral("Product Name"), RowValues::filledText(entry, "productName", na)},
        {QStringLiteral("Category"), RowValues::filledText(entry, "category", na)},
        {QStringLiteral("Current Stock"),
            quantityText(RowValues::number(entry, "currentStock"), entry)},
        {QStringLiteral("Stock Status"), RowValues::filledText(entry, "stockStatus", na)},
        {QStringLiteral("Stock Value"),
            NumberText::thousandsRupees(RowValues::number(entry, "stockValue"))},
        {QStringLiteral("Average Purchase Price"),
            NumberText::thousandsRupees(RowValues::number(entry, "avgPurchasePrice"))},
        {QStringLiteral("Average Sale Price"),
            NumberText::thousandsRupees(RowValues::number(entry, "avgSalePrice"))},
        {QStringLiteral("Total Purchase Quantity"),
            quantityText(RowValues::number(entry, "totalPurchaseQuantity"), entry)},
        {QStringLiteral("Total Sales Quantity"),
            quantityText(RowValues::number(entry, "totalSalesQuantity"), entry)},
        {QStringLiteral("Profit Margin"),
            NumberText::thousands(RowValues::number(entry, "profitMargin"), 1) + u'%'},
        {QStringLiteral("Material Center"), RowValues::filledText(entry, "materialCenter", na)},
        {QStringLiteral("Unit"),
            [&] {
                // Follows the same fallback as quantityText, so the unit shown here agrees with
                // the one after the quantities above. Change both together.
                const QString unit = entry.value(QStringLiteral("unit")).toString().trimmed();
                return unit.isEmpty() ? QStringLiteral("KGS") : unit;
            }()},
    };
    auto *table = new QWidget;
    auto *grid = new QGridLayout(table);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    for (int r = 0; r < rows.size(); ++r) {
        const bool header = r == 0;

        for (int c = 0; c < 2; ++c) {
            auto *cell = new GlyphLabel(c == 0 ? rows[r].first : rows[r].second);
            // Row and column go into the name, so the value of the second pair is detailCell_1_1.
            cell->setObjectName(QStringLiteral("detailCell_%1_%2").arg(r).arg(c));
            cell->setContentsMargins(12, 12, 12, 12);
            cell->setProperty("look", "stockCell");
            cell->setProperty("head", header);
            if (!header)
                cell->setProperty("textWeight", c == 0 ? "600" : "500");
            grid->addWidget(cell, r, c);
        }
    }
    auto *scroll = new QScrollArea;
    // Makes the table take the viewport's width, which the 2 to 3 column stretch then divides;
    // otherwise it would stay at its own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(table);
    column->addWidget(scroll, 1);
    return BottomSheet::open(context, content,
        {.dismissible = true,
            .placement = BottomSheet::Placement::Center,
            .maxWidth = 800,
            .cornerRadius = 16});
}

} // namespace torvane
