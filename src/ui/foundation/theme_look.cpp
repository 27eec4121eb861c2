#include "ui/foundation/theme_look.h"

#include "ui/foundation/app_theme.h"

#include <QEvent>
#include <QWidget>

namespace torvane {

void ThemeLook::follow(QWidget *owner, std::function<void(bool dark)> apply)
{
    auto *look = new ThemeLook(owner, std::move(apply));
    owner->installEventFilter(look);
    look->m_apply(look->m_dark);
}

ThemeLook::ThemeLook(QWidget *owner, std::function<void(bool dark)> apply)
    : QObject(owner)
    , m_apply(std::move(apply))
    , m_dark(AppTheme::isDark(nullptr))
{
}

bool ThemeLook::eventFilter(QObject *watched, QEvent *event)
{
    // A widget's own style sheet makes palette events too: act only when light and dark have
    // changed places. The application's palette, not the widget's, says which holds.
    if (watched == parent() && event->type() == QEvent::PaletteChange
        && AppTheme::isDark(nullptr) != m_dark) {
        m_dark = !m_dark;
        m_apply(m_dark);
    }
    return false;
}

} // namespace torvane
