#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

namespace torvane {

// Account budgets of the open organization: each account's budget (the `budget` column of its
// `accounts` row) and its movements gathered from sales and voucher lines, with the spent and
// remaining figures the budget screens and voucher checks show. Loads run on the caller's thread
// and emit changed(); a failed load keeps the previous maps.
class AccountState : public QObject
{
    Q_OBJECT

public:
    // Budgets and movements as read from the books, keyed by account id.
    struct Books
    {
        QHash<QString, Money> budgets;
        QHash<QString, RowList> movements;
    };

    explicit AccountState(QObject *parent = nullptr);

    // The signed-in account's budgets and movements; safe on any thread, throws on failure.
    static Books readBooks();
    // Takes books read for the organization in place of what the state held, and notifies.
    void adoptBooks(const QString &organizationId, const Books &books);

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
    // The account's movements, newest first; those without a readable date last, in the order
    // they were read.
    RowList movementsNewestFirst(const QString &accountId) const;
    void setState(const std::function<void()> &change);

    const QHash<QString, RowList> &movements() const { return m_movements; }

signals:
    void changed();

private:
    static QHash<QString, Money> readBudgets();
    static QHash<QString, RowList> readMovements();
    void loadAccountBudgets();
    void loadAccountTransactions();
    Money spentOf(const QString &accountId) const;

    QHash<QString, Money> m_budgets;
    QHash<QString, RowList> m_movements;
    std::optional<QString> m_organizationId;
};

} // namespace torvane
