#pragma once

#include <QWidget>

class QPushButton;

namespace torvane {

class CentralizedTextField;

// The "Transfer Details" card: transfer number, quantity, rate and notes, with "Clear" and
// "Complete Transfer". Field messages show only when "Complete Transfer" is pressed.
class StockTransferForm : public QWidget
{
    Q_OBJECT

public:
    explicit StockTransferForm(QWidget *parent = nullptr);

    // The message a field shows: required fields (label with "*") and numbers.
    static QString fieldMessage(const QString &label, const QString &text);
    // A number as the fields write it, with at least one decimal: 5 gives "5.0".
    static QString decimalText(double value);

    // Runs the field checks; true when every field passes.
    bool validate();
    QString transferNumber() const;
    double quantity() const; // 0 when the text is no number
    double rate() const;
    QString notes() const;
    void setRate(double rate);
    void clear();
    void setBusy(bool busy);

    CentralizedTextField *field(const QString &objectName) const;
    QPushButton *completeButton() const { return m_complete; }

signals:
    void completeRequested();
    void clearRequested();

private:
    CentralizedTextField *m_number;
    CentralizedTextField *m_quantity;
    CentralizedTextField *m_rate;
    CentralizedTextField *m_notes;
    QPushButton *m_clear;
    QPushButton *m_complete;
};

} // namespace torvane
