/*
 * Shows a bar with a sidebar toggle, the organization chip and a row of tool buttons. rebuild
 * throws the whole card away and makes a new one when the organization, the theme, the update flag
 * or the connection mark changes, so what must survive lives in members and is applied again.
 * applyMetrics then sizes the labels and the chip, and foldTools decides whether the tools fit or
 * move into the "More" menu; both also run on a resize. Two timers refresh the connection mark and
 * the stock badge while the header is shown.
 */
#include "ui/navigation/global_header.h"
#include "ui/signin/support_bottom_sheet.h"

#include "core/console.h"
#include "core/organization_map.h"
#include "core/theme_state.h"
#include "services/notifications/low_stock_alerts.h"
#include "services/organization/connection_request_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/elided_label.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/glyph_tool_button.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/type_scale.h"
#include "ui/foundation/widget_visibility.h"
#include "ui/housekeeping/update_bottom_sheet.h"
#include "ui/navigation/calculator_bottom_sheet.h"
#include "ui/navigation/destination_registry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Sizes the room in the row, the painted line and the sum in foldTools alike, so the three agree.
constexpr QSize kDividerSize(1, 20);

// The room a divider between two tools takes, spaced as the line of a QFrame was; a hidden one
// takes none. The card draws the line in it.
class ToolDivider : public QSpacerItem
{
public:
    ToolDivider()
        : QSpacerItem(
            kDividerSize.width(), kDividerSize.height(), QSizePolicy::Fixed, QSizePolicy::Fixed)
    { }
    bool isShown() const { return m_shown; }
    // Qt's changeSize does not tell the layout, so the caller must invalidate it once the item
    // sits in a row, as foldTools does.
    void setShown(bool shown)
    {
        m_shown = shown;
        const QSize size = shown ? kDividerSize : QSize();
        changeSize(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // A plain QSpacerItem calls itself empty, and a box layout gives empty items no spacing. A
    // shown divider says otherwise, so it is spaced like a tool.
    bool isEmpty() const override { return !m_shown; }
    QSizePolicy::ControlTypes controlTypes() const override { return QSizePolicy::Line; }

private:
    bool m_shown = true;
};

// The header's card, which draws the dividers between its tools as a QFrame draws its plain
// vertical line: as widgets, each was matched against the whole sheet at every opening.
class ToolsCard : public QFrame
{
public:
    using QFrame::QFrame;
    // Not owned here: the card's layout deletes them.
    QList<ToolDivider *> dividers;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The card's own frame goes first, so that the lines lie on top of it.
        QFrame::paintEvent(event);
        QPainter painter(this);
        QStyleOptionFrame line;
        line.initFrom(this);
        line.frameShape = QFrame::VLine;
        line.lineWidth = 1;
        line.midLineWidth = 0;
        for (const ToolDivider *divider : std::as_const(dividers)) {
            if (!divider->isShown())
                continue;
            const QRect room = divider->geometry();
            // The layout gives a spacer the full height of the row, so the line is centred: in a
            // room 30 high it starts 5 below the top.
            line.rect = QRect(
                QPoint(room.left(), room.top() + (room.height() - kDividerSize.height()) / 2),
                kDividerSize);
            // The style draws the line a pixel past the rect, which the line's own widget clipped.
            painter.setClipRect(line.rect);
            style()->drawControl(QStyle::CE_ShapedFrame, &line, &painter);
        }
    }
};

// The organization chip: a button that asks for the room its row of labels needs.
class ChipButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    // QPushButton measures its own text and icon and would ignore the labels laid out inside it.
    QSize sizeHint() const override
    {
        return layout() ? layout()->sizeHint() : QPushButton::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        return layout() ? layout()->minimumSize() : QPushButton::minimumSizeHint();
    }
};

// Blank text counts as unset; other text comes back as it is, untrimmed.
QString orNotSet(const QString &value)
{
    return value.trimmed().isEmpty() ? QStringLiteral("Not Set") : value;
}

} // namespace

