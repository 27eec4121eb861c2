/*
 * Drives the screen that connects to Tally, reads the company, previews a financial year and runs
 * a full sync. Service calls go through runAsync; their callbacks change the member state, and
 * refresh() then redraws the panels from it. The usual path is testConnection, then
 * loadCompanyData, then loadPreviewData with its master and voucher fetches, whose result goes to
 * the preview table. The sync button opens once connected with a preview at hand. Preview and sync
 * both load the company first if it is not there yet.
 */
#include "ui/tally/tally_sync_import.h"

#include "core/number_text.h"
#include "core/zamko_logger.h"
#include "services/tally/tally_connection.h"
#include "services/tally/tally_http_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tally/tally_financial_year.h"
#include "ui/tally/tally_preview_data.h"
#include "ui/tally/tally_preview_table.h"
#include "ui/tally/tally_sync_sheets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

namespace {

const QString kTag = QStringLiteral("TallySyncImport");

QLabel *text(const QString &value, const char *ink = "text", bool bold = false,
    const QString &objectName = {})
{
    auto *label = new GlyphLabel(value);
    TextLook::set(label, ink, bold);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QLabel *tallyHeading(const QString &value, TypeScale::Size size)
{
    return TextLook::label(value, size, "text", true);
}

// `tone` is the fill: "link" or "emerald".
QPushButton *actionButton(const QString &objectName, const char *tone)
{
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "tallyAction");
    button->setProperty("tone", tone);
    return button;
}

// Missing and empty values both become N/A here, unlike in the preview table, where an empty text
// stays empty.
QString companyText(const Row &company, const char *key)
{
    const QString value = company.value(QString::fromLatin1(key)).toString();
    return value.isEmpty() ? QStringLiteral("N/A") : value;
}

// The nine master fetches of a preview run, in the order they start.
QList<std::function<Row()>> masterFetches(const QString &firstDay, const QString &lastDay)
{
    // Positions carry meaning: results are stored under the same index, fetchVouchers reads
    // groups, ledgers and items as 0, 1 and 2, and TallyPreviewData::assemble receives the list in
    // this order. The calls that need dates capture copies, since they run after this function has
    // returned.
    return {&TallyHTTPService::fetchGroups, &TallyHTTPService::fetchLedgers,
        &TallyHTTPService::fetchItems, &TallyHTTPService::fetchUnits,
        &TallyHTTPService::fetchEmployees,
        [firstDay, lastDay] { return TallyHTTPService::fetchGodowns(firstDay, lastDay); },
        &TallyHTTPService::fetchCostCenters,
        [firstDay, lastDay] { return TallyHTTPService::fetchPayrollSummary(firstDay, lastDay); },
        [firstDay, lastDay] {
            return TallyHTTPService::fetchAttendanceRegister(firstDay, lastDay);
        }};
}

// Why a fetch gave nothing: the error it raised or the one its result names; empty when it read.
QString fetchError(const AsyncResult<Row> &result)
{
    // Two layers can fail: the call itself, or a call that came back with a result not marked as
    // success. A result without a success entry counts as failed.
    if (!result.ok())
        return result.error();
    if (result.value().value(QStringLiteral("success")).toBool())
        return QString();
    const QString error = result.value().value(QStringLiteral("error")).toString();
    // The text must not be empty here, because callers take an empty string to mean that the fetch
    // succeeded.
    return error.isEmpty() ? QStringLiteral("Tally gave no answer") : error;
}

struct Step
{
    const char *status;
    const char *detail;
};

// Indexed by m_currentStep, from 0 for the start to 4 for processing, which is why there are five
// entries for a total of four steps. extractionProgress clamps its index to this range, so the
// bound there must follow a change in length.
const Step kSteps[] {
    {"Initializing data extraction...", "Preparing to fetch complete financial year data"},
    {"Loading Company Information...", "Fetching company details and financial year"},
    {"Fetching Master Data...", "Loading Groups, Ledgers, and Items in parallel"},
    {"Extracting Transaction Data...", "Fetching vouchers - optimized for speed"},
    {"Processing Data...", "Categorizing vouchers by type"}};

} // namespace

