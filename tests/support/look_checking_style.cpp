#include "support/look_checking_style.h"

#include "support/sheet_looks.h"
#include "ui/foundation/app_style_sheet.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace torvane::test {

void LookCheckingStyle::polish(QWidget *widget)
{
    AppStyle::polish(widget);
    // The classes a look's rules name are the same in either look and at any text size.
    static const SheetLooks looks(AppStyleSheet::styleSheet(false, 1.0));
    const QString unstyled = looks.unstyled(widget);
    if (!unstyled.isEmpty())
        ADD_FAILURE() << unstyled.toStdString();
}

} // namespace torvane::test
