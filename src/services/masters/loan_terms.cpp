/*
 * Turns the loan form's typed texts into figures: monthsOf gives the month count that figures and
 * endDate take, and number parses the amount and the rate. No state is kept, so each result
 * depends on the arguments alone. Input that cannot be used comes back as an empty optional or as
 * 0 months.
 */
#include "loan_terms.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace torvane {

std::optional<double> LoanTerms::number(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int LoanTerms::monthsOf(const QString &tenureType, const QString &value, const QString &custom)
{
    if (tenureType == QLatin1String("Custom")) {
        const QString text = custom.trimmed().toLower();
        static const QRegularExpression firstNumber(QStringLiteral("\\d+(\\.\\d+)?"));
        const QRegularExpressionMatch match = firstNumber.match(text);
        if (!match.hasMatch())
            return 0;
        double months = match.captured(0).toDouble();
        // The unit is looked for anywhere in the text, so "1.5 years" becomes 1.5 * 12 = 18, while
        // a text without "year" or "yr" is taken as months.
        if (text.contains(QLatin1String("year")) || text.contains(QLatin1String("yr")))
            months *= 12;
        return static_cast<int>(std::round(months));
    }
    bool ok = false;
    const int whole = value.trimmed().toInt(&ok);
    if (!ok)
        return 0;
    return tenureType == QLatin1String("Years") ? whole * 12 : whole;
}

QString LoanTerms::tenureText(
    const QString &tenureType, const QString &value, const QString &custom)
{
    if (tenureType == QLatin1String("Custom"))
        return custom.trimmed();
    return value + u' ' + tenureType.toLower();
}

std::optional<LoanTerms::Figures> LoanTerms::figures(
    const QString &loanType, const QString &amountText, const QString &rateText, int months)
{
    const double principal = number(amountText).value_or(0);
    const double rate = number(rateText).value_or(0);
    // Unreadable texts have become 0 by now: a blank amount stops here, while a blank rate goes on
    // as an interest-free loan.
    if (!(principal > 0) || rate < 0)
        return std::nullopt;
    try {
        const Money amount = Money::fromDouble(principal);
        if (loanType == kCashCredit) {
            if (!(rate > 0))
                return std::nullopt;
            // For 120000 at 10 the yearly interest is 12000, so the figures are 1000 a month and
            // 132000 in total.
            const Money yearly = Money::fromDouble(principal * rate / 100);
            return Figures {Money::fromDouble(yearly.toDouble() / 12), amount + yearly};
        }
        if (months <= 0)
            return std::nullopt;
        // Without this branch growth would be 1 and the formula below would divide by zero.
        if (rate == 0)
            return Figures {Money::fromDouble(principal / months), amount};
        // Per cent a year to a monthly fraction: 12 gives 0.01.
        const double r = rate / 1200;
        const double growth = std::pow(1 + r, months);
        const Money emi = Money::fromDouble(principal * r * growth / (growth - 1));
        std::int64_t total = 0;
        // The total multiplies the instalment already rounded to paise, so it agrees with the
        // figure shown; a product past 64 bits gives no figures.
        if (__builtin_mul_overflow(emi.paise(), std::int64_t(months), &total))
            return std::nullopt;
        return Figures {emi, Money::fromPaise(total)};
    } catch (const std::exception &) {
        // Figures past what money can hold are no figures to show.
        return std::nullopt;
    }
}

QDate LoanTerms::endDate(const QDate &start, int months)
{
    // A day the target month lacks falls back to its last day: 31 January plus 1 month is the end
    // of February.
    return start.addMonths(months);
}

} // namespace torvane