// The panels are built once, and the closing refresh() fills in their texts and states. It touches
// nearly every widget member, so it has to stay after the last of them is created.
TallySyncImport::TallySyncImport(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("TallySyncImport"));
    // A financial year is held as the calendar year it starts in: 2024 means 2024-2025, as the log
    // lines write it.
    m_financialYear = TallyFinancialYear::startYearOf(clock()->now().date());

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);
    column->addWidget(buildHeader());
    auto *panels = new QHBoxLayout;
    panels->setSpacing(16);
    panels->addWidget(buildConnectionPanel(), 1);
    panels->addWidget(buildSyncPanel(), 1);
    column->addLayout(panels);

    QVBoxLayout *companyColumn = nullptr;
    // card() sets companyColumn through its reference parameter, so the pointer is usable only
    // after this call.
    column->addWidget(
        card(QStringLiteral("🏢  Company Info"), QStringLiteral("companyPanel"), companyColumn));
    m_companyBody = new QVBoxLayout;
    companyColumn->addLayout(m_companyBody);

    QVBoxLayout *previewColumn = nullptr;
    QWidget *previewPanel = card(QString(), QStringLiteral("previewPanel"), previewColumn);
    auto *previewTitle = new QHBoxLayout;
    previewTitle->addWidget(
        tallyHeading(QStringLiteral("Data Preview"), TypeScale::Size::Subtitle), 1);
    auto *reload = new QToolButton;
    reload->setObjectName(QStringLiteral("reloadPreview"));
    reload->setText(QStringLiteral("⟳"));
    reload->setToolTip(QStringLiteral("Reload preview"));
    reload->setAccessibleName(reload->toolTip());
    connect(reload, &QToolButton::clicked, this, [this] {
        // This button is not disabled by refresh(), so the conditions are checked on the click: it
        // does nothing before a first preview exists or while one is loading.
        if (m_previewData && !m_loadingPreview)
            loadPreviewData();
    });
    previewTitle->addWidget(reload);
    previewColumn->addLayout(previewTitle);
    m_previewBody = new QVBoxLayout;
    previewColumn->addLayout(m_previewBody);
    column->addWidget(previewPanel);

    m_table = new TallyPreviewTable;
    m_table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    column->addWidget(m_table);

    m_result = new QFrame;
    m_result->setObjectName(QStringLiteral("syncResultPanel"));
    m_result->setProperty("look", "dashboardCard");
    auto *resultColumn = new QVBoxLayout(m_result);
    m_resultTitle = TextLook::label(
        QString(), TypeScale::Size::Subtitle, "emerald", true, QStringLiteral("syncResultTitle"));
    m_resultText = text(QString(), "muted", false, QStringLiteral("syncResultText"));
    resultColumn->addWidget(m_resultTitle);
    resultColumn->addWidget(m_resultText);
    column->addWidget(m_result);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tallySyncBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // QScrollArea needs the content's layout in place before setWidget, or the content would not
    // show, so this comes after the page is assembled.
    scroll->setWidget(content);
    m_frame = new WorkingScreenFrame(m_organization,
        {.shortTitle = QStringLiteral("Tally Sync"), .collapsibleSidebar = true}, scroll, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    refresh();
    ZamkoLogger::info(QStringLiteral("Tally Sync Import screen initialized"), kTag);
}

// A non-zero m_ticker is a tick still waiting, which must not fire for a destroyed screen.
TallySyncImport::~TallySyncImport()
{
    if (m_ticker)
        clock()->cancel(m_ticker);
}

void TallySyncImport::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("TallySyncImport"),
        [](const DestinationArgs &args) { return new TallySyncImport(args.organization); });
}

// Looked up on each call and not stored, because the screen may be constructed before it sits
// under a Navigator. Without one, Clock::orSystem receives null and supplies the clock.
Clock *TallySyncImport::clock() const
{
    Navigator *navigator = Navigator::of(this);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

// The caller receives the frame as return value and its layout through column, to add content to.
// An empty title adds no heading; the preview panel uses that to build its own title row with the
// reload button.
QWidget *TallySyncImport::card(
    const QString &title, const QString &objectName, QVBoxLayout *&column)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    // The page scrolls rather than squeezing a panel below its natural height.
    frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    frame->setProperty("look", "card");
    column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    if (!title.isEmpty())
        column->addWidget(tallyHeading(title, TypeScale::Size::Subtitle));
    return frame;
}

QWidget *TallySyncImport::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *badge = new GlyphLabel(QStringLiteral("⟳"));
    badge->setProperty("look", "tallyBadge");
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);
    auto *titles = new QVBoxLayout;
    titles->addWidget(tallyHeading(QStringLiteral("Tally Direct Sync"), TypeScale::Size::Headline));
    titles->addWidget(text(
        QStringLiteral("Reads the open company from Tally Prime when asked; nothing is stored"),
        "muted"));
    row->addLayout(titles, 1);
    return header;
}

