/*
 * Builds the sidebar that leads to the program's screens and keeps it in step with stored
 * preferences. The constructor makes a fixed frame of name, search field and clock card; the body
 * between them is thrown away and made again by rebuild from the layout, the search text and a few
 * flags. Handlers change that state first, then call rebuild, and save when sections, their order
 * or the edit mode changed. Stored values and the update check arrive later through runAsync and
 * rebuild only when something differs. openTarget turns a chosen option into a notice, a sheet, a
 * dialog or a page.
 */
#include "ui/navigation/window_global_sidebar.h"

#include "core/console.h"
#include "core/sidebar_preferences_helper.h"
#include "services/preferences/user_preference_service.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/glyph_tool_button.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/widget_visibility.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/ledger_quick_dialog.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

struct DisplayPreferences
{
    bool searchbar = true;
    bool timeWidget = true;
    bool sectionIcons = true;
};

// A missing value and one that is not a boolean both count as true, so a part is hidden only when
// false was really stored.
bool storedBool(const std::optional<QJsonValue> &value)
{
    return value ? value->toBool(true) : true;
}

// Drops everything but ASCII letters and digits, so Profit & Loss Analytics with the prefix
// option_ becomes option_ProfitLossAnalytics. Labels that differ only in spaces or signs get the
// same name.
QString objectNameFor(const QString &prefix, const QString &label)
{
    QString name = label;
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    return prefix + name;
}

} // namespace

// The order of steps matters: rebuild needs the search field and the body layout, and the first
// clock update needs both labels, so the widgets come before the timers and the loads.
WindowGlobalSidebar::WindowGlobalSidebar(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, int ownerIndex, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_isCollapsed(isCollapsed)
    , m_onToggleSidebar(std::move(onToggleSidebar))
    , m_ownerIndex(ownerIndex)
    , m_clockTimer(new QTimer(this))
    , m_preferenceTimer(new QTimer(this))
{
    setObjectName("windowGlobalSidebar");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);

    auto *logo = new QHBoxLayout;
    auto *name = new GlyphLabel(QStringLiteral("Torvane"), this);
    name->setObjectName("sidebarProductName");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto *searchSwitch = new GlyphToolButton(this);
    searchSwitch->setObjectName("sidebarSearchSwitch");
    searchSwitch->setText(QStringLiteral("🔍"));
    connect(searchSwitch, &QToolButton::clicked, this, [this] {
        m_layout.showSearchbar = !m_layout.showSearchbar;
        rebuild();
    });
    WidgetVisibility::set(name, !m_isCollapsed);
    WidgetVisibility::set(searchSwitch, !m_isCollapsed);
    logo->addWidget(name, 1);
    logo->addWidget(searchSwitch);
    // Only a collapsed sidebar shows it: hidden, it would still be matched against the whole
    // sheet at each opening of a screen.
    if (m_isCollapsed) {
        auto *expand = new QToolButton(this);
        expand->setObjectName("sidebarExpand");
        expand->setText(QStringLiteral("»"));
        expand->setToolTip(QStringLiteral("Expand Sidebar"));
        // m_isCollapsed is true when this button is made, so the callback is handed false, the
        // state to switch to. The sidebar does not change its own flag here, and without a
        // callback the click does nothing.
        connect(expand, &QToolButton::clicked, this, [this] {
            if (m_onToggleSidebar)
                m_onToggleSidebar(!m_isCollapsed);
        });
        logo->addWidget(expand);
    }
    column->addLayout(logo);

    m_search = new QLineEdit(this);
    m_search->setObjectName("sidebarSearch");
    m_search->setPlaceholderText(QStringLiteral("Search options..."));
    m_search->setClearButtonEnabled(true);
    // Each change of the text rebuilds the body. The field itself lies outside the body, so it
    // keeps focus and cursor while the results below it are replaced.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchQuery = text;
        rebuild();
    });
    column->addWidget(m_search);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_bodyHost = new QWidget(scroll);
    m_body = new QVBoxLayout(m_bodyHost);
    m_body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_bodyHost);
    column->addWidget(scroll, 1);

    auto *clock = new QWidget(this);
    clock->setObjectName("sidebarClockCard");
    auto *clockRow = new QHBoxLayout(clock);
    auto *texts = new QVBoxLayout;
    // A plain label: a new text every second would crowd out the measures GlyphLabel keeps for
    // every screen's labels.
    m_time = new QLabel(clock);
    m_time->setObjectName("sidebarTime");
    m_date = new GlyphLabel(clock);
    m_date->setObjectName("sidebarDate");
    texts->addWidget(m_time);
    texts->addWidget(m_date);
    auto *edit = new GlyphToolButton(clock);
    edit->setObjectName("sidebarEditMode");
    edit->setText(QStringLiteral("✎"));
    connect(edit, &QToolButton::clicked, this, &WindowGlobalSidebar::toggleEditMode);
    clockRow->addLayout(texts, 1);
    clockRow->addWidget(edit);
    column->addWidget(clock);

    updateTimeAndDate();
    connect(m_clockTimer, &QTimer::timeout, this, &WindowGlobalSidebar::updateTimeAndDate);
    connect(
        m_preferenceTimer, &QTimer::timeout, this, &WindowGlobalSidebar::loadDisplayPreferences);
    // The display preferences are read again every three seconds, so a switch changed in the store
    // also reaches a sidebar that is already open.
    m_clockTimer->start(1000);
    m_preferenceTimer->start(3000);

    // Shows the sidebar at once with the layout it starts with. The loads below answer later and
    // rebuild again only if they bring something different.
    rebuild();
    loadSidebarPreferences();
    loadDisplayPreferences();
    runAsync(
        this, [] { return SupabaseUpdateService::isUpdateAvailable(); },
        [this](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                Console::print("Error checking updates in sidebar: " + result.error());
                return;
            }
            // The same answer leaves the sidebar's buttons as they are.
            if (m_hasUpdate == result.value())
                return;
            m_hasUpdate = result.value();
            rebuild();
        });
}

