/*
 * Turns one set of hub figures into ready-made tab widgets. A tab function works out its few
 * derived numbers (margin, averages, net cash flow), wraps figure grids, charts or lists in titled
 * cards and stacks them in a scroll area. Nothing is kept between calls, so new figures are shown
 * by building a tab again. Widgets are made without a parent and get one when a layout or scroll
 * area takes them; the returned scroll area belongs to the caller. The object names given along
 * the way are the handles by which a part can be found later.
 */
#include "ui/analytics/analytics_hub_tabs.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/transactions_charts.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/look_markup.h"
#include "ui/navigation/destination_registry.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

// Stacks the parts from top to bottom, and the scroll area ends up owning them all through its
// content widget. The closing stretch takes up spare height, so a short tab keeps its cards at the
// top instead of spreading them out.
QWidget *scrolled(const QString &name, const QList<QWidget *> &parts)
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);
    for (QWidget *part : parts)
        column->addWidget(part);
    column->addStretch(1);
    // Set last, once the content has its layout and parts, because the scroll area sizes the
    // content from that layout.
    scroll->setWidget(content);
    return scroll;
}

// Each part comes with its stretch factor: with 2 and 1, the first gets about two thirds of the
// width. The margins are zero so that the row's edges line up with cards placed directly in the
// tab's column.
QWidget *row(const QList<QPair<QWidget *, int>> &parts)
{
    auto *widget = new QWidget;
    auto *line = new QHBoxLayout(widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    for (const auto &[part, stretch] : parts)
        line->addWidget(part, stretch);
    return widget;
}

// One line of a list: a title (after a dot in `mark`, when given) over a subtitle, and a value
// at the right end. Title and subtitle are names from the books: shown as text, never as markup.
QWidget *listLine(const QString &name, const QString &title, const QString &subtitle,
    const QString &value, std::optional<AppTheme::Role> mark = std::nullopt)
{
    auto *line = new QWidget;
    line->setObjectName(name);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 4, 0, 4);
    // The role's name is put inside "${...}", the same placeholder form as "${mutedText}" below,
    // so the markup names a theme role and not a fixed colour. Without a mark the dot is empty and
    // the title starts the line.
    const QString dot = mark
        ? QStringLiteral("<span style='color:${%1}'>●</span> ").arg(AppTheme::name(*mark))
        : QString();
    // Only the two names are escaped; the dot and the spans must stay outside the escaping or they
    // would show as text. A title such as "A & B <Ltd>" would otherwise be read as markup.
    QLabel *text = AnalysisStyle::markup(dot + LookMarkup::escaped(title)
            + QStringLiteral("<br><span style='color:${mutedText}'>")
            + LookMarkup::escaped(subtitle) + "</span>",
        name + "Title");
    text->setProperty("look", "text");
    layout->addWidget(text, 1);
    layout->addWidget(AnalysisStyle::lookLabel(value, name + "Value", "strong"));
    return line;
}

// Takes over the lines in the order given. With no lines, a muted label named after the list with
// "Empty" added stands in their place, so the card is never blank without a word.
QWidget *list(const QString &name, const QList<QWidget *> &lines, const QString &emptyText)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    for (QWidget *line : lines)
        column->addWidget(line);
    if (lines.isEmpty())
        column->addWidget(AnalysisStyle::lookLabel(emptyText, name + "Empty", "muted"));
    return box;
}

// Writes up to 12 significant digits and no trailing zeros, so 5.0 becomes "5" and 2.50 becomes
// "2.5". From 1e12 upwards this format switches to an exponent. A missing or non-numeric value
// converts to 0 and shows as "0".
QString plainNumber(const QVariant &value)
{
    return QString::number(value.toDouble(), 'g', 12);
}

} // namespace

QString AnalyticsHubTabs::money(double amount)
{
    return NumberText::rupees(amount);
}

// The content moves into the card's body and is owned by the card from then on, so the same widget
// can't be put in two sections.
QWidget *AnalyticsHubTabs::section(const QString &name, const QString &title, QWidget *content)
{
    auto *card = new AnalysisCard(name, "◆", title, {.tile = AppTheme::Role::SelectionPale});
    card->body()->addWidget(content);
    return card;
}

