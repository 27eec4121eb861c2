/*
 * Builds the dashboard and keeps it moving: a greeting that types itself, quick action tiles and
 * insight cards that change pages, and a recurring look for updates. The constructor builds the
 * widgets, starts the migration in the background, registers the keys and arms the timers;
 * afterFirstFrame() follows from the event loop and hands the organization to the shared state.
 * The timers fire once and are armed again by their own handlers. The shared organization state
 * decides through applyMode() which page of m_modes is shown. Without an organization or owner id
 * there is just a message page, so m_greeting, m_insightGrid and m_rentalBlock must be checked
 * before use outside the build methods.
 */
#include "zamko_dashboard_screen.h"

#include "cloud/client/supabase_service.h"
#include "core/app_info.h"
#include "core/console.h"
#include "core/installation_settings.h"
#include "core/version_number.h"
#include "core/zamko_logger.h"
#include "services/documents/unified_sharing_service.h"
#include "services/organization/migration_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/updates/supabase_update_service.h"
#include "ui/dashboard/dashboard_active_customers.h"
#include "ui/dashboard/dashboard_card.h"
#include "ui/dashboard/dashboard_cash_flow.h"
#include "ui/dashboard/dashboard_greeting.h"
#include "ui/dashboard/dashboard_gst_reminders.h"
#include "ui/dashboard/dashboard_purchase_summary.h"
#include "ui/dashboard/dashboard_recent_transactions.h"
#include "ui/dashboard/dashboard_rental_reminders.h"
#include "ui/dashboard/dashboard_sales_performance.h"
#include "ui/dashboard/dashboard_stock_alerts.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/dashboard/enhanced_analytics_chart.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/type_scale.h"
#include "ui/housekeeping/update_bottom_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/window_global_sidebar.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/signin/welcome_bottom_sheet.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

// The edge tone of each quick action tile, in its place on the row.
const char *const kActionTones[] = {"positive", "purple", "accent", "orange"};

// Takes the first non-empty id from the row, trying the keys in the order written, and then the
// one in the shared state. An empty result means no id is known, and runMigration() then does
// nothing.
QString organizationIdOf(const Row &organization)
{
    for (const char *key : {"kbz_id", "organizationId"}) {
        const QString id = organization.value(QLatin1String(key)).toString();
        if (!id.isEmpty())
            return id;
    }
    return AppState::organization()->currentOrganizationId().value_or(QString());
}

} // namespace

