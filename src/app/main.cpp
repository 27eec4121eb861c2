#include "app/application_context.h"
#include "app/screen_catalog.h"
#include "app/termination_signal.h"
#include "cloud/client/supabase_service.h"
#include "core/app_info.h"
#include "core/console.h"
#include "core/theme_state.h"
#include "core/zamko_logger.h"
#include "services/state/app_state.h"
#include "ui/foundation/app_font.h"
#include "ui/foundation/app_style.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_key_service.h"
#include "ui/foundation/text_scale.h"
#include "ui/shell/idle_screen_overlay.h"
#include "ui/shell/torvane.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

using namespace torvane;

// The ".env" resource: only its presence is checked, nothing reads its entries. This runs
// before the log file is opened, so its lines reach the debug output only.
void loadEnvironment()
{
    QFile env(QStringLiteral(":/.env"));
    if (!env.open(QIODevice::ReadOnly)) {
        ZamkoLogger::error(
            QStringLiteral("Failed to load environment variables: ") + env.errorString(),
            QStringLiteral("Main"));
        return;
    }
    if (env.readAll().trimmed().isEmpty()) {
        ZamkoLogger::error(
            QStringLiteral("Failed to load environment variables: the file is empty"),
            QStringLiteral("Main"));
        return;
    }
    ZamkoLogger::info(
        QStringLiteral("Environment variables loaded successfully"), QStringLiteral("Main"));
}

// The one cloud client of the process; a failure never stops start-up (SupabaseService swallows
// it, and later cloud calls say the client was not initialised).
void initializeCloudClient()
{
    try {
        SupabaseService::initialize();
    } catch (...) { }
}

// TORVANE_SCREENSHOT=<file.png> grabs the window after TORVANE_SCREENSHOT_DELAY_MS (3000) and
// quits; TORVANE_SCREENSHOT_ACTION=close opens the close sheet first, =key presses F2,
// =message shows a message, =idle the idle screen. For looking at the shell.
void scheduleScreenshot(Torvane *root)
{
    const QString path = qEnvironmentVariable("TORVANE_SCREENSHOT");
    if (path.isEmpty())
        return;
    const int delay = qEnvironmentVariableIntValue("TORVANE_SCREENSHOT_DELAY_MS");
    const QPointer<Torvane> window(root);
    QTimer::singleShot(delay > 0 ? delay : 3000, [window, path] {
        if (!window)
            return;
        const QString action = qEnvironmentVariable("TORVANE_SCREENSHOT_ACTION");
        if (action == QStringLiteral("close"))
            window->onWindowClose();
        else if (action == QStringLiteral("key"))
            window->shortcuts()->trigger(ShortcutIntent::Save);
        else if (action == QStringLiteral("message"))
            MessageComponent::success(window->navigator(), QStringLiteral("✅ Saved ₹1,25,000"));
        else if (action == QStringLiteral("idle"))
            window->idleOverlay()->showIdleScreen();
        QTimer::singleShot(action.isEmpty() ? 0 : 500, [window, path] {
            if (window)
                window->grab().save(path);
            QCoreApplication::exit(0);
        });
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ApplicationContext context;
    TerminationSignal termination;
    AppInfo::applyTo(app);
    QGuiApplication::setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
    app.setStyle(new AppStyle);
    AppFont::apply(app);
    TextScale::apply(app);

    loadEnvironment();
    ZamkoLogger::init();
    ZamkoLogger::info(
        QStringLiteral("Welcome To Torvane | Starting"), QStringLiteral("Main.... EngineV1.1.4"));
    initializeCloudClient();
    ScreenCatalog::registerAll();

    auto *theme = new ThemeState;
    theme->initialize();
    AppState::adoptTheme(theme);

    auto *root = new Torvane;
    root->showMaximizedOnScreen();
    root->activateWindow();
    root->setFocus();
    scheduleScreenshot(root);
    return app.exec();
}
