/*
 * Computes the signed-in owner's balance sheet figures and hands them out as a struct, a row or a
 * finished statement. figures() does the work: it loads the chart, ties the entry totals to
 * accounts, rolls balances up through the group tree, sorts them by category, then adds the stock
 * valuation and derives the profit. The later steps read the balances by name that the earlier
 * ones filled, so their order matters. Each public getter that needs figures runs the whole load
 * again.
 */
#include "balance_sheet_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/base/account_resolver.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/account_service.h"
#include "services/ledger/chart_categories.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/reports/profit_loss_rule.h"
#include "services/stock/centralized_stock_service.h"

#include <QSet>
#include <QStringList>

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// Entries are tied to accounts by the one rule of posting and statements: the account id,
// else the name.
struct EntryTotals
{
    // Filled with keys made by the resolver below, so a lookup must build its key through the same
    // rule.
    QHash<QString, AccountBalanceKeeper::Totals> byKey;
    AccountResolver resolver;

    // An account whose id cannot be read has a zero balance; one without entries takes default
    // totals.
    Money balanceOf(const Row &account) const
    {
        const auto id = AccountResolver::toId(account.value("id"));
        return id ? byKey.value(AccountResolver::keyOfId(*id)).balance() : Money();
    }
    AccountBalanceKeeper::Totals ofName(const QString &name) const
    {
        return byKey.value(resolver.keyOfName(name));
    }
};

// Rolls balances up the group tree: a group's total is its own accounts plus the totals of its
// sub-groups, at every depth. With Cash at 100 directly under Assets and a sub-group Bank
// totalling 400, Assets comes to 500. Each group is computed once and remembered.
class GroupTotaller
{
public:
    GroupTotaller(
        const RowList &accounts, const RowList &groups, const QHash<QString, Money> &balances)
        : m_balances(balances)
    {
        for (const Row &group : groups) {
            const QString name = group.value("group_name").toString();
            const QString parent = group.value("parent_group").toString();
            // A group without a parent adds no link here; it still gets a total when it has
            // accounts or sub-groups of its own.
            if (!name.isEmpty() && !parent.isEmpty()) {
                m_subGroups[parent].append(name);
                noteOrder(m_withSubGroups, parent);
            }
        }
        for (const Row &account : accounts) {
            const QString name = account.value("account_name").toString();
            const QString group = account.value("group_account").toString();
            if (!name.isEmpty() && !group.isEmpty()) {
                m_members[group].append(name);
                noteOrder(m_withMembers, group);
            }
        }
    }

    // A group with neither accounts nor sub-groups enters the result only as the child of another
    // group, with a total of zero.
    QHash<QString, Money> totals()
    {
        for (const QString &group : m_withMembers)
            total(group);
        for (const QString &group : m_withSubGroups)
            total(group);
        return m_done;
    }

private:
    static void noteOrder(QStringList &order, const QString &group)
    {
        if (!order.contains(group))
            order.append(group);
    }

    Money total(const QString &group)
    {
        const auto done = m_done.constFind(group);
        if (done != m_done.constEnd())
            return *done;
        // m_open holds the groups whose sums are still running, which is the path down to this
        // one. Meeting one again means a cycle, such as A under B and B under A, which would
        // recurse without end.
        if (m_open.contains(group))
            throw std::runtime_error(
                QStringLiteral("Group %1 is its own sub-group").arg(group).toStdString());
        m_open.insert(group);
        Money sum;
        for (const QString &name : m_members.value(group))
            sum += m_balances.value(name);
        for (const QString &sub : m_subGroups.value(group))
            sum += total(sub);
        m_open.remove(group);
        m_done.insert(group, sum);
        return sum;
    }

    // Held by reference, so the caller's hash must outlive this object.
    const QHash<QString, Money> &m_balances;
    QHash<QString, QStringList> m_members;
    QHash<QString, QStringList> m_subGroups;
    QStringList m_withMembers;
    QStringList m_withSubGroups;
    QSet<QString> m_open;
    QHash<QString, Money> m_done;
};

} // namespace

Row BalanceSheetService::emptyBalanceSheet()
{
    return BalanceSheetFigures().toRow();
}

Row BalanceSheetService::getBalanceSheetData()
{
    return figures().toRow();
}