// Chooses by the window's width, not the header's: 899 takes the first set, 900 the second and
// 1200 the third.
GlobalHeader::Metrics GlobalHeader::metricsFor(int windowWidth)
{
    if (windowWidth < 900)
        return {12, 12, 0, 12};
    if (windowWidth < 1200)
        return {20, 14, 12, 12};
    return {20, 14, 14, 16};
}

// Case is ignored, and a header without a title has no switch.
bool GlobalHeader::showsDashboardSwitch(const std::optional<QString> &title)
{
    return title && title->toLower().contains(QStringLiteral("dashboard"));
}

GlobalHeader::GlobalHeader(std::optional<Row> organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, std::optional<QString> title, bool animateEntry,
    QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_isSidebarCollapsed(isSidebarCollapsed)
    , m_onToggleSidebar(std::move(onToggleSidebar))
    , m_title(std::move(title))
    , m_requestTimer(new QTimer(this))
    , m_notificationTimer(new QTimer(this))
{
    Q_UNUSED(animateEntry);
    setObjectName("globalHeader");
    // Has to exist before rebuild, which adds the card through layout().
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 8);
    rebuild();
    if (auto *state = AppState::organization())
        connect(state, &OrganizationState::changed, this, &GlobalHeader::rebuild);
    if (auto *theme = AppState::theme())
        connect(theme, &ThemeState::changed, this, &GlobalHeader::rebuild);

    runAsync(
        this, [] { return SupabaseUpdateService::isUpdateAvailable(); },
        [this](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                Console::print("Error checking updates in header: " + result.error());
                return;
            }
            // A poll that finds what the header already shows leaves its widgets as they are.
            if (m_hasUpdate == result.value())
                return;
            m_hasUpdate = result.value();
            rebuild();
        });
    // The first loads do not wait for a timer, and setting an interval does not start one.
    loadConnectionRequests();
    m_requestTimer->setInterval(kRequestPollMs);
    connect(m_requestTimer, &QTimer::timeout, this, &GlobalHeader::loadConnectionRequests);
    loadNotifications();
    m_notificationTimer->setInterval(kNotificationPollMs);
    connect(m_notificationTimer, &QTimer::timeout, this, &GlobalHeader::loadNotifications);
    // The polls run while the header is on screen; showEvent starts them.
}

bool GlobalHeader::isPolling() const
{
    return m_requestTimer->isActive() || m_notificationTimer->isActive();
}

void GlobalHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Back on screen after a page above it closed: what it missed meanwhile is read at once.
    if (m_pollsPaused.isValid()) {
        if (m_pollsPaused.hasExpired(kRequestPollMs))
            loadConnectionRequests();
        if (m_pollsPaused.hasExpired(kNotificationPollMs))
            loadNotifications();
        m_pollsPaused.invalidate();
    }
    // start also restarts the interval, so the next regular poll comes a full interval from now.
    m_requestTimer->start();
    m_notificationTimer->start();
    applyMetrics();
}

void GlobalHeader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A page covered by another keeps no polls of its own, or they pile up page by page.
    m_requestTimer->stop();
    m_notificationTimer->stop();
    // Marks when the polls stopped, for showEvent to measure the gap.
    m_pollsPaused.start();
}

GlobalHeader::~GlobalHeader()
{
    // The panel is handed to the navigator and not made a child of the header, so it has to be
    // removed by hand.
    if (m_panel)
        m_panel->deleteLater();
}