// Makes the body anew from the current state and sets the visibility and tooltips of the fixed
// parts. It does not change the layout, so it may follow any change of state. Each call replaces
// all buttons in the body, so no pointer to one may be kept across it.
void WindowGlobalSidebar::rebuild()
{
    while (auto *item = m_body->takeAt(0)) {
        // Detached at once so lookups see only the new tiles; deleted once the press that
        // caused the rebuild has returned.
        if (auto *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // A layout item does not own its widget, so the two are disposed of separately. The
        // closing stretch is an item without a widget, hence the check above.
        delete item;
    }
    WidgetVisibility::set(m_search, m_layout.showSearchbar && !m_isCollapsed);
    // The fixed parts are found by the object names given in the constructor. A name changed in
    // one place only would go unnoticed, because the checks skip a part that is not found.
    if (auto *button = findChild<QToolButton *>("sidebarSearchSwitch"))
        button->setToolTip(
            m_layout.showSearchbar ? QStringLiteral("Hide Search") : QStringLiteral("Show Search"));
    if (auto *button = findChild<QToolButton *>("sidebarEditMode"))
        button->setToolTip(m_layout.isEditMode ? QStringLiteral("Exit Edit Mode")
                                               : QStringLiteral("Enter Edit Mode"));
    // The card gives up its room while any section is open. The edit button sits on the card and
    // is hidden along with it.
    if (auto *card = findChild<QWidget *>("sidebarClockCard"))
        WidgetVisibility::set(
            card, !m_layout.isAnySectionExpanded() && !m_isCollapsed && m_showTimeWidget);

    if (!m_searchQuery.isEmpty()) {
        m_body->addWidget(buildSearchResults());
        m_body->addStretch(1);
        return;
    }
    // The empty target is a Push without a destination, which buildOption takes as the mark of the
    // dashboard.
    m_body->addWidget(buildOption(QStringLiteral("Dashboard"), {}, false, false));
    // buildSection returns null for a section that is not to be shown. The index still counts it,
    // since the move buttons work on positions in the full order.
    for (int i = 0; i < m_layout.order.size(); ++i)
        if (auto *section = buildSection(m_layout.order.at(i), i))
            m_body->addWidget(section);
    m_body->addStretch(1);
}

QWidget *WindowGlobalSidebar::buildSection(SidebarSection section, int position)
{
    if (section == SidebarSection::hidden && !m_layout.isEditMode)
        return nullptr;
    const QString title = SidebarSections::title(section);
    // The click handler captures this value and asks for the opposite of what the header shows.
    // The rebuild after the click makes a new header with the new value.
    const bool open = m_layout.isExpanded(section);
    auto *card = new QWidget(m_bodyHost);
    card->setObjectName("sidebarSection_" + SidebarSections::name(section));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 2, 0, 2);
    auto *head = new QHBoxLayout;
    // "&" would otherwise mark a shortcut letter and vanish.
    auto *toggle
        = new QPushButton(QString(m_isCollapsed ? title.left(1) : title).replace("&", "&&"), card);
    toggle->setObjectName("sectionHeader_" + SidebarSections::name(section));
    toggle->setFlat(true);
    toggle->setProperty("look", "sidebarSectionToggle");
    connect(toggle, &QPushButton::clicked, this,
        [this, section, open] { setSectionExpanded(section, !open); });
    head->addWidget(toggle, 1);
    // The badge depends on the title text, so changing the title Settings in the section table
    // would make it disappear. It announces an update even while the section is closed.
    if (!m_isCollapsed && title == QStringLiteral("Settings") && m_hasUpdate) {
        auto *badge = new GlyphLabel(QStringLiteral("⬆"), card);
        badge->setObjectName("settingsUpdateBadge");
        head->addWidget(badge);
    }
    if (m_layout.isEditMode && !m_isCollapsed) {
        auto *up = new QToolButton(card);
        up->setObjectName("moveUp_" + SidebarSections::name(section));
        up->setText(QStringLiteral("↑"));
        up->setToolTip(QStringLiteral("Move Up"));
        up->setEnabled(position >= 1);
        connect(up, &QToolButton::clicked, this,
            [this, position] { onReorder(position, position - 1); });
        auto *down = new QToolButton(card);
        down->setObjectName("moveDown_" + SidebarSections::name(section));
        down->setText(QStringLiteral("↓"));
        down->setToolTip(QStringLiteral("Move Down"));
        down->setEnabled(position < m_layout.order.size() - 1);
        // Moving down passes position + 2, where moving up passes position - 1. The target counts
        // places with the moved section still in the list: for the first of three sections it is
        // 2, the gap between the second and the third.
        connect(down, &QToolButton::clicked, this,
            [this, position] { onReorder(position, position + 2); });
        head->addWidget(up);
        head->addWidget(down);
    }
    column->addLayout(head);
    // A collapsed sidebar builds no items, just headers with the first letter of each title, even
    // if the layout still marks the section as expanded.
    if (open && !m_isCollapsed) {
        for (const auto &item : SidebarMenu::items(section))
            column->addWidget(
                buildOption(item.label, item.target, item.kind == SidebarMenuItem::Kind::ComingSoon,
                    item.kind == SidebarMenuItem::Kind::UpdateIndicator && m_hasUpdate));
    }
    return card;
}