// Object names are built from the position: the second box of "hubSalesKpis" is "hubSalesKpis1",
// with "hubSalesKpis1Title" and "hubSalesKpis1Value" inside it. Reordering the figures therefore
// changes which name holds which figure. The column count is a divisor and must be above zero.
QWidget *AnalyticsHubTabs::kpiGrid(const QString &name,
    const QList<std::tuple<QString, QString, AppTheme::Role>> &figures, int columns)
{
    auto *grid = new QWidget;
    grid->setObjectName(name);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (int i = 0; i < figures.size(); ++i) {
        const auto &[title, value, color] = figures.at(i);
        auto *box = new QFrame;
        const QString boxName = name + QString::number(i);
        box->setObjectName(boxName);
        box->setProperty("look", "hubFigure");
        AnalysisStyle::paint(box, "wash", color);
        auto *column = new QVBoxLayout(box);
        column->addWidget(
            AnalysisStyle::lookLabel(title, boxName + "Title", "text"), 0, Qt::AlignHCenter);
        column->addWidget(AnalysisStyle::sizedLabel(value, boxName + "Value", color, 18, 800), 0,
            Qt::AlignHCenter);
        // Fills row by row: with three columns, index 4 lands in row 1, column 1.
        layout->addWidget(box, i / columns, i % columns);
    }
    return grid;
}

// Plots the days in the order of the list and evenly by position: it neither sorts them nor fills
// in missing days, so a gap in the dates doesn't show as a gap in the line.
QWidget *AnalyticsHubTabs::dayChart(
    const QString &name, const QList<QPair<QDate, double>> &days, const QString &emptyText)
{
    auto *chart = new AppChart;
    chart->setObjectName(name);
    chart->setMinimumHeight(260);
    chart->chart()->legend()->setVisible(false);
    QList<double> values;
    QStringList labels;
    for (const auto &[day, amount] : days) {
        values.append(amount);
        // The C locale keeps the month names in English whatever the system language, as in "Mar
        // 05".
        labels.append(QLocale::c().toString(day, QStringLiteral("MMM dd")));
    }
    // Must return before the axis is set: the minimum and maximum below are read through iterators
    // that point at nothing when the list is empty.
    if (values.isEmpty()) {
        chart->setEmpty(true, emptyText);
        return chart;
    }
    chart->addCurve(values, accent(), {.width = 3, .area = true});
    // The axis starts at zero, or lower if a day is negative: days of 200 and 500 give 0 to 500,
    // days of -100 and 500 give -100 to 500.
    chart->setCompactMoneyAxis(std::min(0.0, *std::min_element(values.begin(), values.end())),
        *std::max_element(values.begin(), values.end()));
    // A fifth of the days named, the first among them.
    chart->setPointLabels(labels, int((labels.size() + 4) / 5));
    return chart;
}

