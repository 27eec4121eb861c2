/*
 * Sums the vouchers of a period and shows them as header figures, cards, a chart, a paged table
 * and side lists. A filter change runs load, which takes a copy of the controls' state, fetches
 * everything through runAsync, stores the result in members and lets show redraw from them.
 * Switching the chart redraws from those members alone, and paging fetches just new rows. A
 * generation number raised by each load lets late answers to older filters be dropped. The
 * controls must exist before the first load, since it reads them.
 */
#include "ui/analytics/transactions_analytics.h"

#include "core/console.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/transactions_charts.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/role_table_item.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The amount sliders count steps, not rupees: position 25 stands for 250,000 and the top, 100, for
// 1,000,000.
constexpr int kAmountStep = 10'000;
constexpr int kAmountSteps = 100;
// Kept as the first entry of the account box, where filter reads index 0 as no account filter.
const QString kAllAccounts = QStringLiteral("All Accounts");

// Reads a stored date as an ISO date and time, or failing that takes its first ten characters as a
// day at midnight. "2024-03-05" with "MMM dd, yyyy" gives "Mar 05, 2024"; text that fits neither
// gives an empty string. The C locale keeps the month names English on every system.
QString dayText(const QVariant &date, const QString &pattern)
{
    const QString text = date.toString();
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        at = QDateTime(QDate::fromString(text.left(10), Qt::ISODate), QTime(0, 0));
    return at.isValid() ? QLocale::c().toString(at, pattern) : QString();
}

// Gives the caller both the named widget, to place once, and its layout, to keep. The contents can
// then be cleared and refilled while the widget holds its place in the page.
QVBoxLayout *holder(QWidget **widget, const QString &name)
{
    *widget = new QWidget;
    (*widget)->setObjectName(name);
    auto *layout = new QVBoxLayout(*widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

TransactionsAnalytics::TransactionsAnalytics(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("transactionsAnalytics");
    // buildBody runs here and sets the control and layout pointers that load and show use, so the
    // load below has to come after it.
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = "Transactions Analytics", .collapsibleSidebar = true}, buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    load();
}

void TransactionsAnalytics::registerDestination()
{
    // Registers a factory and builds nothing yet; the page and its first load start when the
    // factory is called.
    DestinationRegistry::registerDestination("TransactionsAnalytics",
        [](const DestinationArgs &args) { return new TransactionsAnalytics(args.organization); });
}

QWidget *TransactionsAnalytics::buildBody()
{
    // The order of the pages matters: the notice is index 0 and shows first, and load switches to
    // the content by index 1. Later loads do not go back to the notice, so the old figures stay on
    // view until the new ones arrive.
    m_stack = new QStackedWidget;
    auto *loading = AnalysisStyle::lookLabel(
        "📊\nAnalyzing Transactions", "transactionsLoading", "transactionsLoading");
    loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(loading);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(20);
    column->addWidget(pageHeader());
    column->addWidget(filtersCard());
    // This holder and the detail one below stay empty until the first result arrives and show
    // fills them.
    QWidget *kpis = nullptr;
    m_kpis = holder(&kpis, "transactionsKpis");
    column->addWidget(kpis);
    column->addWidget(chartsCard());
    QWidget *detail = nullptr;
    m_detail = holder(&detail, "transactionsDetail");
    column->addWidget(detail);
    column->addStretch(1);
    scroll->setWidget(content);
    m_stack->addWidget(scroll);
    return m_stack;
}

QWidget *TransactionsAnalytics::pageHeader()
{
    auto *banner = new QFrame;
    banner->setObjectName("transactionsBanner");
    banner->setProperty("look", "transactionsHero");
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 18, 24, 18);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        AnalysisStyle::lookLabel("Transactions Analytics", "transactionsTitle", "analysisValue"));
    titles->addWidget(AnalysisStyle::label(
        "Every voucher of the period, summed from your books", "transactionsSubtitle"));
    row->addLayout(titles, 1);
    QWidget *stats = nullptr;
    m_headerStats = holder(&stats, "transactionsQuickStats");
    row->addWidget(stats);
    return banner;
}