QWidget *WindowGlobalSidebar::buildOption(
    const QString &label, const NavTarget &target, bool comingSoon, bool updateIndicator)
{
    // Sheets and notices have no destination either, so the action has to be tested as well.
    const bool dashboard = target.destination.isEmpty() && target.action == NavTarget::Action::Push;
    QString text = m_isCollapsed ? label.left(1) : label;
    if (!m_isCollapsed)
        text += comingSoon ? QStringLiteral("  🕒") : QStringLiteral("  ✓");
    if (updateIndicator)
        text += QStringLiteral(" ⬆");
    auto *button = new QPushButton(QString(text).replace("&", "&&"), m_bodyHost);
    button->setObjectName(objectNameFor("option_", label));
    button->setFlat(true);
    const bool selected = label == m_selectedOption;
    button->setProperty("look", "sidebarOption");
    button->setProperty("hue", SidebarLayout::optionHue(label));
    button->setProperty("chosen", selected);
    // Label and target are captured by copy, because the references may not outlive the call that
    // built the button: for Dashboard both are temporaries. The dashboard takes its own way, as
    // its ids are checked before it opens.
    connect(button, &QPushButton::clicked, this, [this, label, target, dashboard] {
        m_selectedOption = label;
        if (dashboard)
            openDashboard();
        else
            openTarget(label, target);
    });
    return button;
}

