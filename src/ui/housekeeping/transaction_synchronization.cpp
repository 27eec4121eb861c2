/*
 * Builds the synchronization screen: a top bar with tab buttons over a stack of pages, with the
 * overview holding the linked organizations, sample tables, figures, progress and quick actions.
 * The build functions create widgets and keep pointers to those that change, and showLinked,
 * showFigures and showProgress copy the member state into them. Changing a member therefore needs
 * the matching show call afterwards. The first show event starts loadSyncData, which fetches the
 * linked organizations and then sets fixed figures. A manual sync only runs a timed progress
 * display and ends by saying that nothing was synchronized.
 */
#include "ui/housekeeping/transaction_synchronization.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/organization/connection_request_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/sync_transaction_tables.h"
#include "ui/housekeeping/sync_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/pickers/account_selection_bottom_sheet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Serves both as the text on the selector and as the mark for no choice: m_selectedOrganization is
// compared with it, so the text must not be changed in one place only.
const QString kNoneChosen = QStringLiteral("Select Organization");
const QString kNothingSynchronized = QStringLiteral(
    "Nothing was synchronized: exchanging transactions with linked organizations is not"
    " available yet");

// One tab button of the top bar. `key` is what selectTab compares, while `label` and `glyph` are
// only shown.
struct SyncTabEntry
{
    const char *key;
    const char *label;
    const char *glyph;
};

// The order must match the order in which the constructor adds pages to m_tabs, because selectTab
// uses the position of a button as the index of its page.
const SyncTabEntry kSyncTabs[] = {{"overview", "Overview", "▦"}, {"settings", "Settings", "⚙"},
    {"history", "History", "🕘"}, {"logs", "Logs", "☰"}};

} // namespace

// Builds the top bar and the overview before the first calls of selectTab, showFigures and
// showProgress, since those write to the tab buttons, the sync button and the labels created
// there. Loading is left to showEvent.
TransactionSynchronization::TransactionSynchronization(const Row &organization, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("transactionSynchronization"));
    // The id is taken from "kbz_id" and, if that is empty, from "organizationId". If both are
    // empty the page still works, but loadSyncData then asks for no linked organizations.
    m_organizationId = organization.value(QStringLiteral("kbz_id")).toString();
    if (m_organizationId.isEmpty())
        m_organizationId = organization.value(QStringLiteral("organizationId")).toString();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("syncScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setProperty("look", "clearScroll");
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    m_content = new QWidget(holder);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QStackedWidget(m_content);
    // Built at once, unlike the other pages: showFigures and showProgress write to its widgets and
    // pendingRows reads its table, whichever tab is open.
    m_tabs->addWidget(buildOverviewTab());
    // The other tabs are made when first opened: most visits never leave the overview.
    m_tabs->addWidget(new LazyPage([this] { return buildSettingsTab(); }));
    m_tabs->addWidget(new LazyPage([this] {
        return buildPlainTab(QStringLiteral("Synchronization History"),
            QStringLiteral("Recent sync activities will appear here"),
            QStringLiteral("syncHistoryTab"));
    }));
    m_tabs->addWidget(new LazyPage([this] {
        return buildPlainTab(QStringLiteral("Synchronization Logs"),
            QStringLiteral("Detailed sync logs will be displayed here"),
            QStringLiteral("syncLogsTab"));
    }));
    content->addWidget(m_tabs);
    content->addStretch(1);
    // With stretches of 1, 1000 and 1 the content takes nearly the full width until it reaches the
    // maximum set in resizeEvent; what is left beyond that goes to both sides and keeps it
    // centred.
    centre->addStretch(1);
    centre->addWidget(m_content, 1000);
    centre->addStretch(1);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    selectTab(m_selectedTab);
    showFigures();
    showProgress();
}

void TransactionSynchronization::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("TransactionSynchronization"), [](const DestinationArgs &args) {
            return new TransactionSynchronization(args.organization);
        });
}

int TransactionSynchronization::pendingRows() const
{
    return m_tables->pendingRows();
}

