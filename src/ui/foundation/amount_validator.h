#pragma once

#include <QRegularExpressionValidator>

class QLineEdit;

namespace torvane {

// What an amount, price, rate or quantity box lets be typed: digits with at most one decimal
// point, and a leading minus where the box takes negative figures. "abc", "1,5" and "2x" are
// refused as they are typed.
//
//   AmountValidator::attach(priceBox->lineEdit(), AmountValidator::Sign::Unsigned);
class AmountValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    enum class Sign { Signed, Unsigned };

    explicit AmountValidator(Sign sign, QObject *parent = nullptr);

    static void attach(QLineEdit *box, Sign sign = Sign::Signed);
};

} // namespace torvane