void GlobalHeader::rebuild()
{
    if (m_content) {
        // The old card is deleted later, not now, because rebuild can be running inside a click on
        // one of its own buttons: the theme tool toggles the theme, whose signal leads here. Until
        // then it is hidden and detached, so it neither shows nor takes room beside the new card.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    m_content = new ToolsCard(this);
    m_content->setObjectName("globalHeaderCard");
    m_content->setProperty("look", "headerCard");
    layout()->addWidget(m_content);
    auto *row = new QHBoxLayout(m_content);
    const auto *state = AppState::organization();

    auto *toggle = new GlyphToolButton(m_content);
    toggle->setObjectName("headerSidebarToggle");
    toggle->setText(m_isSidebarCollapsed ? QStringLiteral("☰›") : QStringLiteral("☰"));
    toggle->setToolTip(m_isSidebarCollapsed ? QStringLiteral("Expand Sidebar")
                                            : QStringLiteral("Collapse Sidebar"));
    toggle->setEnabled(bool(m_onToggleSidebar));
    connect(toggle, &QToolButton::clicked, this, [this] {
        // Hands over the wanted state, the opposite of the present one: an expanded sidebar sends
        // true. The header's own flag is not changed here.
        if (m_onToggleSidebar)
            m_onToggleSidebar(!m_isSidebarCollapsed);
    });
    row->addWidget(toggle);

    auto *chip = new ChipButton(m_content);
    chip->setObjectName("organizationChip");
    chip->setAccessibleName(QStringLiteral("Organization details"));
    chip->setFlat(true);
    auto *chipRow = new QHBoxLayout(chip);
    const QString orgName = state && state->organizationName()
        ? *state->organizationName()
        : QStringLiteral("Unknown Organization");
    QString owner = state && state->ownerName() ? *state->ownerName() : QString();
    // An owner stored as empty text is treated like one that is not set.
    if (owner.isEmpty())
        owner = QStringLiteral("Unknown Owner");
    auto *name = new ElidedLabel("🏢 " + orgName, chip);
    name->setObjectName("headerOrganizationName");
    auto *ownerLabel = new ElidedLabel("👤 " + owner, chip);
    ownerLabel->setObjectName("headerOwnerName");
    const QString year
        = state ? state->financialYearStart().value_or(QStringLiteral("—")) : QStringLiteral("—");
    auto *fy = new ElidedLabel("📅 FY: " + year, chip);
    fy->setObjectName("headerFinancialYear");
    // The year is short: the names give way first.
    fy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    chipRow->addWidget(name);
    chipRow->addWidget(ownerLabel);
    chipRow->addWidget(fy);
    chipRow->addWidget(new GlyphLabel(QStringLiteral("▾"), chip));
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(chip, &QPushButton::clicked, this, &GlobalHeader::showOrganizationDetails);
    row->addWidget(chip);
    // foldTools subtracts this 24 by value, so the two have to change together.
    row->addSpacing(24);
    // The stretch takes up the spare width and pushes the tools to the far end.
    row->addStretch(1);

    // The entries still point at the buttons and dividers of the old card.
    m_tools.clear();
    const bool dark = AppState::theme() && AppState::theme()->mode() == ThemeMode::Dark;
    addTool(row, "headerCalculator", "🧮", "Calculator",
        [this] { CalculatorBottomSheet::open(this); });
    addDivider(row);
    addTool(row, "headerProfile", "👤", "Profile", [this, state] {
        DestinationArgs args;
        args.organizationId
            = state ? state->currentOrganizationId().value_or(QString()) : QString();
        args.ownerId = state ? state->ownerId().value_or(QString()) : QString();
        if (auto *navigator = Navigator::of(this))
            navigator->push(DestinationRegistry::build("OwnerProfile", "Owner Profile", args));
    });
    addDivider(row);
    addTool(row, "headerActivity", "🕘", "Activity", [this, state] {
        // The organization given to this header goes before the shared one; with neither, the
        // click does nothing.
        const std::optional<Row> map
            = m_organization ? m_organization : (state ? state->organization() : std::nullopt);
        if (!map)
            return;
        DestinationArgs args;
        args.organization = *map;
        args.isCollapsed = m_isSidebarCollapsed;
        // A header without a callback passes one that does nothing, so the opened screen can call
        // it unchecked.
        args.onToggleSidebar = m_onToggleSidebar ? m_onToggleSidebar : [](bool) {};
        if (auto *navigator = Navigator::of(this))
            navigator->push(DestinationRegistry::build("RecentActivity", "Recent Activity", args));
    });
    addDivider(row);
    addTool(row, "headerAssistant", "🤖", "Tirel AI", [this] {
        m_assistantShown = !m_assistantShown;
        // An unregistered name must not reach build, which would put a placeholder page in the
        // overlay.
        if (!m_assistantShown || !DestinationRegistry::isRegistered("TirelAiMiniWidget"))
            return OverlayManager::instance().removeOverlay();
        OverlayManager::instance().showOverlay(
            this, DestinationRegistry::build("TirelAiMiniWidget", "Tirel AI", {}));
    });
    addDivider(row);
    // Icon and label name the theme a click leads to, not the one in use.
    addTool(row, "headerTheme", dark ? "☀" : "🌙", dark ? "Light" : "Dark", [] {
        if (auto *theme = AppState::theme())
            theme->toggleTheme();
    });
    addDivider(row);
    if (m_hasUpdate) {
        addTool(row, "headerUpdate", "⬇", "Update", [this] { openUpdateSheet(); });
        addDivider(row);
    }
    addTool(row, "headerSupport", "🎧", "Support", [this] {
        showSupportBottomSheet(this, m_title.value_or(QStringLiteral("Unknown Screen")));
    });
    addDivider(row);
    auto *connections = addTool(row, "headerConnections", "🔗", "Connections", [this, state] {
        const std::optional<Row> map
            = m_organization ? m_organization : (state ? state->organization() : std::nullopt);
        if (!map)
            return;
        DestinationArgs args;
        args.organization = *map;
        auto *navigator = Navigator::of(this);
        // Checked before the page is built, as a page with no navigator to take it would be left
        // without an owner.
        if (!navigator)
            return;
        auto *page
            = DestinationRegistry::build("WindowLinkOrganizations", "Link Organizations", args);
        // Requests may have been answered on that page, so the count is read again as soon as it
        // goes away instead of at the next poll.
        connect(page, &QObject::destroyed, this, &GlobalHeader::loadConnectionRequests);
        navigator->push(page);
    });
    // The mark is part of the button's text, so addMoreMenu, which copies that text, carries it
    // into the menu as well.
    if (m_pendingRequestCount > 0)
        connections->setText(connections->text() + QStringLiteral("🔴"));
    addDivider(row);
    addTool(
        row, "headerNotifications", "🔔", "Notifications", [this] { toggleNotificationPanel(); });
    // The old badge went with its bell; the remembered count brings it back on the new one.
    showLowStockCount(m_lowStockCount);
    if (showsDashboardSwitch(m_title)) {
        addDivider(row);
        // Like the theme tool, the switch names the other view: on the plan dashboard it reads
        // "Analytics".
        const bool plan = state && state->isPlanDashboard();
        addTool(row, "headerDashboardSwitch", plan ? "📊" : "🧩", plan ? "Analytics" : "Plan",
            [state] {
                // Asked for again because the captured pointer is const. An exception is logged
                // here, as Qt does not support one leaving a slot.
                if (auto *mutableState = AppState::organization()) {
                    try {
                        mutableState->toggleDashboardMode();
                    } catch (const std::exception &error) {
                        Console::print(
                            "Error switching dashboard view: " + QString::fromUtf8(error.what()));
                    }
                }
                Q_UNUSED(state);
            });
    }
    // Cleared before applyMetrics, because the old button belongs to the discarded card and
    // foldTools would take it for a usable one.
    m_more = nullptr; // made by foldTools once the tools first fold
    applyMetrics();
    // Shown last, once the labels are sized and the tools are folded or laid out.
    WidgetVisibility::set(m_content, true);
}

void GlobalHeader::addMoreMenu(QHBoxLayout *row)
{
    auto *more = new GlyphToolButton(m_content);
    more->setObjectName("headerMore");
    more->setText(QStringLiteral("⋯"));
    more->setToolTip(QStringLiteral("More tools"));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is parented to its button and goes with it.
    auto *menu = new QMenu(more);
    menu->setObjectName("headerMoreMenu");
    // Entries follow m_tools, which is the order on the bar. Text and tooltip are copied once, so
    // a tool's new text reaches the menu only through a rebuild.
    for (const Tool &tool : std::as_const(m_tools)) {
        QAction *action = menu->addAction(tool.button->text() + "  " + tool.button->toolTip());
        action->setObjectName(tool.button->objectName() + "Action");
        QPointer<QToolButton> button = tool.button;
        connect(action, &QAction::triggered, this, [button] {
            // A hidden button still answers click(), so the menu runs the very handler the bar
            // does. The guarded pointer covers a button that is already deleted.
            if (button)
                button->click();
        });
    }
    more->setMenu(menu);
    row->addWidget(more);
    m_more = more;
}

QToolButton *GlobalHeader::addTool(QHBoxLayout *row, const char *name, const QString &icon,
    const QString &label, std::function<void()> action)
{
    auto *button = new GlyphToolButton(m_content);
    button->setObjectName(name);
    button->setText(icon);
    button->setToolTip(label);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [action] { action(); });
    row->addWidget(button);
    // The divider stays null until addDivider follows, and the last tool on the bar has none.
    m_tools.append({button, nullptr});
    return button;
}

