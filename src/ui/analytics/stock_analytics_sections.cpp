/*
 * Builds the cards of the stock analytics page from figures that are already loaded. The functions
 * keep no state: a section is a fresh widget tree that the caller places and, to update it,
 * replaces. Most read the "summary" map or the "productAnalytics" list inside the figures'
 * analytics, while the changes and the monthly quantities come from fields beside it. A click on a
 * top product goes back through the caller's callback, and details() makes the content for showing
 * such a product, leaving the close button to the caller.
 */
#include "ui/analytics/stock_analytics_sections.h"

#include "core/number_text.h"
#include "core/row_values.h"
#include "services/analytics/stock_analytics_figures.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/sales_dashboard_view.h"
#include "ui/analytics/stock_list_section.h"
#include "ui/foundation/app_chart.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace torvane {

namespace {

// A missing key reads as an invalid QVariant, which converts to 0, so the card shows "0" and not a
// blank.
QString countOf(const Row &row, const char *key)
{
    return QString::number(row.value(QLatin1String(key)).toLongLong());
}

QLabel *tile(const QString &glyph, AppTheme::Role color)
{
    QLabel *icon = AnalysisStyle::lookLabel(glyph, {}, "analysisTile");
    icon->setProperty("size", "large");
    AnalysisCard::applyTile(icon, color);
    icon->setFixedSize(38, 38);
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

// The layout comes back without a parent, and the caller has to set it on a widget. The margins
// are zero because that widget is a bare wrapper whose cards bring their own.
QHBoxLayout *cardsRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    return row;
}

} // namespace

QString StockAnalyticsSections::money(double amount)
{
    return NumberText::thousandsRupees(amount);
}

// The value is already in percent and is not multiplied by 100: a margin of 12.5 is passed on as
// 12.5, not as 0.125.
QString StockAnalyticsSections::percent(double value)
{
    return NumberText::thousands(value, 1) + QStringLiteral("%");
}

// The name also serves the value label, with "Value" added: "stockMetricLow" holds
// "stockMetricLowValue". Code that finds the labels by object name depends on this pairing.
QWidget *StockAnalyticsSections::metricCard(const QString &name, const QString &label,
    const QString &value, const QString &glyph, AppTheme::Role color)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "whitePanel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(tile(glyph, color));
    column->addWidget(
        AnalysisStyle::lookLabel(value, name + QStringLiteral("Value"), "analysisValue"));
    column->addWidget(AnalysisStyle::lookLabel(label, {}, "muted"));
    return card;
}

// A stretch of 1 for each of the four cards shares the row's spare width evenly among them. The
// amount is read as a number and formatted as money, the other three as whole counts.
QWidget *StockAnalyticsSections::keyMetrics(const Row &summary)
{
    auto *cards = new QWidget;
    cards->setObjectName("stockKeyMetrics");
    auto *row = cardsRow();
    cards->setLayout(row);
    row->addWidget(
        metricCard("stockMetricValue", "Total Stock Value",
            money(RowValues::number(summary, "totalStockValue")), "📦", AnalysisStyle::blue()),
        1);
    row->addWidget(metricCard("stockMetricProducts", "Total Products",
                       countOf(summary, "totalProducts"), "🗂", AnalysisStyle::green()),
        1);
    row->addWidget(metricCard("stockMetricLow", "Low Stock Items",
                       countOf(summary, "lowStockProducts"), "⚠️", AnalysisStyle::orange()),
        1);
    row->addWidget(metricCard("stockMetricOut", "Out of Stock",
                       countOf(summary, "outOfStockProducts"), "⛔", AnalysisStyle::red()),
        1);
    return cards;
}