BalanceSheetFigures BalanceSheetService::figures()
{
    const auto user = AccountService::getCurrentUserId();
    if (!user || !SupabaseService::isAuthenticated())
        return {};
    try {
        BalanceSheetFigures figures;
        figures.accounts = AccountService::getAccounts();
        figures.groups = AccountService::loadGroupAccounts();
        const RowList &accounts = figures.accounts;
        const RowList &groups = figures.groups;
        // The resolver has to exist before the totals are read, because bookTotals uses it to key
        // the entries; the hash therefore starts empty.
        EntryTotals entries {{}, AccountResolver(accounts)};
        entries.byKey = AccountBalanceKeeper::bookTotals(entries.resolver);
        QHash<QString, Money> &balances = figures.accountBalances;
        for (const Row &account : accounts) {
            const QString name = account.value("account_name").toString();
            if (!name.isEmpty())
                balances.insert(name, entries.balanceOf(account));
        }
        figures.groupTotals = GroupTotaller(accounts, groups, balances).totals();

        const ChartCategories chart(groups);
        QHash<QString, AccountCategory> categoryOf;
        QHash<AccountCategory, Money> byCategory;
        for (const Row &account : accounts) {
            const QString name = account.value("account_name").toString();
            if (name.isEmpty())
                continue;
            // The category is kept by name as well as summed, because the rent line below has to
            // know where the chart puts its account.
            const AccountCategory category = chart.ofAccount(account);
            categoryOf.insert(name, category);
            byCategory[category] += balances.value(name);
        }
        // Stock is valued at average cost by the stock service, never by a ledger balance.
        const CentralizedStockService::Valuation stock = CentralizedStockService::valuation(*user);
        BalanceSheetFigures::ProfitLoss &pl = figures.plDetails;
        pl.closingStock = stock.value;
        pl.openingStock = stock.openingValue;
        // Income is a credit (negative); the trading lines are shown positive.
        const ProfitLossRule::Totals trading = ProfitLossRule(accounts, groups).totals(balances);
        pl.sales = trading.sales;
        pl.purchases = trading.purchases;
        // With sales 1000, closing stock 300, opening stock 200 and purchases 600, this is 1300 -
        // 800 = 500.
        pl.grossProfit = (pl.sales + pl.closingStock) - (pl.openingStock + pl.purchases);
        // Rent counts the account's credits alone, and only when the chart has it under income. A
        // debit on that account lowers other income instead, since that line is the remainder.
        pl.rentalIncome = categoryOf.value(rentalIncomeAccount) == AccountCategory::Income
            ? entries.ofName(rentalIncomeAccount).credits.abs()
            : Money();
        const auto adjustment = entries.ofName(adjustmentAccount);
        const Money income = byCategory.value(AccountCategory::Income);
        const Money expenseTotal = byCategory.value(AccountCategory::Expenses);
        // Income is negative, so it is negated first: -1150 with sales of 1000 and rent of 100
        // leaves 50. With an expense total of 800, of which 600 are purchases, expenses are 200,
        // and a gross profit of 500 gives a net profit of 500 + 100 + 50 - 200 = 450.
        pl.otherIncome = -income - pl.sales - pl.rentalIncome;
        pl.expenses = expenseTotal - pl.purchases;
        pl.netProfit = pl.grossProfit + pl.rentalIncome + pl.otherIncome - pl.expenses;

        // The closing stock is an asset; the opening stock came in without a voucher, as the
        // owner's, so it stands with the capital (a credit).
        figures.categoryTotals = {byCategory.value(AccountCategory::Assets) + pl.closingStock,
            byCategory.value(AccountCategory::Liabilities),
            byCategory.value(AccountCategory::Capital) - pl.openingStock, income, expenseTotal};
        figures.stockValue = pl.closingStock;
        figures.profitLoss = pl.netProfit;
        figures.adjustmentAmount = adjustment.credits - adjustment.debits;
        return figures;
    } catch (const std::exception &) {
        // Any exception, a group cycle included, discards what was computed so far, so no
        // half-filled sheet gets out.
        return {};
    }
}

Row BalanceSheetService::getBalanceSheet()
{
    return BalanceSheetStatement(figures()).toRow();
}

} // namespace torvane