// Looks the navigator up at each call, because the page may be placed under one only after it has
// been constructed.
Clock *TransactionSynchronization::clock() const
{
    const Navigator *navigator = Navigator::of(this);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

void TransactionSynchronization::showMessage(const QString &text)
{
    MessageComponent::info(this, text);
}

// Also fills m_tabButtons and sets m_syncButton, on which selectTab and showProgress depend, so it
// has to run before either of them.
QWidget *TransactionSynchronization::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("syncTopBar"));
    bar->setFixedHeight(80);
    bar->setProperty("look", "syncBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(backButton(this, QStringLiteral("syncBack")));
    QLabel *tile = SyncWidgets::text(QStringLiteral("⟳"), TypeScale::Size::Headline, "onFill");
    tile->setProperty("look", "iconTile");
    tile->setProperty("fill", "indigo");
    tile->setFixedSize(40, 40);
    tile->setAlignment(Qt::AlignCenter);
    row->addWidget(tile);
    QLabel *title = SyncWidgets::text(
        QStringLiteral("Transaction Synchronization"), TypeScale::Size::Title, "text", true);
    // SyncWidgets::text makes wrapping labels; the title has to stay on one line in a bar of fixed
    // height.
    title->setWordWrap(false);
    row->addWidget(title);
    row->addStretch(1);
    for (const SyncTabEntry &tab : kSyncTabs) {
        auto *button = new QPushButton(
            QString::fromUtf8(tab.glyph) + QStringLiteral("  ") + QString::fromUtf8(tab.label),
            bar);
        button->setObjectName(QStringLiteral("syncTab_") + tab.key);
        // selectTab finds the button by this property, so the caption can change without affecting
        // the selection.
        button->setProperty("tabKey", QString::fromUtf8(tab.key));
        button->setCursor(Qt::PointingHandCursor);
        button->setProperty("look", "barTab");
        connect(button, &QPushButton::clicked, this,
            [this, key = QString::fromUtf8(tab.key)] { selectTab(key); });
        row->addWidget(button);
        m_tabButtons.append(button);
    }
    row->addStretch(1);
    // Nothing synchronizes by itself, so the badge says so.
    row->addWidget(SyncWidgets::text(QStringLiteral("● Auto Sync OFF"), TypeScale::Size::Body,
        "warning", true, QStringLiteral("syncAutoBadge")));
    m_syncButton = new QToolButton(bar);
    m_syncButton->setObjectName(QStringLiteral("syncManualButton"));
    m_syncButton->setToolTip(QStringLiteral("Manual Sync"));
    connect(
        m_syncButton, &QToolButton::clicked, this, &TransactionSynchronization::startManualSync);
    row->addWidget(m_syncButton);
    auto *more = new QToolButton(bar);
    more->setObjectName(QStringLiteral("syncMenu"));
    more->setText(QStringLiteral("⋮"));
    more->setToolTip(QStringLiteral("More"));
    // Opens the menu with a plain press, as the button has no action of its own.
    more->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(more);
    menu->addAction(QStringLiteral("Refresh"), this, [this] { loadSyncData(true); })
        ->setObjectName(QStringLiteral("refresh"));
    menu->addAction(QStringLiteral("Export Logs"), this,
            [this] {
                showMessage(
                    QStringLiteral("Exporting sync logs is not available; nothing was exported"));
            })
        ->setObjectName(QStringLiteral("export"));
    menu->addAction(QStringLiteral("Sync Settings"), this,
            [this] { selectTab(QStringLiteral("settings")); })
        ->setObjectName(QStringLiteral("settings"));
    more->setMenu(menu);
    row->addWidget(more);
    return bar;
}

// Marks the matching button and turns the stack to the page at the same position. A key that no
// button has leaves none of them marked and shows page 0, the overview.
void TransactionSynchronization::selectTab(const QString &tab)
{
    m_selectedTab = tab;
    int index = 0;
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        const bool selected = m_tabButtons[i]->property("tabKey").toString() == tab;
        if (selected)
            index = i;
        AppStyleSheet::setState(m_tabButtons[i], "chosen", selected);
    }
    // Asks a lazy page for its content before it becomes the current one. The overview is not a
    // LazyPage, so the cast gives null and this is skipped for it.
    if (auto *lazy = qobject_cast<LazyPage *>(m_tabs->widget(index)))
        lazy->content();
    m_tabs->setCurrentIndex(index);
}