QWidget *StockAnalyticsSections::charts(const StockAnalyticsFigures &figures)
{
    const Row summary = figures.analytics.value(QStringLiteral("summary")).toMap();
    const QVariantList products
        = figures.analytics.value(QStringLiteral("productAnalytics")).toList();
    auto *cards = new QWidget;
    cards->setObjectName("stockCharts");
    auto *row = cardsRow();
    cards->setLayout(row);

    auto *valueCard = new AnalysisCard("stockValueTrend", "📈", "Stock Value Trend",
        {.tile = AnalysisStyle::blue(),
            .caption = QStringLiteral("Stock value of the first ten products, in list order")});
    auto *valueChart = new AppChart;
    valueChart->setObjectName("stockValueChart");
    valueChart->setMinimumHeight(200);
    auto *line = new QLineSeries;
    // Both bounds start at 0, so the money axis takes in zero whatever the values are. Values of
    // 300 and 500 give 0 to 500, and -50 and 200 give -50 to 200.
    double low = 0, high = 0;
    // The list's own order is kept, and the index is the x value. Three products give points at 0,
    // 1 and 2; from an eleventh on they are left out. An empty list adds no point, and setEmpty()
    // below is told so.
    for (qsizetype i = 0; i < std::min<qsizetype>(10, products.size()); ++i) {
        const double value = products.at(i).toMap().value(QStringLiteral("stockValue")).toDouble();
        line->append(double(i), value);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    valueChart->addSeries(line);
    valueChart->paint(line, AnalysisStyle::blue());
    line->setPointsVisible(true);
    valueChart->setCompactMoneyAxis(low, high);
    valueChart->chart()->legend()->hide();
    valueChart->setEmpty(products.isEmpty(), QStringLiteral("No products yet"));
    valueCard->body()->addWidget(valueChart);
    // The trend takes two parts of the spare width and the status ring, added below with a stretch
    // of 1, takes one.
    row->addWidget(valueCard, 2);

    auto *statusCard
        = new AnalysisCard("stockStatus", "🥧", "Stock Status", {.tile = AnalysisStyle::green()});
    auto *ring = new AppChart;
    ring->setObjectName("stockStatusChart");
    ring->setMinimumHeight(200);
    ring->chart()->legend()->hide();
    const double total = RowValues::number(summary, "totalProducts");
    const double lowCount = RowValues::number(summary, "lowStockProducts");
    const double out = RowValues::number(summary, "outOfStockProducts");
    // What is neither low nor out counts as in stock: 50 products with 8 low and 5 out leave 37.
    // The maximum keeps a negative slice out of the ring when the counts do not add up, as with 10
    // products, 7 low and 5 out, which would leave -2.
    ring->addDoughnut({{std::max(0.0, total - lowCount - out), AnalysisStyle::green(),
                           QStringLiteral("In Stock")},
                          {lowCount, AnalysisStyle::orange(), QStringLiteral("Low Stock")},
                          {out, AnalysisStyle::red(), QStringLiteral("Out of Stock")}},
        0.4);
    statusCard->body()->addWidget(ring);
    row->addWidget(statusCard, 1);
    return cards;
}

// The object name is the stem for the badge, value and subtitle labels, which add "Change",
// "Value" and "Subtitle" to it.
QWidget *StockAnalyticsSections::performanceCard(const QString &name, const QString &title,
    const QString &value, const QString &subtitle, std::optional<double> change,
    const QString &glyph, AppTheme::Role color)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "whitePanel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(tile(glyph, color));
    top->addStretch(1);
    const QString badge = SalesDashboardView::changeText(change);
    // The tone follows the text's first character and not the number: "+12.5%" passes true and
    // "-3.0%" passes false.
    QLabel *tag
        = AnalysisStyle::toneBadge(badge, name + QStringLiteral("Change"), !badge.startsWith(u'-'));
    tag->setToolTip(QStringLiteral("Against the period before"));
    tag->setVisible(change.has_value());
    top->addWidget(tag);
    column->addLayout(top);
    column->addWidget(
        AnalysisStyle::lookLabel(value, name + QStringLiteral("Value"), "analysisValue"));
    column->addWidget(AnalysisStyle::lookLabel(title, {}, "strong"));
    column->addWidget(
        AnalysisStyle::lookLabel(subtitle, name + QStringLiteral("Subtitle"), "analysisLabel"));
    return card;
}

// The figures come from the summary, the changes from fields of their own, which may be empty.
// Gross profit shows its margin as the subtitle; the other two cards have fixed words there.
QWidget *StockAnalyticsSections::performance(const StockAnalyticsFigures &figures)
{
    const Row summary = figures.analytics.value(QStringLiteral("summary")).toMap();
    auto *cards = new QWidget;
    cards->setObjectName("stockPerformance");
    auto *row = cardsRow();
    cards->setLayout(row);
    row->addWidget(performanceCard("stockGrossProfit", "Gross Profit",
                       money(RowValues::number(summary, "grossProfit")),
                       percent(RowValues::number(summary, "grossProfitMargin")),
                       figures.profitChange, "📈", AnalysisStyle::green()),
        1);
    row->addWidget(performanceCard("stockTotalSales", "Total Sales",
                       money(RowValues::number(summary, "totalSales")), "Revenue",
                       figures.salesChange, "🛒", AnalysisStyle::blue()),
        1);
    row->addWidget(performanceCard("stockCogs", "Cost of Goods",
                       money(RowValues::number(summary, "totalCOGS")), "COGS", figures.cogsChange,
                       "🏛", AnalysisStyle::orange()),
        1);
    return cards;
}

