/*
 * Draws sales per day, totals per voucher kind and a paged voucher table from one held result,
 * m_load, and reads it again when the kind or the date range changes. The first result can be
 * handed in through showUnfiltered(); reload() replaces the whole of m_load and loadPage() its
 * page only. show() redraws all three areas, showTable() just the table and its buttons.
 * m_generation counts the reloads, so that an answer to an older choice is dropped when it
 * arrives.
 */
#include "ui/analytics/analytics_hub_performance.h"

#include "core/console.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_hub_tabs.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Gives the caller both the new widget, through the pointer, and its column without margins. The
// widget has no parent until the caller places it.
QVBoxLayout *area(QWidget **widget)
{
    *widget = new QWidget;
    auto *layout = new QVBoxLayout(*widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A labelled drop-down of its own, to sit in a row beside others.
QWidget *labelledChoice(QComboBox **box, const QString &label, const QString &name,
    const QStringList &options, const QString &current)
{
    // Set by area() while the arguments are evaluated, before dropdown() fills the column, so it
    // is read only after that call.
    QWidget *part = nullptr;
    *box = AnalysisStyle::dropdown(area(&part), label, name, options, current);
    return part;
}

} // namespace

AnalyticsHubPerformance::AnalyticsHubPerformance(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("hubPerformanceTab");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);

    auto *controls = new QWidget;
    auto *row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        labelledChoice(&m_period, "Time Period", "hubTimePeriod", kTimePeriods, kTimePeriods[2]),
        1);
    row->addWidget(labelledChoice(&m_metric, "Metric", "hubMetric", kMetrics, kMetrics[0]), 1);
    m_range = new QPushButton("📅 Select Date Range");
    m_range->setObjectName("hubDateRange");
    connect(m_range, &QPushButton::clicked, this, [this] { pickRange(); });
    QWidget *rangePart = nullptr;
    QVBoxLayout *rangeColumn = area(&rangePart);
    rangeColumn->addStretch(1); // level with the drop-downs under their labels
    rangeColumn->addWidget(m_range);
    row->addWidget(rangePart, 1);
    // Connected after the boxes have their starting choice, so building the tab triggers no
    // redraw. A change here only redraws what is held, while the transaction type below starts a
    // new read.
    for (QComboBox *box : {m_period, m_metric})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { show(); });
    QWidget *chart = nullptr;
    m_chart = area(&chart);
    auto *metrics = new QWidget;
    auto *metricsColumn = new QVBoxLayout(metrics);
    metricsColumn->setContentsMargins(0, 0, 0, 0);
    metricsColumn->addWidget(controls);
    metricsColumn->addWidget(chart);
    column->addWidget(AnalyticsHubTabs::section("hubMetricsCard", "Performance Metrics", metrics));

    QWidget *kpis = nullptr;
    m_kpis = area(&kpis);
    column->addWidget(AnalyticsHubTabs::section("hubKpiCard", "Key Performance Indicators", kpis));

    auto *transactions = new QWidget;
    auto *transactionsColumn = new QVBoxLayout(transactions);
    transactionsColumn->setContentsMargins(0, 0, 0, 0);
    m_kind = AnalysisStyle::dropdown(transactionsColumn, "Transaction Type", "hubTransactionType",
        QStringList {"All"} + VoucherFlowService::kKinds, "All");
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    QWidget *table = nullptr;
    m_table = area(&table);
    transactionsColumn->addWidget(table);
    column->addWidget(
        AnalyticsHubTabs::section("hubTransactionsCard", "All Transactions", transactions));
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// Only the first result is taken: once something has landed or a reload() has begun, the call does
// nothing, so unfiltered figures cannot replace a filtered choice. A raised generation counts even
// before its answer is in.
void AnalyticsHubPerformance::showUnfiltered(const VoucherFlowService::Totals &totals,
    const VoucherFlowService::Totals &sales, const RowList &page)
{
    if (m_landed || m_generation > 0)
        return;
    m_landed = true;
    m_load = {totals, sales, page.mid(0, kPageSize)};
    m_offset = 0;
    show();
    emit loaded();
}

