#pragma once

#include "core/models/account_model.h"

#include <QList>
#include <QWidget>

class QLabel;
class QTableWidget;
class QStackedWidget;

namespace torvane {

// The banking screen's "Accounts" tab: the three summary cards, the bank account table and each
// row's edit, delete and status switch. Deleting and switching write through
// BankAccountService and then ask for a reload.
class BankAccountsTab : public QWidget
{
    Q_OBJECT

public:
    explicit BankAccountsTab(QWidget *parent = nullptr);

    void setAccounts(const QList<AccountModel> &accounts);
    void setLoading(bool loading);

    QLabel *totalAccounts() const { return m_total; }
    QLabel *activeAccounts() const { return m_active; }
    QLabel *totalBalance() const { return m_balance; }
    QTableWidget *table() const { return m_table; }
    // The body on show: "bankAccountsLoading", "bankAccountsEmpty" or "bankAccountsTable".
    QString shownBody() const;

    void confirmDelete(const AccountModel &account);
    void toggleStatus(const AccountModel &account);

signals:
    void addRequested();
    void editRequested(const AccountModel &account);
    // A write finished; the lists need reading again.
    void changed();
    void deleteFinished(bool deleted);

private:
    QWidget *summaryCard(const QString &title, const QString &icon, const char *tone,
        const char *name, QLabel **value);
    QWidget *actions(const AccountModel &account);
    void rebuild();

    QList<AccountModel> m_accounts;
    bool m_loading = false;
    QLabel *m_total = nullptr;
    QLabel *m_active = nullptr;
    QLabel *m_balance = nullptr;
    QLabel *m_count = nullptr;
    QStackedWidget *m_body;
    QTableWidget *m_table;
};

} // namespace torvane