void GlobalHeader::addDivider(QHBoxLayout *row)
{
    auto *divider = new ToolDivider;
    row->addItem(divider);
    // The row owns the divider; the card gets it for painting, and the tool before it for folding.
    // The cast holds because rebuild makes m_content a ToolsCard.
    static_cast<ToolsCard *>(m_content)->dividers.append(divider);
    if (!m_tools.isEmpty() && !m_tools.last().divider)
        m_tools.last().divider = divider;
}

void GlobalHeader::applyMetrics()
{
    if (!m_content)
        return;
    const Metrics metrics = metricsFor(Navigator::openingWindowWidth(this));
    if (auto *row = m_content->layout())
        row->setContentsMargins(metrics.barPadding, 10, metrics.barPadding, 10);
    // A size of 0 hides the label. From 14 up it takes the body size, and below that, as with 12,
    // the small one.
    auto setSize = [this](const char *name, int px) {
        if (auto *label = m_content->findChild<QLabel *>(name)) {
            WidgetVisibility::set(label, px > 0);
            if (px <= 0)
                return;
            // Every resize passes here; the label is styled again only when its size changes.
            label->setProperty("textWeight", "600");
            AppStyleSheet::setState(label, "textSize",
                TypeScale::name(px >= 14 ? TypeScale::Size::Body : TypeScale::Size::Small));
        }
    };
    setSize("headerOrganizationName", metrics.organizationFont);
    setSize("headerOwnerName", metrics.detailFont);
    setSize("headerFinancialYear", metrics.detailFont);
    if (auto *chip = m_content->findChild<QPushButton *>("organizationChip")) {
        // The chip grows to its whole text and no further; narrower, its labels are cut.
        chip->layout()->activate();
        chip->setMaximumWidth(chip->layout()->sizeHint().width());
        chip->setMinimumSize(
            chip->layout()->minimumSize().width(), chip->layout()->sizeHint().height());
    }
    // Comes last, since foldTools reads the maximum width just set on the chip.
    foldTools();
}