QComboBox *TransactionsAnalytics::dropDown(const QString &name, const QStringList &options)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumWidth(150);
    box->addItems(options);
    return box;
}

QWidget *TransactionsAnalytics::filtersCard()
{
    auto *card = new AnalysisCard("transactionsFilters", "🎛", "Smart Filters", {});
    m_advanced = new QPushButton("Advanced");
    m_advanced->setObjectName("transactionsAdvanced");
    m_advanced->setCheckable(true);
    m_advanced->setProperty("look", "outlineToggle");
    auto *reset = new QPushButton("↺");
    reset->setObjectName("transactionsReset");
    reset->setToolTip("Reset Filters");
    reset->setFixedSize(40, 32);
    connect(reset, &QPushButton::clicked, this, [this] { resetFilters(); });
    card->heading()->addStretch(1);
    card->heading()->addWidget(m_advanced);
    card->heading()->addWidget(reset);
    auto *row = new QHBoxLayout;
    // Stacks a label over its field and adds the pair to the row. The date button gets a blank
    // label so that it lines up with the boxes beside it.
    const auto labelled = [row](const QString &label, QWidget *field) {
        auto *column = new QVBoxLayout;
        column->addWidget(new GlyphLabel(label));
        column->addWidget(field);
        row->addLayout(column);
    };
    m_timeframe = dropDown("transactionsTimeframe", kTimeframes);
    // The same index resetFilters returns to; the two have to change together.
    m_timeframe->setCurrentIndex(2);
    // "All" goes in front of the kinds, so index 0 means no kind filter and the service never
    // receives the word itself.
    m_kind = dropDown("transactionsKind", QStringList {"All"} + VoucherFlowService::kKinds);
    m_account = dropDown("transactionsAccount", {kAllAccounts});
    // Connected after the boxes are filled, because adding the first entry changes the index and
    // would start a load whose filter reads sliders that do not exist yet.
    for (QComboBox *box : {m_timeframe, m_kind, m_account})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { load(); });
    labelled("Timeframe", m_timeframe);
    labelled("Type", m_kind);
    labelled("Account", m_account);
    m_rangeButton = new QPushButton("📅 Date Range");
    m_rangeButton->setObjectName("transactionsRange");
    connect(m_rangeButton, &QPushButton::clicked, this, [this] { pickRange(); });
    labelled(" ", m_rangeButton);
    row->addStretch(1);
    card->body()->addLayout(row);

    m_amountPanel = new QFrame;
    m_amountPanel->setObjectName("transactionsAmountPanel");
    auto *amounts = new QHBoxLayout(m_amountPanel);
    amounts->addWidget(AnalysisStyle::lookLabel("Amount Range", {}, "strong"));
    m_low = new QSlider(Qt::Horizontal);
    m_high = new QSlider(Qt::Horizontal);
    m_low->setObjectName("transactionsMinSlider");
    m_high->setObjectName("transactionsMaxSlider");
    m_amountText = AnalysisStyle::label({}, "transactionsAmountText");
    for (QSlider *slider : {m_low, m_high}) {
        slider->setRange(0, kAmountSteps);
        amounts->addWidget(slider, 1);
    }
    // Set before the signals are connected, so opening the page with the full range starts no load
    // from here.
    m_high->setValue(kAmountSteps);
    // The slider that moves pushes the other along, so the low end never stays above the high one.
    // With high at 40, moving low to 60 sets high to 60; that nested change starts a load of its
    // own, and the outer one then starts another, whose higher generation makes the first result
    // be dropped.
    for (QSlider *slider : {m_low, m_high})
        connect(slider, &QSlider::valueChanged, this, [this, slider] {
            if (slider == m_low && m_low->value() > m_high->value())
                m_high->setValue(m_low->value());
            if (slider == m_high && m_high->value() < m_low->value())
                m_low->setValue(m_high->value());
            load();
        });
    amounts->addWidget(m_amountText);
    m_amountPanel->setVisible(false);
    // Toggling hides or shows the panel without touching the sliders, so a narrowed amount range
    // still filters while the panel is closed.
    connect(m_advanced, &QPushButton::toggled, m_amountPanel, &QWidget::setVisible);
    card->body()->addWidget(m_amountPanel);
    return card;
}

