#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// The arithmetic of the loan form: amounts and rates as typed, the tenure in months, the
// monthly instalment and the end date.
class LoanTerms
{
public:
    struct Figures
    {
        Money emi; // the monthly instalment; the monthly interest for "Cash Credit"
        Money totalPayable;
    };

    static inline const QString kCashCredit = QStringLiteral("Cash Credit");

    // A typed number, blanks around it allowed; nothing for an empty text, grouping commas,
    // other text and values that are not finite.
    static std::optional<double> number(const QString &text);

    // "Months" and "Years" take the whole number of `value`; "Custom" reads the first number in
    // `custom` ("18 months", "1.5 years", "2 yrs"), in years when the text says "year" or "yr",
    // rounded half away from zero. 0 when there is no such number.
    static int monthsOf(const QString &tenureType, const QString &value, const QString &custom);
    // "12 months", "5 years", or the custom text trimmed.
    static QString tenureText(
        const QString &tenureType, const QString &value, const QString &custom);

    // The reducing-balance instalment rounded to paise and n times it; at 0 % the amount over n
    // months. "Cash Credit" pays the yearly interest a twelfth a month, whatever the tenure.
    // Nothing when no positive amount, a negative rate or no tenure leaves a figure to show.
    static std::optional<Figures> figures(
        const QString &loanType, const QString &amountText, const QString &rateText, int months);

    // The same calendar day `months` months on (10-01-2026 and 12 give 10-01-2027).
    static QDate endDate(const QDate &start, int months);
};

} // namespace torvane
