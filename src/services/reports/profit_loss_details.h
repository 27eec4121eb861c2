#pragma once

#include "core/money.h"

#include <QList>
#include <QString>

namespace torvane {

// What the detail sections of the profit and loss list beside its figures, from the books: the
// newest bills of the period, the parties' balances at its end and what of them is overdue now,
// the GST accounts' amounts in it, the balance sheet's groups and the asset register's
// depreciation.
class ProfitLossDetails
{
public:
    struct Item
    {
        QString name;
        QString detail;
        Money amount;
        bool operator==(const Item &) const = default;
    };

    // What the dues ageing finds past due today among the listed parties.
    struct Overdue
    {
        Money amount;
        int parties = 0;
        bool operator==(const Overdue &) const = default;
    };

    QList<Item> recentSales; // the five newest, newest first
    QList<Item> recentPurchases;
    QList<Item> receivables; // debtors owing at the period's end, largest first
    QList<Item> payables; // creditors owed
    Overdue overdueReceivables;
    Overdue overduePayables;
    QList<Item> gstOutput; // the output tax accounts' credit less debit in the period
    QList<Item> gstInput; // the input tax accounts' debit less credit
    QList<Item> assets; // the balance sheet's groups on each side
    QList<Item> liabilities;
    Money currentAssets;
    Money currentLiabilities;
    Money depreciation; // accumulated over the register

    static Money total(const QList<Item> &items);
    // The same lists, whatever the overdue parts.
    bool sameListsAs(const ProfitLossDetails &other) const;
    bool operator==(const ProfitLossDetails &) const = default;
};

} // namespace torvane
