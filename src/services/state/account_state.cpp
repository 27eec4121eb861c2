/*
 * Holds the budgets, summed spending and movement lists of one organization's accounts in memory
 * and derives the remaining, utilization and total figures from them. The static read functions
 * query the store without touching members; the adopt and merge functions put results into the
 * maps, so reading and taking over can happen apart. Spending and movement lists are filled
 * separately, so an account can have totals while its list was not read. Looking up an id the maps
 * lack gives zeros or an empty list, not an error.
 */
#include "account_state.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/ledger_statement.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <stdexcept>

namespace torvane {

namespace {

RowList readOwnAccounts(const QString &table, const char *columns)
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
    // The id has to be set before the refresh, because both loaders return at once without one.
    m_organizationId = organizationId;
    refreshData();
}

void AccountState::refreshData()
{
    loadAccountBudgets();
    loadAccountTransactions();
}

// Runs the caller's change first and notifies after it, so listeners see the finished state. An
// exception from the change skips the signal.
void AccountState::setState(const std::function<void()> &change)
{
    change();
    emit changed();
}

void AccountState::adoptBooks(const QString &organizationId, const Books &books)
{
    // Movement lists are not part of Books, so those of the former organization are dropped here.
    // For the same organization they stay. An unset id differs from every given one, so the first
    // call also takes this branch.
    if (m_organizationId != organizationId)
        m_movements.clear();
    m_organizationId = organizationId;
    m_budgets = books.budgets;
    m_spending = books.spending;
    emit changed();
}

void AccountState::mergeBooks(const QString &organizationId, const Books &books)
{
    // Spending is merged below rather than replaced, so entries of another organization must go
    // first or they would remain beside the new ones.
    if (m_organizationId != organizationId) {
        m_spending.clear();
        m_movements.clear();
    }
    m_organizationId = organizationId;
    m_budgets = books.budgets;
    // Merging overwrites only the ids that were read: with 7 and 9 held and 9 read, 7 keeps its
    // old figures. The budgets above are replaced whole.
    adoptAccountSpending(books.spending);
    emit changed();
}

// Emits nothing itself, which lets mergeBooks send one signal after all its maps are in place;
// another caller has to notify on its own.
void AccountState::adoptAccountSpending(const QHash<QString, Spending> &spending)
{
    for (auto it = spending.cbegin(); it != spending.cend(); ++it)
        m_spending.insert(it.key(), it.value());
}

void AccountState::adoptMovements(const QString &accountId, const RowList &movements)
{
    // Replaces the account's whole list, so reading it again does not double the movements.
    m_movements.insert(accountId, movements);
    emit changed();
}

QHash<QString, Money> AccountState::budgetsOf(const RowList &accounts)
{
    QHash<QString, Money> budgets;
    for (const Row &account : accounts) {
        const QVariant id = account.value("id");
        // A row without an id is left out, since its empty key would match no account. If an id
        // occurs twice, the later row's budget stands.
        if (!id.isNull())
            budgets.insert(id.toString(), RowValues::money(account.value("budget")));
    }
    return budgets;
}

QHash<QString, Money> AccountState::readBudgets()
{
    return budgetsOf(readOwnAccounts("accounts", "id, budget"));
}

QHash<QString, AccountState::Spending> AccountState::readSpending(
    const std::optional<QStringList> &accountIds)
{
    // Called for its check alone; the id it returns is not used, because the call below passes no
    // user.
    SignedInOwner::requireUserId();
    QVariantMap params;
    if (accountIds) {
        // No list and an empty list differ: without one the parameter is left out and every
        // account is summed, while an empty one returns before the call.
        if (accountIds->isEmpty())
            return {};
        QVariantList ids;
        for (const QString &id : *accountIds)
            ids.append(id.toLongLong());
        params.insert("p_account_ids", ids);
    }
    // An account asked for that the store leaves out has no movements: it has spent nothing, and
    // must not keep what it spent before the voucher that moved it went.
    QHash<QString, Spending> spending;
    // Zeros go in first and the store's rows overwrite them: asked for 7 and 9 with a row for 7
    // only, the result still has 9, at zero.
    for (const QString &id : accountIds.value_or(QStringList {}))
        spending.insert(id, Spending {});
    for (const Row &row : db().rpcRows("account_budget_spending", params))
        spending.insert(row.value("account_id").toString(),
            Spending {RowValues::money(row.value("spent")), RowValues::money(row.value("debits")),
                RowValues::money(row.value("credits")), row.value("movements").toLongLong()});
    return spending;
}

AccountState::Books AccountState::readBudgetedBooks(const RowList &accounts)
{
    Books books {budgetsOf(accounts), {}};
    QStringList budgeted;
    // Accounts with a zero budget are not asked for. With budgets 7: 500 and 9: 0 only 7 is read,
    // and 9 has no spending entry. If none has a budget, the empty list makes readSpending skip
    // the call.
    for (auto it = books.budgets.cbegin(); it != books.budgets.cend(); ++it)
        if (it.value() > Money())
            budgeted.append(it.key());
    books.spending = readSpending(budgeted);
    return books;
}

AccountState::Books AccountState::readBooksOf(const QStringList &accountIds)
{
    // Both reads finish before the result exists, so an exception from either leaves the caller
    // with no half-filled books.
    return Books {readBudgets(), readSpending(accountIds)};
}

// Sales and voucher lines are matched by account name, so the id is first turned into a name
// through the signed-in account's own row; an id not found there gives an empty list. The sales
// are appended before the voucher lines, and no sorting by date happens here.
RowList AccountState::readMovements(const QString &accountId)
{
    using C = VoucherColumns;
    const QString userId = SignedInOwner::requireUserId();
    const auto account = SignedInOwner::from("accounts", userId)
                             .select("account_name")
                             .eq("id", accountId.toLongLong())
                             .maybeSingle();
    if (!account)
        return {};
    const QString name = account->value("account_name").toString();
    RowList movements;
    for (const Row &sale : SignedInOwner::from(TradeColumns::sales, userId)
                               .select("total_amount, voucher_date, voucher_number")
                               .eq(TradeColumns::account, name)
                               .order("id", cloud::Order::Asc)
                               .execute()) {
        const QString number = sale.value(TradeColumns::voucherNumber).toString();
        movements.append(Row {{"type", "sale"},
            {"amount", RowValues::money(sale.value(TradeColumns::totalAmount)).toDouble()},
            {"date", sale.value(TradeColumns::voucherDate)},
            {"voucherNumber", sale.value(TradeColumns::voucherNumber)},
            {"description", "Sale: " + number}});
    }
    for (const Row &line : SignedInOwner::from(C::transactionEntries, userId)
                               .select("debit_amount, credit_amount, short_narration, "
                                       "transactions(voucher_type, transaction_date, voucher_no)")
                               .eq(C::account, name)
                               .order("id", cloud::Order::Asc)
                               .execute()) {
        const Row voucher = line.value(C::transactions).toMap();
        // A line that comes without its voucher has no type, date or number to show and is
        // skipped.
        if (voucher.isEmpty())
            continue;
        const QVariant kind = voucher.value(C::voucherType);
        // Lower case makes the types uniform with the "sale" used above; a voucher without a type
        // becomes "unknown".
        const QString type = kind.isNull() ? QStringLiteral("unknown") : kind.toString().toLower();
        const Money debit = RowValues::money(line.value(C::debitAmount));
        const Money credit = RowValues::money(line.value(C::creditAmount));
        const QString narration = line.value(C::shortNarration).toString();
        // The amount is the side that is filled: debit 0 and credit 250 give 250. The side itself
        // is not kept in the row, only the type. An empty narration is replaced, for example by
        // "receipt transaction".
        movements.append(
            Row {{"type", type}, {"amount", (debit > Money() ? debit : credit).toDouble()},
                {"date", voucher.value(C::transactionDate)},
                {"voucherNumber", voucher.value(C::voucherNo)},
                {"description", narration.isEmpty() ? type + " transaction" : narration}});
    }
    return movements;
}

void AccountState::loadAccountBudgets()
{
    if (!m_organizationId)
        return;
    // Listeners are notified before the read, after a successful one and at the end, so a good
    // load emits three times and a failed one twice. Slots on changed() should therefore bear
    // being run repeatedly.
    emit changed();
    try {
        // The assignment happens only after the read returns, so an exception leaves the old
        // budgets in place.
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
        m_spending = readSpending(std::nullopt);
        // Only accounts whose movements were adopted earlier are read again, one after another;
        // accounts without a list stay without one. Each list is replaced once its own read has
        // returned.
        for (auto it = m_movements.begin(); it != m_movements.end(); ++it)
            it.value() = readMovements(it.key());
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
    return m_spending.value(accountId).spent;
}

double AccountState::getAccountSpent(const QString &accountId) const
{
    return spentOf(accountId).toDouble();
}

double AccountState::getAccountRemainingBudget(const QString &accountId) const
{
    // Subtracted as Money and converted last. The result goes negative when more was spent than
    // budgeted: 1000 - 1200 = -200.
    return (m_budgets.value(accountId) - spentOf(accountId)).toDouble();
}

double AccountState::getBudgetUtilizationPercentage(const QString &accountId) const
{
    const Money budget = m_budgets.value(accountId);
    // This also keeps the division below from having a zero divisor.
    if (budget <= Money())
        return 0;
    // Both amounts are in paise, so the unit cancels out: 1500 spent of 1000 gives 150.
    return static_cast<double>(spentOf(accountId).paise()) * 100.0
        / static_cast<double>(budget.paise());
}

RowList AccountState::getAccountsWithBudgetInfo() const
{
    if (!m_organizationId)
        return {};
    try {
        // The rows are read fresh, but budget and spent come from the maps, so the figures are as
        // recent as the last load or adoption.
        return withBudgetInfo(readOwnAccounts("accounts", "*"));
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
        // Overwrites the budget the row came with by the one held here, so that all five figures
        // agree. A budget of 1000 with 250 spent gives remaining 750, utilization 25 and hasBudget
        // true.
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
        // The store is written first: if writeBudget throws, the map keeps the old budget and no
        // signal is sent.
        adoptBudget(accountId, writeBudget(accountId, amount));
    } catch (const std::exception &error) {
        Console::print(QString("Error setting account budget: %1").arg(error.what()));
        // Passed on after printing, so the caller learns that nothing was adopted.
        throw;
    }
}

Money AccountState::writeBudget(const QString &accountId, double amount)
{
    bool whole = false;
    const qint64 id = accountId.trimmed().toLongLong(&whole);
    // An empty text, "12a" and "1.5" all fail the conversion; without this check they would go on
    // as id 0.
    if (!whole)
        throw std::invalid_argument(QString("Invalid account id: %1").arg(accountId).toStdString());
    // The amount is converted before it is stored and returned, so the caller adopts the same
    // value that went into the row.
    const Money budget = Money::fromDouble(amount);
    if (budget.isNegative())
        throw std::invalid_argument("Budget cannot be negative");
    const RowList updated = SignedInOwner::from("accounts", SignedInOwner::userIdOrEmpty())
                                .update(Row {{"budget", budget.toDouble()}})
                                .eq("id", id)
                                .select("id")
                                .execute();
    // The ids of the updated rows are asked back, so an empty answer means that no row matched.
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
    // Taken from the store's sums, not from the movement list, so the totals are there for
    // accounts whose movements were not read.
    const Spending spending = m_spending.value(accountId);
    return MovementTotals {spending.debits, spending.credits};
}

qsizetype AccountState::movementCount(const QString &accountId) const
{
    // Comes from the same sums, so it can be above zero while movementsNewestFirst returns an
    // empty list.
    return m_spending.value(accountId).movements;
}

RowList AccountState::movementsNewestFirst(const QString &accountId) const
{
    RowList movements = m_movements.value(accountId);
    QList<std::optional<QDateTime>> dates;
    // Each date is parsed once, up front, rather than at every comparison. Entry n belongs to
    // movement n, which is why indexes are sorted and not the rows.
    for (const Row &movement : std::as_const(movements))
        dates.append(LedgerStatement::parseDate(movement.value("date")));
    QList<qsizetype> order(movements.size());
    std::iota(order.begin(), order.end(), 0);
    // Two undated movements compare as equal, as do two with the same date, and the stable sort
    // keeps such pairs in reading order. For no date, 3 May and 5 May the order becomes 2, 1, 0.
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