// An empty toggle callback is replaced by one that does nothing, so it can be called and passed on
// without a check. The collapsed flag is kept twice: m_isSidebarCollapsed follows the frame, while
// m_viewSidebarCollapsed keeps the value given here for screens opened by open().
ZamkoDashboardScreen::ZamkoDashboardScreen(Row organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, int ownerIndex, QString organizationId,
    QString ownerId, bool animateHeader, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_viewSidebarCollapsed(isSidebarCollapsed)
    , m_isSidebarCollapsed(isSidebarCollapsed)
    , m_onToggleSidebar(onToggleSidebar ? std::move(onToggleSidebar) : [](bool) {})
    , m_ownerIndex(ownerIndex)
    , m_organizationId(std::move(organizationId))
    , m_ownerId(std::move(ownerId))
    , m_animateHeader(animateHeader)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("zamkoDashboardScreen"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    WorkingScreenFrame::Layout layout;
    layout.headerTitle = QStringLiteral("Dud - Dashboard Screen");
    layout.shortTitle = QStringLiteral("Dashboard");
    layout.narrowHeaderTitle = QString();
    layout.collapsibleSidebar = true;
    layout.ownerIndex = m_ownerIndex;
    layout.animateHeader = m_animateHeader;
    // buildBody() runs before the frame is made, so nothing in it may use m_frame.
    m_frame = new WorkingScreenFrame(m_organization, layout, buildBody(), this);
    // Set before the signal is connected, so the starting state is not reported back to the caller
    // as if the user had changed it.
    m_frame->setSidebarCollapsed(m_isSidebarCollapsed);
    connect(m_frame, &WorkingScreenFrame::sidebarCollapsedChanged, this, [this](bool collapsed) {
        m_isSidebarCollapsed = collapsed;
        m_onToggleSidebar(collapsed);
    });
    page->addWidget(m_frame);

    runMigration();
    registerKeys();
    // The page for missing ids has no greeting, tiles or cards to animate.
    if (m_greeting) {
        m_clock->after(kQuickActionMs, this, [this] { rotateQuickActions(); });
        m_clock->after(kInsightMs, this, [this] { rotateInsights(); });
        startGreeting();
    }
    // Queued so that the constructor returns first; the state hand-over and the welcome sheet then
    // work on a finished widget.
    QMetaObject::invokeMethod(
        this, [this] { afterFirstFrame(); }, Qt::QueuedConnection);
    scheduleUpdateCheck();
    // The plan dashboard can be switched on or off elsewhere while this screen is open, and the
    // page follows.
    connect(AppState::organization(), &OrganizationState::changed, this, [this] { applyMode(); });
}

// The row is still intact in the destructor's body, so it can go into the log entry.
ZamkoDashboardScreen::~ZamkoDashboardScreen()
{
    ZamkoLogger::logScreenDispose(QStringLiteral("dashboard"), m_organization);
}

// Picks the owner id to store with the organization: the given one if it is in the list, else that
// of the first owner. With owners A and B, "B" gives B and an unlisted "C" gives A. No given id,
// no list or an empty list gives no owner.
std::optional<QString> ZamkoDashboardScreen::ownerToHandOver(
    const Row &organization, const QString &ownerId)
{
    const QVariantList owners = organization.value(QStringLiteral("owners")).toList();
    if (ownerId.isEmpty() || !organization.contains(QStringLiteral("owners"))) {
        Console::warning(QStringLiteral("No owner ID provided or no owners list found"));
        return std::nullopt;
    }
    for (const QVariant &owner : owners) {
        const QString id = owner.toMap().value(QStringLiteral("ownerId")).toString();
        if (id == ownerId)
            return id;
    }
    if (owners.isEmpty())
        return std::nullopt;
    return owners.first().toMap().value(QStringLiteral("ownerId")).toString();
}

// The tiles' contents, one inner list per page. Each page needs exactly four entries, because
// buildQuickActions() makes four tiles and a click reads the entry at the tile's own index. The
// last field is the key handleQuickAction() looks up, and two entries may share one, as the
// "journal" tiles do.
const QList<QList<ZamkoDashboardScreen::QuickAction>> &ZamkoDashboardScreen::quickActionPages()
{
    static const QList<QList<QuickAction>> pages = {
        {{"Account Ledger", "Manage accounts & transactions", "👛", "ledger"},
            {"GSTR Reports", "GST returns & compliance", "🧾", "gstr"},
            {"Analytics", "Business insights & reports", "📊", "analytics"},
            {"Balance Sheet", "Financial Report", "▦", "balancesheet"}},
        {{"Sales Management", "Create & manage sales", "🏧", "sales"},
            {"Purchase Management", "Handle purchases", "🛒", "purchase"},
            {"Rental Management", "Inventory tracking", "📦", "stock"},
            {"Assets Management", "Manage payments", "💳", "payment"}},
        {{"Payment Entries", "Record transactions", "📖", "journal"},
            {"Receipt Vouchers", "Track receipts", "🧾", "receipt"},
            {"Journal Entries", "Record transactions", "📖", "journal"},
            {"Banking Entries", "Financial reports", "📈", "reports"}},
    };
    return pages;
}

// Asks the shared state first, then the row, and falls back to a neutral text so the banner never
// shows a blank name. The banner calls this while the constructor runs, before afterFirstFrame()
// hands the organization over, so the row may have to supply the name.
QString ZamkoDashboardScreen::organizationName() const
{
    if (const auto &name = AppState::organization()->organizationName(); name && !name->isEmpty())
        return *name;
    for (const char *key : {"name", "organizationName"}) {
        const QString name = m_organization.value(QLatin1String(key)).toString();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Your Business");
}

QWidget *ZamkoDashboardScreen::buildBody()
{
    m_modes = new QStackedWidget;
    m_modes->setObjectName(QStringLiteral("dashboardBody"));
    // The stack gets a single page here and the other build methods are not called. applyMode()
    // recognises this case by the page count, the constructor by the null m_greeting.
    if (m_organizationId.isEmpty() || m_ownerId.isEmpty()) {
        auto *invalid = new GlyphLabel(QStringLiteral("Invalid organization or owner ID"));
        invalid->setObjectName(QStringLiteral("dashboardInvalid"));
        invalid->setAlignment(Qt::AlignCenter);
        m_modes->addWidget(invalid);
        return m_modes;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("dashboardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dashboardContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(24);
    column->addWidget(buildBanner());
    column->addWidget(buildQuickActions());
    column->addWidget(buildInsights());
    m_rentalSlot = new QWidget(content);
    m_rentalSlot->setObjectName(QStringLiteral("dashboardRentalBlock"));
    auto *rentalColumn = new QVBoxLayout(m_rentalSlot);
    rentalColumn->setContentsMargins(0, 0, 0, 0);
    m_rentalBlock = new DashboardRentalReminders(m_clock, m_rentalSlot);
    rentalColumn->addWidget(m_rentalBlock);
    // The block takes room only once the account is known to hold a rental.
    m_rentalSlot->hide();
    // The callback reports the number of rentals after a load, so the slot can appear or vanish
    // again on a later reload: 0 hides it, 1 or more shows it.
    m_rentalBlock->setOnLoaded(
        [this](qsizetype rentals) { m_rentalSlot->setVisible(rentals > 0); });
    column->addWidget(m_rentalSlot);
    // The first ten characters are the date part, so "2025-04-01T00:00:00" is read as 1 April
    // 2025. A missing start gives an invalid date, which is passed on to the chart as it is.
    const QDate start = QDate::fromString(
        AppState::organization()->financialYearStart().value_or(QString()).left(10), Qt::ISODate);
    column->addWidget(new EnhancedAnalyticsChart(m_clock->now().date(), start, content));
    column->addWidget(buildFooter());
    column->addStretch(1);
    scroll->setWidget(content);
    // The order of the two addWidget() calls matters: applyMode() expects the scrolling dashboard
    // at index 0 and the plan page at index 1.
    m_modes->addWidget(scroll);

    auto *plan = new GlyphLabel(QString::fromLatin1(AppInfo::kApplicationName));
    plan->setObjectName(QStringLiteral("planDashboardLogo"));
    plan->setAlignment(Qt::AlignCenter);
    plan->setProperty("look", "planLogo");
    // Larger than any size of the type scale: the logo fills the empty plan page.
    QFont logoFont = plan->font();
    // Multiplies before dividing, because 12 / 5 alone would be cut to 2; a size of 20 would give
    // 48.
    logoFont.setPixelSize(TypeScale::pixels(TypeScale::Size::Glyph) * 12 / 5);
    logoFont.setBold(true);
    plan->setFont(logoFont);
    auto *shadow = new QGraphicsDropShadowEffect(plan);
    shadow->setColor(QColor(0, 0, 0, 128));
    shadow->setBlurRadius(20);
    shadow->setOffset(10, 10);
    plan->setGraphicsEffect(shadow);
    m_modes->addWidget(plan);
    // Both pages exist now, so the right one is chosen before the first showing instead of waiting
    // for the state to change.
    applyMode();
    return m_modes;
}

// Lays out the heading, three chips and the place for the greeting. The chips are filled once, so
// the date stays that of the moment the screen was built.
QWidget *ZamkoDashboardScreen::buildBanner()
{
    auto *banner = new QFrame;
    banner->setObjectName(QStringLiteral("dashboardBanner"));
    banner->setProperty("look", "dashboardBanner");
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(24, 20, 24, 20);
    auto *column = new QVBoxLayout;
    column->addWidget(
        S::text(QStringLiteral("📊 Business Analytics Dashboard"), 22, true, "onFill", banner));
    column->addWidget(
        S::text(QStringLiteral("Real-time insights • Advanced reporting • Smart automation"), 13,
            false, "onFillSoft", banner));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(20);
    const QList<std::pair<QString, QString>> metrics = {
        {QStringLiteral("Company"), organizationName()},
        {QStringLiteral("Today"), m_clock->now().date().toString(QStringLiteral("dd MMM yyyy"))},
        {QStringLiteral("Status"), QStringLiteral("Active")}};
    for (const auto &[label, value] : metrics) {
        auto *chip = new GlyphLabel(label + QStringLiteral(": ") + value, banner);
        // The label ends the object name, giving for example bannerMetricCompany.
        chip->setObjectName(QStringLiteral("bannerMetric") + label);
        chip->setProperty("look", "bannerChip");
        chips->addWidget(chip);
    }
    // Starts empty and hidden; the timers of startGreeting() show, fill and hide it.
    m_greeting = S::text(QString(), 14, true, "onFill", banner);
    m_greeting->setObjectName(QStringLiteral("dashboardGreeting"));
    m_greeting->hide();
    chips->addWidget(m_greeting);
    chips->addStretch(1);
    column->addLayout(chips);
    row->addLayout(column, 1);
    row->addWidget(S::text(QStringLiteral("▦\nDashboard"), 16, true, "onFill", banner));
    return banner;
}

// Makes four lasting tiles whose texts are changed by showQuickActions(), so a page change neither
// rebuilds buttons nor connects them again.
QWidget *ZamkoDashboardScreen::buildQuickActions()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(S::text(QStringLiteral("Quick Actions"), 20, true, "text", section));
    m_quickRow = new QWidget(section);
    m_quickRow->setObjectName(QStringLiteral("quickActionRow"));
    auto *row = new QHBoxLayout(m_quickRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    for (int i = 0; i < 4; ++i) {
        auto *tile = new QPushButton(m_quickRow);
        tile->setObjectName(QStringLiteral("quickAction%1").arg(i));
        tile->setMinimumHeight(72);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setProperty("look", "quickActionTile");
        tile->setProperty("tone", kActionTones[i]);
        // The page is looked up at the click, not when connecting, so a tile starts the action it
        // shows at that moment.
        connect(tile, &QPushButton::clicked, this,
            [this, i] { handleQuickAction(quickActionPages().at(m_quickPage).at(i).action); });
        row->addWidget(tile, 1);
    }
    column->addWidget(m_quickRow);
    showQuickActions();
    return section;
}

// Writes the entries of page m_quickPage onto the existing tiles, finding them by the object names
// given in buildQuickActions(). The two must keep the same naming, since a tile that is not found
// would be a null pointer here.
void ZamkoDashboardScreen::showQuickActions()
{
    const QList<QuickAction> &page = quickActionPages().at(m_quickPage);
    for (int i = 0; i < page.size(); ++i) {
        auto *tile = m_quickRow->findChild<QPushButton *>(QStringLiteral("quickAction%1").arg(i));
        // "&" would mark a shortcut letter in a button's text.
        const QString subtitle = QString(page[i].subtitle).replace(u'&', QStringLiteral("&&"));
        tile->setText(
            QStringLiteral("%1   %2\n%3   ›").arg(page[i].glyph, page[i].title, subtitle));
        // Keeps the key readable on the widget; the click itself does not use it.
        tile->setProperty("action", page[i].action);
    }
}

// Builds the heading band with its pause button and the grid for the cards, then fills the grid
// with the first page.
QWidget *ZamkoDashboardScreen::buildInsights()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *band = new QFrame(section);
    band->setObjectName(QStringLiteral("insightsBand"));
    band->setProperty("look", "insightsBand");
    auto *row = new QHBoxLayout(band);
    auto *titles = new QVBoxLayout;
    titles->addWidget(S::text(QStringLiteral("💡 Business Insights"), 18, true, "onFill", band));
    titles->addWidget(
        S::text(QStringLiteral("Real-time analytics • Smart monitoring • Performance tracking"), 12,
            false, "onFillSoft", band));
    row->addLayout(titles, 1);
    m_pause = new QPushButton(QStringLiteral("⏸"), band);
    m_pause->setObjectName(QStringLiteral("insightsPauseButton"));
    m_pause->setFixedSize(36, 36);
    m_pause->setToolTip(QStringLiteral("Pause or resume the insight pages"));
    m_pause->setAccessibleName(m_pause->toolTip());
    // The button changes a flag and leaves the timer running. After resuming, the next page
    // therefore comes when the current interval ends, which may be at once or nearly a whole
    // interval later.
    connect(m_pause, &QPushButton::clicked, this, [this] {
        m_insightsPaused = !m_insightsPaused;
        m_pause->setText(m_insightsPaused ? QStringLiteral("▶") : QStringLiteral("⏸"));
    });
    row->addWidget(m_pause);
    column->addWidget(band);
    m_insightGrid = new QWidget(section);
    m_insightGrid->setObjectName(QStringLiteral("insightGrid"));
    // Installs itself as the grid widget's layout, on which the cast in layoutInsights() relies.
    new QGridLayout(m_insightGrid);
    column->addWidget(m_insightGrid);
    showInsights();
    return section;
}

// Deletes the old cards at once and not later, because layoutInsights() collects the grid's direct
// children and would otherwise lay out old and new cards together.
void ZamkoDashboardScreen::showInsights()
{
    // Cards are made anew for each showing, so each shows fresh (or freshly cached) figures.
    for (QWidget *card : m_insightGrid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        delete card;
    const QString organization = m_organizationId;
    QList<QWidget *> cards;
    // There are two pages, 0 and 1. The cards are created without a parent and get one below, in
    // the order in which they are to appear.
    if (m_insightPage == 0) {
        cards = QList<QWidget *> {new DashboardStockAlerts(organization, m_clock),
            new DashboardGSTReminders(m_clock->now().date()), new DashboardRecentTransactions,
            new DashboardCashFlow(organization, m_clock)};
    } else {
        cards = QList<QWidget *> {new DashboardSalesPerformance(organization),
            new DashboardPurchaseSummary(organization), new DashboardRentalReminders(m_clock),
            new DashboardActiveCustomers};
    }
    for (QWidget *card : cards)
        card->setParent(m_insightGrid);
    // Needed after each change of cards: setParent() leaves a widget hidden, and layoutInsights()
    // is what shows it and gives it a cell.
    layoutInsights();
}

// Arranges the present cards by the grid's own width, not the window's, and can be called as often
// as needed. From 1200 pixels there are four columns, from 900 two, below that one.
void ZamkoDashboardScreen::layoutInsights()
{
    auto *grid = static_cast<QGridLayout *>(m_insightGrid->layout());
    const int w = m_insightGrid->width();
    const int columns = w >= 1200 ? 4 : w >= 900 ? 2 : 1;
    const int spacing = w >= 1200 ? 20 : w >= 900 ? 18 : 16;
    const double ratio = w >= 1200 ? 1.2 : w >= 900 ? 1.4 : 1.6;
    grid->setSpacing(spacing);
    const QList<QWidget *> cards
        = m_insightGrid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Subtracts the gaps between columns and shares out the rest. A width of 1240 gives (1240 -
    // 60) / 4 = 295 per cell and a minimum height of 245; a width of 1000 gives (1000 - 18) / 2 =
    // 491 and 350. The floor of 300 keeps the heights sensible while the grid has not been given
    // its real width.
    const int cellWidth = (std::max(w, 300) - spacing * (columns - 1)) / columns;
    for (int i = 0; i < cards.size(); ++i) {
        // A card that already has a cell is taken out first, so it does not end up in the grid
        // twice. With two columns, card 3 goes to row 1, column 1.
        grid->removeWidget(cards[i]);
        grid->addWidget(cards[i], i / columns, i % columns);
        cards[i]->setMinimumHeight(int(cellWidth / ratio));
        cards[i]->show();
    }
    // Goes over all four possible columns, so those left over from a wider arrangement lose their
    // stretch and take no room.
    for (int c = 0; c < 4; ++c)
        grid->setColumnStretch(c, c < columns ? 1 : 0);
    m_insightGrid->setProperty("columns", columns);
}

QWidget *ZamkoDashboardScreen::buildFooter()
{
    auto *footer = new QFrame;
    footer->setObjectName(QStringLiteral("dashboardFooter"));
    footer->setProperty("look", "dashboardFooter");
    auto *column = new QVBoxLayout(footer);
    column->addWidget(S::text(AppInfo::title(), 16, true, "text", footer));
    column->addWidget(
        S::text(QStringLiteral("Accounting for Indian businesses • v") + AppInfo::kVersion, 12,
            false, "muted", footer));
    auto *website = new QPushButton(QStringLiteral("🌐 Website"), footer);
    website->setObjectName(QStringLiteral("dashboardWebsiteButton"));
    website->setProperty("look", "websiteButton");
    // The address is read at the click, so a setting changed while the dashboard is open counts.
    // An empty or invalid address is never handed to openUrl(); that and a failed launch end in
    // the same console line.
    connect(website, &QPushButton::clicked, this, [] {
        const QUrl address(InstallationSettings::value(QStringLiteral("website_url")));
        if (!address.isValid() || address.isEmpty() || !UnifiedSharingService::openUrl(address))
            Console::print(QStringLiteral("Error launching website: %1").arg(address.toString()));
    });
    column->addWidget(website);
    return footer;
}

// Shows the plan page or the normal dashboard. With the single message page there is nothing to
// choose, so the state is not asked.
void ZamkoDashboardScreen::applyMode()
{
    if (m_modes->count() > 1)
        m_modes->setCurrentIndex(AppState::organization()->isPlanDashboard() ? 1 : 0);
}

// Fixes the text now and sets two timers that both count from this moment: one shows the label and
// begins the typing, the other hides it. kGreetingHideMs is therefore measured from the start, not
// from the end of the typing.
void ZamkoDashboardScreen::startGreeting()
{
    const QString name = AppState::organization()->ownerName().value_or(QString());
    m_greetingText = DashboardGreeting::forTime(name, m_clock->now().time());
    m_clock->after(kGreetingDelayMs, this, [this] {
        m_typed = 0;
        m_greeting->clear();
        m_greeting->show();
        m_clock->after(kTypingMs, this, [this] { typeNext(); });
    });
    m_clock->after(kGreetingHideMs, this, [this] {
        m_greeting->hide();
        // A typeNext() call may still be pending; with the count at the full length it returns
        // without arming another.
        m_typed = int(m_greetingText.size()); // stops the typing
    });
}

// Shows one more character and arms the next step, until the text is complete. With m_typed at 2
// the call raises it to 3 and shows the first three characters. An empty text ends at the first
// call.
void ZamkoDashboardScreen::typeNext()
{
    if (m_typed >= m_greetingText.size())
        return;
    ++m_typed;
    m_greeting->setText(m_greetingText.left(m_typed));
    m_clock->after(kTypingMs, this, [this] { typeNext(); });
}

// Moves to the next page and arms itself again; with three pages m_quickPage runs 0, 1, 2 and back
// to 0.
void ZamkoDashboardScreen::rotateQuickActions()
{
    m_quickPage = (m_quickPage + 1) % int(quickActionPages().size());
    showQuickActions();
    m_clock->after(kQuickActionMs, this, [this] { rotateQuickActions(); });
}

// Flips between the two pages by 1 - m_insightPage. The timer is armed again even while paused,
// because nothing else would restart it when the user resumes.
void ZamkoDashboardScreen::rotateInsights()
{
    if (!m_insightsPaused) {
        m_insightPage = 1 - m_insightPage;
        showInsights();
    }
    m_clock->after(kInsightMs, this, [this] { rotateInsights(); });
}

// Does what should wait until the screen is built. The organization is handed over before the
// welcome sheet is asked for, since that reads the organization's and owner's names from the same
// state.
void ZamkoDashboardScreen::afterFirstFrame()
{
    OrganizationState *state = AppState::organization();
    // A failed hand-over is logged and the rest still runs, so the dashboard stays usable and the
    // update check is still armed.
    try {
        state->setOrganization(m_organization, ownerToHandOver(m_organization, m_ownerId));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Dashboard: organization not handed over: ")
            + QString::fromUtf8(error.what()));
    }
    state->loadDashboardPreference();
    // Applied directly, so the page fits the state whether or not loading the preference reported
    // a change.
    applyMode();
    // One early check in addition to the recurring ones that scheduleUpdateCheck() has already
    // armed.
    m_clock->after(kFirstUpdateCheckMs, this, [this] { checkForUpdate(); });
    showWelcomeBottomSheetIfNeeded(this, m_organization);
}

// Arms the next check before knowing how this one ends, so a failed or skipped check does not
// break the chain.
void ZamkoDashboardScreen::scheduleUpdateCheck()
{
    m_clock->after(kUpdateCheckMs, this, [this] {
        checkForUpdate();
        scheduleUpdateCheck();
    });
}

// Fetches the latest update in the background and opens the update sheet if its version is newer
// than the running one. A failure, a missing row and a version that is empty or not newer each end
// with a console line, so the user is not disturbed by them.
void ZamkoDashboardScreen::checkForUpdate()
{
    // Counts before the sign-in test, so a check skipped for want of a signed-in account is
    // counted as well.
    ++m_updateChecks;
    if (!SupabaseService::isAuthenticated())
        return;
    runAsync(
        this, [] { return SupabaseUpdateService::getLatestUpdate(); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            if (!result.ok())
                return Console::failure(
                    QStringLiteral("Error checking for updates: ") + result.error());
            if (!result.value())
                return Console::print(QStringLiteral("ℹ️ No update data found"));
            const QString version = result.value()->value(QStringLiteral("version")).toString();
            if (version.isEmpty()
                || !VersionNumber::isNewer(version, QString::fromLatin1(AppInfo::kVersion)))
                return Console::print(QStringLiteral("ℹ️ No update available or same version"));
            showUpdateBottomSheet(this, *result.value(), QStringLiteral("Zamko Duroriro"));
        });
}

// Runs the data migration off the interface thread each time a dashboard is built. It does not
// block the screen, and its outcome goes to the console alone.
void ZamkoDashboardScreen::runMigration()
{
    const QString id = organizationIdOf(m_organization);
    if (id.isEmpty())
        return Console::warning(
            QStringLiteral("Dashboard: No valid organization ID found, skipping migration"));
    // The worker holds its own copy of the id and touches no members. The books are mended before
    // needsMigration() is asked, so "No migration needed" speaks of the second part and not of the
    // books.
    runAsync(
        this,
        [id] {
            // Mends what earlier releases wrote; books already mended are left as they are.
            MigrationService::migrateBooks();
            if (!MigrationService::needsMigration())
                return false;
            MigrationService::migrateExistingOrganizations();
            MigrationService::migrateExistingTransactions(id);
            return true;
        },
        [](const AsyncResult<bool> &result) {
            if (!result.ok())
                Console::failure(QStringLiteral("Dashboard: Migration error: ") + result.error());
            else
                Console::done(result.value()
                        ? QStringLiteral("Dashboard: Migration completed successfully")
                        : QStringLiteral("Dashboard: No migration needed"));
        });
}

// Registers what the shared shortcuts do on this screen, tied to the widget through the second
// argument.
void ZamkoDashboardScreen::registerKeys()
{
    // Makes a handler that shows a fixed text. The inner function keeps its own copy of the text,
    // because the handler is called long after this method has returned.
    const auto say = [this](const QString &text) {
        return [this, text] { MessageComponent::info(this, text); };
    };
    using I = ShortcutIntent;
    ShortcutActionManager::registerHandler(I::Add, this, [this] {
        ZamkoLogger::logNavigation(m_organization);
        open(QStringLiteral("WindowAccountManagement"), QStringLiteral("Account Management"));
    });
    // The dashboard holds nothing to save, edit, delete or search: the keys say so.
    ShortcutActionManager::registerHandler(
        I::Save, this, say(QStringLiteral("Nothing to save on the dashboard")));
    ShortcutActionManager::registerHandler(
        I::Edit, this, say(QStringLiteral("The dashboard has nothing to edit")));
    ShortcutActionManager::registerHandler(
        I::Delete, this, say(QStringLiteral("Nothing is selected, so nothing was deleted")));
    ShortcutActionManager::registerHandler(I::Search, this,
        say(QStringLiteral("The dashboard has no search; use the sidebar's search")));
    // Logs the action, reloads the rental block and confirms with a message. The block is missing
    // on the page for missing ids, hence the check.
    ShortcutActionManager::registerHandler(I::Refresh, this, [this] {
        ZamkoLogger::logAction(
            QStringLiteral("refresh_data"), QStringLiteral("dashboard"), m_organization);
        if (m_rentalBlock)
            m_rentalBlock->reload();
        MessageComponent::info(this, QStringLiteral("Data refreshed (F5)"));
    });
    // Shared by two intents, so both keys open the same list.
    const auto ledgers = [this] {
        open(QStringLiteral("WindowLedgersAccountList"), QStringLiteral("Account Ledgers"));
    };
    ShortcutActionManager::registerHandler(I::List, this, ledgers);
    ShortcutActionManager::registerHandler(I::AccountList, this, ledgers);
    ShortcutActionManager::registerHandler(I::TirelAI, this,
        [this] { open(QStringLiteral("TirelAiChatScreen"), QStringLiteral("AI Assistant")); });
}

// Builds a registered screen with this dashboard's organization and owner and pushes it. The
// sidebar flag and callback are passed on only when the caller asks for them; the flag is then the
// one this dashboard was created with, not its present state. Outside a navigator nothing is
// built.
void ZamkoDashboardScreen::open(const QString &name, const QString &title, bool viewsSidebarFlag)
{
    DestinationArgs args;
    args.organization = m_organization;
    args.organizationId = m_organizationId;
    args.ownerId = m_ownerId;
    args.ownerIndex = m_ownerIndex;
    if (viewsSidebarFlag) {
        args.isCollapsed = m_viewSidebarCollapsed;
        args.onToggleSidebar = m_onToggleSidebar;
    }
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(name, title, args));
}

// Turns a tile's key into a screen name and title. A key that is not in the table, such as "stock"
// or "payment", shows a short message instead, so a tile can be listed before it has a screen.
void ZamkoDashboardScreen::handleQuickAction(const QString &action)
{
    static const QHash<QString, std::pair<QString, QString>> screens = {
        {"ledger", {"WindowLedgersAccountList", "Account Ledgers"}},
        {"sales", {"WindowSalesManagement", "Sales Management"}},
        {"purchase", {"WindowPurchaseManagement", "Purchase Management"}},
        {"gstr", {"WindowGstReturnFiling", "GST Return Filing"}},
        {"analytics", {"ProfitLossAnalyticsScreen", "Profit & Loss Analytics"}},
        {"balancesheet", {"BalanceSheet", "Balance Sheet"}},
    };
    const auto it = screens.constFind(action);
    // The trailing void() gives the expression type void, whatever info() returns, so it can stand
    // in a return of this method.
    if (it == screens.constEnd())
        return MessageComponent::info(this, QStringLiteral("Feature coming soon!")), void();
    // The GST screen alone is given the sidebar flag and callback.
    open(it->first, it->second, action == u"gstr");
}

// Fits the sidebar, the body and the card columns to the new width. At 1024 pixels the sidebar is
// 290 wide, at 1023 it is 240.
void ZamkoDashboardScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    if (m_frame->sidebar())
        m_frame->sidebar()->setFixedWidth(w >= 1024 ? 290 : 240);
    // The narrow layout shows the header over an empty page.
    m_modes->setVisible(w >= WorkingScreenFrame::kWideFrom);
    // Queued because the layouts inside have not yet passed the new size on; working out the
    // columns now would use the grid's old width.
    if (m_insightGrid)
        QMetaObject::invokeMethod(
            this, [this] { layoutInsights(); }, Qt::QueuedConnection);
}

// Makes the screen available by name to DestinationRegistry::build(), so it has to run before the
// first request for that name. A dashboard made this way does not animate its header and uses the
// default clock.
void ZamkoDashboardScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        "ZamkoDashboardScreen", [](const DestinationArgs &args) {
            return new ZamkoDashboardScreen(args.organization, args.isCollapsed,
                args.onToggleSidebar, args.ownerIndex, args.organizationId, args.ownerId, false);
        });
}

} // namespace torvane