QWidget *WindowGlobalSidebar::buildSearchResults()
{
    const auto matches = SidebarMenu::filter(m_searchQuery);
    auto *box = new QWidget(m_bodyHost);
    box->setObjectName("sidebarSearchResults");
    auto *column = new QVBoxLayout(box);
    if (matches.isEmpty()) {
        auto *none = new GlyphLabel(QStringLiteral("No options found"), box);
        none->setObjectName("sidebarNoResults");
        none->setAlignment(Qt::AlignCenter);
        none->setProperty("look", "muted");
        column->addWidget(none);
        return box;
    }
    for (int i = 0; i < matches.size(); ++i) {
        const auto option = matches.at(i);
        auto *tile = new QPushButton(
            QString(option.label + "\n" + option.section).replace("&", "&&"), box);
        tile->setObjectName(QStringLiteral("searchResult_%1").arg(i));
        tile->setProperty("look", "sidebarResult");
        // The search is cleared first, so the sidebar shows its sections again once the target has
        // opened. The rebuild removes the very tile that was clicked, and the captured option
        // lives in that tile's connection; it stays usable because rebuild deletes widgets later
        // and not at once.
        connect(tile, &QPushButton::clicked, this, [this, option] {
            m_search->clear();
            m_searchQuery.clear();
            rebuild();
            openTarget(option.label, option.target);
        });
        column->addWidget(tile);
    }
    return box;
}

// Sets just what the target's args value names; the other fields keep the defaults of
// DestinationArgs.
DestinationArgs WindowGlobalSidebar::argsFor(const NavTarget &target) const
{
    DestinationArgs args;
    switch (target.args) {
    case NavTarget::Args::None:
        break;
    case NavTarget::Args::Map:
        args.organization = m_organization;
        break;
    case NavTarget::Args::MapFalseNoop:
        args.organization = m_organization;
        // The callback is set and does nothing, so the screen can call it without affecting this
        // sidebar.
        args.onToggleSidebar = [](bool) {};
        break;
    case NavTarget::Args::MapFlagCallback:
    case NavTarget::Args::Dashboard:
        args.organization = m_organization;
        args.isCollapsed = m_isCollapsed;
        args.onToggleSidebar = m_onToggleSidebar;
        args.ownerIndex = m_ownerIndex;
        break;
    }
    if (target.args == NavTarget::Args::Dashboard) {
        // Reading the ids may throw. The page is then opened without them but still with the map
        // and the callback. If only the owner lookup throws, the organization id is already set
        // and stays.
        try {
            args.organizationId
                = SidebarLayout::extractIds(m_organization).value("organizationId").toString();
            args.ownerId = SidebarLayout::dashboardOwnerId(m_organization, m_ownerIndex);
        } catch (const std::exception &) { }
    }
    return args;
}

void WindowGlobalSidebar::openTarget(const QString &label, const NavTarget &target)
{
    auto *navigator = Navigator::of(this);
    switch (target.action) {
    case NavTarget::Action::ComingSoon:
        MessageComponent::info(this, SidebarMenu::comingSoonText(label));
        return;
    case NavTarget::Action::LedgerDialog:
        LedgerQuickDialog::open(this, m_organization);
        return;
    case NavTarget::Action::RentalSheet:
        showRentalSheet();
        return;
    case NavTarget::Action::Push:
    case NavTarget::Action::SmoothPush:
        // openPage uses the navigator without a check of its own, so this test is its
        // precondition. Push and SmoothPush take the same path here.
        if (navigator)
            openPage(label, target);
        return;
    }
}

// If a page on the stack already carries this label, the pages above it are popped and it is shown
// as it is, without new arguments. The key is the label and not the destination: Profile Center
// from the menu and My Organization from the search both lead to OrganizationProfile, but get a
// page each.
void WindowGlobalSidebar::openPage(const QString &label, const NavTarget &target)
{
    Navigator *navigator = Navigator::of(this);
    for (QWidget *page : navigator->pages()) {
        if (page->property(kOptionProperty).toString() == label) {
            navigator->popUntil([page](QWidget *top) { return top == page; });
            return;
        }
    }
    QWidget *page = DestinationRegistry::build(target.destination, label, argsFor(target));
    // Read by the loop above on later calls, and by showEvent, where a sidebar inside the page
    // looks for it among its parents. It is set before push so that it is there when the page is
    // shown.
    page->setProperty(kOptionProperty, label);
    navigator->push(page);
}

void WindowGlobalSidebar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Highlight the screen this sidebar stands in; the dashboard and pages opened elsewhere
    // keep "Dashboard".
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest parent that carries an option decides. If that option is already the chosen
        // one, the buttons are left as they are.
        const QString option = w->property(kOptionProperty).toString();
        if (!option.isEmpty()) {
            if (option != m_selectedOption) {
                m_selectedOption = option;
                rebuild();
            }
            return;
        }
    }
}

