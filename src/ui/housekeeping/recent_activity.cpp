/*
 * Shows the activity trail fetched from Supabase as a filterable table with counters and cleanup
 * details, behind a loading page. Opening the screen starts a cleanup of the local log and,
 * separately, a load of the entries. loadLogs stores its result in m_entries, and showEntries
 * redraws everything from that list, the chosen category, the width mode and the sign-in flag.
 * Chip clicks and width changes therefore redraw without fetching again, while a successful manual
 * cleanup ends in a new load.
 */
#include "recent_activity.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/activity/local_activity_log.h"
#include "services/activity/recent_activity_entries.h"
#include "services/activity/supabase_recent_activities_service.h"
#include "services/base/activity_screens.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Width in pixels below which the compact layout applies: 1199 is compact, 1200 is not.
constexpr int kCompactBelow = 1200;

// Lays the widgets out in rows of `perRow`, in order.
template <typename W> void placeInRows(QGridLayout *grid, const QList<W *> &widgets, int perRow)
{
    // Every widget leaves the grid before the first is added back, so the new rows start from free
    // cells. On the first call nothing is in the grid yet and the removal does nothing.
    for (W *widget : widgets)
        grid->removeWidget(widget);
    // With nine per row, index 10 lands in row 1, column 1. An empty list never reaches the
    // division, so a perRow of 0 does no harm there.
    for (int i = 0; i < widgets.size(); ++i)
        grid->addWidget(widgets[i], i / perRow, i % perRow);
}

// The match is exact and case-sensitive; other types, an empty one included, get the muted colour.
AppTheme::Role typeRole(const QString &type)
{
    if (type == QLatin1String("CREATE"))
        return AppTheme::Role::SuccessFill;
    if (type == QLatin1String("UPDATE"))
        return AppTheme::Role::WarningFill;
    if (type == QLatin1String("DELETE"))
        return AppTheme::Role::NegativeFill;
    if (type == QLatin1String("LOGIN"))
        return AppTheme::Role::Accent;
    return AppTheme::Role::MutedText;
}

QLabel *styled(const QString &text, const char *look, QWidget *parent = nullptr)
{
    auto *label = new GlyphLabel(text, parent);
    label->setProperty("look", look);
    return label;
}

QFrame *card(QWidget *parent = nullptr)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("activityCard"));
    frame->setProperty("look", "card");
    return frame;
}

// Expects ISO text and keeps just the time of day. A value that cannot be parsed gives an empty
// cell.
QString timeText(const QVariant &value)
{
    const QDateTime time = DateFormat::parseIso(value.toString());
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

// Unlike timeText, this relies on the variant converting to a QDateTime by itself; if it does not,
// the cell stays empty.
QString dateText(const QVariant &value)
{
    const QDateTime time = value.toDateTime();
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

TableColumnConfig column(const char *label, const char *key, int flex)
{
    TableColumnConfig config;
    config.label = QString::fromLatin1(label);
    config.key = QString::fromLatin1(key);
    config.flex = flex;
    return config;
}

QList<TableColumnConfig> activityColumns()
{
    TableColumnConfig type = column("Type", "type", 2);
    type.chip = true;
    // The colour is worked out from the row's own type, the same key the column displays, so chip
    // text and colour agree.
    type.cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return typeRole(row.value(QStringLiteral("type")).toString());
    };
    TableColumnConfig time = column("Time", "time", 1);
    time.formatter = timeText;
    TableColumnConfig date = column("Date", "timestamp", 2);
    date.formatter = dateText;
    return {column("Screen", "screen", 3), type, column("Message", "message", 4),
        column("User", "user", 2), time, date};
}

} // namespace

