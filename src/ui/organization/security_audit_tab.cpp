#include "security_audit_tab.h"

#include "services/organization/data_security_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QWidget *sampleTile(const QString &label, const QString &value, const QString &color)
{
    auto *tile = new QLabel(QStringLiteral("<span style='color:#9E9E9E'>Sample</span><br>%1<br>"
                                           "<span style='font-size:22px; font-weight:700; "
                                           "color:%2'>%3</span>")
                                .arg(label, color, value));
    tile->setFixedWidth(150);
    tile->setStyleSheet(
        QStringLiteral("border: 1px solid %1; border-radius: 10px; padding: 8px;").arg(color));
    return tile;
}

CentralizedDataTable::Config eventsConfig(const RowList &rows)
{
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    for (const auto &[label, key] : {std::pair {"Event", "event"}, std::pair {"User", "user"},
             std::pair {"Timestamp", "timestamp"}, std::pair {"Status", "status"}}) {
        TableColumnConfig column;
        column.label = QString::fromLatin1(label);
        column.key = QString::fromLatin1(key);
        config.columns.append(column);
    }
    config.columns.last().chip = true;
    config.columns.last().textColor = QColor(0x43, 0xA0, 0x47);
    config.rows = rows;
    auto *empty = new QLabel(QStringLiteral("No logins or password changes recorded yet"));
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    return config;
}

} // namespace

SecurityAuditTab::SecurityAuditTab(QWidget *parent)
    : QWidget(parent)
    , m_events(new CentralizedDataTable(eventsConfig({})))
{
    setObjectName(QStringLiteral("securityAuditTab"));
    m_events->setObjectName(QStringLiteral("securityEventsTable"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *tiles = new QWidget;
    auto *tileRow = new QHBoxLayout(tiles);
    tileRow->addWidget(sampleTile(QStringLiteral("Security Score"), "85/100", "#43A047"));
    tileRow->addWidget(sampleTile(QStringLiteral("Failed Logins"), "3", "#E53935"));
    tileRow->addWidget(sampleTile(QStringLiteral("Last Backup"), "2 hours ago", "#1E88E5"));
    tileRow->addStretch(1);
    auto *advice = new QLabel(QStringLiteral("Security Recommendation\nEnable two-factor "
                                             "authentication to improve your account security."));
    advice->setStyleSheet(QStringLiteral("background: #FFF8E1; padding: 8px; border-radius: 6px;"));
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Security Overview"), {}, {tiles, advice}));

    auto *scan = new QPushButton(QStringLiteral("Run Security Scan"));
    scan->setObjectName(QStringLiteral("runSecurityScanButton"));
    connect(scan, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(
            this, QStringLiteral("Security scanning is not available: nothing was scanned"));
    });
    auto *scanNote = new QLabel(QStringLiteral("Sample · Security Scan: the system does not scan "
                                               "for issues, so no result is shown."));
    scanNote->setWordWrap(true);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Security Events"), {}, {m_events, scanNote, scan}));
    column->addStretch(1);
    setScrolledContent(this, content);
    load();
}

void SecurityAuditTab::load()
{
    runAsync(
        this, [] { return DataSecurityService::securityEvents(); },
        [this](const AsyncResult<RowList> &result) {
            m_events->setConfig(eventsConfig(result.valueOr({})));
            emit loaded();
        });
}

} // namespace torvane
