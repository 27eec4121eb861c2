/*
 * Loads expense figures through runAsync and redraws the screen from them. Opening the screen, a
 * filter change or a tick in live mode runs load(), whose callback stores accounts, figures and
 * the first page of entries; showFigures() then fills the cards and showViewArea() rebuilds the
 * chosen view from those members. Switching views loads nothing, while turning a page in the
 * detailed view goes through loadPage(). m_generation ties an answer to the load it belongs to, so
 * late ones are dropped.
 */
#include "ui/analytics/expense_analytics.h"

#include "core/clock.h"
#include "core/console.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/expense_charts.h"
#include "ui/analytics/expense_detailed_view.h"
#include "ui/analytics/expense_filter_panel.h"
#include "ui/analytics/expense_insight_panels.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

QString percentText(double value)
{
    return QString::number(value, 'f', 1) + u'%';
}

} // namespace

// buildBody() runs while the frame's arguments are evaluated, so it cannot use m_frame; in return
// m_filters, m_stack and m_viewArea are set before load() needs them. Without a clock argument the
// root navigator's clock is taken, if there is a navigator.
ExpensesAnalytics::ExpensesAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_clock(Clock::orSystem(
          clock ? clock : (Navigator::root() ? Navigator::root()->clock() : nullptr)))
{
    setObjectName("expensesAnalytics");
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = "Expenses Analytics", .collapsibleSidebar = true}, buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    load();
    m_clock->after(kRefreshMs, this, [this] { tick(); });
}

void ExpensesAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination("ExpensesAnalytics",
        [](const DestinationArgs &args) { return new ExpensesAnalytics(args.organization); });
}

// Page 0 of the stack is the loading label and page 1 the scrolled content. load() switches to the
// content by that index, so the order of the two m_stack->addWidget calls matters.
QWidget *ExpensesAnalytics::buildBody()
{
    m_stack = new QStackedWidget;
    m_stack->setObjectName("expenseBody");
    auto *loading
        = AnalysisStyle::lookLabel("Loading Expenses Analytics...", "expenseLoading", "mutedTitle");
    loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(loading);
    auto *scroll = new QScrollArea;
    scroll->setObjectName("expenseScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("expenseContent");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(20);
    column->addWidget(headerRow());
    m_filters = new ExpenseFilterPanel;
    connect(m_filters, &ExpenseFilterPanel::changed, this, [this] { load(); });
    column->addWidget(m_filters);
    column->addWidget(summaryCards());
    m_viewArea = new QVBoxLayout;
    m_viewArea->setSpacing(24);
    column->addLayout(m_viewArea);
    column->addStretch(1);
    scroll->setWidget(content);
    m_stack->addWidget(scroll);
    return m_stack;
}

QWidget *ExpensesAnalytics::headerRow()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        AnalysisStyle::lookLabel("💰 Expenses Analytics", "expenseTitle", "analysisValue"));
    titles->addWidget(AnalysisStyle::lookLabel(
        "Expense tracking with rule-based insights, from your books", "expenseSubtitle", "muted"));
    row->addLayout(titles, 1);
    auto *switcher = new QFrame;
    switcher->setObjectName("expenseViewSwitcher");
    switcher->setProperty("look", "expenseCard");
    auto *options = new QHBoxLayout(switcher);
    options->setContentsMargins(4, 4, 4, 4);
    for (const QString &view : kViews) {
        auto *button = new QPushButton(view);
        button->setObjectName("expenseView" + QString(view).remove(u' '));
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("look", "viewSwitch");
        connect(button, &QPushButton::clicked, this, [this, view] { showView(view); });
        m_viewButtons.append(button);
        options->addWidget(button);
    }
    row->addWidget(switcher);
    m_liveToggle = new QPushButton;
    m_liveToggle->setObjectName("expenseLiveToggle");
    m_liveToggle->setProperty("look", "liveToggle");
    m_liveToggle->setCursor(Qt::PointingHandCursor);
    connect(m_liveToggle, &QPushButton::clicked, this, [this] { setLive(!m_live); });
    row->addWidget(m_liveToggle);
    // Gives the toggle its first text and state. buildBody() adds the header before the cards, so
    // m_cards is still null here, which is why setLive() tests it.
    setLive(false);
    return header;
}

