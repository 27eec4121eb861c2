/*
 * Narrows account rows for display and sums them. inGroup picks by place in the chart, shown by
 * name and activity, and summary totals whatever rows it is given, so its figures fit the screen
 * only when it gets the filtered rows.
 */
#include "ledger_account_list.h"

#include "chart_categories.h"
#include "core/money.h"
#include "core/row_values.h"

namespace torvane {

RowList LedgerAccountList::inGroup(
    const RowList &accounts, const QString &group, const ChartCategories &chart)
{
    const QStringList roots = group == QLatin1String("All")
        ? QStringList {QStringLiteral("Sundry Creditors"), QStringLiteral("Sundry Debtors")}
        : QStringList {group};
    RowList out;
    for (const Row &row : accounts) {
        if (!chart.rootAmong(row.value(QStringLiteral("groupAccount")).toString(), roots).isEmpty())
            out.append(row);
    }
    return out;
}

RowList LedgerAccountList::shown(
    const RowList &accounts, const QString &query, bool withoutEntries, bool zeroBalances)
{
    RowList out;
    for (const Row &row : accounts) {
        // An empty query is contained in every name, so it filters nothing.
        if (!row.value(QStringLiteral("accountName"))
                 .toString()
                 .contains(query, Qt::CaseInsensitive))
            continue;
        if (!withoutEntries && row.value(QStringLiteral("totalTransactions")).toInt() == 0)
            continue;
        // All three must be zero: an account with debits and credits of 500 each closes at 0 but
        // still counts as used.
        const bool zero = RowValues::money(row, "closingBalance").isZero()
            && RowValues::money(row, "totalDebits").isZero()
            && RowValues::money(row, "totalCredits").isZero();
        if (zeroBalances || !zero)
            out.append(row);
    }
    return out;
}

LedgerAccountList::Summary LedgerAccountList::summary(const RowList &shown)
{
    Money debit, credit;
    for (const Row &row : shown) {
        const Money balance = RowValues::money(row, "closingBalance");
        // Balances of 300, -120 and 0 give debit 300, credit 120 and three accounts.
        if (balance > Money())
            debit += balance;
        else
            credit -= balance;
    }
    return {int(shown.size()), debit.toDouble(), credit.toDouble()};
}

} // namespace torvane