QWidget *TransactionsAnalytics::chartsCard()
{
    auto *card = new AnalysisCard("transactionsTrends", "📈", "Transaction Trends", {});
    card->heading()->addStretch(1);
    const QStringList glyphs {"📈", "📊", "🥧", "⛰"};
    const QStringList names {"Line", "Bar", "Pie", "Area"};
    // The position in both lists is the chart kind passed to TransactionsCharts::build, so the
    // glyphs and names must stay paired and in that order.
    for (int i = 0; i < glyphs.size(); ++i) {
        auto *button = new QPushButton(glyphs.at(i));
        button->setObjectName("transactionsChart" + names.at(i));
        button->setToolTip(names.at(i));
        button->setCheckable(true);
        button->setChecked(i == 0);
        button->setFixedSize(40, 32);
        button->setAccessibleName(names.at(i));
        button->setProperty("look", "chartKind");
        // Uses clicked, not toggled: showChart sets the checks of all the buttons, and that would
        // fire toggled again.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_chartKind = i;
            showChart();
        });
        m_chartButtons.append(button);
        card->heading()->addWidget(button);
    }
    auto *area = new QWidget;
    // The fixed height keeps the rest of the page from moving when one chart replaces another.
    area->setFixedHeight(400);
    m_chartArea = new QVBoxLayout(area);
    m_chartArea->setContentsMargins(0, 0, 0, 0);
    card->body()->addWidget(area);
    return card;
}

std::optional<QPair<QDate, QDate>> TransactionsAnalytics::period() const
{
    // A picked range comes before the timeframe box. The result can be empty, which leaves the
    // filter without dates and the cards without a comparison.
    if (m_custom)
        return m_custom;
    return VoucherFlowService::timeframe(m_timeframe->currentText(), m_today);
}

// Turns the controls into a query. Kind and account stay unset at index 0, but both amounts are
// set every time, and load relies on that when it dereferences them. Low at 5 and high at 20 give
// 50,000 to 200,000.
VoucherFlowService::Filter TransactionsAnalytics::filter() const
{
    VoucherFlowService::Filter filter;
    if (const auto days = period()) {
        filter.from = days->first;
        filter.to = days->second;
    }
    if (m_kind->currentIndex() > 0)
        filter.kind = m_kind->currentText();
    if (m_account->currentIndex() > 0)
        filter.account = m_account->currentText();
    filter.minAmount = double(m_low->value()) * kAmountStep;
    filter.maxAmount = double(m_high->value()) * kAmountStep;
    return filter;
}

