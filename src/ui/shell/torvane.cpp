/*
 * Assembles the application's root window and controls how it starts, takes keys and closes. The
 * constructor builds the navigator, title bar, idle overlay and shortcuts, then applies
 * preferences and theme, and last pushes the first page. A close request first ends in
 * closeEvent(), which refuses it and opens the sheet; a yes goes through destroyWindow(), which
 * sets m_closeAllowed and closes again, this time accepted. m_sheetOpen keeps these paths from
 * opening a second sheet.
 */
#include "torvane.h"

#include "close_app_sheet.h"
#include "idle_screen_overlay.h"
#include "torvane_splash_screen.h"
#include "window_title_bar.h"

#include "core/app_info.h"
#include "core/theme_state.h"
#include "services/notifications/notification_service.h"
#include "services/preferences/system_preferences.h"
#include "services/state/app_state.h"
#include "ui/foundation/app_logo.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/form_input_filter.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_key_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace torvane {

Torvane::Torvane(Options options)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_options(options)
    , m_theme(options.theme ? options.theme : AppState::theme())
{
    setObjectName(QStringLiteral("torvane"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppInfo::title());
    setWindowIcon(AppLogo::icon());
    // Must come before placeOnScreen(), which reads the minimum size.
    setMinimumSize(800, 600);
    placeOnScreen();

    Clock *clock = Clock::orSystem(options.clock);
    m_navigator = new Navigator(clock);
    // Makes this navigator reachable through navigatorKey(); the destructor takes it back.
    Navigator::setRoot(m_navigator);
    m_titleBar = new WindowTitleBar(AppInfo::titleBarText(), m_theme, clock, this);
    // The box around the navigator, wrapped by the idle overlay: the title bar stays outside.
    auto *pageArea = new QWidget;
    pageArea->setObjectName(QStringLiteral("pageArea"));
    auto *areaLayout = new QVBoxLayout(pageArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_navigator);
    m_idle = new IdleScreenOverlay(pageArea, clock, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_titleBar);
    // The stretch gives the overlay all the height the title bar leaves.
    column->addWidget(m_idle, 1);

    m_shortcuts = new ShortcutKeyService(this, m_navigator, this);
    new FormInputFilter(this);
    // Uses both m_idle and m_shortcuts, so it can run only after the two have been created.
    applySystemPreferences(SystemPreferences::load());
    // Installed after the shortcut layer, so Escape and Alt+F4 reach this window's own bindings
    // first.
    installEventFilter(this);

    // The theme may be null; isDark() then answers false and the light look stays.
    if (m_theme)
        connect(m_theme, &ThemeState::changed, this, [this] { applyTheme(); });
    AppStyleSheet::setWindow(this);
    applyTheme();

    if (options.withHomePage)
        m_navigator->push(new TorvaneSplashScreen(clock, AppState::multiUser(), m_theme));
}

void Torvane::applySystemPreferences(const SystemPreferences &preferences)
{
    m_idle->setIdleScreen(preferences.enableIdleScreen, preferences.idleTimeout);
    m_shortcuts->setEnabled(preferences.enableKeyboardShortcuts);
}

void Torvane::placeOnScreen()
{
    // The pointer can be on no known screen; then the primary one serves, and with no screen at
    // all a plain resize has to do.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        resize(1920, 1080);
        return;
    }
    // 1920 × 1080 at most, never past the screen's usable area, so the title bar stays in reach
    // even where no window manager maximises the window.
    const QRect available = screen->availableGeometry();
    // A usable area of 1366 × 728 gives a window of that size, while 2560 × 1400 gives 1920 ×
    // 1080, centred by the next line.
    const QSize size = QSize(1920, 1080).boundedTo(available.size()).expandedTo(minimumSize());
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void Torvane::showMaximizedOnScreen()
{
    placeOnScreen();
    showMaximized();
}

Torvane::~Torvane()
{
    // Another window may have registered its navigator since, and that one must not be cleared.
    if (Navigator::root() == m_navigator)
        Navigator::setRoot(nullptr);
}

Navigator *Torvane::navigatorKey()
{
    return Navigator::root();
}

bool Torvane::isDark() const
{
    return m_theme && m_theme->mode() == ThemeMode::Dark;
}

void Torvane::applyTheme()
{
    AppStyleSheet::apply(isDark());
    update();
}

void Torvane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The window's own background, under the title bar of either look.
    painter.fillRect(rect(), AppTheme::color(AppTheme::Role::TitleBar, true));
}

void Torvane::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the window is hidden and shown, so the flag keeps the
    // reminders to one start.
    if (m_remindersStarted)
        return;
    m_remindersStarted = true;
    // After the first frame, once per run: a theme change does not come back here.
    Clock::orSystem(m_options.clock)->after(0, this, [this] {
        // Read when the timer fires, not when the window is built, so a service passed in the
        // options must still exist then.
        NotificationService &notifications
            = m_options.notifications ? *m_options.notifications : NotificationService::instance();
        notifications.initialize();
        notifications.scheduleRedodivuReminder();
    });
}

void Torvane::onWindowClose(std::function<void(bool)> answered)
{
    // Without a page there is nothing to ask over, so the caller gets its false before this method
    // returns. Otherwise the answer comes later, when the sheet finishes.
    if (!m_navigator->currentPage()) {
        if (answered)
            answered(false);
        return;
    }
    BottomSheet *sheet = CloseAppSheet::open(m_navigator, isDark());
    if (!sheet) {
        if (answered)
            answered(false);
        return;
    }
    m_sheetOpen = true;
    // The callback is copied into the handler, as the sheet finishes long after this method has
    // returned.
    connect(sheet, &BottomSheet::finished, this, [this, answered](const QVariant &result) {
        m_sheetOpen = false;
        // A sheet that finishes without a value counts as a no.
        const bool yes = result.isValid() && result.toBool();
        // Closing only schedules the window's deletion, so the callback below still runs with the
        // window alive.
        if (yes)
            destroyWindow();
        if (answered)
            answered(yes);
    });
}

void Torvane::destroyWindow()
{
    // On Alt+F4 both the sheet's handler and the callback given there call this; the flag turns
    // the second call into nothing.
    if (m_destroying)
        return;
    m_destroying = true;
    // Has to be set before close(), which runs closeEvent() before it returns.
    m_closeAllowed = true;
    close();
}

void Torvane::closeEvent(QCloseEvent *event)
{
    if (m_closeAllowed) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window open while the question is shown.
    event->ignore();
    if (!m_sheetOpen)
        onWindowClose();
}

bool Torvane::eventFilter(QObject *watched, QEvent *event)
{
    // Only keys delivered to the window itself arrive here, including those its child widgets left
    // unhandled and passed up.
    if (watched != this || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is dropped, so a key reported with it still matches the exact comparisons
    // below.
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F4 && held == Qt::AltModifier) {
        if (!m_sheetOpen)
            onWindowClose([this](bool yes) {
                if (yes)
                    destroyWindow();
            });
        // Swallowed even while the sheet is open, so a repeated Alt+F4 goes no further.
        return true;
    }
    if (key->key() == Qt::Key_Escape && held == Qt::NoModifier) {
        if (m_navigator->canPop())
            m_navigator->pop();
        // Escape is consumed even when there is no page to pop.
        return true;
    }
    return false;
}

} // namespace torvane