QWidget *ExpensesAnalytics::summaryCards()
{
    m_cards = new QWidget;
    auto *grid = new QGridLayout(m_cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->addWidget(summaryCard("expenseTotal", "👛", "Total Expenses"), 0, 0);
    grid->addWidget(summaryCard("expenseAverage", "📊", "Average Expense"), 0, 1);
    grid->addWidget(summaryCard("expenseBudget", "🥧", "Budget Utilization"), 0, 2);
    grid->addWidget(summaryCard("expenseEfficiency", "📈", "Efficiency Score"), 0, 3);
    return m_cards;
}

// The name is the prefix of the label names: "expenseTotal" gives "expenseTotalValue" and
// "expenseTotalSubtitle", which showFigures() looks up without a null test, and
// "expenseTotalLive", which setLive() finds by its ending.
QWidget *ExpensesAnalytics::summaryCard(
    const QString &name, const QString &glyph, const QString &title)
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "expenseCard");
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(AnalysisStyle::lookLabel(glyph, {}, "analysisLargeGlyph"));
    top->addStretch(1);
    top->addWidget(AnalysisStyle::lookLabel("●", name + "Live", "text", "positive"));
    column->addLayout(top);
    column->addWidget(AnalysisStyle::lookLabel({}, name + "Value", "analysisValue"));
    column->addWidget(AnalysisStyle::lookLabel(title, name + "Title", "strong"));
    column->addWidget(AnalysisStyle::lookLabel({}, name + "Subtitle", "muted"));
    return card;
}

void ExpensesAnalytics::load()
{
    // If load 1 is still running when a filter change starts load 2, the answer to 1 finds
    // m_generation at 2 and is dropped, whichever of them ends first.
    const int generation = ++m_generation;
    const auto filter = m_filters->filter();
    runAsync(
        this,
        [filter] {
            // The work uses only the copied filter and this local result, no widget or member. The
            // accounts are read first because figures() takes them as input.
            Load out;
            out.accounts = ExpenseAnalyticsService::expenseAccounts();
            out.figures = ExpenseAnalyticsService::figures(filter, out.accounts);
            out.entries = ExpenseAnalyticsService::entries(filter, ExpenseDetailedView::kPageSize);
            return out;
        },
        [this, generation](const AsyncResult<Load> &result) {
            if (generation != m_generation)
                return; // a newer load with other filters is on its way
            if (result.ok()) {
                m_accounts = result.value().accounts;
                m_figures = result.value().figures;
                m_entries = result.value().entries;
            } else {
                Console::failure(QStringLiteral("Error loading expenses: ") + result.error());
                // A failed load shows empty figures, not the previous ones, which may belong to
                // other filters. m_accounts keeps its last list, and loaded() is emitted all the
                // same.
                m_figures = {};
                m_entries.clear();
            }
            // The entries just read are the first page, so the offset goes back to 0 with them; a
            // live reload also returns the reader from an older page.
            m_offset = 0;
            // Cleared before showFigures(), since showViewArea() draws nothing while it is set. It
            // is not set again, so later reloads leave the old figures visible until the new ones
            // arrive.
            m_loading = false;
            m_filters->setAccounts(m_accounts);
            showFigures();
            m_stack->setCurrentIndex(1);
            emit loaded();
        });
}

// Replaces only the page of entries; cards and figures stay. It takes the current generation
// without raising it, so a load() started meanwhile makes this page stale. A stale or failed page
// changes nothing, and entries and offset change together so that the pager text fits the rows.
void ExpensesAnalytics::loadPage(int offset)
{
    const auto filter = m_filters->filter();
    const int generation = m_generation;
    runAsync(
        this,
        [filter, offset] {
            return ExpenseAnalyticsService::entries(filter, ExpenseDetailedView::kPageSize, offset);
        },
        [this, generation, offset](const AsyncResult<RowList> &result) {
            if (generation != m_generation || !result.ok())
                return;
            m_entries = result.value();
            m_offset = offset;
            showViewArea();
        });
}