QWidget *TransactionSynchronization::buildOverviewTab()
{
    QFrame *card = SyncWidgets::card(QStringLiteral("syncOverviewTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(48);
    auto *header = new QVBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("⟳"));
    icon->setProperty("look", "syncHeroIcon");
    icon->setFixedSize(96, 96);
    icon->setAlignment(Qt::AlignCenter);
    header->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel *title = SyncWidgets::text({}, TypeScale::Size::Glyph, "text", true);
    LookMarkup::set(
        title, QStringLiteral("Transaction <span style='color:${accent}'>Synchronization</span>"));
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(title);
    QLabel *line = SyncWidgets::muted(
        QStringLiteral("Keep your transactions synchronized across all platforms with real-time"
                       " updates"));
    line->setAlignment(Qt::AlignCenter);
    header->addWidget(line);
    column->addLayout(header);
    column->addWidget(buildLinkedSection());
    // Must exist before showFigures runs, which passes the figures on to its tab buttons.
    m_tables = new SyncTransactionTables(card);
    connect(m_tables, &SyncTransactionTables::rowHandled, this,
        [this](const QString &message, int rowsLeft) {
            showMessage(message);
            // The rows left replace the pending figure, so the card and the tab button agree with
            // the table: after the first of three rows is handled, both show 2.
            m_pendingCount = rowsLeft;
            showFigures();
        });
    column->addWidget(m_tables);
    column->addWidget(buildStatusCards());
    column->addWidget(buildProgressSection());
    column->addWidget(buildQuickActions());
    return card;
}

// Builds the selector, the count line and an empty grid for the chips, and leaves their contents
// to showLinked, which is called last because it writes to all of them.
QWidget *TransactionSynchronization::buildLinkedSection()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(SyncWidgets::heading(QStringLiteral("🏢  Linked Organizations")));
    column->addWidget(SyncWidgets::muted(
        QStringLiteral("Select organizations to synchronize transactions with")));
    auto *selector = new QPushButton(section);
    selector->setObjectName(QStringLiteral("syncOrganizationSelector"));
    selector->setAccessibleName(QStringLiteral("Select organizations"));
    selector->setCursor(Qt::PointingHandCursor);
    selector->setMinimumHeight(72);
    selector->setProperty("look", "card");
    auto *row = new QHBoxLayout(selector);
    row->addWidget(SyncWidgets::text(QStringLiteral("🏬"), TypeScale::Size::Headline));
    auto *text = new QVBoxLayout;
    m_selectorName = SyncWidgets::text(
        QString(), TypeScale::Size::Body, "text", true, QStringLiteral("syncSelectedOrganization"));
    m_selectorHint = SyncWidgets::muted(QString(), QStringLiteral("syncSelectorHint"));
    text->addWidget(m_selectorName);
    text->addWidget(m_selectorHint);
    row->addLayout(text, 1);
    row->addWidget(SyncWidgets::text(QStringLiteral("▾"), TypeScale::Size::Title));
    // The labels cover the button, so mouse events are let through to it. This has to follow the
    // last addWidget, as only labels already under the selector are found.
    for (QLabel *part : selector->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(selector, &QPushButton::clicked, this,
        &TransactionSynchronization::showOrganizationSelection);
    column->addWidget(selector);
    m_linkedCount = SyncWidgets::text(
        QString(), TypeScale::Size::Body, "text", true, QStringLiteral("syncLinkedCount"));
    column->addWidget(m_linkedCount);
    m_chips = new QWidget(section);
    m_chips->setObjectName(QStringLiteral("syncLinkedChips"));
    auto *chips = new QGridLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    column->addWidget(m_chips);
    showLinked();
    return section;
}

// Brings the selector and the chips in line with m_selectedOrganization and m_linked. It is called
// after either of them changes and can be repeated, because the old chips are cleared first.
void TransactionSynchronization::showLinked()
{
    const bool chosen = m_selectedOrganization != kNoneChosen;
    m_selectorName->setText(m_selectedOrganization);
    AppStyleSheet::setState(m_selectorName, "ink", chosen ? "text" : "muted");
    m_selectorHint->setText(chosen
            ? QStringLiteral("Currently selected for transaction sync")
            : QStringLiteral("Tap to choose organization for synchronization"));
    m_linkedCount->setText(QStringLiteral("Linked Organizations (%1)").arg(m_linked.size()));
    // With no linked organizations the count and the chip area are hidden, so no "(0)" and no
    // empty gap are shown.
    m_linkedCount->setVisible(!m_linked.isEmpty());
    // The cast relies on buildLinkedSection having given m_chips a QGridLayout.
    auto *chips = static_cast<QGridLayout *>(m_chips->layout());
    clearLayout(chips);
    for (int i = 0; i < m_linked.size(); ++i) {
        const QString name = m_linked[i].value(QStringLiteral("organizationName")).toString();
        QFrame *chip = SyncWidgets::tinted(QStringLiteral("syncLinkedChip"), "brand");
        chip->setProperty("look", "tintChip");
        auto *line = new QHBoxLayout(chip);
        line->setContentsMargins(10, 4, 10, 4);
        line->addWidget(
            SyncWidgets::text(QStringLiteral("🏢 ") + name, TypeScale::Size::Small, "brand"));
        // Four chips to a row: the sixth organization, i = 5, lands in row 1, column 1, counted
        // from 0.
        chips->addWidget(chip, i / 4, i % 4);
    }
    m_chips->setVisible(!m_linked.isEmpty());
}

// Each statusCard call stores its value label in a member through the last argument. showFigures
// writes to all four, so it must not run before this.
QWidget *TransactionSynchronization::buildStatusCards()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(SyncWidgets::heading(QStringLiteral("Sync Figures")));
    heading->addWidget(SyncWidgets::sampleMark(QStringLiteral("syncFiguresSample")));
    heading->addStretch(1);
    column->addLayout(heading);
    auto *grid = new QGridLayout;
    grid->setSpacing(24);
    grid->addWidget(SyncWidgets::statusCard(QStringLiteral("Pending Sync"), QStringLiteral("⏳"),
                        "warning", QStringLiteral("syncPendingValue"), &m_pendingValue),
        0, 0);
    grid->addWidget(SyncWidgets::statusCard(QStringLiteral("Synced Today"), QStringLiteral("✔"),
                        "positive", QStringLiteral("syncSyncedValue"), &m_syncedValue),
        0, 1);
    grid->addWidget(SyncWidgets::statusCard(QStringLiteral("Failed Sync"), QStringLiteral("⚠"),
                        "negative", QStringLiteral("syncFailedValue"), &m_failedValue),
        0, 2);
    grid->addWidget(SyncWidgets::statusCard(QStringLiteral("Last Sync"), QStringLiteral("🕘"),
                        "link", QStringLiteral("syncLastSyncValue"), &m_lastSyncValue),
        0, 3);
    column->addLayout(grid);
    return section;
}

