/*
 * Reads the chosen period's profit and loss in the background and builds the page in stages behind
 * a loading page. loadData numbers the load and empties the page to the sections' frames;
 * showCards then puts the cards around them, showEarlySections fills them, and finishFigures draws
 * what is left before the page is shown. m_loadSerial is the newest load, while m_cardsSerial and
 * m_sectionsSerial tell which load has drawn which part, 0 meaning none. Results of an older load
 * are dropped by comparing these numbers.
 */
#include "ui/analytics/profit_loss_analytics_screen.h"

#include "services/reports/profit_loss_analytics_service.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/profit_loss_cards.h"
#include "ui/analytics/profit_loss_sections.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Two tiles, a minus in orange and a plus in green, that mark the page's two sides.
QWidget *signBadge()
{
    auto *card = new QFrame;
    card->setObjectName("signBadge");
    card->setProperty("look", "whitePanel");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 12, 20, 12);
    row->addStretch(1);
    for (const auto &[sign, color] :
        {std::pair {"-", ProfitLossCards::accent()}, std::pair {"+", AnalysisStyle::green()}}) {
        QLabel *tile = AnalysisStyle::lookLabel(QString::fromLatin1(sign), {}, "signTile");
        AnalysisStyle::chip(tile, color);
        tile->setFixedSize(64, 64);
        tile->setAlignment(Qt::AlignCenter);
        row->addWidget(tile);
        if (QLatin1String(sign) == QLatin1String("-"))
            row->addSpacing(80);
    }
    row->addStretch(1);
    return card;
}

// The figures' stops for the Tab key in the order they stand on the page, whichever of its
// parts was built first.
void orderFocus(QLayout *layout, QWidget *&last)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QLayout *inner = item->layout()) {
            // `last` goes down by reference, so the chain runs on from a nested row to the item
            // after it instead of starting again.
            orderFocus(inner, last);
            continue;
        }
        QWidget *widget = item->widget();
        if (!widget)
            continue;
        // findChildren searches all depths below the widget but leaves out the widget itself, so
        // that is put in front.
        QWidgetList stops = widget->findChildren<QWidget *>();
        stops.prepend(widget);
        for (QWidget *stop : std::as_const(stops)) {
            if (!(stop->focusPolicy() & Qt::TabFocus))
                continue;
            if (last)
                QWidget::setTabOrder(last, stop);
            last = stop;
        }
    }
}

QHBoxLayout *thirds(QWidget *wide, QWidget *narrow)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addWidget(wide, 2);
    row->addWidget(narrow, 1);
    return row;
}

} // namespace

ProfitLossAnalyticsScreen::ProfitLossAnalyticsScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("profitLossAnalytics");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    // buildBody runs here and sets the members loadData works on, so it has to come before the
    // queued first load.
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Profit & Loss Analytics"), .wideMargin = 24}, buildBody(),
        this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The first load waits for the page to be placed, so today is its navigator's.
    QMetaObject::invokeMethod(this, &ProfitLossAnalyticsScreen::loadData, Qt::QueuedConnection);
}

void ProfitLossAnalyticsScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("ProfitLossAnalyticsScreen"), [](const DestinationArgs &args) {
            return new ProfitLossAnalyticsScreen(args.organization);
        });
}

// Returns a widget without a parent, which the constructor hands to the frame. The refresh button
// stays outside the stack and can be pressed during a load, while the period bar belongs to the
// page that the loading page hides.
QWidget *ProfitLossAnalyticsScreen::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *refresh = new QPushButton(QStringLiteral("⟳  Refresh Data"));
    refresh->setObjectName("refreshData");
    refresh->setCursor(Qt::PointingHandCursor);
    refresh->setProperty("look", "accentButton");
    connect(refresh, &QPushButton::clicked, this, &ProfitLossAnalyticsScreen::loadData);
    actions->addWidget(refresh);
    column->addLayout(actions);

    m_stack = new QStackedWidget;
    auto *loading = new QWidget;
    loading->setObjectName("profitLossLoading");
    auto *spin = new QVBoxLayout(loading);
    auto *ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(120, 10);
    ring->setProperty("look", "accentBusy");
    spin->addWidget(ring, 0, Qt::AlignCenter);
    // This is page 0 and the scroll area added below is page 1; loadData switches by these
    // numbers, so the order must stay.
    m_stack->addWidget(loading);

    auto *scroll = new QScrollArea;
    scroll->setObjectName("profitLossScroll");
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget;
    m_content->setObjectName("profitLossContent");
    m_content->setProperty("look", "clear");
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 8, 16);
    content->setSpacing(20);
    m_period = new AnalyticsPeriodBar(AppTheme::Role::AnalyticsAccent,
        {.afterTimeframe = [this](const QString &) { loadData(); },
            .afterCustomPeriod = [this](const QDate &, const QDate &) { loadData(); }});
    content->addWidget(m_period);
    m_figureColumn = new QVBoxLayout;
    m_figureColumn->setSpacing(24);
    content->addLayout(m_figureColumn);
    content->addStretch(1);
    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);
    column->addWidget(m_stack, 1);
    return body;
}

