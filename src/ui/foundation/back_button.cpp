/*
 * Makes a page's back button, whose click looks up the page's navigator at that moment and pops
 * it, or does nothing if none is found.
 */
#include "ui/foundation/back_button.h"

#include "ui/foundation/navigator.h"

#include <QToolButton>

namespace torvane {

QToolButton *backButton(QWidget *page, const QString &objectName)
{
    auto *back = new QToolButton(page);
    back->setObjectName(objectName);
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    QObject::connect(back, &QToolButton::clicked, page, [page] {
        if (Navigator *navigator = Navigator::of(page))
            navigator->pop();
    });
    return back;
}

} // namespace torvane
