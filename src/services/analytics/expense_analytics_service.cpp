/*
 * Builds the expense figures and lists from rows the store has already filtered and summed. One
 * Filter supplies the parameters of both store calls, so the listed lines and the figures cover
 * the same selection. figures() passes once over the totals, adding each row to the overall sums
 * and to its category, voucher type, vendor and month, then hands the finished sums to
 * ExpenseInsightRules. The budget is taken from the account rows the caller passes, not from the
 * filtered lines.
 */
#include "services/analytics/expense_analytics_service.h"

#include "cloud/client/supabase_service.h"
#include "core/number_text.h"
#include "services/analytics/expense_insight_rules.h"
#include "services/ledger/account_service.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace torvane {

namespace {

// Adds `amount` and `count` to the part named `name`, keeping the order parts are first met.
void addTo(QList<AnalyticsShare> &parts, QHash<QString, qsizetype> &index, const QString &name,
    double amount, int count)
{
    auto found = index.constFind(name);
    // The comma expression appends the part first and then yields its position: with two parts
    // present, a new name is stored at index 2. Parts are only appended here, so stored positions
    // stay right.
    if (found == index.cend())
        found = index.insert(name, (parts.append({name, 0.0, 0, 0.0}), parts.size() - 1));
    parts[*found].amount += amount;
    parts[*found].count += count;
}

} // namespace

QVariantMap ExpenseAnalyticsService::Filter::params() const
{
    // The amount bounds are always sent; every other parameter is left out when unset rather than
    // sent empty.
    QVariantMap params {{"p_min", minAmount}, {"p_max", maxAmount}};
    if (from)
        params.insert("p_from", from->toString(Qt::ISODate));
    if (to)
        params.insert("p_to", to->toString(Qt::ISODate));
    if (!category.isEmpty())
        params.insert("p_group", category);
    if (!vendor.isEmpty())
        params.insert("p_account", vendor);
    if (!department.isEmpty())
        params.insert("p_voucher_type", department);
    return params;
}

std::optional<double> ExpenseAnalyticsService::Figures::budgetUtilization() const
{
    // Avoids dividing by zero and tells "no budget" apart from 0 percent used. A total of 1500 on
    // a budget of 1000 gives 150.
    if (budget <= 0)
        return std::nullopt;
    return total / budget * 100.0;
}

bool ExpenseAnalyticsService::isExpenseGroup(const QVariant &group)
{
    return !group.isNull() && group.toString().toLower().contains(QStringLiteral("expense"));
}

RowList ExpenseAnalyticsService::expenseAccounts()
{
    RowList accounts = AccountService::getAccounts();
    accounts.removeIf([](const Row &row) { return !isExpenseGroup(row.value("group_account")); });
    return accounts;
}

RowList ExpenseAnalyticsService::entries(const Filter &filter, int limit, int offset)
{
    QVariantMap params = filter.params();
    params.insert("p_limit", limit);
    params.insert("p_offset", offset);
    return db().rpcRows(QStringLiteral("expense_entries"), params);
}

ExpenseAnalyticsService::Figures ExpenseAnalyticsService::figures(
    const Filter &filter, const RowList &accounts)
{
    Figures figures;
    for (const Row &account : accounts)
        figures.budget += NumberText::numberOf(account.value("budget"));
    QList<AnalyticsShare> categories, departments, vendors;
    QHash<QString, qsizetype> categoryAt, departmentAt, vendorAt;
    QMap<QString, double> months;
    QHash<QString, QHash<QString, double>> byCategory;
    double scores = 0.0;
    for (const Row &row : db().rpcRows(QStringLiteral("expense_totals"), filter.params())) {
        const double amount = row.value("amount").toDouble();
        const int count = row.value("entries").toInt();
        const QString category = row.value("group_account").toString();
        const QString month = row.value("month").toString();
        figures.total += amount;
        figures.entries += count;
        // score_total is a sum over the row's lines, so dividing by all entries weights each line
        // equally: 240 over 3 lines and 40 over 1 line give 280 / 4 = 70.
        scores += row.value("score_total").toDouble();
        addTo(categories, categoryAt, category, amount, count);
        addTo(departments, departmentAt, row.value("voucher_type").toString(), amount, count);
        addTo(vendors, vendorAt, row.value("account").toString(), amount, count);
        // Rows without a month still count in the total, the entries and the shares, so the months
        // may add up to less than the total.
        if (!month.isEmpty()) {
            months[month] += amount;
            byCategory[category][month] += amount;
        }
    }
    if (figures.entries > 0) {
        figures.average = figures.total / figures.entries;
        figures.efficiencyScore = scores / figures.entries;
    }
    // QMap walks its keys in ascending order, and "yyyy-MM" text sorts by date, so the last entry
    // is the newest month, as the month comparison in the rules expects.
    for (auto it = months.cbegin(); it != months.cend(); ++it)
        figures.months.append({it.key(), it.value()});
    figures.categories = AnalyticsShare::of(categories, figures.total);
    figures.departments = AnalyticsShare::of(departments, figures.total);
    figures.vendors = AnalyticsShare::of(vendors, figures.total);
    // The order matters: both later rules read the totals, months and shares set above, and
    // insights() also counts the anomalies stored here.
    figures.anomalies = ExpenseInsightRules::anomalies(months.keys(), byCategory);
    figures.predictions = ExpenseInsightRules::predictions(figures);
    figures.insights = ExpenseInsightRules::insights(figures);
    return figures;
}

QStringList ExpenseAnalyticsService::distinct(const RowList &accounts, const QString &key)
{
    QSet<QString> seen;
    QStringList out;
    for (const Row &row : accounts) {
        const QString text = row.value(key).toString();
        if (!text.isEmpty() && !seen.contains(text)) {
            seen.insert(text);
            out.append(text);
        }
    }
    // Case counts in this order, so "Zinc" comes before "apple".
    std::sort(out.begin(), out.end(),
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    return out;
}

} // namespace torvane
