#pragma once

#include "core/models/account_model.h"
#include "core/models/bank_statement_model.h"
#include "core/row.h"
#include "services/banking/bank_reconciliation.h"
#include "services/ledger/account_ledger_service.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The banking screen's "Reconciliation" tab: the chosen bank account's ledger of the last 90
// days, its running balance starting from the balance before them, beside the lines of a bank
// statement read on the Import/Export tab. "Reconcile" matches the two and marks what matched;
// nothing is stored.
class ReconciliationTab : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWindowDays = 90;
    using LedgerReader = std::function<AccountLedgerService::Statement(
        const QString &name, const QDateTime &from, const QDateTime &to)>;

    explicit ReconciliationTab(QWidget *parent = nullptr);

    void setAccounts(const QList<AccountModel> &accounts);
    // Makes the account the chosen one and reads its ledger afresh.
    void choose(const AccountModel &account);
    // The lines of the bank's statement of `account`, which becomes the chosen account.
    void setStatement(const AccountModel &account, const QList<BankStatementModel> &lines);
    void reconcile();
    void openAccountPicker();
    // Tests slow the read down or make it fail.
    void setLedgerReader(LedgerReader reader) { m_reader = std::move(reader); }

    const std::optional<AccountModel> &account() const { return m_account; }
    const RowList &ledgerRows() const { return m_rows; }
    QPushButton *selectorButton() const { return m_selector; }
    QPushButton *reconcileButton() const { return m_reconcile; }
    QWidget *ledgerList() const { return m_ledger; }
    QWidget *statementList() const { return m_statement; }
    // "dd MMM yyyy", "N/A" for a value that is not a date.
    static QString formatDate(const QVariant &value);

signals:
    void ledgerLoaded();

private:
    void loadLedger();
    void rebuild();
    QWidget *ledgerCard(qsizetype index);
    QWidget *statementCard(qsizetype index);

    QList<AccountModel> m_accounts;
    std::optional<AccountModel> m_account;
    RowList m_rows;
    QList<BankStatementModel> m_lines;
    std::optional<BankReconciliation::Result> m_result;
    bool m_loading = false;
    int m_load = 0;
    LedgerReader m_reader;
    QPushButton *m_reconcile;
    QPushButton *m_selector;
    QLabel *m_header;
    QWidget *m_ledger;
    QVBoxLayout *m_ledgerLayout;
    QWidget *m_statement;
    QVBoxLayout *m_statementLayout;
};

} // namespace torvane
