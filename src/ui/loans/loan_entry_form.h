#pragma once

#include "services/masters/loan_service.h"
#include "services/masters/loan_terms.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;

// The add-loan tab: loan, lender, amount, tenure and deposit cards, the EMI card while there is
// a figure to show, and the Preview and Save Loan buttons. It holds the form's state and works
// the EMI out on every change; saving is the screen's.
class LoanEntryForm : public QWidget
{
    Q_OBJECT

public:
    explicit LoanEntryForm(QWidget *parent = nullptr);

    // The form as it would be saved now.
    LoanDraft draft() const;
    std::optional<LoanTerms::Figures> figures() const { return m_figures; }

    void setVoucherNumber(const QString &number);
    void setAccountChoices(const LoanService::AccountChoices &choices);
    void setStartDate(const QDate &date);
    void chooseLoanType(const QString &type);
    // Also forgets the chosen existing lender, who belongs to the other group.
    void chooseSecurityType(const QString &type);
    void chooseTenureType(const QString &type);
    void chooseTenureValue(const QString &value);
    // Also forgets the chosen deposit account.
    void chooseDepositType(const QString &type);
    void chooseDepositAccount(const Row &account);
    void chooseExistingLender(const QString &name);
    void setUseExistingAccount(bool useExisting);
    // Empties the typed fields and resets the choices for the next loan; the loan type, the
    // tenure value and the deposit type stay.
    void clear();
    void recalculate();

    void openStartDatePicker();
    void openLenderSheet();
    void openDepositAccountSheet();

signals:
    void previewRequested();
    void saveRequested();

private:
    QWidget *buildLoanCard();
    QWidget *buildLenderCard();
    QWidget *buildAmountCard();
    QWidget *buildTenureCard();
    QWidget *buildDepositCard();
    QWidget *buildEmiCard();
    QWidget *buildButtons();
    void refreshChoices();

    LoanDraft m_state;
    LoanService::AccountChoices m_choices;
    std::optional<LoanTerms::Figures> m_figures;

    CentralizedTextField *m_voucher = nullptr;
    CentralizedTextField *m_startDate = nullptr;
    CentralizedTextField *m_loanType = nullptr;
    CentralizedTextField *m_securityType = nullptr;
    QPushButton *m_newLender = nullptr;
    QPushButton *m_existingLenderMode = nullptr;
    CentralizedTextField *m_existingLender = nullptr;
    QWidget *m_typedLender = nullptr;
    CentralizedTextField *m_lenderName = nullptr;
    CentralizedTextField *m_lenderPhone = nullptr;
    CentralizedTextField *m_lenderEmail = nullptr;
    CentralizedTextField *m_lenderAddress = nullptr;
    CentralizedTextField *m_amount = nullptr;
    CentralizedTextField *m_rate = nullptr;
    CentralizedTextField *m_tenureType = nullptr;
    CentralizedTextField *m_customTenure = nullptr;
    CentralizedTextField *m_months = nullptr;
    CentralizedTextField *m_years = nullptr;
    CentralizedTextField *m_purpose = nullptr;
    CentralizedTextField *m_depositType = nullptr;
    CentralizedTextField *m_depositAccount = nullptr;
    QWidget *m_emiCard = nullptr;
    QLabel *m_emi = nullptr;
    QLabel *m_total = nullptr;
};

} // namespace torvane
