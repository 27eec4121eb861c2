/*
 * Shows the recorded security events in a table, exports them and opens the full activity log,
 * beside a few fixed sample figures. The constructor builds the page around an empty table and
 * then calls load(), which stores the rows in m_rows and gives the table a new configuration.
 * exportLogs() works from those same rows and does not query the events again. The signals loaded
 * and exported tell when each run has ended.
 */
#include "security_audit_tab.h"

#include "services/organization/data_security_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/foundation/text_look.h"
#include "ui/foundation/type_scale.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// `edge` names the tone of the tile's edge and figure ("positive", "negative", "link").
QWidget *sampleTile(const QString &label, const QString &value, const char *edge)
{
    // The value is shown just as the caller wrote it, under a "Sample" line that marks it as not
    // measured.
    auto *tile = new QFrame;
    auto *column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(TextLook::label(QStringLiteral("Sample"), TypeScale::Size::Body, "muted"));
    column->addWidget(TextLook::label(label, TypeScale::Size::Body));
    column->addWidget(TextLook::label(value, TypeScale::Size::Headline, edge, true));
    tile->setFixedWidth(150);
    tile->setProperty("look", "counterCard");
    // The same tone name serves twice: above as the tone of the figure's label and here as a
    // property of the frame, so the two agree.
    tile->setProperty("edge", edge);
    return tile;
}

// Builds a complete configuration on each call, so the empty table of the constructor and the
// filled one of load() have the same columns. The widget for the empty state is also made anew
// each time.
CentralizedDataTable::Config eventsConfig(const RowList &rows)
{
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    // Each pair holds a heading and the key of the row value below it; a key that the event rows
    // do not use would leave its column without values.
    for (const auto &[label, key] : {std::pair {"Event", "event"}, std::pair {"User", "user"},
             std::pair {"Timestamp", "timestamp"}, std::pair {"Status", "status"}}) {
        TableColumnConfig column;
        column.label = QString::fromLatin1(label);
        column.key = QString::fromLatin1(key);
        config.columns.append(column);
    }
    // Relies on "Status" being the last pair above. A column added after it would take over the
    // chip and the tone, so new ones belong before it.
    config.columns.last().chip = true;
    config.columns.last().textRole = AppTheme::Role::Positive;
    config.rows = rows;
    auto *empty = new GlyphLabel(QStringLiteral("No logins or password changes recorded yet"));
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    return config;
}

} // namespace

// The table is created with no rows before the layout is built, since the events section below
// takes the pointer. The organization is kept only to be passed on to the activity log.
SecurityAuditTab::SecurityAuditTab(Row organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_events(new CentralizedDataTable(eventsConfig({})))
{
    setObjectName(QStringLiteral("securityAuditTab"));
    m_events->setObjectName(QStringLiteral("securityEventsTable"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *tiles = new QWidget;
    auto *tileRow = new QHBoxLayout(tiles);
    tileRow->addWidget(sampleTile(QStringLiteral("Security Score"), "85/100", "positive"));
    tileRow->addWidget(sampleTile(QStringLiteral("Failed Logins"), "3", "negative"));
    tileRow->addWidget(sampleTile(QStringLiteral("Last Backup"), "2 hours ago", "link"));
    tileRow->addStretch(1);
    auto *advice
        = new GlyphLabel(QStringLiteral("Security Recommendation\nEnable two-factor "
                                        "authentication to improve your account security."));
    advice->setProperty("look", "warmNote");
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Security Overview"), {}, {tiles, advice}));

    auto *scan = new QPushButton(QStringLiteral("Run Security Scan"));
    scan->setObjectName(QStringLiteral("runSecurityScanButton"));
    // Runs no scan and changes nothing; the click only says so.
    connect(scan, &QPushButton::clicked, this, [this] {
        MessageComponent::warning(
            this, QStringLiteral("Security scanning is not available: nothing was scanned"));
    });
    auto *scanNote
        = new GlyphLabel(QStringLiteral("Sample · Security Scan: the system does not scan "
                                        "for issues, so no result is shown."));
    scanNote->setWordWrap(true);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("Security Events"), {}, {m_events, logButtons(), scanNote, scan}));
    column->addStretch(1);
    setScrolledContent(this, content);
    // Comes last, when the table and the page around it are in place for the result.
    load();
}

QWidget *SecurityAuditTab::logButtons()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pushes both buttons to the right edge of the row.
    layout->addStretch(1);
    auto *exportLogs = new QPushButton(QStringLiteral("Export Logs"), row);
    exportLogs->setObjectName(QStringLiteral("exportLogsButton"));
    connect(exportLogs, &QPushButton::clicked, this, &SecurityAuditTab::exportLogs);
    auto *details = new QPushButton(QStringLiteral("View Detailed Logs"), row);
    details->setObjectName(QStringLiteral("viewDetailedLogsButton"));
    // Every entry of the activity trail, of which these events are the sign-in kinds.
    connect(details, &QPushButton::clicked, this, [this] {
        DestinationArgs args;
        // Read at the click, so the log opens for the organization this tab was given.
        args.organization = m_organization;
        // Without a navigator around this widget the click does nothing, and no log page is built.
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(DestinationRegistry::build(
                QStringLiteral("RecentActivity"), QStringLiteral("Recent Activity"), args));
    });
    layout->addWidget(exportLogs);
    layout->addWidget(details);
    return row;
}

void SecurityAuditTab::exportLogs()
{
    runAsync(
        this, [events = m_rows] { return DataSecurityService::exportSecurityEvents(events); },
        [this, count = m_rows.size()](const AsyncResult<QString> &result) {
            if (result.ok())
                MessageComponent::success(this,
                    QStringLiteral("Exported %1 security events to %2")
                        .arg(count)
                        .arg(result.value()));
            else
                MessageComponent::error(
                    this, QStringLiteral("Could not export the logs: %1").arg(result.error()));
            // Sent after success and failure alike, with the outcome as its value.
            emit exported(result.ok());
        });
}

void SecurityAuditTab::load()
{
    runAsync(
        this, [] { return DataSecurityService::securityEvents(); },
        [this](const AsyncResult<RowList> &result) {
            // The rows are kept as well as shown because exportLogs() reads them from here. A load
            // with no rows leaves the list empty, and the table then has its centred note to show.
            m_rows = result.valueOr({});
            m_events->setConfig(eventsConfig(m_rows));
            emit loaded();
        });
}

} // namespace torvane