// Takes over the refresh button: the heading's layout becomes its parent, so the button is deleted
// with this tab unless the caller moves it out first.
QWidget *AnalyticsHubTabs::overview(const AnalyticsHubFigures &figures, QWidget *refresh)
{
    const auto &flow = figures.flow;
    const double sales = flow.of("Sale");
    const double gross = sales - flow.of("Purchase");
    // Gross profit here is sales less purchases, and the margin is its share of sales: sales of
    // 1000 and purchases of 750 give 250 and 25.0%. Without sales the margin is set to 0, which
    // avoids dividing by zero; the gross profit can still be negative.
    const double margin = sales > 0 ? gross / sales * 100.0 : 0.0;
    auto *heading = new QWidget;
    auto *top = new QHBoxLayout(heading);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(
        AnalysisStyle::lookLabel("Business Overview", "hubOverviewTitle", "analysisHeading"), 1);
    top->addWidget(refresh);
    // Four columns instead of the default three keep the four figures on one line.
    QWidget *kpis = kpiGrid("hubOverviewKpis",
        {{"Total Revenue", money(sales), AnalysisStyle::green()},
            {"Gross Profit", money(gross), AnalysisStyle::blue()},
            {"Net Cash Flow", money(flow.of("Receipt") - flow.of("Payment")),
                AnalysisStyle::orange()},
            {"Profit Margin", QString::number(margin, 'f', 1) + u'%', AnalysisStyle::purple()}},
        4);

    using Role = AppTheme::Role;
    // Colours go to voucher kinds by their position in the list, not by kind, and start again
    // after the sixth. The activity list below colours its dots by kind, so the two need not
    // match.
    const QList<Role> palette {Role::PurpleAccent, Role::AnalysisPurple, Role::SuccessFill,
        Role::WarningFill, Role::Accent, Role::AnalysisPurple};
    auto *pie = new AppChart;
    pie->setObjectName("hubDistribution");
    pie->setMinimumHeight(260);
    pie->chart()->legend()->setVisible(false);
    QList<AppChart::Slice> slices;
    // The slice labels round to whole rupees, unlike the two decimals used elsewhere on the tab,
    // so 1499.60 reads "₹1500".
    for (qsizetype i = 0; i < flow.kinds.size(); ++i)
        slices.append({flow.kinds.at(i).amount, palette.at(i % palette.size()),
            flow.kinds.at(i).name + "\n₹" + QString::number(flow.kinds.at(i).amount, 'f', 0)});
    pie->addDoughnut(slices, 0.4);
    pie->setEmpty(flow.kinds.isEmpty(), "No transaction data available");

    QList<QWidget *> activities;
    // Takes the first entries as they come, relying on the list being newest first; a shorter list
    // is shown whole.
    for (const Row &voucher : figures.recent.mid(0, kRecentShown)) {
        const QString kind = voucher.value("kind").toString();
        const QString number = voucher.value("voucher_no").toString();
        // The first ten characters of the date text are enough for a date written as yyyy-MM-dd
        // and cut off any time after it.
        activities.append(listLine("hubActivity", kind + u' ' + number,
            voucher.value("voucher_date").toString().left(10) + " · "
                + voucher.value("account").toString(),
            money(voucher.value("amount").toDouble()), TransactionsCharts::kindColor(kind)));
    }
    // Built by name through the registry with empty arguments, so no organization is handed to it.
    // The fixed height gives it a definite size inside a tab that scrolls.
    QWidget *assistant = DestinationRegistry::build("TirelAiMiniWidget", "AI Insights", {});
    assistant->setFixedHeight(400);
    return scrolled("hubOverviewTab",
        {heading, kpis,
            row({{section("hubRevenueCard", "Revenue Trend",
                      dayChart("hubRevenueChart", figures.sales.days, "No revenue data available")),
                     2},
                {section("hubDistributionCard", "Transaction Distribution", pie), 1}}),
            row({{section("hubActivitiesCard", "Recent Activities",
                      list("hubActivities", activities, "No vouchers yet")),
                     2},
                {section("hubAssistantCard", "AI Insights", assistant), 1}})});
}

// Assets, liabilities and net worth come ready from the figures, while net cash flow is receipts
// less payments, the same sum as on the overview, so a change to one belongs in both.
QWidget *AnalyticsHubTabs::financial(const AnalyticsHubFigures &figures)
{
    const auto &flow = figures.flow;
    return scrolled("hubFinancialTab",
        {section("hubFinancialCard", "Financial Overview",
             kpiGrid("hubFinancialKpis",
                 {{"Total Assets", money(figures.totalAssets), AnalysisStyle::blue()},
                     {"Total Liabilities", money(figures.totalLiabilities), AnalysisStyle::red()},
                     {"Net Worth", money(figures.netWorth()), AnalysisStyle::green()}})),
            section("hubCashFlowCard", "Cash Flow Analysis",
                kpiGrid("hubCashFlowKpis",
                    {{"Receipts", money(flow.of("Receipt")), AnalysisStyle::blue()},
                        {"Payments", money(flow.of("Payment")), AnalysisStyle::orange()},
                        {"Net Cash Flow", money(flow.of("Receipt") - flow.of("Payment")),
                            AnalysisStyle::green()}}))});
}

