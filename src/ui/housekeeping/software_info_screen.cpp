/*
 * Shows the system information page as a top bar over one scrolled tab, on a painted gradient. The
 * screen itself holds the state that must outlast its widgets: the chosen tab, the dark flag, the
 * category, the chat flag and the last update result. Each setter stores its value and calls
 * rebuild(), which replaces the bar and the tab with new ones made from that state. The update
 * check runs apart from this: the constructor starts it, and its result both changes the present
 * dot in place and is kept for later rebuilds. A resize rebuilds only when layoutKey() changes.
 */
#include "ui/housekeeping/software_info_screen.h"

#include "core/app_info.h"
#include "core/console.h"
#include "services/updates/supabase_update_service.h"
#include "ui/foundation/app_font.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/text_look.h"
#include "ui/housekeeping/software_info_help_tab.h"
#include "ui/housekeeping/software_info_organization_tab.h"
#include "ui/housekeeping/software_info_overview_tab.h"
#include "ui/housekeeping/software_info_packages_tab.h"
#include "ui/housekeeping/software_info_settings_tab.h"
#include "ui/housekeeping/software_info_snack_bar.h"
#include "ui/housekeeping/software_info_style.h"
#include "ui/housekeeping/software_info_support_tab.h"
#include "ui/housekeeping/software_info_update_tab.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

using InfoStyle = SoftwareInfoStyle;

namespace {

// One button of the top bar. The id is read as Latin-1, so it must stay within that set, while
// label and icon are read as UTF-8 because the icons lie outside it.
struct NavTab
{
    const char *id;
    const char *label;
    const char *icon;
};

// The order here is the order of the buttons and of tabIds(). Ids are compared with case, so
// "Update" must keep its capital here, in buildTab() and in buildNavTab(). A new entry also needs
// a branch in buildTab(), or its button would show the overview.
const NavTab kNavTabs[] = {
    {"overview", "Overview", "▦"},
    {"organization", "Organization", "🏢"},
    {"packages", "Packages", "🧩"},
    {"Update", "Update", "⟳"},
    {"settings", "Settings", "⚙"},
    {"support", "Support", "🎧"},
    {"help", "Help Center", "?"},
};

} // namespace

