/*
 * Takes items off the front of a layout until none are left, descending into nested layouts.
 */
#include "ui/foundation/clear_layout.h"

#include <QLayout>
#include <QWidget>

namespace torvane {

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        if (QLayout *inner = item->layout())
            clearLayout(inner);
        // takeAt() hands over ownership, so each item is freed here, a nested layout only after
        // its own items.
        delete item;
    }
}

} // namespace torvane