// Builds the widgets without text: the status, its tone, and the button's label and enabled state
// come from refresh().
QWidget *TallySyncImport::buildConnectionPanel()
{
    QVBoxLayout *column = nullptr;
    QWidget *panel
        = card(QStringLiteral("📡  Connection Status"), QStringLiteral("connectionPanel"), column);
    m_status = new GlyphLabel;
    m_status->setObjectName(QStringLiteral("connectionStatus"));
    m_status->setProperty("look", "tallyStatus");
    m_status->setWordWrap(true);
    column->addWidget(m_status);
    m_connect = actionButton(QStringLiteral("connectButton"), "link");
    connect(m_connect, &QPushButton::clicked, this, &TallySyncImport::testConnection);
    column->addWidget(m_connect);
    return panel;
}

// Holds the progress box, the year field and the two actions. The box is hidden outside a sync,
// and all changing texts are left to refresh().
QWidget *TallySyncImport::buildSyncPanel()
{
    QVBoxLayout *column = nullptr;
    QWidget *panel
        = card(QStringLiteral("⟳  Data Synchronization"), QStringLiteral("syncPanel"), column);
    m_progressBox = new QWidget;
    auto *progress = new QVBoxLayout(m_progressBox);
    progress->setContentsMargins(0, 0, 0, 0);
    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(QStringLiteral("syncProgressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(6);
    m_progressText = text(QString(), "muted", false, QStringLiteral("syncProgressText"));
    progress->addWidget(m_progressBar);
    progress->addWidget(m_progressText);
    column->addWidget(m_progressBox);

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(text(QStringLiteral("📅  Financial Year:")));
    m_yearBox = new QPushButton;
    m_yearBox->setObjectName(QStringLiteral("financialYearBox"));
    m_yearBox->setProperty("look", "tallyField");
    connect(m_yearBox, &QPushButton::clicked, this, &TallySyncImport::chooseFinancialYear);
    yearRow->addWidget(m_yearBox);
    yearRow->addStretch(1);
    column->addLayout(yearRow);

    auto *buttons = new QHBoxLayout;
    m_preview = actionButton(QStringLiteral("previewDataButton"), "link");
    connect(m_preview, &QPushButton::clicked, this, &TallySyncImport::loadPreviewData);
    m_sync = actionButton(QStringLiteral("startSyncButton"), "emerald");
    connect(m_sync, &QPushButton::clicked, this, &TallySyncImport::startSync);
    buttons->addWidget(m_preview, 1);
    buttons->addWidget(m_sync, 1);
    column->addLayout(buttons);
    return panel;
}

// The one place where state becomes visible; code that changes a member calls this afterwards. It
// is safe to call at any time after construction, but it rebuilds the contents of the company and
// preview panels, so widgets inside those must not be held across a call.
void TallySyncImport::refresh()
{
    m_status->setText(
        (m_connected ? QStringLiteral("✔  ") : QStringLiteral("⚠  ")) + m_connectionStatus);
    AppStyleSheet::setState(m_status, "tone", m_connected ? "positive" : "warning");
    m_connect->setText(m_connecting ? QStringLiteral("Connecting...")
            : m_connected           ? QStringLiteral("✔  Connected")
                                    : QStringLiteral("Connect"));
    // Once connected, the button stays locked until m_connected falls back to false.
    m_connect->setEnabled(!m_connecting && !m_connected);

    m_progressBox->setVisible(m_syncing);
    // Progress runs from 0 to 1 and the cast drops any fraction of a percent: 0.5 gives 50.
    const int percent = int(m_syncProgress * 100);
    m_progressBar->setValue(percent);
    m_progressText->setText(QStringLiteral("%1% Complete").arg(percent));
    m_yearBox->setText(TallyFinancialYear::label(m_financialYear) + QStringLiteral("  ▾"));
    m_preview->setText(
        m_loadingPreview ? QStringLiteral("Loading...") : QStringLiteral("Preview Data"));
    // A preview needs a connection and must not overlap a sync or another preview run.
    m_preview->setEnabled(m_connected && !m_syncing && !m_loadingPreview);
    m_sync->setText(m_syncing ? QStringLiteral("Syncing...") : QStringLiteral("Start Sync"));
    // Sync also waits for a loaded preview, so connecting alone does not open it.
    m_sync->setEnabled(m_connected && !m_syncing && m_previewData.has_value());

    refreshCompanyPanel();
    refreshPreviewPanel();
    m_table->setLoading(m_loadingPreview);
    refreshResultPanel();
}

void TallySyncImport::refreshCompanyPanel()
{
    clearLayout(m_companyBody);
    if (!m_companyInfo) {
        auto *hint
            = new GlyphLabel(QStringLiteral("ⓘ  Click \"Company Info\" to load complete details"));
        hint->setObjectName(QStringLiteral("companyHint"));
        hint->setProperty("look", "tallyHint");
        m_companyBody->addWidget(hint);
        return;
    }
    const std::pair<const char *, const char *> fields[] {{"Company", "name"},
        {"Financial Year", "financialYear"}, {"Currency", "currency"}, {"GST Number", "gstNumber"},
        {"State", "state"}, {"Country", "country"}, {"Mobile", "mobile"}, {"Email", "email"},
        {"Address", "address"}};
    auto *grid = new QGridLayout;
    // The bound 9 is the length of fields and has to change with it. Three boxes go in a row:
    // index 4, State, lands in row 1, column 1, counting from 0.
    for (int i = 0; i < 9; ++i) {
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("companyCard"));
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        box->setProperty("look", "tallyBox");
        auto *lines = new QVBoxLayout(box);
        lines->addWidget(TextLook::label(
            QString::fromLatin1(fields[i].first), TypeScale::Size::Caption, "muted"));
        // The object name is built from the caption without spaces, so GST Number becomes
        // companyGSTNumber; changing a caption changes the name as well.
        QLabel *value = text(companyText(*m_companyInfo, fields[i].second), "text", true,
            QStringLiteral("company") + QString::fromLatin1(fields[i].first).remove(u' '));
        // With no wrapping and a minimum width of 1, a long address is cut off instead of widening
        // its column and pushing the others aside.
        value->setWordWrap(false);
        value->setMinimumWidth(1);
        lines->addWidget(value);
        grid->addWidget(box, i / 3, i % 3);
    }
    m_companyBody->addLayout(grid);
}

// Built anew on each refresh while a preview loads, from m_currentStep and m_totalSteps.
QWidget *TallySyncImport::extractionProgress()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("extractionProgress"));
    auto *column = new QVBoxLayout(box);
    column->addWidget(text(QStringLiteral("☁  Extracting Tally Data"), "text", true));
    column->addWidget(text(QStringLiteral("Processing complete financial year data..."), "muted"));
    auto *bar = new QProgressBar;
    bar->setRange(0, m_totalSteps);
    bar->setValue(m_currentStep);
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    column->addWidget(bar);
    auto *counters = new QHBoxLayout;
    counters->addWidget(text(QStringLiteral("Step %1 of %2").arg(m_currentStep).arg(m_totalSteps),
                            "text", false, QStringLiteral("extractionStep")),
        1);
    // Whole-number division, so step 2 of 4 gives 50%. m_totalSteps must not be 0 here;
    // loadPreviewData sets it before the first step is drawn.
    counters->addWidget(text(QStringLiteral("%1%").arg(m_currentStep * 100 / m_totalSteps), "text",
        false, QStringLiteral("extractionPercent")));
    column->addLayout(counters);
    const Step &step = kSteps[qBound(0, m_currentStep, 4)];
    column->addWidget(text(QStringLiteral("● ") + QString::fromUtf8(step.status), "text", true,
        QStringLiteral("extractionStatus")));
    column->addWidget(
        text(QString::fromUtf8(step.detail), "muted", false, QStringLiteral("extractionDetail")));
    return box;
}