bool GlobalHeader::toolsFolded() const
{
    // isHidden looks at the button's own state, so the answer also holds while the whole header is
    // off screen.
    return m_more && !m_more->isHidden();
}

// The "More" button and its menu, and the stock badge below, are made only once needed: every
// widget of the header is matched against the whole sheet at each opening, hidden or not.
void GlobalHeader::foldTools()
{
    int toolsWidth = 0;
    for (const Tool &tool : std::as_const(m_tools)) {
        // Summed from size hints, not from actual widths, so hidden tools count the same as shown
        // ones and the bar does not flip between folded and unfolded.
        toolsWidth += tool.button->sizeHint().width() + kToolSpacing;
        if (tool.divider)
            toolsWidth += kDividerSize.width() + kToolSpacing;
    }
    const QWidget *toggle = m_content->findChild<QWidget *>("headerSidebarToggle");
    const auto *chip = m_content->findChild<QWidget *>("organizationChip");
    const QMargins margins = m_content->layout()->contentsMargins();
    // The chip wants its whole text, up to a fair share; the tools give way before it does.
    const int chipNeed = chip ? qMin(chip->maximumWidth(), kChipRoom) : 0;
    // 32 is the header's left and right margin of 16 each, and 24 the gap after the chip. A header
    // 1000 wide with card margins of 20, a toggle of 30 and a chip need of 300 leaves 1000 - 32 -
    // 40 - 30 - 24 - 300 = 574: tools 574 wide still fit, 575 fold.
    const int room = width() - 32 - margins.left() - margins.right()
        - (toggle ? toggle->sizeHint().width() : 0) - 24 - chipNeed;
    const bool fold = toolsWidth > room;
    if (fold && !m_more)
        addMoreMenu(static_cast<QHBoxLayout *>(m_content->layout()));
    bool dividersChanged = false;
    for (const Tool &tool : std::as_const(m_tools)) {
        WidgetVisibility::set(tool.button, !fold);
        auto *divider = static_cast<ToolDivider *>(tool.divider);
        // Equal values mean the divider is in the wrong state: shown while folding, or hidden
        // while unfolding. The rest are left alone, so a resize that changes nothing here asks for
        // no new layout.
        if (divider && divider->isShown() == fold) {
            divider->setShown(!fold);
            dividersChanged = true;
        }
    }
    if (dividersChanged) {
        // The resized spacers do not announce themselves to the layout, and their lines are
        // painted by the card, so both have to be told.
        m_content->layout()->invalidate();
        m_content->update();
    }
    // Once made, the button stays and is only hidden when the tools fit again.
    if (m_more)
        WidgetVisibility::set(m_more, fold);
}

void GlobalHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyMetrics();
}

void GlobalHeader::openUpdateSheet()
{
    // The header keeps just a flag that an update exists, so its record is fetched when the sheet
    // is asked for.
    runAsync(
        this, [] { return SupabaseUpdateService::getLatestUpdate(); },
        [this](const AsyncResult<std::optional<Row>> &result) {
            // A failed request and a missing record end in the same message. The comma with void()
            // lets the lambda return nothing, whatever info returns.
            if (!result.ok() || !result.value())
                return MessageComponent::info(this, QStringLiteral("No update is available")),
                       void();
            const QString name = result.value()->value(QStringLiteral("softwareName")).toString();
            showUpdateBottomSheet(
                this, *result.value(), name.isEmpty() ? QStringLiteral("Torvane") : name);
        });
}

void GlobalHeader::showOrganizationDetails()
{
    const auto *state = AppState::organization();
    // An empty row stands in when there is no organization, so the sheet still opens.
    const Row record = state && state->organization() ? *state->organization() : Row();
    auto *content = new QWidget;
    content->setObjectName("organizationDetailsSheet");
    auto *column = new QVBoxLayout(content);
    auto *caption = new GlyphLabel(QStringLiteral("Organization Details"), content);
    auto *title
        = new GlyphLabel(state && state->organizationName() ? *state->organizationName()
                                                            : QStringLiteral("Organization"),
            content);
    title->setObjectName("detailsOrganizationName");
    title->setProperty("look", "title");
    column->addWidget(caption);
    column->addWidget(title);
    const QString owner = state && state->ownerName() && !state->ownerName()->isEmpty()
        ? *state->ownerName()
        : QStringLiteral("Not Set");
    // The map's own keys, read through the one place that knows their older spellings.
    const auto entry
        = [&record](const QString &key) { return orNotSet(OrganizationMap::text(record, key)); };
    const QList<QPair<QString, QString>> rows = {
        {"GST Number", entry(OrganizationMap::kGstin)},
        {"PAN Number", entry(OrganizationMap::kPan)},
        {"Financial Year", state ? state->financialYearStart().value_or("Not Set") : "Not Set"},
        {"City", entry(OrganizationMap::kCity)},
        {"State", entry(OrganizationMap::kState)},
        {"Owner", owner},
    };
    for (const auto &[label, value] : rows) {
        auto *small = new GlyphLabel(label.toUpper(), content);
        small->setProperty("look", "headerDetailCaption");
        auto *big = new GlyphLabel(value, content);
        big->setProperty("look", "headerDetailValue");
        column->addWidget(small);
        column->addWidget(big);
    }
    BottomSheet::open(this, content);
}

