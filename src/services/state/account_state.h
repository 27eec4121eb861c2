#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// Account budgets of the open organization: each account's budget (the `budget` column of its
// `accounts` row) and what it has spent, summed by the store from the sales and voucher lines
// naming it, with the spent and remaining figures the budget screens and voucher checks show.
// The movements themselves are read one account at a time, for the account a screen lists.
// Loads run on the caller's thread and emit changed(); a failed load keeps the previous maps.
class AccountState : public QObject
{
    Q_OBJECT

public:
    // An account's movements as the store sums them: payments, sales and journals add to spent
    // and receipts take from it; debits are every movement but receipts, which are the credits.
    struct Spending
    {
        Money spent;
        Money debits;
        Money credits;
        qsizetype movements = 0;
    };
    // Budgets and spending keyed by account id.
    struct Books
    {
        QHash<QString, Money> budgets;
        QHash<QString, Spending> spending;
    };

    explicit AccountState(QObject *parent = nullptr);

    // The budgets of account rows already read, by id.
    static QHash<QString, Money> budgetsOf(const RowList &accounts);
    // What the signed-in account's accounts of `accountIds` (every one without a list) have
    // spent: without a list an account without movements is left out, with one it is there with
    // zeros. Safe on any thread, throws on failure.
    static QHash<QString, Spending> readSpending(const std::optional<QStringList> &accountIds);
    // The budgets of account rows already read and the spending of those with a budget.
    static Books readBudgetedBooks(const RowList &accounts);
    // Every budget and the spending of the accounts of `accountIds`.
    static Books readBooksOf(const QStringList &accountIds);
    // One account's movements: its sales first, then its voucher lines, each in stored order.
    static RowList readMovements(const QString &accountId);
    // Takes books read for the organization in place of what the state held, and notifies.
    void adoptBooks(const QString &organizationId, const Books &books);
    // Takes the budgets and the spending of the accounts read, keeping what the state knows of
    // the others while the organization stays the same, and notifies.
    void mergeBooks(const QString &organizationId, const Books &books);
    // Takes what some accounts have spent, read after the state's books, without notifying.
    void adoptAccountSpending(const QHash<QString, Spending> &spending);
    // Ids of the accounts whose spending the state holds.
    QStringList spendingAccounts() const { return m_spending.keys(); }
    void adoptMovements(const QString &accountId, const RowList &movements);

    const std::optional<QString> &organizationId() const { return m_organizationId; }
    // Keeps the organization and loads its budgets and movements.
    void setOrganization(const QString &organizationId);
    void refreshData();

    double getAccountBudget(const QString &accountId) const;
    bool hasBudget(const QString &accountId) const;
    // Payments, sales and journals add; receipts subtract; other kinds are ignored.
    double getAccountSpent(const QString &accountId) const;
    double getAccountRemainingBudget(const QString &accountId) const;
    // Spent as a percentage of the budget, 0 without a budget; not capped at 100.
    double getBudgetUtilizationPercentage(const QString &accountId) const;
    // Each account row with budget, spent, remaining, utilization and hasBudget.
    RowList getAccountsWithBudgetInfo() const;
    // The same for rows already read, without a read of its own.
    RowList withBudgetInfo(const RowList &accounts) const;
    // Stores the budget (0 removes it). Throws when the id is not a whole number, the amount is
    // negative or the account is not one of the signed-in account's; does nothing before an
    // organization is set.
    void setAccountBudget(const QString &accountId, double amount);
    // The write of setAccountBudget alone, safe on any thread; returns the stored amount.
    static Money writeBudget(const QString &accountId, double amount);
    // Takes a budget writeBudget stored, and notifies.
    void adoptBudget(const QString &accountId, Money budget);

    // Receipts are credits; every other movement, whatever its type, is a debit.
    struct MovementTotals
    {
        Money debits;
        Money credits;
        Money net() const { return debits - credits; }
    };
    MovementTotals movementTotals(const QString &accountId) const;
    qsizetype movementCount(const QString &accountId) const;
    // The account's movements read with readMovements, newest first; those without a readable
    // date last, in the order they were read.
    RowList movementsNewestFirst(const QString &accountId) const;
    void setState(const std::function<void()> &change);

    const QHash<QString, RowList> &movements() const { return m_movements; }

signals:
    void changed();

private:
    static QHash<QString, Money> readBudgets();
    void loadAccountBudgets();
    void loadAccountTransactions();
    Money spentOf(const QString &accountId) const;

    QHash<QString, Money> m_budgets;
    QHash<QString, Spending> m_spending;
    QHash<QString, RowList> m_movements;
    std::optional<QString> m_organizationId;
};

} // namespace torvane