// Reads the ids before anything opens. If reading them throws, nothing is opened; if either is
// empty, a dialog offers the company selection; otherwise the target goes through openTarget,
// which returns to a Dashboard page that is already open.
void WindowGlobalSidebar::openDashboard()
{
    QString organizationId;
    QString ownerId;
    try {
        organizationId
            = SidebarLayout::extractIds(m_organization).value("organizationId").toString();
        ownerId = SidebarLayout::dashboardOwnerId(m_organization, m_ownerIndex);
    } catch (const std::exception &) {
        return;
    }
    if (organizationId.isEmpty() || ownerId.isEmpty()) {
        auto *content = new QWidget;
        content->setObjectName("missingInformationDialog");
        auto *column = new QVBoxLayout(content);
        auto *title = new GlyphLabel(QStringLiteral("Missing Information"), content);
        title->setProperty("look", "sheetTitle");
        column->addWidget(title);
        auto *text
            = new GlyphLabel(QStringLiteral("Company or owner information is missing. Please "
                                            "select a company from the selection screen."),
                content);
        text->setWordWrap(true);
        column->addWidget(text);
        auto *buttons = new QHBoxLayout;
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), content);
        cancel->setObjectName("missingInfoCancel");
        auto *select = new QPushButton(QStringLiteral("Go to Company Selection"), content);
        select->setObjectName("missingInfoSelect");
        buttons->addWidget(cancel);
        buttons->addWidget(select);
        column->addLayout(buttons);
        auto *sheet
            = BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center});
        if (!sheet)
            return;
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
        // The sidebar may be gone by the time the button is pressed. The guarded pointer is then
        // null, and the sheet still closes without a page being replaced.
        QPointer<WindowGlobalSidebar> self(this);
        connect(select, &QPushButton::clicked, sheet, [sheet, self] {
            auto *navigator = self ? Navigator::of(self) : nullptr;
            sheet->finish(true);
            if (navigator)
                navigator->replace(DestinationRegistry::build(
                    "SelectOrganizationScreen", "Select Organization", {}));
        });
        return;
    }
    openTarget(QStringLiteral("Dashboard"),
        {NavTarget::Action::SmoothPush, "ZamkoDashboardScreen", NavTarget::Args::Dashboard});
}

void WindowGlobalSidebar::showRentalSheet()
{
    auto *content = new QWidget;
    content->setObjectName("rentalManagementSheet");
    auto *column = new QVBoxLayout(content);
    auto *title = new GlyphLabel(QStringLiteral("Rental Management"), content);
    title->setProperty("look", "sheetTitle");
    column->addWidget(title);
    struct Choice
    {
        const char *name;
        const char *title;
        const char *subtitle;
        const char *screen;
    };
    const Choice choices[] = {
        {"rentalReceipt", "Rental Receipt", "Record rental payments received",
            "WindowRentalReceipt"},
        {"rentalOut", "Rental Out", "Manage rental agreements", "WindowRentalManagement"},
    };
    // Opened before the buttons exist, because their connections need the sheet as context. The
    // column already belongs to the content, so buttons added afterwards still appear in it.
    auto *sheet = BottomSheet::open(this, content);
    if (!sheet)
        return;
    // The click handlers use copies and a guarded pointer and not the sidebar itself, so they do
    // not depend on it staying alive while the sheet is open.
    QPointer<Navigator> navigator = Navigator::of(this);
    const Row organization = m_organization;
    for (const auto &choice : choices) {
        auto *button
            = new QPushButton(QString::fromUtf8(choice.title) + "\n" + choice.subtitle, content);
        button->setObjectName(choice.name);
        const QString screen = QString::fromUtf8(choice.screen);
        const QString label = QString::fromUtf8(choice.title);
        connect(
            button, &QPushButton::clicked, sheet, [sheet, navigator, screen, label, organization] {
                sheet->finish(true);
                DestinationArgs args;
                args.organization = organization;
                if (navigator)
                    navigator->push(DestinationRegistry::build(screen, label, args));
            });
        column->addWidget(button);
    }
}

// Change, rebuild, save: toggleEditMode and onReorder keep the same order. The screen answers at
// once and does not wait for the store.
void WindowGlobalSidebar::setSectionExpanded(SidebarSection section, bool open)
{
    m_layout.setExpanded(section, open);
    rebuild();
    saveSidebarPreferences();
}

void WindowGlobalSidebar::toggleEditMode()
{
    m_layout.isEditMode = !m_layout.isEditMode;
    rebuild();
    saveSidebarPreferences();
}

