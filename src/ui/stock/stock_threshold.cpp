/*
 * Shows stock records as cards on three tabs beneath a row of summary figures. Opening the screen
 * starts a load whose result replaces the held records, and both the start and the end of that
 * load redraw through showRecords. The redraw rebuilds the figures at once but gives the tabs
 * blank placeholders marked stale; showCurrentPage then builds the page of the chosen tab and no
 * other. Tab bar, stack, stale flags and the table in buildPage share one index and must keep the
 * same order.
 */
#include "ui/stock/stock_threshold.h"

#include "core/console.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_threshold_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

StockThreshold::StockThreshold(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("stockThreshold"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 16, 16);
    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Inventory Threshold Management"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    titles->addWidget(title);
    auto *subtitle = new GlyphLabel(QStringLiteral("Real-time monitoring and control system"));
    subtitle->setProperty("look", "muted");
    titles->addWidget(subtitle);
    top->addLayout(titles, 1);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("thresholdTabs"));
    // Adding the first tab makes it current and emits currentChanged, so the signal is connected
    // further down, once m_pages exists; connected here, it would reach showCurrentPage with no
    // stack to fill.
    for (const char *label : {"Products", "Categories", "Centers"})
        m_tabBar->addTab(QString::fromLatin1(label));
    top->addWidget(m_tabBar, 0, Qt::AlignBottom);
    column->addLayout(top);
    m_kpis = new QWidget;
    m_kpis->setObjectName(QStringLiteral("thresholdKpis"));
    m_kpiRow = new QHBoxLayout(m_kpis);
    m_kpiRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_kpis);
    m_pages = new QStackedWidget;
    column->addWidget(m_pages, 1);
    connect(m_tabBar, &QTabBar::currentChanged, this, &StockThreshold::showCurrentPage);

    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Inventory Threshold Management"),
            .shortTitle = QStringLiteral("Threshold Management")},
        body, this);
    QToolButton *notices = m_frame->addAppBarAction(
        QStringLiteral("🔔"), QStringLiteral("Notifications"), QStringLiteral("thresholdNotices"));
    connect(notices, &QToolButton::clicked, this, [this] {
        MessageComponent::info(this, QStringLiteral("Threshold notifications are not available"));
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // m_busy starts true, so this first drawing shows the loading notice under figures worked out
    // from empty records.
    showRecords();
    MasterScreenLifecycle::attach(
        this, {.onOpen = {[this] { loadThresholdData(); }}, .claimsBack = true});
}

void StockThreshold::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("StockThreshold"),
        [](const DestinationArgs &args) { return new StockThreshold(args.organization); });
}

// Draws twice: first with m_busy set, so the chosen tab shows the loading notice, then with the
// outcome. After a failure m_records keeps what it held, so the earlier cards and figures come
// back.
void StockThreshold::loadThresholdData()
{
    m_busy = true;
    showRecords();
    runAsync(
        this, [] { return StockThresholds::load(); },
        [this](const AsyncResult<StockThresholds::Records> &result) {
            if (result.ok()) {
                m_records = result.value();
            } else {
                Console::print(
                    QStringLiteral("Error loading threshold data: %1").arg(result.error()));
                MessageComponent::error(
                    this, QStringLiteral("Error loading threshold data: %1").arg(result.error()));
            }
            // The flag must drop before the redraw, since buildPage returns the loading notice
            // while it is set. The signal follows failures too.
            m_busy = false;
            showRecords();
            emit loaded();
        });
}

void StockThreshold::showRecords()
{
    // Taking an item out of a layout leaves its widget alive as a child of m_kpis, so card and
    // item are deleted separately.
    while (QLayoutItem *item = m_kpiRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const StockThresholds::Summary s = StockThresholds::summarize(m_records);
    m_kpiRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Total Thresholds"),
        QString::number(s.records), QStringLiteral("🎚"), AppTheme::Role::Accent,
        QStringLiteral("kpiThresholds")));
    m_kpiRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Critical Alerts"),
        QString::number(s.criticalAlerts), QStringLiteral("⚠"), AppTheme::Role::NegativeFill,
        QStringLiteral("kpiCritical")));
    m_kpiRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("System Efficiency"),
        QString::number(s.meanEfficiency, 'f', 1) + u'%', QStringLiteral("📈"),
        AppTheme::Role::SuccessFill, QStringLiteral("kpiEfficiency")));
    m_kpiRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Active Centers"),
        QString::number(s.centers), QStringLiteral("🏢"), AppTheme::Role::Brand,
        QStringLiteral("kpiCenters")));

    // removeWidget does not delete the page. The tab bar is left alone, so the tab the user was on
    // is still selected when showCurrentPage runs.
    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    // One blank widget per flag keeps three entries in the stack, so index 2 is valid for the
    // third tab even if the others were never opened.
    for (bool &stale : m_stale) {
        stale = true;
        m_pages->addWidget(new QWidget);
    }
    showCurrentPage();
}

// A tab out of view is filled when it is next chosen: each is a list of cards.
void StockThreshold::showCurrentPage()
{
    const int tab = m_tabBar->currentIndex();
    if (tab < 0 || tab >= int(m_stale.size()))
        return;
    if (m_stale[tab]) {
        m_stale[tab] = false;
        // The placeholder is fetched before the insertion because its index then moves: for tab 1
        // the new page takes index 1 and the placeholder shifts to 2. Removing it brings the third
        // tab's page back to 2.
        QWidget *placeholder = m_pages->widget(tab);
        QWidget *page = buildPage(tab);
        AppStyleSheet::polishApart(page);
        m_pages->insertWidget(tab, page);
        m_pages->removeWidget(placeholder);
        delete placeholder;
    }
    m_pages->setCurrentIndex(tab);
}

QWidget *StockThreshold::buildPage(int tab) const
{
    if (m_busy)
        return StockDashboardParts::busy(QStringLiteral("Loading Advanced Analytics..."));
    using Kind = StockThresholdCard::Kind;
    const std::pair<const QList<ThresholdRecord> *, Kind> lists[]
        = {{&m_records.products, Kind::Product}, {&m_records.categories, Kind::Category},
            {&m_records.centers, Kind::Center}};
    const auto &[list, kind] = lists[tab];
    const QDateTime now = QDateTime::currentDateTime();
    // A threshold card is tall: a few fill the view.
    constexpr int kCardsAStep = 4;
    // The factory holds its own copy of the list, so cards made later do not depend on m_records,
    // which a reload replaces. It also holds one time for the whole page, so its cards measure age
    // from the same moment.
    return new LazyCardList(
        int(list->size()),
        [records = *list, kind = kind, now](
            int i) { return new StockThresholdCard(records.at(i), kind, now); },
        nullptr, kCardsAStep);
}

} // namespace torvane