void TransactionsAnalytics::load()
{
    // Raised before the work starts, so any load or page still under way is out of date from this
    // moment.
    const int generation = ++m_generation;
    const auto filtered = filter();
    // Carries the dates alone. The header, the cards, the account lists and the recent vouchers
    // come from it and so do not change with the kind, account or amount filters.
    VoucherFlowService::Filter whole;
    whole.from = filtered.from;
    whole.to = filtered.to;
    std::optional<VoucherFlowService::Filter> before;
    // The period before is summed when there is a period to compare with; otherwise its totals
    // keep their default values and kpiCard shows no change.
    if (const auto days = period()) {
        const auto previous = VoucherFlowService::previous(*days);
        before = VoucherFlowService::Filter {previous.first, previous.second};
    }
    // Written at once, not with the result, so the text follows the slider while it is dragged.
    m_amountText->setText(NumberText::indianRupees(*filtered.minAmount) + " – "
        + NumberText::indianRupees(*filtered.maxAmount));
    runAsync(
        this,
        [whole, filtered, before] {
            // Works on the captured copies and touches no widget or member. The account names
            // shown on this page come from the period's totals, so the filtered totals are asked
            // without accounts.
            Load out;
            out.period = VoucherFlowService::totals(whole, {.days = false});
            if (before)
                out.before = VoucherFlowService::totals(*before, VoucherFlowService::kKindsOnly);
            out.filtered = VoucherFlowService::totals(filtered, {.accounts = false});
            out.page = VoucherFlowService::rows(filtered, kPageSize);
            out.recent = VoucherFlowService::rows(whole, 5);
            return out;
        },
        [this, generation](const AsyncResult<Load> &result) {
            // Loads may finish in another order than they began. If the third load is under way
            // when the second answers, 2 differs from 3 and the answer is dropped, so old figures
            // cannot overwrite newer ones.
            if (generation != m_generation)
                return;
            // A failed load is logged and shown as an empty result, so figures of the former
            // filters do not stay under the new ones. The page still leaves the loading notice and
            // loaded is still emitted.
            const Load out = result.ok() ? result.value() : Load {};
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading transactions: ") + result.error());
            m_period = out.period;
            m_before = out.before;
            m_filtered = out.filtered;
            m_page = out.page;
            m_recent = out.recent;
            // The rows just stored were fetched without an offset, so the pager starts over at the
            // first page.
            m_offset = 0;
            m_loading = false;
            // Fills the content before the stack turns to it, so the first view of it is not
            // empty.
            show();
            m_stack->setCurrentIndex(1);
            emit loaded();
        });
}

// Fetches other rows under the same filters, so the totals stand and the generation is read, not
// raised. The offset changes together with the rows: an answer that failed or was overtaken by a
// load leaves the present page and its pager as they are.
void TransactionsAnalytics::loadPage(int offset)
{
    const auto filtered = filter();
    const int generation = m_generation;
    runAsync(
        this, [filtered, offset] { return VoucherFlowService::rows(filtered, kPageSize, offset); },
        [this, generation, offset](const AsyncResult<RowList> &result) {
            if (generation != m_generation || !result.ok())
                return;
            m_page = result.value();
            m_offset = offset;
            showTable();
        });
}

void TransactionsAnalytics::resetFilters()
{
    {
        // With the signals blocked the five changes start no loads of their own and the sliders do
        // not push each other; the one load at the end covers them all.
        const QSignalBlocker a(m_timeframe), b(m_kind), c(m_account), d(m_low), e(m_high);
        m_timeframe->setCurrentIndex(2);
        m_kind->setCurrentIndex(0);
        m_account->setCurrentIndex(0);
        m_low->setValue(0);
        m_high->setValue(kAmountSteps);
    }
    // Has to go before the load, since period would otherwise still return the picked range.
    m_custom.reset();
    m_rangeButton->setText("📅 Date Range");
    // The button is not among the blocked ones, so its toggled signal gets through and closes the
    // amount panel.
    m_advanced->setChecked(false);
    load();
}

void TransactionsAnalytics::pickRange()
{
    // Opens on the range in force, or on the last 30 days: with today at March 31 it starts from
    // March 1.
    const DateRange initial = m_custom ? DateRange {m_custom->first, m_custom->second}
                                       : DateRange {m_today.addDays(-30), m_today};
    BottomSheet *sheet = DatePickerBottomSheet::showRange(
        this, initial, "Date Range", {QDate(2020, 1, 1), QDate::currentDate()});
    // A sheet finished without a valid value leaves the range and the figures unchanged.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        if (value.isValid())
            setCustomRange(value.value<DateRange>().from, value.value<DateRange>().to);
    });
}

void TransactionsAnalytics::setCustomRange(const QDate &from, const QDate &to)
{
    // Takes the days in either order: March 20 and March 5 become "Mar 05 - Mar 20".
    m_custom = std::pair {std::min(from, to), std::max(from, to)};
    m_rangeButton->setText(QLocale::c().toString(m_custom->first, "MMM dd") + " - "
        + QLocale::c().toString(m_custom->second, "MMM dd"));
    {
        // Keeps the change of the box from starting a second load beside the one below.
        const QSignalBlocker quiet(m_timeframe);
        m_timeframe->setCurrentText("Custom");
    }
    load();
}

