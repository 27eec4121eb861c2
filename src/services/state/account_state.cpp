#include "account_state.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/row_values.h"
#include "services/ledger/ledger_statement.h"
#include "services/ledger/voucher_columns.h"
#include "services/signin/signed_in_owner.h"
#include "services/trade/trade_columns.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>

namespace torvane {

namespace {

RowList readOwn(const QString &table, const char *columns)
{
    const QString userId = SignedInOwner::requireUserId();
    return SignedInOwner::from(table, userId).select(columns).execute();
}

} // namespace

AccountState::AccountState(QObject *parent)
    : QObject(parent)
{ }

void AccountState::setOrganization(const QString &organizationId)
{
    m_organizationId = organizationId;
    refreshData();
}

void AccountState::refreshData()
{
    loadAccountBudgets();
    loadAccountTransactions();
}

void AccountState::setState(const std::function<void()> &change)
{
    change();
    emit changed();
}

AccountState::Books AccountState::readBooks()
{
    return Books {readBudgets(), readMovements()};
}

void AccountState::adoptBooks(const QString &organizationId, const Books &books)
{
    m_organizationId = organizationId;
    m_budgets = books.budgets;
    m_movements = books.movements;
    emit changed();
}

QHash<QString, Money> AccountState::readBudgets()
{
    QHash<QString, Money> budgets;
    for (const Row &account : readOwn("accounts", "id, budget")) {
        const QVariant id = account.value("id");
        if (!id.isNull())
            budgets.insert(id.toString(), RowValues::money(account.value("budget")));
    }
    return budgets;
}

QHash<QString, RowList> AccountState::readMovements()
{
    const RowList accounts = readOwn("accounts", "id, account_name");
    const RowList vouchers
        = readOwn(VoucherColumns::transactions, "id, voucher_type, transaction_date, voucher_no");
    const RowList lines = readOwn(VoucherColumns::transactionEntries, "*");
    const RowList sales
        = readOwn(TradeColumns::sales, "account, total_amount, voucher_date, voucher_number");

    QHash<QString, QString> accountByName;
    for (const Row &account : accounts) {
        const QVariant id = account.value("id");
        const QVariant name = account.value("account_name");
        if (!id.isNull() && !name.isNull())
            accountByName.insert(name.toString(), id.toString());
    }
    QHash<QString, Row> voucherById;
    for (const Row &voucher : vouchers) {
        const QString id = voucher.value(VoucherColumns::id).toString();
        if (!voucherById.contains(id))
            voucherById.insert(id, voucher);
    }

    QHash<QString, RowList> movements;
    for (const Row &sale : sales) {
        const auto account = accountByName.constFind(sale.value(TradeColumns::account).toString());
        if (account == accountByName.constEnd())
            continue;
        const QString number = sale.value(TradeColumns::voucherNumber).toString();
        movements[*account].append(Row {{"type", "sale"},
            {"amount", RowValues::money(sale.value(TradeColumns::totalAmount)).toDouble()},
            {"date", sale.value(TradeColumns::voucherDate)},
            {"voucherNumber", sale.value(TradeColumns::voucherNumber)},
            {"description", "Sale: " + number}});
    }
    for (const Row &line : lines) {
        using C = VoucherColumns;
        const auto voucher = voucherById.constFind(line.value(C::transactionId).toString());
        if (voucher == voucherById.constEnd())
            continue;
        const auto account = accountByName.constFind(line.value(C::account).toString());
        if (account == accountByName.constEnd())
            continue;
        const QVariant kind = voucher->value(C::voucherType);
        const QString type = kind.isNull() ? QStringLiteral("unknown") : kind.toString().toLower();
        const Money debit = RowValues::money(line.value(C::debitAmount));
        const Money credit = RowValues::money(line.value(C::creditAmount));
        const QString narration = line.value(C::shortNarration).toString();
        movements[*account].append(
            Row {{"type", type}, {"amount", (debit > Money() ? debit : credit).toDouble()},
                {"date", voucher->value(C::transactionDate)},
                {"voucherNumber", voucher->value(C::voucherNo)},
                {"description", narration.isEmpty() ? type + " transaction" : narration}});
    }
    return movements;
}

void AccountState::loadAccountBudgets()
{
    if (!m_organizationId)
        return;
    emit changed();
    try {
        m_budgets = readBudgets();
        emit changed();
    } catch (const std::exception &error) {
        Console::print(QString("Error loading account budgets: %1").arg(error.what()));
    }
    emit changed();
}

void AccountState::loadAccountTransactions()
{
    if (!m_organizationId)
        return;
    emit changed();
    try {
        m_movements = readMovements();
        emit changed();
    } catch (const std::exception &error) {
        Console::print(QString("Error loading account transactions: %1").arg(error.what()));
    }
    emit changed();
}

double AccountState::getAccountBudget(const QString &accountId) const
{
    return m_budgets.value(accountId).toDouble();
}

bool AccountState::hasBudget(const QString &accountId) const
{
    return m_budgets.value(accountId) > Money();
}

Money AccountState::spentOf(const QString &accountId) const
{
    Money spent;
    for (const Row &movement : m_movements.value(accountId)) {
        const QString type = movement.value("type").toString();
        const Money amount = RowValues::money(movement.value("amount"));
        if (type == "payment" || type == "sale" || type == "journal")
            spent += amount;
        else if (type == "receipt")
            spent -= amount;
    }
    return spent;
}

double AccountState::getAccountSpent(const QString &accountId) const
{
    return spentOf(accountId).toDouble();
}

double AccountState::getAccountRemainingBudget(const QString &accountId) const
{
    return (m_budgets.value(accountId) - spentOf(accountId)).toDouble();
}

double AccountState::getBudgetUtilizationPercentage(const QString &accountId) const
{
    const Money budget = m_budgets.value(accountId);
    if (budget <= Money())
        return 0;
    return static_cast<double>(spentOf(accountId).paise()) * 100.0
        / static_cast<double>(budget.paise());
}

RowList AccountState::getAccountsWithBudgetInfo() const
{
    if (!m_organizationId)
        return {};
    try {
        return withBudgetInfo(readOwn("accounts", "*"));
    } catch (const std::exception &error) {
        Console::print(QString("Error getting accounts with budget info: %1").arg(error.what()));
        return {};
    }
}

RowList AccountState::withBudgetInfo(const RowList &accounts) const
{
    RowList rows;
    rows.reserve(accounts.size());
    for (const Row &account : accounts) {
        const QVariant id = account.value("id");
        if (id.isNull())
            continue;
        const QString key = id.toString();
        const Money budget = m_budgets.value(key);
        const Money spent = spentOf(key);
        Row row = account;
        row.insert("budget", budget.toDouble());
        row.insert("spent", spent.toDouble());
        row.insert("remaining", (budget - spent).toDouble());
        row.insert("utilization", getBudgetUtilizationPercentage(key));
        row.insert("hasBudget", budget > Money());
        rows.append(row);
    }
    return rows;
}

void AccountState::setAccountBudget(const QString &accountId, double amount)
{
    if (!m_organizationId)
        return;
    try {
        adoptBudget(accountId, writeBudget(accountId, amount));
    } catch (const std::exception &error) {
        Console::print(QString("Error setting account budget: %1").arg(error.what()));
        throw;
    }
}

Money AccountState::writeBudget(const QString &accountId, double amount)
{
    bool whole = false;
    const qint64 id = accountId.trimmed().toLongLong(&whole);
    if (!whole)
        throw std::invalid_argument(QString("Invalid account id: %1").arg(accountId).toStdString());
    const Money budget = Money::fromDouble(amount);
    if (budget.isNegative())
        throw std::invalid_argument("Budget cannot be negative");
    const RowList updated = SignedInOwner::from("accounts", SignedInOwner::userIdOrEmpty())
                                .update(Row {{"budget", budget.toDouble()}})
                                .eq("id", id)
                                .select("id")
                                .execute();
    if (updated.isEmpty())
        throw std::runtime_error("No such account");
    return budget;
}

void AccountState::adoptBudget(const QString &accountId, Money budget)
{
    m_budgets.insert(accountId, budget);
    emit changed();
    Console::print(QString("Budget set for account %1: %2").arg(accountId, budget.toString()));
}

AccountState::MovementTotals AccountState::movementTotals(const QString &accountId) const
{
    MovementTotals totals;
    for (const Row &movement : m_movements.value(accountId)) {
        const Money amount = RowValues::money(movement.value("amount"));
        if (movement.value("type").toString() == QLatin1String("receipt"))
            totals.credits += amount;
        else
            totals.debits += amount;
    }
    return totals;
}

RowList AccountState::movementsNewestFirst(const QString &accountId) const
{
    RowList movements = m_movements.value(accountId);
    QList<std::optional<QDateTime>> dates;
    for (const Row &movement : std::as_const(movements))
        dates.append(LedgerStatement::parseDate(movement.value("date")));
    QList<qsizetype> order(movements.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&dates](qsizetype a, qsizetype b) {
        if (!dates[b])
            return bool(dates[a]);
        return dates[a] && *dates[a] > *dates[b];
    });
    RowList sorted;
    sorted.reserve(movements.size());
    for (qsizetype index : std::as_const(order))
        sorted.append(movements[index]);
    return sorted;
}

} // namespace torvane