// The average divides the sales total by the number of sale vouchers: 15000 over 4 vouchers gives
// 3750. With no vouchers it is 0 rather than a division by zero. The chart uses the same day
// totals as the overview's revenue trend.
QWidget *AnalyticsHubTabs::sales(const AnalyticsHubFigures &figures)
{
    const double total = figures.flow.of("Sale");
    const int count = figures.flow.countOf("Sale");
    return scrolled("hubSalesTab",
        {section("hubSalesCard", "Sales Analytics",
             kpiGrid("hubSalesKpis",
                 {{"Total Sales", money(total), AnalysisStyle::green()},
                     {"Sales Count", QString::number(count), AnalysisStyle::blue()},
                     {"Avg Sale Value", money(count > 0 ? total / count : 0.0),
                         AnalysisStyle::orange()}})),
            section("hubSalesChartCard", "Sales Performance",
                dayChart("hubSalesChart", figures.sales.days, "No sales yet"))});
}

// Reads loosely keyed maps, so a missing summary or field shows as 0 and a missing product list
// gives the "No products" text. The key names must match those of the stock figures exactly, as a
// misspelt one would show a zero and raise no error.
QWidget *AnalyticsHubTabs::inventory(const AnalyticsHubFigures &figures)
{
    const Row summary = figures.stock.value("summary").toMap();
    QList<QWidget *> lines;
    // The first five products in the order received; no sorting is done here.
    for (const QVariant &product : figures.stock.value("productAnalytics").toList().mid(0, 5)) {
        const Row p = product.toMap();
        lines.append(listLine("hubStockLine", p.value("productName").toString(),
            "Stock: " + plainNumber(p.value("currentStock")),
            money(p.value("stockValue").toDouble())));
    }
    return scrolled("hubInventoryTab",
        {section("hubInventoryCard", "Inventory Overview",
             kpiGrid("hubInventoryKpis",
                 {{"Total Products", plainNumber(summary.value("totalProducts", 0)),
                      AnalysisStyle::blue()},
                     {"Stock Value", money(summary.value("totalStockValue").toDouble()),
                         AnalysisStyle::green()},
                     {"Low Stock Items", plainNumber(summary.value("lowStockProducts", 0)),
                         AnalysisStyle::orange()}})),
            section("hubStockCard", "Stock Status", list("hubStockList", lines, "No products"))});
}

// One line per bank account, with no upper limit. The three totals are taken from the figures and
// not added up from these lines, so the two agree only as far as the figures do.
QWidget *AnalyticsHubTabs::banking(const AnalyticsHubFigures &figures)
{
    QList<QWidget *> lines;
    for (const Row &account : figures.bankAccounts)
        lines.append(listLine("hubBankLine", account.value("accountName").toString(),
            "Account Balance", money(account.value("balance").toDouble())));
    return scrolled("hubBankingTab",
        {section("hubBankingCard", "Banking Overview",
             kpiGrid("hubBankingKpis",
                 {{"Bank Balance", money(figures.bankBalance), AnalysisStyle::blue()},
                     {"Cash Balance", money(figures.cashBalance), AnalysisStyle::green()},
                     {"Total Receivables", money(figures.receivables), AnalysisStyle::orange()}})),
            section("hubBankAccountsCard", "Account Balances",
                list("hubBankAccounts", lines, "No bank accounts"))});
}

// The grid and the list show the same three amounts, one tax to a line. No total is formed here.
QWidget *AnalyticsHubTabs::gst(const AnalyticsHubFigures &figures)
{
    const auto &flow = figures.flow;
    const QList<std::pair<QString, double>> taxes {
        {"CGST", flow.cgst}, {"SGST", flow.sgst}, {"IGST", flow.igst}};
    QList<QWidget *> lines;
    for (const auto &[tax, amount] : taxes)
        lines.append(listLine("hubGstLine", tax, "GST on sales", money(amount)));
    return scrolled("hubGstTab",
        {section("hubGstCard", "GST Analytics",
             kpiGrid("hubGstKpis",
                 {{"CGST Collected", money(flow.cgst), AnalysisStyle::blue()},
                     {"SGST Collected", money(flow.sgst), AnalysisStyle::green()},
                     {"IGST Collected", money(flow.igst), AnalysisStyle::orange()}})),
            section("hubGstSummaryCard", "GST Summary", list("hubGstSummary", lines, {}))});
}

} // namespace torvane