// Needs m_previewData to be set, as it is dereferenced unchecked; refreshPreviewPanel checks that
// first.
QWidget *TallySyncImport::previewCard(int index)
{
    const TallyPreviewData::Card &traits = TallyPreviewData::cards()[index];
    const Row &data = *m_previewData;
    const int count = TallyPreviewData::count(data, traits.key);
    // The sum is worked out only for cards that show one. Below, it appears on the side the card
    // is marked for and the other side shows zero, so a credit card has its sum under Total Credit
    // and zero under Total Debit.
    const double sum
        = traits.creditSum || traits.debitSum ? TallyPreviewData::sum(data, traits.key) : 0;
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("previewCard") + QString(traits.title).remove(u' '));
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    box->setProperty("look", "featureTile");
    auto *column = new QVBoxLayout(box);
    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(TextLook::label(QString::number(count), TypeScale::Size::Title,
        count == 0 ? "negative" : "text", true, QStringLiteral("cardCount")));
    titles->addWidget(text(traits.title, "muted"));
    top->addLayout(titles, 1);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("cardRefresh"));
    // While this card's fetch runs the sign changes, but the button stays clickable;
    // refreshSingleWidget ignores the extra clicks.
    refresh->setText(
        m_refreshing.contains(traits.title) ? QStringLiteral("…") : QStringLiteral("⟳"));
    refresh->setAccessibleName(QStringLiteral("Refresh ") + traits.title);
    // The handler gets its own copy of the title. That text identifies the card in
    // refreshSingleWidget, in m_refreshing and in TallyPreviewData, so it is more than a caption.
    const QString title = traits.title;
    connect(refresh, &QToolButton::clicked, this, [this, title] { refreshSingleWidget(title); });
    top->addWidget(refresh, 0, Qt::AlignTop);
    column->addLayout(top);
    auto *figures = new QHBoxLayout;
    figures->addWidget(TextLook::label(
        QStringLiteral("Total Credit\n") + NumberText::wholeRupees(traits.creditSum ? sum : 0),
        TypeScale::Size::Caption, "emerald", false, QStringLiteral("cardCredit")));
    figures->addWidget(TextLook::label(
        QStringLiteral("Total Debit\n") + NumberText::wholeRupees(traits.debitSum ? sum : 0),
        TypeScale::Size::Caption, "pink", false, QStringLiteral("cardDebit")));
    column->addLayout(figures);
    return box;
}