SoftwareInfoScreen::SoftwareInfoScreen(const Row &organization, Hooks hooks, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_hooks(std::move(hooks))
    , m_particleSeed(QRandomGenerator::global()->generate())
{
    setObjectName(QStringLiteral("softwareInfoScreen"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    QFont font = this->font();
    font.setFamilies(AppFont::families(QStringLiteral("Inter")));
    setFont(font);
    // Must exist before the two calls at the end: rebuild() raises it and checkForUpdates() posts
    // to it. It is not added to m_column, so clearing that layout does not take it away.
    m_snackBar = new SoftwareInfoSnackBar(this);
    // Outside a navigator there is nothing to pop, and the shortcut then does nothing.
    ShortcutActionManager::registerPageHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    rebuild();
    checkForUpdates();
}

// The factory passes on only the organization; hooks and parent take their default values.
void SoftwareInfoScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("SoftwareInfoScreen"),
        [](const DestinationArgs &args) { return new SoftwareInfoScreen(args.organization); });
}

QStringList SoftwareInfoScreen::tabIds()
{
    QStringList ids;
    for (const NavTab &tab : kNavTabs)
        ids << QString::fromLatin1(tab.id);
    return ids;
}

// Both limits are exclusive: a page that is not wide gets two columns at 801 pixels but one at
// 800.
int SoftwareInfoScreen::gridColumns(int width)
{
    return width > kWideAbove ? 3 : width > 800 ? 2 : 1;
}

int SoftwareInfoScreen::contentMaximumWidth() const
{
    return isWide() ? 1400 : 900;
}

bool SoftwareInfoScreen::isWide() const
{
    return Navigator::openingWidth(this) > kWideAbove;
}

// Packs everything in the layout that depends on width into one number, so that resizeEvent()
// needs a single comparison. Both parts use the same width and the same wide limit, so a wide page
// gives 10 + 3 = 13, and other pages give 2 or 1.
int SoftwareInfoScreen::layoutKey() const
{
    return (isWide() ? 10 : 0) + gridColumns(Navigator::openingWidth(this));
}

// The id is not checked. An unknown one shows the overview, with no button marked as chosen.
void SoftwareInfoScreen::selectTab(const QString &id)
{
    m_selectedTab = id;
    rebuild();
}

void SoftwareInfoScreen::setDarkMode(bool dark)
{
    m_isDarkMode = dark;
    rebuild();
}

// The category is kept on the screen because the rebuild replaces the packages tab, and a value
// held in that tab would be lost with it.
void SoftwareInfoScreen::setSelectedCategory(const QString &category)
{
    m_selectedCategory = category;
    rebuild();
}

void SoftwareInfoScreen::setShowTirelChat(bool show)
{
    m_showTirelChat = show;
    rebuild();
}

void SoftwareInfoScreen::showMessage(const QString &text)
{
    m_snackBar->post(text);
}

QStringList SoftwareInfoScreen::messagesShown() const
{
    return m_snackBar->posted();
}

// Counts checks started, not checks finished. The first function captures nothing of the screen;
// only the second, which receives the result, reads or changes it. updateChecked() is emitted
// after success and failure alike, so a listener must not take it as a sign that the answer is
// known.
void SoftwareInfoScreen::checkForUpdates()
{
    ++m_updateChecks;
    showMessage(QStringLiteral("Checking for updates..."));
    runAsync(
        this, [] { return SupabaseUpdateService::isUpdateAvailable(); },
        [this](const AsyncResult<bool> &result) {
            if (!result.ok()) {
                // A failed check leaves m_hasUpdate as it was, so a dot already shown by an
                // earlier check stays.
                Console::print(
                    QStringLiteral("Error checking updates in system info: ") + result.error());
                showMessage(QStringLiteral("Error checking for updates. Please try again."));
            } else {
                m_hasUpdate = result.value();
                // The dot is looked up by name at this moment because a rebuild may have replaced
                // it since the check began. Storing the flag first lets the next buildNavTab()
                // give its new dot the same state.
                if (auto *dot = findChild<QLabel *>(QStringLiteral("softwareInfoUpdateDot")))
                    dot->setVisible(m_hasUpdate);
                showMessage(m_hasUpdate ? QStringLiteral("New update available!")
                                        : QStringLiteral("You have the latest version"));
            }
            emit updateChecked();
        });
}

// Makes the whole content again from the members, so a caller must store its new value before
// calling. Anything held only in the old widgets, such as the scroll position, is lost.
void SoftwareInfoScreen::rebuild()
{
    // Recorded at the start, so resizeEvent() compares against the layout being built here.
    m_layoutKey = layoutKey();
    InfoStyle::setPageLook(this, m_isDarkMode);
    // A tab button or an action inside the old content may be what asked for this.
    clearLayout(m_column);
    m_topBar = buildTopBar();
    m_column->addWidget(m_topBar);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("softwareInfoScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setProperty("look", "clearScroll");
    // Lets the gradient painted by the screen show through behind the tab.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("softwareInfoScrollBody"));
    auto *row = new QHBoxLayout(body);
    const int side = isWide() ? 40 : 16;
    row->setContentsMargins(side, 32, side, 32);
    m_tabContent = buildTab();
    m_tabContent->setMaximumWidth(contentMaximumWidth());
    // The body fills the width up to its maximum; the spacers share what is left.
    row->addStretch(1);
    // The large stretch gives the tab nearly all the width until its maximum stops it. With 2000
    // pixels between the margins of a wide page, the tab takes 1400 and each spacer gets 300.
    row->addWidget(m_tabContent, 1000, Qt::AlignTop);
    row->addStretch(1);
    m_scroll->setWidget(body);
    m_column->addWidget(m_scroll, 1);
    // The bar and scroll area were created after the snack bar and would otherwise be stacked over
    // it.
    m_snackBar->raise();
    // The gradient and particles depend on the dark flag, so the background has to be painted
    // again too.
    update();
}

QWidget *SoftwareInfoScreen::buildTab()
{
    const QString &id = m_selectedTab;
    if (id == "organization")
        return new SoftwareInfoOrganizationTab(this);
    if (id == "packages")
        return new SoftwareInfoPackagesTab(this);
    if (id == "Update")
        return new SoftwareInfoUpdateTab(this);
    if (id == "settings")
        return new SoftwareInfoSettingsTab(this);
    if (id == "support")
        return new SoftwareInfoSupportTab(this);
    if (id == "help")
        return new SoftwareInfoHelpTab(this);
    return new SoftwareInfoOverviewTab(this);
}

QWidget *SoftwareInfoScreen::buildTopBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("softwareInfoTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(80);
    bar->setProperty("look", "glassBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(8);
    QToolButton *back = backButton(this, QStringLiteral("softwareInfoBack"));
    back->setProperty("look", "onBannerIcon");
    row->addWidget(back);
    auto *brandTile = new GlyphLabel(QStringLiteral("◔"));
    brandTile->setAlignment(Qt::AlignCenter);
    brandTile->setFixedSize(36, 36);
    brandTile->setProperty("look", "iconTile");
    brandTile->setProperty("fill", "indigo");
    brandTile->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    row->addWidget(brandTile);
    auto *brand = new GlyphLabel(QStringLiteral("Zamko"));
    TextLook::set(brand, TypeScale::Size::Headline, "onFill", true);
    row->addWidget(brand);
    row->addStretch(1);
    for (const NavTab &tab : kNavTabs)
        row->addWidget(buildNavTab(QString::fromLatin1(tab.id), QString::fromUtf8(tab.label),
            QString::fromUtf8(tab.icon)));
    row->addSpacing(24);
    row->addWidget(buildActions());
    return bar;
}

// Returns the button itself, except for "Update", where the button sits in a holder beside the
// dot. Callers should therefore find the button by its object name and not assume the returned
// widget is one.
QWidget *SoftwareInfoScreen::buildNavTab(
    const QString &id, const QString &label, const QString &icon)
{
    auto *button = new QPushButton(icon + QStringLiteral("  ") + label);
    button->setObjectName(QStringLiteral("softwareInfoTab:") + id);
    button->setCursor(Qt::PointingHandCursor);
    const bool selected = id == m_selectedTab;
    button->setProperty("look", "glassTab");
    button->setProperty("chosen", selected);
    // The id is captured by value, since the parameter is a reference that ends with this call.
    connect(button, &QPushButton::clicked, this, [this, id] { selectTab(id); });
    if (id != QLatin1String("Update"))
        return button;
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(button);
    // Given its parent at once: setVisible(true) on a label without one would open it as a window
    // of its own.
    auto *dot = new GlyphLabel(holder);
    dot->setObjectName(QStringLiteral("softwareInfoUpdateDot"));
    dot->setFixedSize(6, 6);
    dot->setProperty("look", "dot");
    dot->setVisible(m_hasUpdate);
    row->addSpacing(6);
    row->addWidget(dot, 0, Qt::AlignVCenter);
    return holder;
}

QWidget *SoftwareInfoScreen::buildActions()
{
    auto *actions = new QWidget;
    auto *row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    // No notifications are kept, so the bell carries no count.
    auto *bell = new QToolButton;
    bell->setObjectName(QStringLiteral("softwareInfoBell"));
    bell->setText(QStringLiteral("🔔"));
    bell->setToolTip(QStringLiteral("Notifications"));
    bell->setAccessibleName(bell->toolTip());
    bell->setProperty("look", "onBannerIcon");
    connect(bell, &QToolButton::clicked, this,
        [this] { showMessage(QStringLiteral("No new notifications")); });
    row->addWidget(bell);
    auto *theme = new QToolButton;
    theme->setObjectName(QStringLiteral("softwareInfoThemeToggle"));
    theme->setToolTip(QStringLiteral("Toggle Theme"));
    // The glyph shows the mode a click leads to: a sun while dark, a moon while light.
    theme->setText(m_isDarkMode ? QStringLiteral("☀") : QStringLiteral("🌙"));
    theme->setAccessibleName(theme->toolTip());
    theme->setProperty("look", "onBannerIcon");
    connect(theme, &QToolButton::clicked, this, [this] { setDarkMode(!m_isDarkMode); });
    row->addWidget(theme);
    auto *more = new QToolButton;
    more->setObjectName(QStringLiteral("softwareInfoMenu"));
    more->setText(QStringLiteral("⋮"));
    more->setToolTip(QStringLiteral("More"));
    more->setAccessibleName(more->toolTip());
    more->setProperty("look", "onBannerIcon");
    connect(more, &QToolButton::clicked, this, &SoftwareInfoScreen::openMenu);
    row->addWidget(more);
    return actions;
}

// popup() returns at once, so the menu has to live on the heap and delete itself when closed;
// otherwise each opening would leave one more under the screen. Its parent is the screen and not
// the top bar, so "Refresh" can rebuild the bar without destroying the menu whose action is
// running.
void SoftwareInfoScreen::openMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("softwareInfoMenuPopup"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const QString &name, const QString &text, auto &&effect) {
        QAction *action = menu->addAction(text);
        action->setObjectName(name);
        QObject::connect(action, &QAction::triggered, menu, effect);
    };
    // Builds the page again from the stored state; it does not start another update check.
    add(QStringLiteral("refresh"), QStringLiteral("Refresh"), [this] {
        rebuild();
        showMessage(QStringLiteral("Information refreshed"));
    });
    add(QStringLiteral("export"), QStringLiteral("Export Info"), [this] {
        showMessage(QStringLiteral("Exporting is not available; nothing was exported."));
    });
    add(QStringLiteral("fullscreen"), QStringLiteral("Fullscreen"), [this] {
        QWidget *top = window();
        // Read before the switch, because the message below depends on the state that was left.
        const bool full = top->isFullScreen();
        full ? top->showNormal() : top->showFullScreen();
        showMessage(full ? QStringLiteral("Fullscreen mode ended")
                         : QStringLiteral("Fullscreen mode activated"));
    });
    add(QStringLiteral("about"), QStringLiteral("About"), [this] { showAboutDialog(); });
    // Found by name because each rebuild makes a new button. Without one the menu opens at the
    // cursor.
    auto *more = findChild<QToolButton *>(QStringLiteral("softwareInfoMenu"));
    menu->popup(more ? more->mapToGlobal(QPoint(0, more->height())) : QCursor::pos());
}

void SoftwareInfoScreen::showAboutDialog()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("softwareInfoAbout"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 28, 32, 24);
    column->setSpacing(10);
    column->addWidget(
        InfoStyle::label(QString::fromLatin1(AppInfo::kApplicationName), TypeScale::Size::Headline,
            700, AppTheme::Role::Text, QStringLiteral("softwareInfoAboutName")));
    column->addWidget(
        InfoStyle::label(QString::fromLatin1(AppInfo::kVersion), TypeScale::Size::Body, 500,
            AppTheme::Role::MutedText, QStringLiteral("softwareInfoAboutVersion")));
    column->addWidget(InfoStyle::label(QStringLiteral("Accounting for small and medium firms."),
        TypeScale::Size::Small, 400, AppTheme::Role::MutedText));
    auto *close = InfoStyle::button(QStringLiteral("Close"),
        QStringLiteral("softwareInfoAboutClose"), AppTheme::Role::IndigoFill);
    column->addWidget(close, 0, Qt::AlignRight);
    BottomSheet *sheet = BottomSheet::open(
        this, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 420});
    // The button can only be connected once the sheet exists, and open() may return null. With the
    // sheet as context, the connection ends when the sheet is destroyed.
    if (sheet)
        connect(close, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
}

void SoftwareInfoScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, AppTheme::color(AppTheme::Role::HeroStart, m_isDarkMode));
    gradient.setColorAt(1, AppTheme::color(AppTheme::Role::HeroEnd, m_isDarkMode));
    painter.fillRect(rect(), gradient);
    if (!particlesShown())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor dot = AppTheme::color(AppTheme::Role::OnFill, m_isDarkMode);
    dot.setAlpha(13);
    painter.setBrush(dot);
    // Starting from the same seed on each paint repeats the same numbers, so the dots do not jump
    // between repaints. Positions are fractions of the size: a draw of 0.5 lands at x = 600 on a
    // width of 1200 and at 400 on 800. Each dot uses three draws in a fixed order, so an added
    // draw would move the dots after it.
    QRandomGenerator random(m_particleSeed);
    for (int i = 0; i < 200; ++i) {
        const double x = random.generateDouble() * width();
        const double y = random.generateDouble() * height();
        const double r = random.generateDouble() * 1.5;
        painter.drawEllipse(QPointF(x, y), r, r);
    }
}

// Dragging the window edge sends many resize events; comparing keys keeps the tab and its scroll
// position until a width limit is crossed.
void SoftwareInfoScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only the layout follows the size; the update check stays where it was.
    if (layoutKey() != m_layoutKey)
        rebuild();
}

} // namespace torvane
