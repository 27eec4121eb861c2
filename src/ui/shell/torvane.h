#pragma once

#include "core/clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace torvane {

class IdleScreenOverlay;
class Navigator;
class NotificationService;
class ShortcutKeyService;
struct SystemPreferences;
class ThemeState;
class WindowTitleBar;

// The root window: frameless, with WindowTitleBar above and IdleScreenOverlay around the one
// Navigator below. It owns the application-wide keys (ShortcutKeyService, Escape pops, Alt+F4
// asks to close) and closes only through the "Close Torvane Application?" sheet. It deletes
// itself once closed.
class Torvane : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        Clock *clock = nullptr;
        NotificationService *notifications = nullptr; // the application's one when null
        ThemeState *theme = nullptr; // AppState::theme() when null
        bool withHomePage = true; // the splash screen as the first page
    };

    explicit Torvane(Options options);
    Torvane()
        : Torvane(Options {})
    { }
    ~Torvane() override;

    Navigator *navigator() const { return m_navigator; }
    // The navigator of the running root window, for code without a widget of its own.
    static Navigator *navigatorKey();

    WindowTitleBar *titleBar() const { return m_titleBar; }
    IdleScreenOverlay *idleOverlay() const { return m_idle; }
    ShortcutKeyService *shortcuts() const { return m_shortcuts; }

    // Maximised on the screen the pointer is on, first fitted into its usable area.
    void showMaximizedOnScreen();
    // The idle overlay and the shortcut keys follow the system settings (read at start-up, and
    // handed over again by the settings page after each save).
    void applySystemPreferences(const SystemPreferences &preferences);

    // Shows the close sheet and reports the answer (true: close). With no page yet the answer
    // is false at once and nothing shows. "Close App" destroys the window.
    void onWindowClose(std::function<void(bool)> answered = {});

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeOnScreen();
    void applyTheme();
    void destroyWindow();
    bool isDark() const;

    Options m_options;
    QPointer<ThemeState> m_theme;
    Navigator *m_navigator;
    WindowTitleBar *m_titleBar;
    IdleScreenOverlay *m_idle;
    ShortcutKeyService *m_shortcuts;
    bool m_closeAllowed = false;
    bool m_destroying = false;
    bool m_sheetOpen = false;
    bool m_remindersStarted = false;
};

} // namespace torvane