// Copies the figures to the cards and, for pending and synced, also to the captions of the table's
// tab buttons, so the two places show the same numbers.
void TransactionSynchronization::showFigures()
{
    m_pendingValue->setText(QString::number(m_pendingCount));
    m_syncedValue->setText(QString::number(m_syncedCount));
    m_failedValue->setText(QString::number(m_failedCount));
    m_lastSyncValue->setText(m_lastSyncTime);
    m_tables->setCounts(m_pendingCount, m_syncedCount);
}

// Creates both states of the section together, the progress bar with its lines and the idle box;
// showProgress decides which of them is visible.
QWidget *TransactionSynchronization::buildProgressSection()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(SyncWidgets::heading(QStringLiteral("⟳  Synchronization Status")));
    m_progressLine = SyncWidgets::muted(QString(), QStringLiteral("syncProgressLine"));
    column->addWidget(m_progressLine);
    m_progressBar = new QProgressBar(section);
    m_progressBar->setObjectName(QStringLiteral("syncProgressBar"));
    // m_syncPercent goes into the bar unchanged, so the range has to be that of a percentage.
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    column->addWidget(m_progressBar);
    m_progressText = SyncWidgets::muted(QString(), QStringLiteral("syncProgressText"));
    column->addWidget(m_progressText);
    QFrame *idle = SyncWidgets::tinted(QStringLiteral("syncIdleBox"), "muted");
    auto *line = new QHBoxLayout(idle);
    line->addWidget(SyncWidgets::text(
        QStringLiteral("ℹ  No transactions are exchanged with linked organizations yet"),
        TypeScale::Size::Body, "text", false, QStringLiteral("syncIdleText")));
    m_upToDate = idle;
    column->addWidget(idle);
    return section;
}