void GlobalHeader::loadConnectionRequests()
{
    const auto *state = AppState::organization();
    const auto id = state ? state->currentOrganizationId() : std::nullopt;
    if (!id)
        return;
    // Copied so that the work below can take it by value and touch no member of the header.
    const QString organizationId = *id;
    runAsync(
        this,
        [organizationId] {
            int pending = 0;
            for (const auto &row : ConnectionRequestService::getIncomingRequests(organizationId))
                if (row.value("status").toString() == QLatin1String("pending"))
                    ++pending;
            return pending;
        },
        [this](const AsyncResult<int> &result) {
            if (!result.ok()) {
                Console::print("Error loading connection requests: " + result.error());
                return;
            }
            const bool marked = m_pendingRequestCount > 0;
            m_pendingRequestCount = result.value();
            // Only the step between none and some changes the bar: 0 to 1 or 1 to 0 rebuilds, 2 to
            // 3 just stores the number. The count is set first because rebuild reads it.
            if ((m_pendingRequestCount > 0) != marked)
                rebuild();
        });
}

void GlobalHeader::loadNotifications()
{
    runAsync(
        this, [] { return LowStockAlerts::load(); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok())
                Console::print("Error loading notifications: " + result.error());
            else
                showLowStockCount(int(result.value().size()));
            // Sent after a failure too, so a listener learns that the load is over, not that it
            // succeeded.
            emit notificationsLoaded();
        });
}

void GlobalHeader::showLowStockCount(int count)
{
    // Kept even when no badge is made, for rebuild to apply to the next card.
    m_lowStockCount = count;
    auto *badge = m_content->findChild<QLabel *>("lowStockBadge");
    if (!badge && count > 0) {
        auto *bell = m_content->findChild<QToolButton *>("headerNotifications");
        if (!bell)
            return;
        // As a child of the bell, the badge disappears along with it when the tools fold.
        badge = new GlyphLabel(bell);
        badge->setObjectName("lowStockBadge");
        badge->setProperty("look", "headerBadge");
    }
    if (badge) {
        badge->setText(LowStockAlerts::badgeText(count));
        WidgetVisibility::set(badge, count > 0);
    }
}

