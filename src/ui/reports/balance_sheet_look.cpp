#include "ui/reports/balance_sheet_look.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"

#include <QFrame>

namespace torvane {

QString BalanceSheetLook::amount(Money sideValue)
{
    return NumberText::rupeesMinusFirst(sideValue.toDouble());
}

QColor BalanceSheetLook::amountColor(Money sideValue, bool colourCoding, const QWidget *context)
{
    if (!colourCoding || sideValue.isZero())
        return neutral(context);
    return sideValue.isNegative() ? red : green;
}

QFrame *BalanceSheetLook::card(const QString &objectName)
{
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setStyleSheet(QStringLiteral("#%1 { background: palette(base); border: 1px solid "
                                        "#E5E7EB; border-radius: 12px; }")
                             .arg(objectName));
    return frame;
}

QColor BalanceSheetLook::neutral(const QWidget *context)
{
    return AppTheme::isDark(context) ? QColor(0xE5, 0xE7, 0xEB) : QColor(Qt::black);
}

} // namespace torvane