// Draws the state held in m_syncing and m_syncPercent. The bar and its text are visible only
// during a run and the idle box only outside one. The sync button is disabled and shows dots for
// the duration.
void TransactionSynchronization::showProgress()
{
    m_progressLine->setText(m_syncing ? QStringLiteral("Synchronizing transactions...")
                                      : QStringLiteral("Synchronization is not available yet"));
    m_progressBar->setVisible(m_syncing);
    m_progressText->setVisible(m_syncing);
    m_upToDate->setVisible(!m_syncing);
    m_progressBar->setValue(m_syncPercent);
    // Only %1 is a place marker here; the second percent sign stays in the text, so 40 reads "40%
    // Complete".
    m_progressText->setText(QStringLiteral("%1% Complete").arg(m_syncPercent));
    m_syncButton->setEnabled(!m_syncing);
    m_syncButton->setText(m_syncing ? QStringLiteral("…") : QStringLiteral("⟳"));
}

// The tiles reuse paths that exist elsewhere on the page: one starts the manual sync like the
// button in the top bar, and two open tabs through selectTab. Resolving conflicts only shows a
// message.
QWidget *TransactionSynchronization::buildQuickActions()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(SyncWidgets::heading(QStringLiteral("Quick Actions")));
    auto *row = new QHBoxLayout;
    QPushButton *force = SyncWidgets::actionTile(QStringLiteral("Force Sync All"),
        QStringLiteral("Synchronize all pending transactions"), QStringLiteral("⟳"), "link",
        QStringLiteral("syncForceAll"));
    connect(force, &QPushButton::clicked, this, &TransactionSynchronization::startManualSync);
    QPushButton *conflicts = SyncWidgets::actionTile(QStringLiteral("Resolve Conflicts"),
        QStringLiteral("Fix synchronization conflicts"), QStringLiteral("🔧"), "warning",
        QStringLiteral("syncResolveConflicts"));
    connect(conflicts, &QPushButton::clicked, this, [this] {
        showMessage(QStringLiteral("Conflict resolution is not available; nothing was changed"));
    });
    QPushButton *settings = SyncWidgets::actionTile(QStringLiteral("Sync Settings"),
        QStringLiteral("Configure synchronization options"), QStringLiteral("⚙"), "brand",
        QStringLiteral("syncOpenSettings"));
    connect(
        settings, &QPushButton::clicked, this, [this] { selectTab(QStringLiteral("settings")); });
    QPushButton *logs = SyncWidgets::actionTile(QStringLiteral("View Logs"),
        QStringLiteral("Check synchronization history"), QStringLiteral("☰"), "positive",
        QStringLiteral("syncViewLogs"));
    connect(logs, &QPushButton::clicked, this, [this] { selectTab(QStringLiteral("logs")); });
    for (QPushButton *tile : {force, conflicts, settings, logs})
        row->addWidget(tile, 1);
    column->addLayout(row);
    return section;
}