QWidget *TransactionsAnalytics::kpiCard(
    const QString &name, const QString &title, double value, double before, AppTheme::Role color)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    AnalysisCard::applyFrame(card);
    auto *column = new QVBoxLayout(card);
    // Without a period there is nothing to compare, and changeText may also give no text. The
    // label is then added empty, so the values of the four cards stay on one line. The look
    // follows the sign of the text alone.
    const auto change = period() ? VoucherFlowService::changeText(value, before) : std::nullopt;
    column->addWidget(AnalysisStyle::lookLabel(change.value_or(QString()), name + "Change",
        "heroBadgeText", change && change->startsWith(u'-') ? "negative" : "positive"));
    column->addWidget(
        AnalysisStyle::sizedLabel(NumberText::indianRupees(value), name + "Value", color, 20, 800));
    column->addWidget(AnalysisStyle::lookLabel(title, name + "Title", "muted"));
    return card;
}

// Redraws the page from the stored figures. It shares its name with QWidget::show but does not
// make the widget visible; a call through a QWidget pointer still reaches the one that does.
void TransactionsAnalytics::show()
{
    clearLayout(m_headerStats);
    m_headerStats->addWidget(AnalysisStyle::label(
        QStringLiteral("🧾 %1 Total").arg(m_period.vouchers), "transactionsTotal"));
    m_headerStats->addWidget(AnalysisStyle::label(
        "📈 " + NumberText::indianRupees(m_period.net()) + " Net Flow", "transactionsNetFlow"));

    clearLayout(m_kpis);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->addWidget(kpiCard("transactionsInflow", "Total Inflow", m_period.inflow, m_before.inflow,
                        AnalysisStyle::green()),
        0, 0);
    grid->addWidget(kpiCard("transactionsOutflow", "Total Outflow", m_period.outflow,
                        m_before.outflow, AnalysisStyle::red()),
        0, 1);
    grid->addWidget(kpiCard("transactionsNet", "Net Cash Flow", m_period.net(), m_before.net(),
                        AnalysisStyle::blue()),
        0, 2);
    grid->addWidget(kpiCard("transactionsAverage", "Avg Transaction", m_period.average(),
                        m_before.average(), AnalysisStyle::purple()),
        0, 3);
    m_kpis->addLayout(grid);

    {
        // Clearing and refilling the box changes its index. Unblocked, that would start a load,
        // whose result would call show and refill the box again without end.
        const QSignalBlocker quiet(m_account);
        const QString current = m_account->currentText();
        m_account->clear();
        m_account->addItem(kAllAccounts);
        for (const auto &account : m_period.accounts.mid(0, 5))
            m_account->addItem(account.name);
        // The box offers the period's first five accounts. A chosen account that is not among them
        // is added at the end, so the choice, and the filter read from it, outlives new figures.
        // The choice is read before clear for the same reason.
        if (m_account->findText(current) < 0)
            m_account->addItem(current);
        m_account->setCurrentText(current);
    }
    showChart();
    showTable();
}

void TransactionsAnalytics::showChart()
{
    // A click on a checkable button flips it, so clicking the current kind would leave it
    // unchecked; setting each check from m_chartKind keeps exactly that one down.
    for (int i = 0; i < m_chartButtons.size(); ++i)
        m_chartButtons.at(i)->setChecked(i == m_chartKind);
    clearLayout(m_chartArea);
    m_chartArea->addWidget(TransactionsCharts::build(m_chartKind, m_filtered, m_period));
}

