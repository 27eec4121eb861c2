#include "balance_sheet_service.h"

#include "cloud/client/supabase_service.h"
#include "core/money.h"
#include "services/ledger/account_balance_keeper.h"
#include "services/ledger/account_resolver.h"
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
    QHash<QString, AccountBalanceKeeper::Totals> byKey;
    AccountResolver resolver;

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

    const QHash<QString, Money> &m_balances;
    QHash<QString, QStringList> m_members;
    QHash<QString, QStringList> m_subGroups;
    QStringList m_withMembers;
    QStringList m_withSubGroups;
    QSet<QString> m_open;
    QHash<QString, Money> m_done;
};

QVariantMap asMap(const QHash<QString, Money> &amounts)
{
    QVariantMap map;
    for (auto it = amounts.cbegin(); it != amounts.cend(); ++it)
        map.insert(it.key(), it.value().toDouble());
    return map;
}

Row profitLossMap(Money sales, Money purchases, Money opening, Money closing, Money gross,
    Money net, Money rental, Money otherIncome, Money expenses)
{
    return Row {
        {"sales", sales.toDouble()},
        {"purchases", purchases.toDouble()},
        {"openingStock", opening.toDouble()},
        {"closingStock", closing.toDouble()},
        {"grossProfit", gross.toDouble()},
        {"netProfit", net.toDouble()},
        {"rentalIncome", rental.toDouble()},
        {"otherIncome", otherIncome.toDouble()},
        {"expenses", expenses.toDouble()},
    };
}

QVariantMap categoryMap(
    Money assets, Money liabilities, Money capital, Money income, Money expenses)
{
    return QVariantMap {
        {"assets", assets.toDouble()},
        {"liabilities", liabilities.toDouble()},
        {"capital", capital.toDouble()},
        {"income", income.toDouble()},
        {"expenses", expenses.toDouble()},
    };
}

} // namespace

Row BalanceSheetService::emptyBalanceSheet()
{
    return Row {
        {"groupTotals", QVariantMap()},
        {"stockValue", 0.0},
        {"profitLoss", 0.0},
        {"adjustmentAmount", 0.0},
        {"plDetails", profitLossMap({}, {}, {}, {}, {}, {}, {}, {}, {})},
        {"accountBalances", QVariantMap()},
        {"categoryTotals", categoryMap({}, {}, {}, {}, {})},
    };
}

Row BalanceSheetService::getBalanceSheetData()
{
    const auto user = AccountService::getCurrentUserId();
    if (!user || !SupabaseService::isAuthenticated())
        return emptyBalanceSheet();
    try {
        const RowList accounts = AccountService::getAccounts();
        const RowList groups = AccountService::loadGroupAccounts();
        EntryTotals entries {{}, AccountResolver(accounts)};
        entries.byKey = AccountBalanceKeeper::bookTotals(entries.resolver);
        QHash<QString, Money> balances;
        for (const Row &account : accounts) {
            const QString name = account.value("account_name").toString();
            if (!name.isEmpty())
                balances.insert(name, entries.balanceOf(account));
        }
        GroupTotaller totaller(accounts, groups, balances);
        const QHash<QString, Money> groupTotals = totaller.totals();

        const ChartCategories chart(groups);
        QHash<QString, AccountCategory> categoryOf;
        QHash<AccountCategory, Money> byCategory;
        for (const Row &account : accounts) {
            const QString name = account.value("account_name").toString();
            if (name.isEmpty())
                continue;
            const AccountCategory category = chart.ofAccount(account);
            categoryOf.insert(name, category);
            byCategory[category] += balances.value(name);
        }
        // Stock is valued at average cost by the stock service, never by a ledger balance.
        const CentralizedStockService::Valuation stock = CentralizedStockService::valuation(*user);
        const Money closing = stock.value;
        const Money opening = stock.openingValue;
        // Income is a credit (negative); the trading lines are shown positive.
        const ProfitLossRule::Totals trading = ProfitLossRule(accounts, groups).totals(balances);
        const Money salesTotal = trading.sales;
        const Money purchaseTotal = trading.purchases;
        const Money gross = (salesTotal + closing) - (opening + purchaseTotal);
        const Money rental = categoryOf.value(rentalIncomeAccount) == AccountCategory::Income
            ? entries.ofName(rentalIncomeAccount).credits.abs()
            : Money();
        const auto adjustment = entries.ofName(adjustmentAccount);
        const Money income = byCategory.value(AccountCategory::Income);
        const Money expenseTotal = byCategory.value(AccountCategory::Expenses);
        const Money otherIncome = -income - salesTotal - rental;
        const Money expenses = expenseTotal - purchaseTotal;
        const Money net = gross + rental + otherIncome - expenses;

        // The closing stock is an asset; the opening stock came in without a voucher, as the
        // owner's, so it stands with the capital (a credit).
        const QVariantMap categories
            = categoryMap(byCategory.value(AccountCategory::Assets) + closing,
                byCategory.value(AccountCategory::Liabilities),
                byCategory.value(AccountCategory::Capital) - opening, income, expenseTotal);

        return Row {
            {"groupTotals", asMap(groupTotals)},
            {"stockValue", closing.toDouble()},
            {"profitLoss", net.toDouble()},
            {"adjustmentAmount", (adjustment.credits - adjustment.debits).toDouble()},
            {"plDetails",
                profitLossMap(salesTotal, purchaseTotal, opening, closing, gross, net, rental,
                    otherIncome, expenses)},
            {"accountBalances", asMap(balances)},
            {"categoryTotals", categories},
        };
    } catch (const std::exception &) {
        return emptyBalanceSheet();
    }
}

Row BalanceSheetService::getBalanceSheet()
{
    const Row figures = getBalanceSheetData();
    if (figures == emptyBalanceSheet())
        return BalanceSheetStatement({}, {}, figures).toRow();
    return BalanceSheetStatement(
        AccountService::loadGroupAccounts(), AccountService::getAccounts(), figures)
        .toRow();
}

} // namespace torvane
