/*
 * Writes a side value as text, picks its hue, and makes the styled frame used for the balance
 * sheet's cards.
 */
#include "ui/reports/balance_sheet_look.h"

#include "core/number_text.h"
#include <QFrame>

namespace torvane {

QString BalanceSheetLook::amount(Money sideValue)
{
    return NumberText::rupeesMinusFirst(sideValue.toDouble());
}

BalanceSheetLook::Hue BalanceSheetLook::amountColor(Money sideValue, bool colourCoding)
{
    if (!colourCoding || sideValue.isZero())
        return plain;
    return sideValue.isNegative() ? red : green;
}

QFrame *BalanceSheetLook::card(const QString &objectName)
{
    // Created without a parent: the caller must place it in a layout or own it.
    auto *frame = new QFrame;
    frame->setObjectName(objectName);
    frame->setProperty("look", "card");
    return frame;
}

} // namespace torvane
