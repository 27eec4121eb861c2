#pragma once

#include <QString>

namespace torvane {

// The pocket calculator's arithmetic, apart from its keys and looks. Displays and results follow
// the float rules: division by zero shows "Infinity", a non-number display counts as 0.
class CalculatorEngine
{
public:
    enum class Mode { Normal, Tax, Discount, Currency };

    const QString &display() const { return m_display; }
    const QString &pendingOperation() const { return m_pendingOperation; }
    bool hasStoredOperand() const { return m_hasStoredOperand; }
    // "12.0 +" while an operation waits for its second operand; empty otherwise.
    QString pendingLine() const;
    Mode mode() const { return m_mode; }

    void inputDigit(const QString &key);
    void inputOperation(const QString &operation);
    void performCalculation();
    void backspace();
    void clear();
    void convertCurrency(double rate);
    void calculateDiscount(double percentage);
    void calculateTax(double percentage);
    // Pressing the shown mode's button returns to the normal keyboard.
    void toggleMode(Mode mode);

    static double readNumber(const QString &text);
    static QString generalText(double value);
    static QString twoDecimalText(double value);
    static double currencyRate(const QString &code);

private:
    double apply(double left, double right) const;

    QString m_display = QStringLiteral("0");
    QString m_pendingOperation;
    double m_storedOperand = 0;
    // A stored 0 is an operand like any other, so "0 - 5 =" gives -5.
    bool m_hasStoredOperand = false;
    bool m_startNewEntry = false;
    Mode m_mode = Mode::Normal;
};

} // namespace torvane