void TallySyncImport::refreshPreviewPanel()
{
    clearLayout(m_previewBody);
    // Loading is tested before the data, so a reload hides the existing cards behind the progress
    // box. If it fails, the old cards come back, because m_previewData was not touched.
    if (m_loadingPreview) {
        m_previewBody->addWidget(extractionProgress());
        return;
    }
    if (!m_previewData) {
        QLabel *hint = text(QStringLiteral("Click \"Preview Data\" to load data preview"), "muted",
            false, QStringLiteral("previewHint"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setFixedHeight(200);
        m_previewBody->addWidget(hint);
        return;
    }
    auto *grid = new QGridLayout;
    // Six cards to a row: index 7 goes to row 1, column 1, counting from 0.
    for (int i = 0; i < TallyPreviewData::cards().size(); ++i)
        grid->addWidget(previewCard(i), i / 6, i % 6);
    m_previewBody->addLayout(grid);
}

void TallySyncImport::refreshResultPanel()
{
    m_result->setVisible(m_syncResult.has_value());
    if (!m_syncResult)
        return;
    const QVariant success = m_syncResult->value(QStringLiteral("success"));
    // The entry must be an actual bool. A text such as "true" would convert to true as well, but
    // counts as a failure here.
    const bool read = success.typeId() == QMetaType::Bool && success.toBool();
    // The sync reads and counts; nothing is imported, so the title claims no import.
    m_resultTitle->setText(
        read ? QStringLiteral("✔  Read from Tally") : QStringLiteral("✖  Sync Failed"));
    AppStyleSheet::setState(m_resultTitle, "ink", read ? "emerald" : "negative");
    const QString message = m_syncResult->value(QStringLiteral("message")).toString();
    // The presence of the key decides, not its content: an empty message is shown as empty, and
    // the error text is used only when there is no message entry at all.
    m_resultText->setText(m_syncResult->contains(QStringLiteral("message"))
            ? message
            : m_syncResult->value(QStringLiteral("error")).toString());
}

// Runs in two stages: first whether Tally answers at all, then the company data. m_connecting
// stays set across both and is cleared by connectionFailed or loadCompanyData, which keeps the
// button locked in between.
void TallySyncImport::testConnection()
{
    ZamkoLogger::info(QStringLiteral("Starting Tally connection test"), kTag);
    m_connecting = true;
    m_connectionStatus = QStringLiteral("Connecting to Tally Prime...");
    refresh();
    runAsync(
        this, [] { return TallyHTTPService::checkTallyConnection(); },
        [this](const AsyncResult<bool> &answered) {
            // An error means the check itself broke off, while a false answer further down means
            // it ran and found no Tally. Both end in connectionFailed with different texts.
            if (!answered.ok())
                return connectionFailed(QStringLiteral("Connection failed: ") + answered.error());
            ZamkoLogger::info(QStringLiteral("Connection test result: %1")
                                  .arg(answered.value() ? "true" : "false"),
                kTag);
            if (!answered.value())
                return connectionFailed(QStringLiteral("Cannot connect to Tally. Make sure Tally "
                                                       "Prime is running on port %1.")
                                            .arg(TallyConnection::fromSettings().port));
            ZamkoLogger::info(QStringLiteral("Tally connection successful"), kTag);
            // Starting over at 0 means that a later failure is again treated as the first one and
            // opens the shorter sheet.
            m_connectionAttempts = 0;
            m_connectionStatus = QStringLiteral("Loading company information...");
            refresh();
            // The callback runs after success and failure alike, so it checks m_connected before
            // reporting success.
            loadCompanyData([this] {
                if (m_connected)
                    MessageComponent::success(
                        this, QStringLiteral("Connected and company data loaded!"));
            });
        });
}

// Counts the attempt, resets the flags and redraws before a sheet opens, so the panel already
// shows the failure behind it. The first failure opens the connection sheet; the second and later
// ones open the troubleshooting guide.
void TallySyncImport::connectionFailed(const QString &status)
{
    ++m_connectionAttempts;
    ZamkoLogger::warning(
        QStringLiteral("Tally connection failed (attempt %1)").arg(m_connectionAttempts), kTag);
    m_connecting = false;
    m_connected = false;
    m_connectionStatus = status;
    refresh();
    if (m_connectionAttempts == 1)
        TallySyncSheets::connectionFailed(this);
    else
        TallySyncSheets::troubleshootingGuide(this);
}

// Shared by connecting, previewing and syncing. `then` runs whatever the outcome, so callers have
// to look at m_companyInfo or m_connected themselves to learn how it went.
void TallySyncImport::loadCompanyData(std::function<void()> then)
{
    runAsync(
        this, [] { return TallyHTTPService::fetchCompanyInfo(); },
        [this, then = std::move(then)](const AsyncResult<Row> &result) {
            // A failed call leaves an invalid QVariant, so one type check separates three cases: a
            // clear yes, a clear no, and no usable answer.
            const QVariant success
                = result.ok() ? result.value().value(QStringLiteral("success")) : QVariant();
            m_connecting = false;
            if (success.typeId() == QMetaType::Bool && success.toBool()) {
                m_companyInfo = result.value().value(QStringLiteral("company")).toMap();
                m_connected = true;
                m_connectionStatus = QStringLiteral("Connected to Tally Prime successfully!");
            } else {
                // A failed reload does not drop a working connection: with company data already
                // held the screen stays connected, and the old data remains. On a first connect
                // both are missing, so it stays disconnected.
                m_connected = m_connected && m_companyInfo.has_value();
                if (success.typeId() == QMetaType::Bool)
                    m_connectionStatus = QStringLiteral("Failed to load company info: ")
                        + result.value().value(QStringLiteral("error")).toString();
                else
                    m_connectionStatus = QStringLiteral("Error loading company info: ")
                        + (result.ok()
                                ? QStringLiteral("the answer says neither success nor failure")
                                : result.error());
            }
            // The redraw precedes the callback, which may show a message or start the next stage
            // from the new state.
            refresh();
            then();
        });
}

// Goes through refresh() so that the progress box is rebuilt with the new step.
void TallySyncImport::setStep(int step)
{
    m_currentStep = step;
    refresh();
}

void TallySyncImport::loadPreviewData()
{
    ZamkoLogger::info(QStringLiteral("Starting preview data load for FY %1-%2")
                          .arg(m_financialYear)
                          .arg(m_financialYear + 1),
        kTag);
    // Set before the first setStep, since the progress box is drawn only while this flag is on.
    // From here, each path that ends the run has to clear it, or the preview button would stay
    // locked.
    m_loadingPreview = true;
    // Must come before setStep(0), whose redraw divides by it.
    m_totalSteps = 4;
    setStep(0);
    // With the company known, step 1 is skipped and the display goes from 0 straight to 2.
    if (m_companyInfo)
        return fetchPreview();
    setStep(1);
    loadCompanyData([this] {
        if (m_companyInfo)
            return fetchPreview();
        m_loadingPreview = false;
        refresh();
        MessageComponent::error(
            this, QStringLiteral("Could not load company data. Please try again."));
    });
}

// Starts the master fetches together and goes on to the vouchers when the last one has reported,
// in whatever order they finish.
void TallySyncImport::fetchPreview()
{
    const QString firstDay = TallyFinancialYear::firstDay(m_financialYear);
    const QString lastDay = TallyFinancialYear::lastDay(m_financialYear);
    ZamkoLogger::info(
        QStringLiteral("Loading Tally data for period: %1 to %2").arg(firstDay, lastDay), kTag);
    setStep(2);
    ZamkoLogger::info(QStringLiteral("Step 2: Fetching master data in parallel"), kTag);
    // Shared by the callbacks of one run. Each writes to the slot of its own fetch, so the order
    // of arrival does not mix up the results.
    struct Join
    {
        QList<Row> results;
        QStringList errors; // by fetch, empty for those that read
        int pending = 0;
    };
    const QList<std::function<Row()>> fetches = masterFetches(firstDay, lastDay);
    // Shared ownership keeps the join alive after this function returns, until the last callback
    // lets go of it.
    auto join = std::make_shared<Join>();
    join->results.resize(fetches.size());
    join->errors.resize(fetches.size());
    // The full count is set before anything starts, so an early answer cannot bring it to zero
    // while other fetches have yet to begin.
    join->pending = int(fetches.size());
    for (int i = 0; i < fetches.size(); ++i)
        runAsync(
            this, fetches[i], [this, join, i, firstDay, lastDay](const AsyncResult<Row> &result) {
                if (result.ok())
                    join->results[i] = result.value();
                join->errors[i] = fetchError(result);
                // Failed fetches count down too, or the run would never end. With nine fetches the
                // first eight callbacks return here and the ninth finds 0 and goes on. The counter
                // is a plain int, so this relies on the callbacks running one at a time.
                if (--join->pending > 0)
                    return;
                // A kind Tally did not give is no empty kind: the first failure is shown.
                for (const QString &error : std::as_const(join->errors))
                    if (!error.isEmpty())
                        return previewFailed(error);
                fetchVouchers(join->results, firstDay, lastDay);
            });
}

// The common end of a preview run whose fetch failed. An earlier m_previewData is kept, so the
// refresh brings back the former cards along with the error message.
void TallySyncImport::previewFailed(const QString &error)
{
    ZamkoLogger::error(QStringLiteral("Preview data load failed"), kTag, error);
    m_loadingPreview = false;
    refresh();
    MessageComponent::error(this, QStringLiteral("Failed to preview data: ") + error);
}

void TallySyncImport::fetchVouchers(
    const QList<Row> &masters, const QString &firstDay, const QString &lastDay)
{
    // Captures masters by reference, which is fine for use within this call only; the callback
    // below takes its own copy because the shared join may be gone by the time the vouchers
    // arrive.
    const auto length = [&masters](int i, const char *key) {
        return masters[i].value(QString::fromLatin1(key)).toList().size();
    };
    ZamkoLogger::info(QStringLiteral("Master data fetched - Groups: %1, Ledgers: %2, Items: %3")
                          .arg(length(0, "groups"))
                          .arg(length(1, "ledgers"))
                          .arg(length(2, "items")),
        kTag);
    setStep(3);
    ZamkoLogger::info(QStringLiteral("Step 3: Fetching transaction data"), kTag);
    runAsync(
        this, [firstDay, lastDay] { return TallyHTTPService::fetchVouchers(firstDay, lastDay); },
        [this, masters, firstDay, lastDay](const AsyncResult<Row> &result) {
            // Tested before anything is stored, so a failed voucher fetch leaves the previous
            // preview complete, not mixed with new masters.
            if (const QString error = fetchError(result); !error.isEmpty())
                return previewFailed(error);
            // Set without setStep, as the work below runs straight on and its closing refresh()
            // already replaces the progress box with the cards.
            m_currentStep = 4;
            ZamkoLogger::info(
                QStringLiteral("Step 4: Processing and categorizing voucher data"), kTag);
            m_previewData = TallyPreviewData::assemble(masters, result.value());
            // The days of the loaded preview are remembered because the year may be changed
            // afterwards; refreshing a single card then still asks for the period the other cards
            // show.
            m_previewFirstDay = firstDay;
            m_previewLastDay = lastDay;
            m_loadingPreview = false;
            // Passing false here means that the setLoading call inside refresh() finds nothing
            // changed, so the table is configured once.
            m_table->setPreview(m_previewData, false);
            refresh();
            ZamkoLogger::info(
                QStringLiteral("Preview data load completed successfully - Total records: %1")
                    .arg(TallyPreviewData::count(*m_previewData, QStringLiteral("ledgers"))
                        + TallyPreviewData::count(*m_previewData, QStringLiteral("vouchers"))),
                kTag);
        });
}

// Fetches one card's data again and merges it into the preview, without touching the loading state
// of the whole panel.
void TallySyncImport::refreshSingleWidget(const QString &title)
{
    // A second click on the same card is dropped while its fetch runs, but different cards may
    // refresh at the same time.
    if (!m_companyInfo || m_refreshing.contains(title))
        return;
    m_refreshing.insert(title);
    refresh();
    runAsync(this, TallyPreviewData::refreshFetch(title, m_previewFirstDay, m_previewLastDay),
        [this, title](const AsyncResult<Row> &result) {
            // Removed first, for all three outcomes; otherwise the card would keep its waiting
            // sign and refuse further refreshes.
            m_refreshing.remove(title);
            if (!result.ok()) {
                ZamkoLogger::error(
                    QStringLiteral("Widget refresh error: ") + title, kTag, result.error());
                MessageComponent::error(
                    this, QStringLiteral("Error refreshing %1: %2").arg(title, result.error()));
            } else if (result.value().value(QStringLiteral("success")).toBool()) {
                // Builds on m_previewData as it is when the answer arrives, not when the click
                // happened, so two overlapping refreshes keep each other's results.
                m_previewData = TallyPreviewData::refreshed(
                    m_previewData.value_or(Row {}), title, result.value());
                // The current flag is passed on because a full preview load may be running at the
                // same time.
                m_table->setPreview(m_previewData, m_loadingPreview);
                ZamkoLogger::info(QStringLiteral("Widget refresh successful: ") + title, kTag);
                MessageComponent::success(
                    this, title + QStringLiteral(" data refreshed successfully"));
            } else {
                const QString error = result.value().value(QStringLiteral("error")).toString();
                ZamkoLogger::warning(
                    QStringLiteral("Widget refresh failed: %1 - %2").arg(title, error), kTag);
                MessageComponent::error(
                    this, QStringLiteral("Failed to refresh %1: %2").arg(title, error));
            }
            refresh();
        });
}

// Puts the screen into its syncing state, then makes sure the company is loaded before runSync.
// The previous result is dropped at once, which hides its panel while the new sync runs.
void TallySyncImport::startSync()
{
    ZamkoLogger::info(QStringLiteral("Starting full data sync for FY %1-%2")
                          .arg(m_financialYear)
                          .arg(m_financialYear + 1),
        kTag);
    m_syncing = true;
    m_syncProgress = 0;
    m_syncResult.reset();
    refresh();
    if (m_companyInfo)
        return runSync();
    loadCompanyData([this] {
        if (m_companyInfo)
            return runSync();
        // runSync was not reached, so its callback will not clear the flag and it has to happen
        // here.
        m_syncing = false;
        refresh();
        MessageComponent::error(
            this, QStringLiteral("Could not load company data. Please try again."));
    });
}

// Starts the sync and, beside it, a chain of ticks that moves the bar. The ticks are an estimate
// by time and know nothing of the real progress.
void TallySyncImport::runSync()
{
    const QString firstDay = TallyFinancialYear::firstDay(m_financialYear);
    const QString lastDay = TallyFinancialYear::lastDay(m_financialYear);
    // The answer to a sync does not cancel its ticks, so one may still be waiting from the run
    // before. Left alone, it would start a second chain and move the bar twice as fast.
    if (m_ticker)
        clock()->cancel(m_ticker);
    m_ticker = clock()->after(200, this, [this] { tick(); });
    runAsync(
        this, [firstDay, lastDay] { return TallyHTTPService::syncAllData(firstDay, lastDay); },
        [this](const AsyncResult<Row> &result) {
            m_syncing = false;
            if (!result.ok()) {
                ZamkoLogger::error(QStringLiteral("Full sync failed"), kTag, result.error());
                // A failed call is given the shape of a service result, so refreshResultPanel
                // reads both in the same way.
                m_syncResult = Row {{QStringLiteral("success"), false},
                    {QStringLiteral("error"), QStringLiteral("Sync failed: ") + result.error()}};
                refresh();
                return;
            }
            const Row &outcome = result.value();
            ZamkoLogger::info(
                QStringLiteral("Sync completed - Success: %1, Records imported: %2")
                    .arg(outcome.value(QStringLiteral("success")).toBool() ? "true" : "false")
                    .arg(outcome.value(QStringLiteral("totalImported"), 0).toInt()),
                kTag);
            // Ticks alone do not reach 1.0; the full bar comes from the answer. The value also
            // makes a tick that is still waiting stop the chain.
            m_syncProgress = 1.0;
            m_syncResult = outcome;
            refresh();
            // A sync that came back unsuccessful raises no message; it shows in the result panel
            // alone.
            if (outcome.value(QStringLiteral("success")).toBool())
                MessageComponent::info(this, outcome.value(QStringLiteral("message")).toString());
        });
}

void TallySyncImport::tick()
{
    // This tick has fired, so its id is cleared first; the destructor and runSync would otherwise
    // try to cancel a spent one.
    m_ticker = 0;
    if (m_syncProgress >= 0.9)
        return;
    m_syncProgress += 0.1;
    refresh();
    // Each call to after() yields one tick, so the chain has to be renewed here, and the new id is
    // kept for cancelling.
    m_ticker = clock()->after(200, this, [this] { tick(); });
}

// The sheet gets today's calendar year and the current choice. Picking a year changes the field
// alone: nothing is fetched, and the loaded preview stays until the next run.
void TallySyncImport::chooseFinancialYear()
{
    TallySyncSheets::financialYears(
        this, clock()->now().date().year(), m_financialYear, [this](int year) {
            m_financialYear = year;
            refresh();
        });
}

} // namespace torvane