void ProfitLossAnalyticsScreen::loadData()
{
    const std::optional<DateRange> period = m_period->period();
    if (!period)
        return; // a custom period waits for both its dates
    // A load under way is not stopped, only outdated: if load 2 starts while load 1 reads, what 1
    // delivers no longer matches m_loadSerial and is dropped. The return above leaves the number
    // alone, so a running load still lands.
    const int serial = ++m_loadSerial;
    m_loading = true;
    m_stack->setCurrentIndex(0);
    const Navigator *navigator = Navigator::of(this);
    // The time is read once here and copied into the task with the period, so the background work
    // asks no widget for them.
    const QDateTime now = Clock::orSystem(navigator ? navigator->clock() : nullptr)->now();
    const QPointer<QObject> guard(this);
    runAsync(
        this,
        [this, guard, serial, range = *period, now] {
            ProfitLossAnalytics pl = ProfitLossAnalyticsService::getAnalytics(range);
            deliverEarly(guard, pl,
                [this, serial](const ProfitLossAnalytics &figures) { showCards(serial, figures); });
            const auto early = [&](const ProfitLossDetails &lists) {
                // The pair copies the figures and the lists, because the page may draw them while
                // getDetails is still at work.
                deliverEarly(guard, std::pair {pl, lists}, [this, serial](const auto &part) {
                    showEarlySections(serial, part.first, part.second);
                });
            };
            ProfitLossDetails details = ProfitLossAnalyticsService::getDetails(pl, now, early);
            return std::pair {pl, details};
        },
        [this, serial](
            const AsyncResult<std::pair<ProfitLossAnalytics, ProfitLossDetails>> &result) {
            if (serial != m_loadSerial)
                return; // a later load is under way
            // A failed load leaves both members as they were, so the page is drawn from the last
            // good figures, or from default ones if there are none yet.
            if (result.ok())
                std::tie(m_figures, m_details) = result.value();
            m_loading = false;
            finishFigures(serial, result.ok());
            // This waits until all parts stand: the sections are created before the cards above
            // them, and creation order would lead the Tab key to them first.
            QWidget *last = nullptr;
            orderFocus(m_cards, last);
            m_stack->setCurrentIndex(1);
            emit loaded();
        });
    // The sections' frames are built while the first figures are read.
    startFigures();
}

// Draws the whole page from the members. startFigures has to come first, since addCards only adds
// and would otherwise double the cards.
void ProfitLossAnalyticsScreen::showFigures()
{
    startFigures();
    addCards(m_figures);
    ProfitLossSections::fill(m_sections, m_figures, m_details);
}

// Draws no more than the page still lacks. If load 3 ends with both serials at 3 and unchanged
// lists, only the overdue part is added; with m_sectionsSerial at 0 the empty frames are filled;
// with m_cardsSerial at 0, or after a failure, everything is built anew.
void ProfitLossAnalyticsScreen::finishFigures(int serial, bool ok)
{
    if (!ok || m_cardsSerial != serial)
        return showFigures();
    if (m_sectionsSerial != serial)
        return ProfitLossSections::fill(m_sections, m_figures, m_details);
    // Lists that changed after they were shown (a read that failed late) are drawn again whole.
    if (!m_details.sameListsAs(m_earlyDetails))
        return showFigures();
    ProfitLossSections::showOverdue(m_sections, m_details);
}

void ProfitLossAnalyticsScreen::showEarlySections(
    int serial, const ProfitLossAnalytics &figures, const ProfitLossDetails &lists)
{
    // The cards must stand first: without them finishFigures rebuilds the page, and sections
    // filled here would be thrown away.
    if (serial != m_loadSerial || m_cardsSerial != serial)
        return;
    ProfitLossSections::fill(m_sections, figures, lists);
    m_earlyDetails = lists;
    m_sectionsSerial = serial;
}

void ProfitLossAnalyticsScreen::showCards(int serial, const ProfitLossAnalytics &figures)
{
    if (serial != m_loadSerial)
        return;
    addCards(figures);
    m_cardsSerial = serial;
    // Measured now, while the details are read: the texts' fonts load once, and the layout that
    // shows the page finds the cards' sizes known.
    m_figureColumn->itemAt(0)->widget()->sizeHint();
}

void ProfitLossAnalyticsScreen::startFigures()
{
    clearLayout(m_figureColumn);
    // Loads are numbered from 1, so 0 matches none and marks both parts as not drawn. It also
    // keeps m_earlyDetails of an earlier load from being compared.
    m_cardsSerial = 0;
    m_sectionsSerial = 0;
    auto *figures = new QWidget;
    figures->setObjectName("profitLossFigures");
    m_cards = new QVBoxLayout(figures);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(24);
    m_sections = ProfitLossSections::shells();
    m_cards->addWidget(m_sections);
    AppStyleSheet::polishApart(figures);
    m_figureColumn->addWidget(figures);
}

void ProfitLossAnalyticsScreen::addCards(const ProfitLossAnalytics &pl)
{
    // Each card joins the page polished, so it is matched against the sheet once.
    const auto apart = &AppStyleSheet::polishApart;
    // The column must be fresh from startFigures, with the sections as its one item. Inserting at
    // 0 and 1 moves them to third place, and the rows added afterwards go below them.
    m_cards->insertWidget(0, apart(ProfitLossCards::metricRow(pl)));
    m_cards->insertWidget(1, apart(signBadge()));
    m_cards->addLayout(thirds(
        apart(ProfitLossCards::trendChart(pl)), apart(ProfitLossCards::expenseBreakdown(pl))));
    m_cards->addLayout(thirds(
        apart(ProfitLossCards::statement(pl)), apart(ProfitLossCards::revenueBreakdown(pl))));
    m_cards->addWidget(apart(ProfitLossCards::insights(pl)));
}

} // namespace torvane
