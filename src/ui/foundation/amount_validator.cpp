/*
 * Makes the pattern of an amount box, in which each part is optional, so "", "." and "12." pass.
 */
#include "ui/foundation/amount_validator.h"

#include <QLineEdit>

namespace torvane {

AmountValidator::AmountValidator(Sign sign, QObject *parent)
    : QRegularExpressionValidator(
        QRegularExpression(sign == Sign::Signed ? QStringLiteral("-?\\d*\\.?\\d*")
                                                : QStringLiteral("\\d*\\.?\\d*")),
        parent)
{ }

void AmountValidator::attach(QLineEdit *box, Sign sign)
{
    // The box is the validator's parent and deletes it.
    box->setValidator(new AmountValidator(sign, box));
}

} // namespace torvane