void GlobalHeader::toggleNotificationPanel()
{
    if (m_panel) {
        // The panel's own close button comes through here as well, so the panel is deleted later,
        // after that click has finished.
        m_panel->deleteLater();
        m_panel = nullptr;
        return;
    }
    auto *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *panel = new QFrame;
    panel->setObjectName("stockAlertsPanel");
    panel->setProperty("look", "stockAlertsPanel");
    auto *column = new QVBoxLayout(panel);
    auto *head = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("⚠ Stock Alerts"), panel);
    title->setProperty("look", "stockAlertsTitle");
    auto *close = new QPushButton(QStringLiteral("✕"), panel);
    close->setObjectName("stockAlertsClose");
    connect(close, &QPushButton::clicked, this, [this] { toggleNotificationPanel(); });
    head->addWidget(title, 1);
    head->addWidget(close);
    column->addLayout(head);
    auto *loading = new GlyphLabel(QStringLiteral("Loading..."), panel);
    loading->setObjectName("stockAlertsLoading");
    column->addWidget(loading);
    column->addStretch(1);
    navigator->addOverlay(panel);
    // In a navigator of 1280 by 720 the panel starts at x 940, ends 20 short of the right edge and
    // is 680 high. For a navigator lower than 240 the height stays at 200. The place is worked out
    // once, at opening.
    panel->setGeometry(navigator->width() - 340, 20, 320, qMax(200, navigator->height() - 40));
    panel->show();
    panel->raise();
    // Set before the load starts, since showPanelRows does nothing without it.
    m_panel = panel;
    runAsync(
        panel, [] { return LowStockAlerts::load(); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok())
                Console::print("Error getting low stock products: " + result.error());
            showPanelRows(result.valueOr({}));
        });
}

void GlobalHeader::showPanelRows(const RowList &rows)
{
    if (!m_panel)
        return;
    // The column holds the heading at 0, this label at 1 and the stretch at 2. With the label gone
    // the stretch moves to 1, so widgets inserted from 1 on land between the heading and the
    // stretch.
    delete m_panel->findChild<QLabel *>("stockAlertsLoading");
    auto *column = static_cast<QVBoxLayout *>(m_panel->layout());
    if (rows.isEmpty()) {
        auto *good
            = new GlyphLabel(QStringLiteral("✅ All Good!\nAll products well stocked"), m_panel);
        good->setObjectName("stockAlertsAllGood");
        good->setAlignment(Qt::AlignCenter);
        column->insertWidget(1, good);
        return;
    }
    // Counts up with each card, so the cards keep the order of the rows.
    int at = 1;
    for (const auto &row : rows) {
        const double current = row.value("current_stock").toDouble();
        const double minimum = row.value("minimum_stock").toDouble();
        const QString status = LowStockAlerts::status(current, minimum);
        // Matched against the exact words LowStockAlerts::status returns; any other status gets
        // the warning tone.
        const char *tone = status == "Out of Stock" ? "negative"
            : status == "Critical Level"            ? "critical"
                                                    : "warning";
        auto *card = new QFrame(m_panel);
        card->setObjectName("stockAlertCard");
        card->setProperty("look", "stockAlertCard");
        card->setProperty("tone", tone);
        auto *cardColumn = new QVBoxLayout(card);
        const QString name = row.value("product_name").toString();
        cardColumn->addWidget(
            new GlyphLabel(name.isEmpty() ? QStringLiteral("Unknown Product") : name, card));
        auto *statusLabel = new GlyphLabel(status, card);
        statusLabel->setObjectName("stockAlertStatus");
        statusLabel->setProperty("look", "stockAlertStatus");
        statusLabel->setProperty("tone", tone);
        cardColumn->addWidget(statusLabel);
        auto *bar = new QProgressBar(card);
        bar->setRange(0, 100);
        // QProgressBar ignores a value outside its range, so percent has to lie within 0 to 100
        // for the bar to follow it.
        bar->setValue(LowStockAlerts::percent(current, minimum));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        cardColumn->addWidget(bar);
        // The casts drop the fraction: a stock of 2.7 is written as 2.
        cardColumn->addWidget(new GlyphLabel(QStringLiteral("Current: %1   Min: %2   %3%")
                                                 .arg(qint64(current))
                                                 .arg(qint64(minimum))
                                                 .arg(LowStockAlerts::percent(current, minimum)),
            card));
        column->insertWidget(at++, card);
    }
}

} // namespace torvane
