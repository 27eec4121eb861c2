/*
 * Charts one metric of a financial year month by month, with the year's totals around it. Changing
 * the year runs load, which fetches the months into m_months and then calls redraw; changing the
 * metric only calls redraw, which works from the months already held. m_years runs parallel to the
 * entries of the year box, so an index in one is an index in the other. m_loading keeps redraw
 * from touching the plot while an answer is awaited.
 */
#include "ui/dashboard/enhanced_analytics_chart.h"

#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/run_async.h"

#include <QChart>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using S = DashboardStyle;

// How many years the box offers, counting the current one.
constexpr int kYears = 5;

// What a metric looks like: the name used in the metric box and the chart title, and the hue of
// its curve and total chip.
struct MetricLook
{
    const char *name;
    S::Hue hue;
};

MetricLook lookOf(EnhancedAnalyticsChart::Metric metric)
{
    switch (metric) {
    case EnhancedAnalyticsChart::Metric::Purchase:
        return {"Purchase", S::orange()};
    case EnhancedAnalyticsChart::Metric::Profit:
        return {"Profit", S::blue()};
    case EnhancedAnalyticsChart::Metric::Sales:
        break;
    }
    return {"Sales", S::green()};
}

// Adds a figure with its caption to the row and returns only the label of the figure. It starts
// empty; redraw writes the amount into it later.
QLabel *summaryCard(QWidget *parent, QHBoxLayout *row, const QString &title, const QString &name)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    QLabel *value = S::text(QString(), 18, true, S::green(), box);
    value->setObjectName(name);
    column->addWidget(value);
    column->addWidget(S::text(title, 12, false, "muted", box));
    row->addWidget(box, 1);
    return value;
}

} // namespace

// Picks the figure that is plotted and totalled for a month. Profit is asked of the month itself,
// while Sales takes the return after the switch.
Money EnhancedAnalyticsChart::valueOf(const MonthlyTradeFigures::Month &month, Metric metric)
{
    switch (metric) {
    case Metric::Purchase:
        return month.purchases;
    case Metric::Profit:
        return month.profit();
    case Metric::Sales:
        break;
    }
    return month.sales;
}

EnhancedAnalyticsChart::EnhancedAnalyticsChart(
    const QDate &today, const QDate &organizationStart, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("enhancedAnalyticsChart"));
    const QDate thisYear = MonthlyTradeFigures::yearStartHolding(today, organizationStart);
    // Newest first: if the current year starts on 1 April 2024, the list ends with 1 April 2020.
    for (int i = 0; i < kYears; ++i)
        m_years.append(thisYear.addYears(-i));

    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        S::text(QStringLiteral("Financial Analytics Dashboard"), 18, true, "text", this));
    titles->addWidget(S::text(QStringLiteral("Year-wise monthly performance • Real-time insights"),
        12, false, "muted", this));
    header->addLayout(titles, 1);
    m_yearPill = S::chip(QString(), S::blue(), this);
    m_yearPill->setObjectName(QStringLiteral("analyticsYearPill"));
    header->addWidget(m_yearPill);
    column->addLayout(header);

    auto *controls = new QHBoxLayout;
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("analyticsYear"));
    // Adds the entries in the order of m_years, because load and redraw look the year up by the
    // box's index.
    for (const QDate &year : std::as_const(m_years))
        m_year->addItem(QStringLiteral("Financial Year ") + MonthlyTradeFigures::yearName(year));
    m_metric = new QComboBox(this);
    m_metric->setObjectName(QStringLiteral("analyticsMetric"));
    // This order has to agree with the numeric values of Metric, since selectedMetric casts the
    // box's index straight to the enum.
    for (Metric metric : {Metric::Sales, Metric::Purchase, Metric::Profit})
        m_metric->addItem(QString::fromLatin1(lookOf(metric).name) + QStringLiteral(" Analysis"));
    controls->addWidget(m_year, 1);
    controls->addWidget(m_metric, 1);
    column->addLayout(controls);

    auto *titleRow = new QHBoxLayout;
    m_title = S::text(QString(), 15, true, "text", this);
    m_title->setObjectName(QStringLiteral("analyticsTitle"));
    titleRow->addWidget(m_title, 1);
    m_total = S::chip(QString(), S::green(), this);
    m_total->setObjectName(QStringLiteral("analyticsTotal"));
    titleRow->addWidget(m_total);
    column->addLayout(titleRow);
    m_chart = new AppChart(this);
    m_chart->setObjectName(QStringLiteral("analyticsChart"));
    m_chart->setMinimumHeight(300);
    m_chart->chart()->legend()->hide();
    column->addWidget(m_chart);

    auto *summary = new QHBoxLayout;
    m_totalSales = summaryCard(
        this, summary, QStringLiteral("Total Sales"), QStringLiteral("analyticsTotalSales"));
    m_totalPurchase = summaryCard(
        this, summary, QStringLiteral("Total Purchase"), QStringLiteral("analyticsTotalPurchase"));
    m_netProfit = summaryCard(
        this, summary, QStringLiteral("Net Profit"), QStringLiteral("analyticsNetProfit"));
    column->addLayout(summary);

    // Connected only after both boxes are filled: the first addItem moves the index from -1 to 0
    // and would otherwise start a load early. The first load is therefore called by hand below,
    // once the widgets it writes to exist.
    connect(m_year, &QComboBox::currentIndexChanged, this, [this] { load(); });
    connect(m_metric, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    load();
}