// Lists switches that cannot stay on. Each row of the table below carries the switch's object name
// and the message given when somebody clicks it.
QWidget *TransactionSynchronization::buildSettingsTab()
{
    QFrame *card = SyncWidgets::card(QStringLiteral("syncSettingsTab"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(SyncWidgets::heading(QStringLiteral("Synchronization Settings")));
    const struct
    {
        const char *title;
        const char *description;
        const char *name;
        const char *refusal;
    } settings[] = {
        {"Auto Synchronization", "Automatically sync transactions in real-time", "syncAutoSwitch",
            "Automatic synchronization is not available; nothing was changed"},
        {"Sync on Startup", "Synchronize transactions when app starts", "syncStartupSwitch",
            "Sync on startup is not available; nothing was changed"},
        {"Background Sync", "Continue syncing when app is in background", "syncBackgroundSwitch",
            "Background sync is not available; nothing was changed"},
    };
    for (const auto &setting : settings) {
        QWidget *row = SyncWidgets::settingRow(QString::fromUtf8(setting.title),
            QString::fromUtf8(setting.description), QString::fromUtf8(setting.name));
        // settingRow returns only the row, so the switch is fetched by the name that was passed
        // in.
        auto *toggle = row->findChild<QCheckBox *>(QString::fromUtf8(setting.name));
        // None of them can be turned on yet: the switch goes back and says why.
        connect(toggle, &QCheckBox::clicked, this,
            [this, toggle, refusal = QString::fromUtf8(setting.refusal)] {
                // The handler listens to clicked, which is emitted for the user's click but not
                // for setChecked, so switching back here does not call it again.
                toggle->setChecked(false);
                showMessage(refusal);
            });
        column->addWidget(row);
    }
    column->addStretch(1);
    return card;
}

// Shared by the history and logs tabs, which differ only in their texts and object name.
QWidget *TransactionSynchronization::buildPlainTab(
    const QString &title, const QString &line, const QString &objectName)
{
    QFrame *card = SyncWidgets::card(objectName);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(SyncWidgets::heading(title));
    column->addWidget(SyncWidgets::muted(line));
    column->addStretch(1);
    return card;
}

// Fetches the linked organizations and, after that, sets the figures. `sayRefreshed` is set by the
// menu's Refresh, so the automatic load on first show stays silent when it succeeds or fails.
void TransactionSynchronization::loadSyncData(bool sayRefreshed)
{
    const QString id = m_organizationId;
    // The figures are fixed sample values set after a short wait, not results of the request.
    // Being a lambda, the step can follow either path below, with or without a request.
    const auto figures = [this] {
        clock()->after(kFiguresAfterMs, this, [this] {
            m_lastSyncTime = QStringLiteral("2 minutes ago");
            m_pendingCount = 15;
            m_syncedCount = 1247;
            m_failedCount = 3;
            showFigures();
        });
    };
    // Without an id there is nothing to ask for: the sample figures are still shown, but no
    // request is made and linkedOrganizationsLoaded is not emitted.
    if (id.isEmpty()) {
        figures();
        return;
    }
    runAsync(
        this, [id] { return ConnectionRequestService::getLinkedOrganizations(id); },
        [this, figures, sayRefreshed](const AsyncResult<RowList> &result) {
            // Only a successful result replaces m_linked; after an error the organizations shown
            // before remain, and the error goes to the console.
            if (result.ok()) {
                m_linked = result.value();
                showLinked();
                if (sayRefreshed)
                    showMessage(QStringLiteral("Data refreshed"));
            } else {
                Console::print(
                    QStringLiteral("Error loading connected organizations: ") + result.error());
                if (sayRefreshed)
                    showMessage(QStringLiteral("Could not refresh the linked organizations"));
            }
            // Emitted after a failure as well, so a listener learns that the request has ended,
            // not that it worked.
            emit linkedOrganizationsLoaded();
            figures();
        });
}

// Plays a progress display without exchanging anything. All its steps are scheduled up front on
// the page's clock, and each one only changes the state and calls showProgress.
void TransactionSynchronization::startManualSync()
{
    // The top bar's button is disabled during a run, but the "Force Sync All" tile is not. Without
    // this check a second run would mix its steps with those of the first.
    if (m_syncing)
        return;
    m_syncing = true;
    m_syncPercent = 0;
    showProgress();
    showMessage(QStringLiteral("Starting manual synchronization..."));
    // Eleven steps show 0 to 100 percent in tens: step 0 comes after one kStepMs, step 4 shows 40
    // percent after five, and step 10 shows 100 percent after eleven.
    for (int step = 0; step <= 10; ++step)
        clock()->after(kStepMs * (step + 1), this, [this, step] {
            m_syncPercent = step * 10;
            showProgress();
        });
    // Waits kFiguresAfterMs longer than the last step, so the full bar can be seen before the
    // section returns to idle.
    clock()->after(kStepMs * 11 + kFiguresAfterMs, this, [this] {
        m_syncing = false;
        m_syncPercent = 0;
        showProgress();
        showMessage(kNothingSynchronized);
    });
}

// Offers the names in m_linked as they are at this moment; an organization loaded while the picker
// is open is not added to it.
void TransactionSynchronization::showOrganizationSelection()
{
    QStringList names;
    QHash<QString, QString> details;
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (const Row &linked : std::as_const(m_linked)) {
        const QString name = linked.value(QStringLiteral("organizationName")).toString();
        names << name;
        // The details are keyed by name, so of two organizations with the same name the later
        // one's industry and location are kept, while `names` lists both.
        details.insert(name,
            linked.value(QStringLiteral("industry")).toString() + QStringLiteral(" • ")
                + linked.value(QStringLiteral("location")).toString());
    }
    AccountPickerOptions options;
    options.accountGroups = details;
    options.loadGroupNames = [] { return QStringList(); };
    // The placeholder text is not an organization, so it is not passed on as the current choice.
    if (m_selectedOrganization != kNoneChosen)
        options.selectedValue = m_selectedOrganization;
    AccountSelectionBottomSheet::show(
        this, names,
        [this](const QString &name) {
            m_selectedOrganization = name;
            // Redraws the selector with the new name before the message appears. The choice is
            // held in this page only; nothing here stores it.
            showLinked();
            showMessage(
                QStringLiteral("Organization \"%1\" selected for synchronization").arg(name));
        },
        QStringLiteral("Organization"), options);
}

void TransactionSynchronization::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Loaded once shown, so its waits run on the clock of the navigator showing it.
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    loadSyncData();
}

// Switches between a narrow and a wide arrangement. A width of exactly kWideFrom still counts as
// narrow.
void TransactionSynchronization::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool wide = width() > kWideFrom;
    m_content->setMaximumWidth(wide ? 1400 : 900);
    // The parent of m_content is the holder inside the scroll area, so these margins lie around
    // the centred content: 40 at the sides when wide, 16 otherwise, and 32 above and below in both
    // cases.
    m_content->parentWidget()->layout()->setContentsMargins(wide ? 40 : 16, 32, wide ? 40 : 16, 32);
}

