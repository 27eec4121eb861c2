#pragma once

#include "core/cheque_book_model.h"
#include "core/cheque_model.h"
#include "core/models/account_model.h"
#include "core/row.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace torvane {

class BankAccountForm;
class BankAccountsTab;
class CentralizedTabBarView;
class ChequesTab;
class OnlineBankingTab;
class ReconciliationTab;
class StatementImportTab;
class WorkingScreenFrame;

// The banking screen of an organization in six tabs: the bank account form, the bank account
// list, the reconciliation against a bank's statement, the cheque books, the statement import and
// export, and online banking (not available here). It reads the bank accounts, cheque books and
// cheques when it opens and on "Refresh".
class BankingManagement : public QWidget
{
    Q_OBJECT

public:
    enum Tab { AddAccount, Accounts, Reconciliation, Cheques, ImportExport, Online };

    explicit BankingManagement(const Row &organization, bool sidebarCollapsed = false,
        std::function<void(bool)> onToggleSidebar = {}, QWidget *parent = nullptr);
    // Under "BankingManagement", opened with the organization, the sidebar's collapsed flag and
    // its toggle.
    static void registerDestination();

    void loadData();

    WorkingScreenFrame *frame() const { return m_frame; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    // The tabs' pages; a tab not yet shown has none.
    BankAccountForm *accountForm() const { return m_form; }
    BankAccountsTab *accountsTab() const { return m_accountsTab; }
    ReconciliationTab *reconciliationTab() const { return m_reconciliation; }
    ChequesTab *chequesTab() const { return m_cheques; }
    StatementImportTab *importTab() const { return m_import; }
    OnlineBankingTab *onlineTab() const { return m_online; }
    QLabel *subtitle() const { return m_subtitle; }
    const QList<AccountModel> &bankAccounts() const { return m_banks; }

signals:
    void loaded();

private:
    QWidget *banner();
    QWidget *buildTab(Tab tab);
    QWidget *page(Tab tab) const;
    void fill(Tab tab);
    void editAccount(const AccountModel &account);

    Row m_organization;
    std::function<void(bool)> m_onToggleSidebar;
    QList<AccountModel> m_banks;
    QList<ChequeBookModel> m_books;
    QList<ChequeModel> m_chequeList;
    bool m_loaded = false;
    int m_loads = 0;
    WorkingScreenFrame *m_frame;
    CentralizedTabBarView *m_tabs;
    BankAccountForm *m_form = nullptr;
    BankAccountsTab *m_accountsTab = nullptr;
    ReconciliationTab *m_reconciliation = nullptr;
    ChequesTab *m_cheques = nullptr;
    StatementImportTab *m_import = nullptr;
    OnlineBankingTab *m_online = nullptr;
    QLabel *m_subtitle = nullptr;
};

} // namespace torvane