EnhancedAnalyticsChart::Metric EnhancedAnalyticsChart::selectedMetric() const
{
    // An index of -1, meaning no selection, counts as the first entry.
    return static_cast<Metric>(std::max(0, m_metric->currentIndex()));
}

// Fetches the chosen year's months. The pill and the loading text change at once, while the title,
// totals and curve follow when the answer arrives and redraw runs.
void EnhancedAnalyticsChart::load()
{
    ++m_loads;
    m_loading = true;
    const QDate year = m_years.value(std::max(0, m_year->currentIndex()));
    m_yearPill->setText(QStringLiteral("FY ") + MonthlyTradeFigures::yearName(year));
    m_chart->setEmpty(true, QStringLiteral("Loading analytics data..."));
    // The year is copied into both lambdas: the work needs it for the query, and the answer
    // compares it with the box to see whether the choice has moved on.
    runAsync(
        this, [year] { return MonthlyTradeFigures::forYear(year); },
        [this, year](const AsyncResult<QList<MonthlyTradeFigures::Month>> &result) {
            // Only the answer for the year still chosen counts.
            if (year != m_years.value(m_year->currentIndex()))
                return;
            // Cleared only past the check above. After a switch from one year to another, the
            // first year's late answer leaves the flag set and the chart waiting for the second.
            m_loading = false;
            if (result.ok())
                m_months = result.value();
            redraw();
        });
}

// Rewrites the title and figures from m_months, then rebuilds the curve unless a load is running.
void EnhancedAnalyticsChart::redraw()
{
    const MetricLook look = lookOf(selectedMetric());
    const QDate year = m_years.value(std::max(0, m_year->currentIndex()));
    m_title->setText(QStringLiteral("%1 Trend - %2")
                         .arg(QString::fromLatin1(look.name), MonthlyTradeFigures::yearName(year)));
    Money sales;
    Money purchases;
    Money total;
    QList<double> values;
    QStringList labels;
    for (const MonthlyTradeFigures::Month &month : std::as_const(m_months)) {
        sales += month.sales;
        purchases += month.purchases;
        // Sums stay in Money and become double only for display and plotting, so the totals don't
        // add up rounded values.
        total += valueOf(month, selectedMetric());
        values.append(valueOf(month, selectedMetric()).toDouble());
        labels.append(month.label());
    }
    m_total->setText(S::rupees(total.toDouble()));
    // Only this chip follows the metric's hue; the three summary figures keep theirs.
    S::setChipHue(m_total, look.hue);
    m_totalSales->setText(S::rupees(sales.toDouble()));
    m_totalPurchase->setText(S::rupees(purchases.toDouble()));
    // Net profit comes from the two sums whatever metric is chosen: sales of 900 and purchases of
    // 650 give 250.
    const Money net = sales - purchases;
    m_netProfit->setText(S::rupees(net.toDouble()));

    // Changing the metric during a load still updates the texts above but leaves the loading
    // message on the chart; the redraw after the answer draws the curve.
    if (m_loading)
        return;
    // Clears the previous curve first, or each redraw would add another one on top of it.
    m_chart->chart()->removeAllSeries();
    // For an empty list both iterators equal end and must not be read, so the isEmpty test has to
    // come first in the condition. A year of zeros has equal extremes and gets the message instead
    // of a flat line, which also keeps a range of no height away from setMoneyAxis.
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (values.isEmpty() || *low == *high)
        return m_chart->setEmpty(true, QStringLiteral("No sales or purchases in this year"));
    m_chart->addCurve(values, S::role(look.hue), {.width = 3, .dots = true, .area = true});
    // The axis takes the real extremes, so a month with a loss can make the lower end negative.
    m_chart->setMoneyAxis(*low, *high);
    m_chart->setPointLabels(labels);
    // Removes the message that load or an earlier empty year put over the plot.
    m_chart->setEmpty(false);
}

} // namespace torvane