// Sets the next tick first and keeps ticking when not live, so the toggle has no timer to start or
// stop. Turning live on 50 seconds after opening gives the first reload at about 60 seconds, not
// at once.
void ExpensesAnalytics::tick()
{
    m_clock->after(kRefreshMs, this, [this] { tick(); });
    if (m_live)
        load();
}

void ExpensesAnalytics::setLive(bool live)
{
    m_live = live;
    m_liveToggle->setText(live ? "📶 Live" : "📴 Offline");
    AppStyleSheet::setState(m_liveToggle, "on", live);
    if (m_cards)
        for (QLabel *dot : m_cards->findChildren<QLabel *>(QRegularExpression("Live$")))
            dot->setVisible(live);
}

// An unknown name falls back to the first view, "Overview". During the first load the choice is
// only remembered, and showFigures() draws it when the load ends.
void ExpensesAnalytics::showView(const QString &view)
{
    m_view = kViews.contains(view) ? view : kViews.first();
    showViewArea();
}

void ExpensesAnalytics::showFigures()
{
    const auto set = [this](const QString &name, const QString &value, const QString &subtitle) {
        m_cards->findChild<QLabel *>(name + "Value")->setText(value);
        m_cards->findChild<QLabel *>(name + "Subtitle")->setText(subtitle);
    };
    const auto &f = m_figures;
    set("expenseTotal", NumberText::thousandsRupees(f.total),
        QStringLiteral("%1 entries (%2 accounts)").arg(f.entries).arg(m_accounts.size()));
    set("expenseAverage", NumberText::thousandsRupees(f.average), "Per entry");
    // Holds no value when there is no utilization to give, so it is tested before it is read.
    const auto used = f.budgetUtilization();
    set("expenseBudget", used ? percentText(*used) : QStringLiteral("No budget set"),
        used ? "Of " + NumberText::thousandsRupees(f.budget) : "Set budgets on the accounts");
    set("expenseEfficiency", percentText(f.efficiencyScore), "Mean score of the entries");
    // Repeated with the state unchanged because the call in headerRow() came before the cards
    // existed and could not hide their dots.
    setLive(m_live);
    showViewArea();
}

void ExpensesAnalytics::showViewArea()
{
    // A click flips the button by itself, so all are set again from m_view, which keeps the
    // current view's button down when it is clicked twice. The match is on the button's text,
    // which must therefore equal its kViews entry.
    for (QPushButton *button : m_viewButtons)
        button->setChecked(button->text() == m_view);
    clearLayout(m_viewArea);
    if (m_loading)
        return;
    if (m_view == u"Detailed") {
        auto *detailed = new ExpenseDetailedView;
        detailed->show(m_accounts, m_figures, m_entries, m_offset);
        connect(detailed, &ExpenseDetailedView::pageRequested, this,
            [this](int offset) { loadPage(offset); });
        m_viewArea->addWidget(detailed);
    } else if (m_view == u"Predictive") {
        m_viewArea->addWidget(ExpenseInsightPanels::predictions(m_figures));
    } else if (m_view == u"Insights") {
        m_viewArea->addWidget(ExpenseInsightPanels::insights(m_figures));
    } else {
        auto *charts = new QHBoxLayout;
        charts->setSpacing(16);
        charts->addWidget(ExpenseCharts::trend(m_figures), 2);
        charts->addWidget(ExpenseCharts::categories(m_figures), 1);
        m_viewArea->addLayout(charts);
        auto *judgements = new QHBoxLayout;
        judgements->setSpacing(16);
        judgements->addWidget(ExpenseInsightPanels::predictions(m_figures), 1);
        judgements->addWidget(ExpenseInsightPanels::anomalies(m_figures), 1);
        m_viewArea->addLayout(judgements);
        m_viewArea->addWidget(ExpenseInsightPanels::insights(m_figures));
    }
}

} // namespace torvane