void WindowGlobalSidebar::onReorder(int oldIndex, int newIndex)
{
    m_layout.reorder(oldIndex, newIndex);
    QStringList names;
    for (auto section : m_layout.order)
        names.append(SidebarSections::name(section));
    Console::progress("Reordered sections: " + names.join(", "));
    rebuild();
    saveSidebarPreferences();
}

void WindowGlobalSidebar::saveSidebarPreferences()
{
    // Record and organization are copied before the work starts. It reads none of the sidebar's
    // members and writes the layout as it was at this call, whatever is clicked meanwhile.
    const QVariantMap record = m_layout.toRecord();
    const Row organization = m_organization;
    runAsync(
        this,
        [organization, record] {
            const QVariantMap ids = SidebarLayout::extractIds(organization);
            return UserPreferenceService::saveSidebarPreferences(
                ids.value("organizationId").toString(), ids.value("ownerId").toString(), record);
        },
        [this](const AsyncResult<bool> &result) {
            // Both an error and a store that answers false count as failure. The layout on screen
            // is kept either way, and layoutSaved reports the outcome.
            const bool ok = result.ok() && result.value();
            if (!ok) {
                Console::print("Error saving sidebar preferences: "
                    + (result.ok() ? QStringLiteral("the store did not write") : result.error()));
                MessageComponent::error(this, QStringLiteral("Could not save the sidebar layout"));
            }
            emit layoutSaved(ok);
        });
}

void WindowGlobalSidebar::loadSidebarPreferences()
{
    Console::progress("Loading sidebar preferences...");
    const Row organization = m_organization;
    runAsync(
        this,
        [organization] {
            const QVariantMap ids = SidebarLayout::extractIds(organization);
            return UserPreferenceService::loadSidebarPreferences(
                ids.value("organizationId").toString(), ids.value("ownerId").toString());
        },
        [this](const AsyncResult<QVariantMap> &result) {
            // Taken when the answer arrives and not when the load began, so it describes what the
            // sidebar shows now. The comparison below then avoids a needless rebuild.
            const QVariantMap shown = m_layout.toRecord();
            try {
                // A failed read becomes an exception, so that it and an exception from applyRecord
                // end the same way, in a log line and the reset. layoutLoaded is sent after
                // success and failure alike.
                if (!result.ok())
                    throw std::runtime_error(result.error().toStdString());
                Console::print(QStringLiteral("📋 Loaded data: ")
                    + (result.value().isEmpty() ? "Empty" : "Found"));
                m_layout.applyRecord(result.value());
            } catch (const std::exception &error) {
                Console::print(QStringLiteral("Error loading sidebar preferences: ")
                    + QString::fromUtf8(error.what()));
                m_layout.resetAfterFailedLoad();
            }
            if (m_layout.toRecord() != shown)
                rebuild();
            emit layoutLoaded();
        });
}

void WindowGlobalSidebar::loadDisplayPreferences()
{
    runAsync(
        this,
        [] {
            DisplayPreferences read;
            read.searchbar
                = storedBool(UserPreferenceService::loadSearchbarPreference(QJsonValue::Bool));
            read.timeWidget = storedBool(SidebarPreferencesHelper::loadSidebarPreference(
                "sidebar", "showTimeWidget", QJsonValue::Bool));
            read.sectionIcons = storedBool(SidebarPreferencesHelper::loadSidebarPreference(
                "sidebar", "showSectionIcons", QJsonValue::Bool));
            return read;
        },
        [this](const AsyncResult<DisplayPreferences> &result) {
            if (!result.ok()) {
                Console::print("Error loading searchbar preference: " + result.error());
                return;
            }
            const auto &read = result.value();
            // An answer comes about every three seconds. Without this check each one would replace
            // all buttons, even one that is just being pressed.
            if (read.searchbar == m_layout.showSearchbar && read.timeWidget == m_showTimeWidget
                && read.sectionIcons == m_showSectionIcons)
                return;
            m_layout.showSearchbar = read.searchbar;
            m_showTimeWidget = read.timeWidget;
            m_showSectionIcons = read.sectionIcons;
            rebuild();
        });
}

void WindowGlobalSidebar::updateTimeAndDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // One reading of the clock serves both labels, so time and date cannot fall on different sides
    // of midnight. The C locale fixes the AM and PM texts, and AP makes the hours run to 12:
    // 15:04:05 shows as 03:04:05 PM.
    m_time->setText(QLocale::c().toString(now, QStringLiteral("hh:mm:ss AP")));
    m_date->setText(now.toString(QStringLiteral("dd-MM-yyyy")));
}

} // namespace torvane
