#pragma once

#include "core/row.h"
#include "services/analytics/analytics_share.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The signed-in owner's expenses: the lines posted to expense accounts (those whose group holds
// "expense" in any case) with their voucher's date, number, type and narration, and their
// figures, all summed by the store over the lines that pass the filter.
class ExpenseAnalyticsService
{
public:
    struct Filter
    {
        std::optional<QDate> from; // whole days, both included
        std::optional<QDate> to;
        QString category; // an account group; empty for every one
        QString vendor; // an account name; empty for every one
        QString department; // a voucher type ("Payment"), compared without case; empty for all
        double minAmount = 0.0; // both ends included
        double maxAmount = 1'000'000.0;

        QVariantMap params() const;
    };

    struct Anomaly
    {
        QString category;
        QString month; // "yyyy-MM"
        double amount = 0.0;
        double low = 0.0; // the normal range: mean ± 2 standard deviations, not below 0
        double high = 0.0;
        QString severity; // "high" beyond 3 deviations, else "medium"
    };

    struct Insight
    {
        QString type;
        QString title;
        QString description;
        QString impact; // "high", "medium", "low"
        QString recommendation;
    };

    struct Figures
    {
        double total = 0.0;
        int entries = 0;
        double average = 0.0;
        double budget = 0.0; // the expense accounts' budgets
        double efficiencyScore = 0.0; // the mean score of the lines
        QList<QPair<QString, double>> months; // "yyyy-MM" ascending, dated lines only
        QList<AnalyticsShare> categories;
        QList<AnalyticsShare> departments; // by voucher type, lower-cased
        QList<AnalyticsShare> vendors;
        QList<Anomaly> anomalies;
        QList<Insight> predictions;
        QStringList insights;

        // The share of the budget the total uses, none without a budget.
        std::optional<double> budgetUtilization() const;
    };

    static bool isExpenseGroup(const QVariant &group);
    // The owner's expense accounts as AccountService::getAccounts gives them, in its order.
    static RowList expenseAccounts();
    // The lines of the filter, newest first: entry_id, transaction_date, voucher_no,
    // voucher_type, narration, account, group_account, amount.
    static RowList entries(const Filter &filter, int limit, int offset = 0);
    // Every figure of the filter; `accounts` gives the budget.
    static Figures figures(const Filter &filter, const RowList &accounts);
    // The option lists of the filters: distinct non-empty texts in code-point order.
    static QStringList distinct(const RowList &accounts, const QString &key);
};

} // namespace torvane
