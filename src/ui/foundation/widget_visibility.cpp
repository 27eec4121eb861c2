#include "ui/foundation/widget_visibility.h"

#include <QWidget>

namespace torvane {

void WidgetVisibility::set(QWidget *widget, bool visible)
{
    // Hiding always goes through: a widget that is hidden only until a layout shows it stays
    // hidden that way.
    if (visible && !widget->isHidden())
        return;
    widget->setVisible(visible);
}

} // namespace torvane
