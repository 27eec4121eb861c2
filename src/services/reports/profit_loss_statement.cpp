/*
 * Takes the trading figures over as they are and builds the income and expense rows from the
 * chart's groups and their totals. Each list is then compared with the figure in the books, and a
 * difference becomes one more row, so the lists must be filled before the remainders are worked
 * out. The totals, shares, extremes and average are computed from those rows on each call and hold
 * no state of their own.
 */
#include "profit_loss_statement.h"

#include "core/row_values.h"
#include "services/reports/balance_sheet_service.h"

namespace torvane {

namespace {

Money sum(const QList<ProfitLossStatement::Group> &groups)
{
    Money total;
    for (const auto &group : groups)
        total += group.value;
    return total;
}

// The last of the rows that `better` prefers over every row before it or ties with.
template <typename Better>
const ProfitLossStatement::Group *pick(
    const QList<ProfitLossStatement::Group> &groups, Better better)
{
    const ProfitLossStatement::Group *chosen = nullptr;
    // A tie replaces the earlier choice because neither value is better: of 500, 800 and 800 the
    // highest is the third row. The pointer leads into the caller's list and holds only while that
    // list is unchanged.
    for (const auto &group : groups)
        if (!chosen || !better(chosen->value, group.value))
            chosen = &group;
    return chosen;
}

// The enabled direct sub-groups of `root` but `excluded`, each with its total times `sign`.
QList<ProfitLossStatement::Group> statementGroupsUnder(const RowList &groups,
    const QHash<QString, Money> &totals, const char *root, const char *excluded, int sign)
{
    QList<ProfitLossStatement::Group> list;
    for (const Row &row : groups) {
        const QString name = row.value("group_name").toString();
        if (name.isEmpty() || name == QLatin1String(excluded)
            || row.value("parent_group").toString() != QLatin1String(root)
            || !RowValues::isOn(row.value("is_enabled")))
            continue;
        // A group without a total still gets its row, at 0. Income totals come in with the
        // opposite sign, so -700 with `sign` -1 is listed as 700.
        const Money total = totals.value(name);
        list.append({name, QString::fromLatin1(root), sign < 0 ? -total : total});
    }
    return list;
}

} // namespace

ProfitLossStatement::ProfitLossStatement(const RowList &groups, const BalanceSheetFigures &figures)
{
    const BalanceSheetFigures::ProfitLoss &pl = figures.plDetails;
    const QHash<QString, Money> &totals = figures.groupTotals;
    openingStock = pl.openingStock;
    closingStock = pl.closingStock;
    purchases = pl.purchases;
    sales = pl.sales;
    grossProfit = pl.grossProfit;
    rentalIncome = pl.rentalIncome;
    netProfit = figures.profitLoss;

    incomeGroups
        = statementGroupsUnder(groups, totals, incomeRoot, BalanceSheetService::salesGroup, -1);
    expenseGroups
        = statementGroupsUnder(groups, totals, expensesRoot, BalanceSheetService::purchaseGroup, 1);
    // The books' income beside the trading lines, and their expenses but the purchases.
    const Money otherIncomeInBooks = pl.otherIncome + rentalIncome;
    const Money expensesInBooks = pl.expenses;
    // Rental income is added because pl.otherIncome leaves it out while the rows include it. With
    // 900 of other income, 100 of rent and rows adding up to 700, the remainder row holds 300; a
    // negative difference gets a row too, and only an exact match gets none.
    if (const Money rest = otherIncomeInBooks - sum(incomeGroups); !rest.isZero())
        incomeGroups.append({otherIncome, incomeRoot, rest, true});
    if (const Money rest = expensesInBooks - sum(expenseGroups); !rest.isZero())
        expenseGroups.append({otherExpenses, expensesRoot, rest, true});
}

Money ProfitLossStatement::totalIncome() const
{
    return sum(incomeGroups);
}

Money ProfitLossStatement::totalExpenses() const
{
    return sum(expenseGroups);
}

double ProfitLossStatement::shareOfRevenue(Money amount) const
{
    const Money base = revenue();
    if (base <= Money())
        return 0.0;
    // Both amounts become double before the division, which keeps the fraction: 25000 paise of
    // 200000 give 12.5. A negative amount gives a negative share.
    return static_cast<double>(amount.paise()) / static_cast<double>(base.paise()) * 100.0;
}

double ProfitLossStatement::shareOfExpenses(const Group &group) const
{
    const Money total = totalExpenses();
    if (total <= Money())
        return 0.0;
    return static_cast<double>(group.value.paise()) / static_cast<double>(total.paise()) * 100.0;
}

const ProfitLossStatement::Group *ProfitLossStatement::highestExpense() const
{
    return pick(expenseGroups, [](Money chosen, Money next) { return chosen > next; });
}

const ProfitLossStatement::Group *ProfitLossStatement::lowestExpense() const
{
    return pick(expenseGroups, [](Money chosen, Money next) { return chosen < next; });
}

Money ProfitLossStatement::averageExpense() const
{
    if (expenseGroups.isEmpty())
        return {};
    // The remainder row counts as a row here: two groups of 400 and 500 and a remainder of 300
    // average 400.
    return Money::fromDouble(totalExpenses().toDouble() / expenseGroups.size());
}

} // namespace torvane
