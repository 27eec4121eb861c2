#include "ui/foundation/look_watch.h"

#include "ui/foundation/app_theme.h"

#include <QEvent>
#include <QWidget>

namespace torvane {

namespace {

class LookWatcher : public QObject
{
public:
    LookWatcher(QWidget *widget, std::function<void()> redraw)
        : QObject(widget)
        , m_widget(widget)
        , m_redraw(std::move(redraw))
        , m_dark(AppTheme::isDark(widget))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // A new look reaches a widget as many palette changes; only a change between light
        // and dark draws again.
        if (event->type() == QEvent::PaletteChange && AppTheme::isDark(m_widget) != m_dark) {
            m_dark = !m_dark;
            m_redraw();
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_redraw;
    bool m_dark;
};

} // namespace

void LookWatch::follow(QWidget *widget, std::function<void()> redraw)
{
    new LookWatcher(widget, std::move(redraw));
}

} // namespace torvane
