#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class CentralizedTextField;
class MasterFrame;

// Account budgets: "Create Budget" sets, edits and removes an account's budget and lists the
// budgeted accounts with what they spent; "Budget Reports" sets each budget against what was
// spent. Opening the screen loads the organization's budgets and movements into the shared
// account state, which the voucher budget check reads.
class WindowBudgetManagement : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCreateTab = 0;
    static constexpr int kReportsTab = 1;

    explicit WindowBudgetManagement(const Row &organization, QWidget *parent = nullptr);
    // Under "WindowBudgetManagement", opened with the organization.
    static void registerDestination();

    MasterFrame *frame() const { return m_frame; }
    CentralizedTextField *accountField() const { return m_accountField; }
    CentralizedTextField *amountField() const { return m_amount; }
    QPushButton *setBudgetButton() const { return m_setBudget; }
    const RowList &accounts() const { return m_accounts; }
    const RowList &budgetRows() const { return m_budgetRows; }
    const std::optional<QString> &selectedAccountId() const { return m_selectedId; }
    bool isLoading() const { return m_loading; }

    void loadAccounts();
    void refreshBudgetData();
    void chooseAccount(const QString &name);
    void setAccountBudget();
    void editBudget(const Row &row);
    void deleteAccountBudget(const Row &row);
    void showAccountDetails(const Row &row);

signals:
    // The budget rows were read again (or the read failed).
    void budgetsLoaded();
    // A set or delete finished, whichever way.
    void budgetSaved(bool saved);

private:
    QWidget *createPage();
    QWidget *reportsPage();
    QWidget *listCard(const QString &title, QVBoxLayout **rows);
    void redrawAccountField();
    void redrawLists();
    void showAccountPicker();
    void adoptBudgetRows(const RowList &accounts);
    // Writes the budget off the UI thread; a set (not a delete) clears the form once stored.
    void storeBudget(const QString &accountId, double amount, const QString &success,
        const QString &failure, bool clearsForm);

    Row m_organization;
    MasterFrame *m_frame;
    CentralizedTextField *m_accountField = nullptr;
    QProgressBar *m_accountSpinner = nullptr;
    CentralizedTextField *m_amount = nullptr;
    QPushButton *m_setBudget = nullptr;
    QComboBox *m_budgetChoice = nullptr;
    QVBoxLayout *m_createRows = nullptr;
    QVBoxLayout *m_summaryRows = nullptr;
    RowList m_accounts;
    RowList m_budgetRows;
    std::optional<QString> m_selectedId;
    bool m_loading = false;
};

} // namespace torvane