QWidget *StockAnalyticsSections::movement(const StockAnalyticsFigures &figures)
{
    auto *card = new AnalysisCard("stockMovement", "⏱", "Stock Movement Analysis",
        {.tile = AnalysisStyle::blue(),
            .caption = QStringLiteral("Quantities sold or rented out, the last six months")});
    const QString badge = SalesDashboardView::changeText(figures.outwardChange);
    QLabel *tag = AnalysisStyle::lookLabel(badge, "stockMovementChange", "strong", "positive");
    tag->setVisible(!badge.isEmpty());
    card->heading()->addWidget(tag);
    auto *chart = new AppChart;
    chart->setObjectName("stockMovementChart");
    chart->setMinimumHeight(300);
    QList<double> values;
    QStringList labels;
    // Values and labels are filled in one pass so that the bar at an index has the label at the
    // same index.
    for (const auto &month : figures.months) {
        values.append(month.outward);
        labels.append(month.label);
    }
    // The outer list has one entry for each series and the inner one a value for each month. There
    // is a single series here, so the names and the values both hold one entry.
    chart->addGroupedBars({{QStringLiteral("Outward"), AnalysisStyle::blue()}}, {values});
    chart->setBarLabels(labels);
    // max_element() returns end() for an empty list, which must not be dereferenced, so no months
    // count as 0.
    const double highest = values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
    auto *axis = new QValueAxis;
    axis->setObjectName("stockMovementAxis");
    // A tenth of headroom keeps the highest bar off the top edge: 200 gives an axis up to 220.
    // With nothing moved the axis runs to 10, since a range from 0 to 0 would have no height to
    // draw in.
    axis->setRange(0, highest > 0 ? highest * 1.1 : 10);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->chart()->addAxis(axis, Qt::AlignLeft);
    // Adding an axis to a QChart does not tie the series to it. Without this step the bars would
    // not be scaled by the range set above, and it has to follow addGroupedBars() and addAxis(),
    // as both sides must be in the chart.
    for (QAbstractSeries *series : chart->chart()->series())
        series->attachAxis(axis);
    chart->chart()->legend()->hide();
    card->body()->addWidget(chart);
    return card;
}

// Sorts a copy from the highest value down and leaves the caller's list in its order. Products of
// equal value keep their order: A 50, B 80, C 80 becomes B, C, A. The comparison has to stay
// strict, because std::stable_sort does not allow one that holds for equal elements.
QVariantList StockAnalyticsSections::byStockValue(const QVariantList &products)
{
    QVariantList out = products;
    std::stable_sort(out.begin(), out.end(), [](const QVariant &a, const QVariant &b) {
        return a.toMap().value(QStringLiteral("stockValue")).toDouble()
            > b.toMap().value(QStringLiteral("stockValue")).toDouble();
    });
    return out;
}

QWidget *StockAnalyticsSections::topProducts(
    const QVariantList &products, const std::function<void(const Row &)> &open)
{
    auto *card = new AnalysisCard(
        "stockTopProducts", "⭐", "Top Products by Stock Value", {.tile = AnalysisStyle::orange()});
    if (products.isEmpty()) {
        card->body()->addWidget(AnalysisStyle::lookLabel(QStringLiteral("📦"), {}, "analysisEmoji"),
            0, Qt::AlignHCenter);
        card->body()->addWidget(
            AnalysisStyle::lookLabel(
                QStringLiteral("No products with stock value found."), "stockTopEmpty", "muted"),
            0, Qt::AlignHCenter);
        return card;
    }
    // mid() returns what there is when the list is shorter, so three products make three rows.
    for (const QVariant &entry : byStockValue(products).mid(0, 5)) {
        const Row product = entry.toMap();
        auto *button = new QPushButton;
        button->setObjectName("stockTopProduct");
        // The button has no text of its own, so the product's name is what assistive tools can
        // read out.
        button->setAccessibleName(product.value(QStringLiteral("productName")).toString());
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        auto *inner = new QVBoxLayout(button);
        inner->setContentsMargins(0, 0, 0, 0);
        QWidget *row = StockListSection::productRow(product);
        // The row covers the whole button. Letting mouse events through it sends hover and clicks
        // to the button beneath, which would otherwise not see them.
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(row);
        // A QPushButton takes its size hint from its own text and icon and not from a layout
        // inside it, so without this height the row could be squeezed.
        button->setMinimumHeight(row->sizeHint().height());
        // Both are captured by copy: the click comes long after this call, when the caller's
        // callback and the loop's product are gone.
        QObject::connect(button, &QPushButton::clicked, button, [open, product] { open(product); });
        card->body()->addWidget(button);
    }
    return card;
}

