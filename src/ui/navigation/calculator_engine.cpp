/*
 * Keeps a calculator's state as the text on display plus a stored left operand and a pending
 * operation. Numbers travel through the display: an action reads it with readNumber, computes in
 * double and writes it back with generalText or twoDecimalText, so what those write must stay
 * readable to readNumber. Operations run in the order typed, without precedence. The stored
 * operand and the pending operation are set together and dropped together.
 */
#include "ui/navigation/calculator_engine.h"

#include "core/number_text.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace torvane {

namespace {

QString specialText(double value)
{
    // NaN is tested first, since NaN > 0 is false and it would come out as "-Infinity".
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
}

QString exponentText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Qt writes 1e+21 and 1e-07; the display wants the exponent without padding.
    static const QRegularExpression padded(QStringLiteral("e([+-])0+(\\d)"));
    text.replace(padded, QStringLiteral("e\\1\\2"));
    // The 'g' format may choose plain digits; the number is then written again in 'e' form, so the
    // result has an exponent either way.
    if (!text.contains(QLatin1Char('e')))
        text = QString::number(value, 'e', QLocale::FloatingPointShortest)
                   .replace(padded, "e\\1\\2");
    return text;
}

} // namespace

QString CalculatorEngine::pendingLine() const
{
    if (m_pendingOperation.isEmpty())
        return {};
    return generalText(m_storedOperand) + QLatin1Char(' ') + m_pendingOperation;
}

void CalculatorEngine::inputDigit(const QString &key)
{
    // After an operator or "=", the first key replaces the shown number instead of extending it.
    if (m_startNewEntry) {
        m_display = key;
        m_startNewEntry = false;
        return;
    }
    if (key == QLatin1String(".") && m_display.contains(QLatin1Char('.')))
        return;
    if (m_display == QLatin1String("0"))
        m_display = key;
    else
        m_display += key;
}

void CalculatorEngine::inputOperation(const QString &operation)
{
    const double x = readNumber(m_display);
    if (!m_hasStoredOperand) {
        m_storedOperand = x;
        m_hasStoredOperand = true;
    } else if (!m_pendingOperation.isEmpty()) {
        // A further operator first settles the pending one, while m_pendingOperation still names
        // it: 2 + 3 × 4 = stores 5 at "×" and ends at 20.0, not 14.
        const double r = apply(m_storedOperand, x);
        m_display = generalText(r);
        m_storedOperand = r;
    }
    m_pendingOperation = operation;
    m_startNewEntry = true;
}

void CalculatorEngine::performCalculation()
{
    if (!m_hasStoredOperand || m_pendingOperation.isEmpty()) {
        m_startNewEntry = true;
        return;
    }
    m_display = generalText(apply(m_storedOperand, readNumber(m_display)));
    // The result lives on in the display only, where the next operator picks it up as its left
    // operand.
    m_storedOperand = 0;
    m_hasStoredOperand = false;
    m_pendingOperation.clear();
    m_startNewEntry = true;
}

void CalculatorEngine::backspace()
{
    // Chopping "-5.0" passes through "-", which readNumber takes as 0.
    if (m_display.size() < 2)
        m_display = QStringLiteral("0");
    else
        m_display.chop(1);
}

void CalculatorEngine::clear()
{
    m_display = QStringLiteral("0");
    m_storedOperand = 0;
    m_hasStoredOperand = false;
    m_pendingOperation.clear();
    m_startNewEntry = false;
}

void CalculatorEngine::convertCurrency(double rate)
{
    // Only the display changes, so a pending sum goes on: 100 + 2 at a rate of 83 shows 166, and
    // "=" then gives 266.0.
    m_display = twoDecimalText(readNumber(m_display) * rate);
}

void CalculatorEngine::calculateDiscount(double percentage)
{
    const double x = readNumber(m_display);
    // 200 at 25 gives 200 - 50 = 150.
    m_display = twoDecimalText(x - (percentage / 100 * x));
}

void CalculatorEngine::calculateTax(double percentage)
{
    // Shows the tax alone, not the price with it: 200 at 18 gives 36.
    m_display = twoDecimalText(readNumber(m_display) * (percentage / 100));
}

void CalculatorEngine::toggleMode(Mode mode)
{
    m_mode = m_mode == mode ? Mode::Normal : mode;
}

double CalculatorEngine::apply(double left, double right) const
{
    if (m_pendingOperation == QStringLiteral("+"))
        return left + right;
    if (m_pendingOperation == QStringLiteral("-"))
        return left - right;
    if (m_pendingOperation == QStringLiteral("×"))
        return left * right;
    if (m_pendingOperation == QStringLiteral("÷"))
        return left / right;
    return right;
}

double CalculatorEngine::readNumber(const QString &text)
{
    // These words are what specialText writes; the pattern below would refuse them and turn them
    // into 0.
    if (text == QLatin1String("NaN"))
        return std::numeric_limits<double>::quiet_NaN();
    if (text == QLatin1String("Infinity"))
        return std::numeric_limits<double>::infinity();
    if (text == QLatin1String("-Infinity"))
        return -std::numeric_limits<double>::infinity();
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return 0;
    // The C locale reads "." as the decimal point whatever the system's language.
    return QLocale::c().toDouble(text);
}

QString CalculatorEngine::generalText(double value)
{
    if (!std::isfinite(value))
        return specialText(value);
    const double magnitude = std::fabs(value);
    // 5 becomes "5.0", while 1e21 falls outside and becomes "1e+21", and 0.0000005 becomes "5e-7".
    if (value == 0 || (magnitude >= 1e-6 && magnitude < 1e21)) {
        QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
        if (value == 0 && std::signbit(value))
            return QStringLiteral("-0.0");
        return text;
    }
    return exponentText(value);
}

QString CalculatorEngine::twoDecimalText(double value)
{
    if (!std::isfinite(value))
        return specialText(value);
    if (std::fabs(value) >= 1e21)
        return exponentText(value);
    return NumberText::twoDecimals(value);
}

double CalculatorEngine::currencyRate(const QString &code)
{
    static const QList<QPair<QString, double>> rates = {
        {"USD", 83},
        {"EUR", 90},
        {"GBP", 105},
        {"AED", 22.6},
        {"JPY", 0.56},
        {"CAD", 61},
    };
    for (const auto &[name, rate] : rates)
        if (name == code)
            return rate;
    // An unknown code leaves the amount unscaled.
    return 1;
}

} // namespace torvane
