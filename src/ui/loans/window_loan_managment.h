#pragma once

#include "core/row.h"
#include "services/masters/loan_service.h"

#include <QWidget>

namespace torvane {

class LoanEntryForm;
class LoanListTab;
class LoanSuccessOverlay;
class MasterTabPages;
class WorkingScreenFrame;

// The loan screen: tab 0 records a loan the organization takes (its voucher, lender account and
// row are written in one unit), tab 1 lists the saved loans with their figures.
class WindowLoanManagment : public QWidget
{
    Q_OBJECT

public:
    explicit WindowLoanManagment(const Row &organization, QWidget *parent = nullptr);
    static void registerDestination();

    // The form tab, built now if its tab has not shown yet: the screen may open on its list.
    LoanEntryForm *form();
    // The list tab, built now if its tab has not shown yet: the screen opens on its form.
    LoanListTab *list();
    LoanSuccessOverlay *successOverlay() const { return m_success; }
    WorkingScreenFrame *frame() const { return m_frame; }
    int currentTab() const;
    void setCurrentTab(int index);
    bool isSaving() const { return m_saving; }

    void loadLoans();
    void loadAccounts();
    void proposeVoucherNumber();
    void save();
    void preview();
    // Asks first; a confirmed delete removes the loan with its voucher.
    void deleteLoan(const Row &loan);
    void performDelete(const Row &loan);

signals:
    void loansLoaded();
    void accountsLoaded();
    void voucherNumberProposed();
    void saveFinished(bool saved);
    void deleteFinished(bool deleted);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QString organizationId() const;
    void finishSave(const QString &voucherNo);
    QWidget *formPage();

    Row m_organization;
    bool m_saving = false;
    LoanEntryForm *m_form = nullptr;
    // The proposed number and the accounts read last, kept for a form built after the reads.
    QString m_voucherNumber;
    LoanService::AccountChoices m_accountChoices;
    bool m_accountsRead = false;
    LoanListTab *m_list = nullptr;
    MasterTabPages *m_tabs;
    // The loans read last, kept for a list built after the read.
    RowList m_loans;
    LoanService::Totals m_totals;
    bool m_loansRead = false;
    WorkingScreenFrame *m_frame;
    LoanSuccessOverlay *m_success;
};

} // namespace torvane
