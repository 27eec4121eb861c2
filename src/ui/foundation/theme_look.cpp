#include "ui/foundation/theme_look.h"

#include "ui/foundation/app_theme.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace torvane {

void ThemeLook::follow(QWidget *owner, std::function<void(bool dark)> apply)
{
    ThemeLook &look = watcher();
    apply(look.m_dark);
    connect(&look, &ThemeLook::switched, owner, std::move(apply));
}

ThemeLook &ThemeLook::watcher()
{
    static QPointer<ThemeLook> look;
    if (!look)
        look = new ThemeLook(qApp);
    return *look;
}

ThemeLook::ThemeLook(QObject *application)
    : QObject(application)
    , m_dark(AppTheme::isDark(nullptr))
{
    application->installEventFilter(this);
}

bool ThemeLook::eventFilter(QObject *watched, QEvent *event)
{
    // A widget with a style sheet of its own keeps the palette that sheet gave it and hears
    // nothing of a new one, so the application is watched; act only when light and dark have
    // changed places.
    // This sees every event of the application: the cheapest test first.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == parent()
        && AppTheme::isDark(nullptr) != m_dark) {
        m_dark = !m_dark;
        emit switched(m_dark);
    }
    return false;
}

} // namespace torvane
