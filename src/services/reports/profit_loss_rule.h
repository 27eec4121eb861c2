#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/ledger/chart_categories.h"

#include <QHash>
#include <QString>

namespace torvane {

// Which accounts make up the profit, and how their balances add up to it: the accounts filed at
// any depth under "Sale" (as income) are the sales and those under "Purchase" (as expenses) the
// purchases; the rest of the income and of the expenses, by the chart's primary categories, are
// the other income and the expenses. Stock is no account: it is valued at cost by the caller.
class ProfitLossRule
{
public:
    enum class Line { None, Sales, Purchases, OtherIncome, Expenses };

    // Accounts with `account_name` and `group_account`, groups with `group_name` and
    // `parent_group`.
    ProfitLossRule(const RowList &accounts, const RowList &groups);

    Line lineOf(const QString &accountName) const { return m_lines.value(accountName); }

    // Each line shown positive: income as credit less debit, purchases and expenses as debit
    // less credit.
    struct Totals
    {
        Money sales;
        Money purchases;
        Money otherIncome;
        Money expenses;
    };
    // From balances (debit minus credit) by account name.
    Totals totals(const QHash<QString, Money> &balances) const;
    // A line's balance shown positive, as in totals().
    static Money shown(Line line, Money balance);

private:
    QHash<QString, Line> m_lines;
};

} // namespace torvane