VoucherFlowService::Filter AnalyticsHubPerformance::filter() const
{
    VoucherFlowService::Filter filter;
    if (m_days) {
        filter.from = m_days->first;
        filter.to = m_days->second;
    }
    // Index 0 is "All" and leaves the kind empty. The data holds the full option, while the shown
    // text may be cut short.
    if (m_kind->currentIndex() > 0)
        filter.kind = m_kind->currentData().toString();
    return filter;
}

void AnalyticsHubPerformance::reload()
{
    // Two quick changes make generations 1 and 2; when the answer to 1 arrives, m_generation is 2
    // and it is dropped, in whatever order the answers come.
    const int generation = ++m_generation;
    // Taken from the widgets now, so the read works from a copy and never touches them.
    const auto chosen = filter();
    runAsync(
        this,
        [chosen] {
            Load out;
            out.totals = VoucherFlowService::totals(chosen, VoucherFlowService::kKindsOnly);
            // The chart draws sales only: for another kind, such as Purchase, out.sales stays
            // empty and the chart has no days to draw.
            if (chosen.kind.isEmpty() || chosen.kind == u"Sale") {
                auto sales = chosen;
                sales.kind = QStringLiteral("Sale");
                out.sales = VoucherFlowService::totals(sales, {.accounts = false});
            }
            out.page = VoucherFlowService::rows(chosen, kPageSize);
            return out;
        },
        [this, generation](const AsyncResult<Load> &result) {
            if (generation != m_generation)
                return;
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading vouchers: ") + result.error());
            // A failure also counts as landed and clears the old figures, so no totals of an
            // earlier filter stay beside the new choice.
            m_landed = true;
            m_load = result.ok() ? result.value() : Load {};
            m_offset = 0;
            show();
            emit loaded();
        });
}

// The generation is noted, not raised: a page belongs to the current filter, and a reload() begun
// meanwhile makes it stale. A failed read leaves the shown page and offset as they are.
void AnalyticsHubPerformance::loadPage(int offset)
{
    const auto chosen = filter();
    const int generation = m_generation;
    runAsync(
        this, [chosen, offset] { return VoucherFlowService::rows(chosen, kPageSize, offset); },
        [this, generation, offset](const AsyncResult<RowList> &result) {
            if (generation != m_generation || !result.ok())
                return;
            m_load.page = result.value();
            m_offset = offset;
            showTable();
        });
}

void AnalyticsHubPerformance::pickRange()
{
    const QDate today = QDate::currentDate();
    const DateRange initial = m_days ? DateRange {m_days->first, m_days->second}
                                     : DateRange {today.addDays(-30), today};
    BottomSheet *sheet = DatePickerBottomSheet::showRange(
        this, initial, "Date Range", {QDate(2000, 1, 1), QDate(2101, 1, 1)});
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        if (value.isValid())
            setRange(value.value<DateRange>().from, value.value<DateRange>().to);
    });
}

void AnalyticsHubPerformance::setRange(const QDate &from, const QDate &to)
{
    // Either order is accepted: 10 March to 2 March is kept as 2 March to 10 March, so filter()
    // gets a `from` no later than its `to`.
    m_days = std::pair {std::min(from, to), std::max(from, to)};
    m_range->setText(
        m_days->first.toString("dd/MM/yy") + " - " + m_days->second.toString("dd/MM/yy"));
    reload();
}

