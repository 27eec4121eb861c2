#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvane {

class BottomSheet;

// The budget question a voucher asks before it posts a debit beyond an account's remaining
// budget: the account's required, available, total and spent amounts and its utilisation, read
// from the shared account state and redrawn whenever it changes, with "Cancel" and "Proceed"
// ("Proceed Anyway" when the amount is beyond the budget).
class BudgetCheckerBottomSheet : public QWidget
{
    Q_OBJECT

public:
    // The sheet finishes with true from the right-hand button, false from "Cancel" and an
    // invalid value when dismissed; a caller takes anything but true as no.
    static BottomSheet *show(QWidget *context, const QString &accountId, const QString &accountName,
        double requiredAmount);

    BudgetCheckerBottomSheet(const QString &accountId, const QString &accountName,
        double requiredAmount, QWidget *parent = nullptr);

    bool isWithinBudget() const;
    // "₹1250.00": two decimals, no grouping, the minus sign after the rupee sign.
    static QString amountText(double amount);

private:
    void refresh();

    QString m_accountId;
    double m_required;
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_available;
    QLabel *m_total;
    QLabel *m_spent;
    QLabel *m_utilization;
    QProgressBar *m_bar;
    QPushButton *m_proceed;
};

} // namespace torvane