QWidget *StockAnalyticsSections::alerts(const Row &summary)
{
    auto *card
        = new AnalysisCard("stockAlerts", "🔔", "Stock Alerts", {.tile = AnalysisStyle::red()});
    const qint64 low = summary.value(QStringLiteral("lowStockProducts")).toLongLong();
    const qint64 out = summary.value(QStringLiteral("outOfStockProducts")).toLongLong();
    // Adds one tinted line to the card; the card's pointer is captured by value. The colour goes
    // to the tint and to the heading's ink, and the message keeps the plain text look.
    const auto alert = [card](const QString &title, const QString &message, const QString &glyph,
                           AppTheme::Role color) {
        auto *line = new QFrame;
        line->setObjectName("stockAlert");
        AnalysisCard::applyTile(line, color, "wash", 12);
        auto *layout = new QHBoxLayout(line);
        layout->addWidget(AnalysisStyle::lookLabel(glyph, {}, "analysisGlyph"));
        auto *texts = new QVBoxLayout;
        QLabel *heading = AnalysisStyle::lookLabel(title, "stockAlertTitle", "strong");
        AnalysisStyle::paint(heading, "ink", color);
        texts->addWidget(heading);
        texts->addWidget(AnalysisStyle::lookLabel(message, "stockAlertMessage", "text"));
        layout->addLayout(texts, 1);
        layout->addWidget(AnalysisStyle::lookLabel(QStringLiteral("›"), {}, "analysisGlyph"));
        card->body()->addWidget(line);
    };
    // The two warnings are independent and may both appear, low stock first: 3 low and 1 out make
    // two lines. The good news needs both counts to be 0, so it does not stand beside a warning.
    if (low > 0)
        alert(QStringLiteral("Low Stock Alert"),
            QStringLiteral("%1 products are running low on stock").arg(low), "⚠️",
            AnalysisStyle::orange());
    if (out > 0)
        alert(QStringLiteral("Out of Stock Alert"),
            QStringLiteral("%1 products are completely out of stock").arg(out), "⛔",
            AnalysisStyle::red());
    if (low == 0 && out == 0)
        alert(QStringLiteral("All Good!"),
            QStringLiteral("All products have sufficient stock levels"), "✅",
            AnalysisStyle::green());
    return card;
}

// The layout must stay a QGridLayout, since StockAnalytics::showProductDetails() casts it to one
// and adds the close button below the lines.
QWidget *StockAnalyticsSections::details(const Row &product)
{
    auto *content = new QWidget;
    content->setObjectName("stockProductDetails");
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(24, 20, 24, 20);
    // A missing or null value becomes "N/A", while a text that is present but empty is shown as it
    // is. The numeric lines do not pass through here; a missing number reads as 0.
    const auto text = [&product](const char *key) {
        const QVariant value = product.value(QLatin1String(key));
        return value.isNull() ? QStringLiteral("N/A") : value.toString();
    };
    const QString name = product.value(QStringLiteral("productName")).toString();
    grid->addWidget(
        AnalysisStyle::lookLabel(name.isEmpty() ? QStringLiteral("Product Details") : name,
            "stockDetailsTitle", "analysisStat"),
        0, 0, 1, 2);
    const QList<std::pair<QString, QString>> lines {{"Product Name", text("productName")},
        {"Current Stock",
            NumberText::twoDecimals(product.value(QStringLiteral("currentStock")).toDouble())
                + QStringLiteral(" units")},
        {"Average Price", money(product.value(QStringLiteral("avgPrice")).toDouble())},
        {"Stock Value", money(product.value(QStringLiteral("stockValue")).toDouble())},
        {"Category", text("category")}, {"Unit", text("unit")},
        {"Stock Status", text("stockStatus")}};
    // Row 0 belongs to the title, so line i sits in row i + 1. The value's object name carries the
    // index too: "stockDetail0" is the product name and "stockDetail6" the stock status, so a line
    // added in between renames those after it.
    for (int i = 0; i < lines.size(); ++i) {
        QLabel *label
            = AnalysisStyle::lookLabel(lines[i].first + QStringLiteral(":"), {}, "strong");
        // One fixed width for the captions lets the values start at the same place.
        label->setFixedWidth(100);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(AnalysisStyle::lookLabel(
                            lines[i].second, QStringLiteral("stockDetail%1").arg(i), "text"),
            i + 1, 1);
    }
    return content;
}

} // namespace torvane