void AnalyticsHubPerformance::show()
{
    // showChart() only adds, so the old chart has to go first.
    clearLayout(m_chart);
    // A line of a point a day costs the chart a measure of every day's label at each layout: it
    // waits for the tab to be shown.
    m_chartPending = !isVisible() && !m_load.sales.days.isEmpty();
    // An empty series is drawn at once even while hidden, as it has no day labels to measure.
    if (!m_chartPending)
        showChart();
    clearLayout(m_kpis);
    const QList<QPair<QString, AppTheme::Role>> kinds {{"Sale", AnalysisStyle::green()},
        {"Purchase", AnalysisStyle::red()}, {"Payment", AnalysisStyle::orange()},
        {"Receipt", AnalysisStyle::blue()}, {"Journal", AnalysisStyle::purple()},
        {"Rental", AnalysisStyle::teal()}, {"Loan", AnalysisStyle::brown()}};
    QList<std::tuple<QString, QString, AppTheme::Role>> figures;
    // The kind is both the lookup key and, with an "s", the caption: "Sale" gives "Total Sales".
    for (const auto &[kind, color] : kinds)
        figures.append(
            {"Total " + kind + "s", AnalyticsHubTabs::money(m_load.totals.of(kind)), color});
    m_kpis->addWidget(AnalyticsHubTabs::kpiGrid("hubPerformanceKpis", figures));
    showTable();
}

void AnalyticsHubPerformance::showChart()
{
    m_chart->addWidget(AnalyticsHubTabs::dayChart("hubPerformanceChart", m_load.sales.days,
        QStringLiteral("No data for %1 Chart - %2 View\nTry adjusting filters or adding more "
                       "transactions.")
            .arg(m_metric->currentData().toString(), m_period->currentData().toString())));
}

void AnalyticsHubPerformance::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag drops first and show() left the area empty, so a later showing adds no second
    // chart.
    if (m_chartPending) {
        m_chartPending = false;
        showChart();
    }
}

void AnalyticsHubPerformance::showTable()
{
    clearLayout(m_table);
    auto *table = new QTableWidget(int(m_load.page.size()), 6);
    table->setObjectName("hubTransactionsTable");
    table->setHorizontalHeaderLabels(
        {"Type", "Date", "Voucher No.", "Account", "Amount", "Description"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < m_load.page.size(); ++r) {
        const Row &voucher = m_load.page.at(r);
        // The first ten characters are the ISO day: "2024-03-05 10:20:00" shows as "05 Mar 2024".
        // The C locale keeps month names English whatever the system language.
        const QDate day
            = QDate::fromString(voucher.value("voucher_date").toString().left(10), Qt::ISODate);
        const QStringList cells {voucher.value("kind").toString(),
            QLocale::c().toString(day, "dd MMM yyyy"), voucher.value("voucher_no").toString(),
            voucher.value("account").toString(),
            AnalyticsHubTabs::money(voucher.value("amount").toDouble()),
            voucher.value("description").toString()};
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    table->setMinimumHeight(60 + int(m_load.page.size()) * 30);
    m_table->addWidget(table);
    auto *pager = new QHBoxLayout;
    pager->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("%1 transactions").arg(m_load.totals.vouchers),
            "hubTransactionsCount", "muted"),
        1);
    // The offset just after this page. With offset 50, 20 rows and 70 vouchers it is 70, so Older
    // is off; with 71 vouchers it is on and loads from 70.
    const int last = m_offset + int(m_load.page.size());
    auto *newer = new QPushButton("Newer");
    newer->setObjectName("hubNewer");
    newer->setEnabled(m_offset > 0);
    // Clamped at 0, so a step back from an offset smaller than a page lands on the first one.
    connect(newer, &QPushButton::clicked, this,
        [this] { loadPage(std::max(0, m_offset - kPageSize)); });
    auto *older = new QPushButton("Older");
    older->setObjectName("hubOlder");
    older->setEnabled(last < m_load.totals.vouchers);
    connect(older, &QPushButton::clicked, this, [this, last] { loadPage(last); });
    pager->addWidget(newer);
    pager->addWidget(older);
    m_table->addLayout(pager);
}

} // namespace torvane
