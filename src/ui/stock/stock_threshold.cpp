#include "ui/stock/stock_threshold.h"

#include "core/console.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/lazy_card_list.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_threshold_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QWidget *kpiCard(const QString &title, const QString &value, const QString &icon,
    const QColor &color, const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1{background:white;border-radius:12px;}").arg(objectName));
    auto *column = new QVBoxLayout(card);
    auto *tile = new QLabel(icon);
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;font-size:18px;color:%2;")
                            .arg(StockDashboardParts::rgba(color, 0.12), color.name()));
    column->addWidget(tile);
    auto *figure = new QLabel(value);
    figure->setObjectName(QStringLiteral("kpiValue"));
    figure->setStyleSheet(QStringLiteral("font-size:24px;font-weight:bold;"));
    column->addWidget(figure);
    auto *caption = new QLabel(title);
    caption->setStyleSheet(QStringLiteral("font-size:12px;color:#757575;"));
    column->addWidget(caption);
    return card;
}

QWidget *loader()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("thresholdLoader"));
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(160, 6);
    column->addWidget(ring, 0, Qt::AlignCenter);
    auto *text = new QLabel(QStringLiteral("Loading Advanced Analytics..."));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return box;
}

} // namespace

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
    auto *title = new QLabel(QStringLiteral("Inventory Threshold Management"));
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:bold;"));
    titles->addWidget(title);
    auto *subtitle = new QLabel(QStringLiteral("Real-time monitoring and control system"));
    subtitle->setStyleSheet(QStringLiteral("color:#757575;"));
    titles->addWidget(subtitle);
    top->addLayout(titles, 1);
    m_tabBar = new QTabBar;
    m_tabBar->setObjectName(QStringLiteral("thresholdTabs"));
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
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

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
    showRecords();
    MasterScreenLifecycle::attach(
        this, {.onOpen = {[this] { loadThresholdData(); }}, .claimsBack = true});
}

void StockThreshold::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("StockThreshold"),
        [](const DestinationArgs &args) { return new StockThreshold(args.organization); });
}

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
            m_busy = false;
            showRecords();
            emit loaded();
        });
}

void StockThreshold::showRecords()
{
    while (QLayoutItem *item = m_kpiRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const StockThresholds::Summary s = StockThresholds::summarize(m_records);
    m_kpiRow->addWidget(kpiCard(QStringLiteral("Total Thresholds"), QString::number(s.records),
        QStringLiteral("🎚"), QColor(0x21, 0x96, 0xF3), QStringLiteral("kpiThresholds")));
    m_kpiRow->addWidget(
        kpiCard(QStringLiteral("Critical Alerts"), QString::number(s.criticalAlerts),
            QStringLiteral("⚠"), QColor(0xF4, 0x43, 0x36), QStringLiteral("kpiCritical")));
    m_kpiRow->addWidget(kpiCard(QStringLiteral("System Efficiency"),
        QString::number(s.meanEfficiency, 'f', 1) + u'%', QStringLiteral("📈"),
        QColor(0x4C, 0xAF, 0x50), QStringLiteral("kpiEfficiency")));
    m_kpiRow->addWidget(kpiCard(QStringLiteral("Active Centers"), QString::number(s.centers),
        QStringLiteral("🏢"), QColor(0x7C, 0x3A, 0xED), QStringLiteral("kpiCenters")));

    while (m_pages->count() > 0) {
        QWidget *page = m_pages->widget(0);
        m_pages->removeWidget(page);
        delete page;
    }
    const QDateTime now = QDateTime::currentDateTime();
    using Kind = StockThresholdCard::Kind;
    const std::pair<const QList<ThresholdRecord> *, Kind> lists[]
        = {{&m_records.products, Kind::Product}, {&m_records.categories, Kind::Category},
            {&m_records.centers, Kind::Center}};
    for (const auto &[list, kind] : lists) {
        if (m_busy) {
            m_pages->addWidget(loader());
            continue;
        }
        const QList<ThresholdRecord> records = *list;
        m_pages->addWidget(new LazyCardList(int(records.size()), [records, kind, now](int i) {
            return new StockThresholdCard(records.at(i), kind, now);
        }));
    }
    m_pages->setCurrentIndex(m_tabBar->currentIndex());
}

} // namespace torvane