// Paints from back to front: the opaque page colour, the faint gradient, and then the dots if
// drawsParticles allows them.
void TransactionSynchronization::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    // A faint wash of the accent, the brand and the negative over the page.
    const auto faint = [this](AppTheme::Role role) {
        QColor colour = AppTheme::color(role, this);
        // An alpha of 26 out of 255 is about 10 percent, so the page colour painted underneath
        // still dominates.
        colour.setAlpha(26);
        return colour;
    };
    gradient.setColorAt(0, faint(AppTheme::Role::Accent));
    gradient.setColorAt(0.5, faint(AppTheme::Role::Brand));
    gradient.setColorAt(1, faint(AppTheme::Role::Negative));
    // Has to come before the gradient, which is nearly transparent and needs an opaque ground.
    painter.fillRect(rect(), AppTheme::color(AppTheme::Role::Page, this));
    painter.fillRect(rect(), gradient);
    if (!drawsParticles())
        return;
    // A fixed scatter of faint dots, the same on every paint.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor dot = AppTheme::color(AppTheme::Role::OnFill, this);
    dot.setAlpha(26);
    painter.setBrush(dot);
    // The multipliers spread the dots and the remainder folds them back into the page. On a page
    // of 1000 by 800, i = 30 gives x = 1110 % 1000 = 110 and y = 2190 % 800 = 590. The radii run
    // through 1, 2 and 3. qMax avoids a division by zero while the page has no size. Positions
    // depend only on i and the size, so dots move only on a resize.
    for (int i = 0; i < 50; ++i)
        painter.drawEllipse(QPointF((37 * i) % qMax(1, width()), (73 * i) % qMax(1, height())),
            i % 3 + 1, i % 3 + 1);
}

} // namespace torvane