// Rebuilds the table and the side cards together, as they share one row in the detail holder. Both
// show and loadPage call it, so it takes all it needs from members.
void TransactionsAnalytics::showTable()
{
    clearLayout(m_detail);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    auto *tableCard = new AnalysisCard("transactionsTable", "🧾", "All Transactions", {});
    tableCard->heading()->addStretch(1);
    // Counts the vouchers the filters let through over all pages, not the rows of this one.
    tableCard->heading()->addWidget(AnalysisStyle::label(
        QStringLiteral("%1 transactions").arg(m_filtered.vouchers), "transactionsCount"));
    auto *table = new QTableWidget(int(m_page.size()), 5);
    table->setObjectName("transactionsRows");
    table->setHorizontalHeaderLabels({"Type", "Date", "Voucher", "Account", "Amount"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < m_page.size(); ++r) {
        const Row &voucher = m_page.at(r);
        const QString kind = voucher.value("kind").toString();
        const QStringList cells {kind, dayText(voucher.value("voucher_date"), "MMM dd, yyyy"),
            voucher.value("voucher_no").toString(), voucher.value("account").toString(),
            NumberText::indianRupees(voucher.value("amount").toDouble())};
        auto *type = new RoleTableItem(cells.at(0));
        type->setInk(AppTheme::ink(TransactionsCharts::kindColor(kind)));
        table->setItem(r, 0, type);
        for (int c = 1; c < cells.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    // Grows with the rows, so that the page scrolls rather than the table: 5 rows ask for 210
    // pixels, and an empty page keeps 60.
    table->setMinimumHeight(60 + int(m_page.size()) * 30);
    tableCard->body()->addWidget(table);
    auto *pager = new QHBoxLayout;
    pager->addStretch(1);
    // The index just past this page. An offset of 40 with 20 rows gives 60, so Older is enabled
    // when more than 60 vouchers match, and it starts at 60. Its button can capture the number
    // because the pager is rebuilt with every page.
    const int last = m_offset + int(m_page.size());
    auto *newer = new QPushButton("Newer");
    newer->setObjectName("transactionsNewer");
    newer->setEnabled(m_offset > 0);
    connect(newer, &QPushButton::clicked, this,
        [this] { loadPage(std::max(0, m_offset - kPageSize)); });
    auto *older = new QPushButton("Older");
    older->setObjectName("transactionsOlder");
    older->setEnabled(last < m_filtered.vouchers);
    connect(older, &QPushButton::clicked, this, [this, last] { loadPage(last); });
    pager->addWidget(newer);
    pager->addWidget(older);
    tableCard->body()->addLayout(pager);
    row->addWidget(tableCard, 2);

    auto *side = new QVBoxLayout;
    auto *top = new AnalysisCard("transactionsTopAccounts", "🏆", "Top Accounts", {});
    // The same five accounts as in the account box, taken from the whole period, so paging and the
    // other filters leave them unchanged.
    for (const auto &account : m_period.accounts.mid(0, 5)) {
        auto *line = new QHBoxLayout;
        line->addWidget(AnalysisStyle::label(account.name, "transactionsTopAccount"), 1);
        line->addWidget(AnalysisStyle::label(
            NumberText::indianRupees(account.amount), "transactionsTopAmount"));
        top->body()->addLayout(line);
    }
    side->addWidget(top);
    auto *recent = new AnalysisCard("transactionsRecent", "🕒", "Recent Activity", {});
    for (const Row &voucher : m_recent) {
        const QString kind = voucher.value("kind").toString();
        auto *line = new QHBoxLayout;
        // Two lines of text: kind and number over the time. A date stored without a time reads
        // 00:00 here.
        line->addWidget(
            AnalysisStyle::label(QStringLiteral("%1 - %2\n%3")
                                     .arg(kind, voucher.value("voucher_no").toString(),
                                         dayText(voucher.value("voucher_date"), "MMM dd, HH:mm")),
                "transactionsRecentLine"),
            1);
        QLabel *amount
            = AnalysisStyle::label(NumberText::indianRupees(voucher.value("amount").toDouble()),
                "transactionsRecentAmount");
        AnalysisStyle::paint(amount, "ink", TransactionsCharts::kindColor(kind));
        line->addWidget(amount);
        recent->body()->addLayout(line);
    }
    side->addWidget(recent);
    // Takes the spare height, so the two cards stay at the top beside a taller table.
    side->addStretch(1);
    row->addLayout(side, 1);
    m_detail->addLayout(row);
}

} // namespace torvane