RecentActivity::RecentActivity(const Row &organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_clock(Clock::orSystem(clock))
{
    Q_UNUSED(onToggleSidebar);
    setObjectName(QStringLiteral("recentActivity"));
    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 16, 16);
    m_pages = new QStackedWidget(body);
    auto *spinner = styled(QStringLiteral("Loading..."), "muted");
    spinner->setAlignment(Qt::AlignCenter);
    // The spinner must be added first and the scroll area second, because setLoading switches
    // between them by index 0 and 1.
    m_pages->addWidget(spinner);
    auto *scroll = new QScrollArea(m_pages);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *view = new QWidget(scroll);
    auto *column = new QVBoxLayout(view);
    column->setSpacing(16);
    // These builders create the chips, labels and grids that applyWidth and showEntries use
    // without null checks, so they have to run before either of those.
    column->addWidget(buildFilters());
    column->addWidget(buildCleanupPanel());
    column->addWidget(buildCounters());
    m_table = new CentralizedDataTable(view);
    m_table->setObjectName(QStringLiteral("activityTable"));
    column->addWidget(m_table);
    column->addStretch(1);
    scroll->setWidget(view);
    m_pages->addWidget(scroll);
    outer->addWidget(m_pages);

    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Recent Activity"),
            .shortTitle = QStringLiteral("Activity")},
        body, this);
    m_frame->setSidebarCollapsed(isSidebarCollapsed);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // The organization and the time are copied first, so the work does not touch the screen's
    // members. The cleanup runs apart from loadLogs: a failure is just printed, and the number of
    // deleted logs is not shown.
    const Row map = m_organization;
    const QDateTime now = m_clock->now();
    runAsync(
        this, [map, now] { return LocalActivityLog::cleanUp(map, now); },
        [](const AsyncResult<int> &result) {
            if (!result.ok())
                Console::print(QStringLiteral("Error during log cleanup: ") + result.error());
        });
    // The first call finds m_compact empty, so it always places the chips and counters and draws
    // an empty list. It needs the table and all panels to exist by now.
    applyWidth();
    loadLogs();
}

