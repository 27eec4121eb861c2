#pragma once

#include "core/date_range.h"
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// The profit and loss of one period, from the books on the balance sheet's rule: the sales,
// purchases, other income and expenses of the vouchers dated in it, account by account and month
// by month, with the stock at average cost at both ends, so the cost of goods is the opening
// stock plus the purchases less the closing stock. Growth compares with the period of equal
// length just before; there is none when that period's figure is 0.
class ProfitLossAnalytics
{
public:
    struct Account
    {
        QString name;
        Money amount; // shown positive: income as credit, purchases and expenses as debit
    };
    struct Month
    {
        QDate month; // its first day
        Money revenue;
        Money netProfit;
    };
    struct Product
    {
        QString name;
        Money amount;
    };

    DateRange period;
    Money revenue; // the sales
    int saleBills = 0; // the sale and purchase bills dated in the period
    int purchaseBills = 0;
    Money purchases;
    Money openingStock; // at the start, with the opening stock brought in during the period
    Money closingStock;
    Money otherIncome;
    Money expenses; // the expenses but the purchases
    QList<Account> salesAccounts;
    QList<Account> purchaseAccounts;
    QList<Account> incomeAccounts;
    QList<Account> expenseAccounts; // largest first
    QList<Month> months; // oldest first, every month of the period
    // The three products sold for the most, and "Others" for the rest when there is any.
    QList<Product> products;
    // Debit minus credit of every account over the period, by name.
    QHash<QString, Money> balances;
    std::optional<double> revenueGrowth;
    std::optional<double> profitGrowth;
    // The expenses of the period of equal length before this one, on the same rule.
    Money previousExpenses;

    Money costOfGoods() const { return openingStock + purchases - closingStock; }
    Money grossProfit() const { return revenue - costOfGoods(); }
    Money netProfit() const { return grossProfit() + otherIncome - expenses; }
    // Percent of the revenue; 0 while there is no revenue.
    double shareOfRevenue(Money amount) const;
    double grossMargin() const { return shareOfRevenue(grossProfit()); }
    double netMargin() const { return shareOfRevenue(netProfit()); }
    // Percent of the expenses; 0 while they are not above 0.
    double shareOfExpenses(Money amount) const;
    // Percent of the products' total; 0 while it is not above 0.
    double shareOfProducts(Money amount) const;

    // (now - before) / |before| x 100; none while before is 0.
    static std::optional<double> growth(Money now, Money before);
    static constexpr const char *others = "Others";
};

} // namespace torvane