// Each run of the factory creates a new screen, which starts its own cleanup and load.
void RecentActivity::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("RecentActivity"), [](const DestinationArgs &args) {
            return new RecentActivity(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

QWidget *RecentActivity::buildFilters()
{
    auto *section = card();
    auto *column = new QVBoxLayout(section);
    auto *top = new QHBoxLayout;
    top->addWidget(styled(QStringLiteral("Filter by Type"), "sheetTitle"));
    m_filteredCount = styled(QString(), "softPill");
    m_filteredCount->setObjectName(QStringLiteral("activityFilteredCount"));
    top->addWidget(m_filteredCount);
    top->addStretch(1);
    auto *clean = new QPushButton(QStringLiteral("🧹"), section);
    clean->setObjectName(QStringLiteral("activityCleanupButton"));
    clean->setToolTip(QStringLiteral("Manually clean logs older than 3 days"));
    connect(clean, &QPushButton::clicked, this, &RecentActivity::manualCleanup);
    top->addWidget(clean);
    column->addLayout(top);
    m_chipArea = new QScrollArea(section);
    m_chipArea->setFrameShape(QFrame::NoFrame);
    m_chipArea->setWidgetResizable(true);
    // With no vertical bar, chips below the visible height would be out of sight, so applyWidth
    // fits the height to the laid-out rows.
    m_chipArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipStrip = new QWidget(m_chipArea);
    m_chips = new QGridLayout(chipStrip);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(10);
    const QStringList categories = ActivityScreens::categories();
    for (int i = 0; i < categories.size(); ++i) {
        const QString category = categories[i];
        auto *chip = new QPushButton(category, chipStrip);
        // showEntries cuts the category back out of this name, so the prefix must stay 13
        // characters long. The button text will not do for that, as the chosen chip carries a tick
        // in front.
        chip->setObjectName(QStringLiteral("activityChip:") + category);
        chip->setCheckable(true);
        chip->setProperty("look", "outlineChip");
        chip->setProperty("tone", "indigo");
        // A checkable button has already flipped its own state when clicked arrives. showEntries
        // then sets every chip again, so clicking the chosen chip a second time leaves it checked.
        connect(chip, &QPushButton::clicked, this, [this, category] {
            m_category = category;
            showEntries();
        });
        m_chipButtons << chip;
    }
    m_chipArea->setWidget(chipStrip);
    column->addWidget(m_chipArea);
    return section;
}

// The two labels stay blank here and get their text in showEntries.
QWidget *RecentActivity::buildCleanupPanel()
{
    auto *panel = card();
    auto *row = new QHBoxLayout(panel);
    auto *texts = new QVBoxLayout;
    texts->addWidget(styled(QStringLiteral("Auto-Cleanup Status"), "sheetTitle"));
    m_lastCleanup = styled(QString(), "muted");
    m_lastCleanup->setObjectName(QStringLiteral("activityLastCleanup"));
    texts->addWidget(m_lastCleanup);
    row->addLayout(texts, 1);
    m_age = new GlyphLabel(panel);
    m_age->setObjectName(QStringLiteral("activityAgeBadge"));
    row->addWidget(m_age);
    return panel;
}

QWidget *RecentActivity::buildCounters()
{
    auto *strip = new QWidget;
    m_counterGrid = new QGridLayout(strip);
    m_counterGrid->setContentsMargins(0, 0, 0, 0);
    // The order of these titles must match the figures array in showEntries, which fills the
    // counters by position.
    for (const char *title : {"Total Logs", "Create", "Update", "Delete"}) {
        auto *box = card(strip);
        auto *column = new QVBoxLayout(box);
        column->addWidget(styled(QString::fromLatin1(title), "muted"));
        auto *figure = styled(QStringLiteral("0"), "headline");
        figure->setObjectName(QStringLiteral("activityCount:") + QString::fromLatin1(title));
        column->addWidget(figure);
        m_counters << figure;
        m_counterBoxes << box;
    }
    return strip;
}

void RecentActivity::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Called on every resize, but does its work just when the width crosses the limit. Going from 1300
// to 1250 returns early; going on to 1199 lays everything out again.
void RecentActivity::applyWidth()
{
    // Narrow: the chips in one scrolling row and the counters two by two.
    const bool compact = width() < kCompactBelow;
    if (m_compact && *m_compact == compact)
        return;
    m_compact = compact;
    // Twelve chips would make rows of nine and three when wide, and a single row of twelve when
    // compact.
    placeInRows(m_chips, m_chipButtons, compact ? int(m_chipButtons.size()) : 9);
    placeInRows(m_counterGrid, m_counterBoxes, compact ? 2 : 4);
    // The size hint depends on the rows just placed, so this must follow placeInRows.
    m_chipArea->setFixedHeight(m_chipArea->widget()->sizeHint().height() + (compact ? 16 : 0));
    // The table's height also depends on m_compact, so its configuration has to be rebuilt.
    showEntries();
}

void RecentActivity::setLoading(bool loading)
{
    m_loading = loading;
    m_pages->setCurrentIndex(loading ? 0 : 1);
}

// Fetches and converts the rows in the first lambda and touches the screen in the second. The
// first captures just the time, taken beforehand.
void RecentActivity::loadLogs()
{
    setLoading(true);
    const QDateTime now = m_clock->now();
    runAsync(
        this,
        [now]() -> std::optional<RowList> {
            // No value means not signed in, whereas an empty list means signed in with nothing to
            // show. The result handler keeps the two apart.
            if (!SupabaseService::isAuthenticated())
                return std::nullopt;
            const RowList rows = SupabaseRecentActivitiesService::fetchRecentActivities();
            Console::print(
                QStringLiteral("📊 Fetched %1 activities from Supabase").arg(rows.size()));
            return RecentActivityEntries::fromRows(rows, now);
        },
        [this](const AsyncResult<std::optional<RowList>> &result) {
            if (!result.ok())
                Console::failure(QStringLiteral("Error loading logs: ") + result.error());
            else if (!result.value())
                Console::failure(QStringLiteral("User not authenticated with Supabase"));
            // Only a run that succeeds without a value clears the flag. After a failed load it
            // stays true, so the empty table says that no logs were found instead of asking the
            // user to sign in.
            m_signedIn = !result.ok() || result.value().has_value();
            // Entries from an earlier load are replaced in every case; a failure or a missing
            // sign-in leaves the list empty.
            m_entries = result.ok() ? result.value().value_or(RowList {}) : RowList {};
            setLoading(false);
            showEntries();
            // Emitted last, so a listener finds the page switched and the table already filled.
            emit loaded();
        });
}

// Path and cutoff are worked out before the run starts, so the work needs nothing from the screen.
void RecentActivity::manualCleanup()
{
    setLoading(true);
    const QString path = LocalActivityLog::pathFor(m_organization);
    const QDateTime cutoff = LocalActivityLog::cutoffFor(m_clock->now());
    runAsync(
        this, [path, cutoff] { return LocalActivityLog::removeOlderThan(path, cutoff, true); },
        [this](const AsyncResult<int> &result) {
            if (!result.ok()) {
                // No reload follows a failure, so the loading page has to be taken down here. The
                // entries shown before are still in place.
                setLoading(false);
                MessageComponent::error(
                    this, QStringLiteral("❌ Error during cleanup: ") + result.error());
                return;
            }
            // Only the local log is cleaned: the cloud trail keeps its rows.
            MessageComponent::success(this,
                QStringLiteral("✅ Cleanup completed! Deleted %1 old logs from the local log file")
                    .arg(result.value()),
                3000);
            // The loading page stays up until this load finishes and takes it down.
            loadLogs();
        });
}

// The pill and the table follow the chosen category, while the cleanup time, the age and the four
// counters cover all loaded entries. Choosing a chip thus leaves the counters unchanged.
void RecentActivity::showEntries()
{
    const RowList shown = RecentActivityEntries::ofCategory(m_entries, m_category);
    for (auto *chip : m_chipButtons) {
        const QString category = chip->objectName().mid(13);
        chip->setChecked(category == m_category);
        chip->setText(category == m_category ? QStringLiteral("✓ ") + category : category);
    }
    m_filteredCount->setText(QStringLiteral("%1 logs").arg(shown.size()));

    // A missing time and an invalid one are treated alike.
    const auto last = RecentActivityEntries::lastCleanup(m_entries);
    m_lastCleanup->setText(last && last->isValid()
            ? QStringLiteral("Last cleanup: ") + last->toString(QStringLiteral("dd/MM/yyyy HH:mm"))
            : QStringLiteral("No cleanup performed yet"));
    const int age = RecentActivityEntries::ageInDays(m_entries, m_clock->now());
    // An age of 2 days gives the tick and the positive fill; 3 days gives the warning sign and
    // fill.
    const bool old = age >= 3;
    m_age->setText(QStringLiteral("%1 Logs: %2d old").arg(old ? "⚠" : "✓").arg(age));
    m_age->setProperty("old", old);
    m_age->setProperty("look", "pill");
    AppStyleSheet::setState(m_age, "fill", old ? "warning" : "positive");

    const auto counts = RecentActivityEntries::countsOf(m_entries);
    // Same order as the titles in buildCounters. A fifth title needs a fifth figure here, since
    // the loop runs over m_counters and would otherwise read past the array.
    const int figures[] = {counts.total, counts.created, counts.updated, counts.deleted};
    for (int i = 0; i < m_counters.size(); ++i)
        m_counters[i]->setText(QString::number(figures[i]));

    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    config.height = m_compact.value_or(false) ? 500 : 600;
    config.columns = activityColumns();
    config.rows = shown;
    // The label is built anew for each configuration, so its text matches the sign-in state of the
    // latest load.
    auto *empty = new GlyphLabel(m_signedIn
            ? QStringLiteral("🧾\nNo logs found")
            : QStringLiteral(
                "🔑\nPlease sign in to view logs\nSign in to Supabase to access recent activities"));
    empty->setObjectName(QStringLiteral("activityEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    config.emptyWidget = empty;
    m_table->setConfig(config);
}

} // namespace torvane
