/*
 * Loads a period's sales figures from totals fetched through database calls and compares them with
 * the period before. load() sets up the period and twelve labelled months, feeds the rows of
 * sale_margin_totals to a SaleTotals, and calls fill() once to turn the gathered sums into
 * averages, rates and changes. Category amounts come from a second call. Sums are kept as Money
 * and become doubles only as they go into the figures.
 */
#include "services/analytics/sales_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/money.h"
#include "services/analytics/group_books.h"
#include "services/reports/cash_book_service.h"
#include "services/reports/group_ledger_service.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace torvane {

namespace {

// Lets account names match despite differences in case or spacing: " Cash  in Hand" and "cash in
// hand" give the same key.
QString key(const QString &name)
{
    return name.simplified().toLower();
}

// No period means all time. A timeframe other than "All" and "Yearly" falls through to the month
// holding today.
std::optional<DateRange> periodOf(const QString &timeframe, const QDate &today)
{
    if (timeframe == QLatin1String("All"))
        return std::nullopt;
    if (timeframe == QLatin1String("Yearly"))
        return DateRange::financialYearHolding(today, QDate(today.year(), 4, 1));
    return DateRange::monthHolding(today);
}

QList<SalesAnalyticsFigures::Share> largestFirst(const QHash<QString, Money> &amounts)
{
    QList<SalesAnalyticsFigures::Share> out;
    for (auto it = amounts.constBegin(); it != amounts.constEnd(); ++it)
        out.append({it.key(), it.value().toDouble()});
    // A QHash has no fixed order, so equal amounts are settled by name; otherwise the top five
    // customers could change from one load to the next.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return out;
}

QVariantMap salesPeriodParams(const std::optional<DateRange> &period)
{
    if (!period)
        return {};
    return GroupBooks::periodParams(period->from, period->to);
}

// The categories of every product ever sold, and the item amounts of the period's sales (every
// sale's without one) by category, of `only` alone when it names one.
void addCategories(
    SalesAnalyticsFigures &f, const std::optional<DateRange> &period, const QString &only)
{
    QHash<QString, Money> sold;
    for (const Row &row :
        db().rpcRows(QStringLiteral("sale_category_amounts"), salesPeriodParams(period))) {
        const QString category = row.value(QStringLiteral("category")).toString();
        // Added before the filter is applied, so the list of categories stays whole while `only`
        // narrows the amounts.
        f.categoryNames.append(category);
        if (row.value(QStringLiteral("sold")).toLongLong() > 0
            && (only.isEmpty() || category == only))
            sold[category] += Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
    }
    f.categoryNames.sort(Qt::CaseInsensitive);
    f.categories = largestFirst(sold);
}

// The rows of sale_margin_totals gathered into the figures: the months, the period before, the
// period's parties and its listed sales.
class SaleTotals
{
public:
    SaleTotals(const QDate &firstMonth, const DateRange &previous)
        : m_firstMonth(firstMonth)
        , m_previous(previous)
        , m_months(12)
    {
        // The cash accounts are gathered under key() before the first row arrives, as
        // paymentMode() looks up each listed sale's account among them.
        for (const QString &name :
            GroupLedgerService::getAccountsInGroupRecursive(CashBookService::kGroup))
            m_cash.insert(key(name));
    }

    void add(const Row &row, SalesAnalyticsFigures &f)
    {
        const QString part = row.value(QStringLiteral("part")).toString();
        const QString account = row.value(QStringLiteral("key")).toString();
        const Money amount = Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
        const Money gross
            = amount - Money::fromDouble(row.value(QStringLiteral("cost")).toDouble());
        const int sales = row.value(QStringLiteral("sales")).toInt();
        if (part == QLatin1String("month"))
            return addMonth(account, amount, gross, sales);
        // Blank accounts are grouped as "Unknown" among the customers, but paymentMode() below
        // gets the account as it came.
        const QString party = account.trimmed().isEmpty() ? QStringLiteral("Unknown") : account;
        if (part == QLatin1String("party")) {
            // Orders, revenue and profit are summed from the party rows, not from the listed
            // sales, so the length of that list has no part in them.
            f.orders += sales;
            m_revenue += amount;
            m_profit += gross;
            m_byCustomer[party] += amount;
            return;
        }
        f.sales.append({row.value(QStringLiteral("voucher_number")).toString(),
            row.value(QStringLiteral("voucher_date")).toString(), party, amount.toDouble(),
            gross.toDouble(), paymentMode(account)});
    }

    // To be called once, after the last row: it appends to topCustomers and needs the twelve
    // months load() has put in place. Rates with nothing to divide by are left as they were.
    void fill(SalesAnalyticsFigures &f) const
    {
        f.revenue = m_revenue.toDouble();
        f.profit = m_profit.toDouble();
        f.averageOrder = f.orders > 0 ? f.revenue / f.orders : 0.0;
        f.customers = int(m_byCustomer.size());
        for (const SalesAnalyticsFigures::Share &share : largestFirst(m_byCustomer).mid(0, 5))
            f.topCustomers.append(share.name);
        if (f.orders > 0 && m_revenue.paise() != 0)
            f.margin = m_profit.toDouble() / m_revenue.toDouble() * 100.0;
        // With 800 before and 1000 now, growth is 25. A past total of zero or less is passed over,
        // as it would divide by zero or turn the sign round.
        if (m_before.paise() > 0)
            f.growth = (m_revenue - m_before).toDouble() / m_before.toDouble() * 100.0;
        if (m_ordersBefore > 0)
            f.ordersChange = double(f.orders - m_ordersBefore) / m_ordersBefore * 100.0;
        // A difference in percentage points, not a rate: a margin of 30 after one of 25 gives 5.
        if (f.margin && m_before.paise() != 0)
            f.marginChange = *f.margin - m_profitBefore.toDouble() / m_before.toDouble() * 100.0;
        for (int i = 0; i < 12; ++i)
            f.months[i].thousands = m_months.at(i).toDouble() / 1000.0;
    }

private:
    void addMonth(const QString &key, Money amount, Money gross, int sales)
    {
        const QDate month = QDate::fromString(key + QStringLiteral("-01"), Qt::ISODate);
        // Months since the first one on the chart: from May to the next February is 12 + 2 - 5 =
        // 9. A month outside 0 to 11 is off the chart but can still belong to the previous period,
        // so it is not dropped here.
        const int i
            = (month.year() - m_firstMonth.year()) * 12 + month.month() - m_firstMonth.month();
        if (i >= 0 && i < 12)
            m_months[i] += amount;
        // Periods are whole months: a month is before or not as its first day is.
        if (m_previous.contains(month)) {
            m_before += amount;
            m_ordersBefore += sales;
            m_profitBefore += gross;
        }
    }

    // Sales name few accounts: each one's mode is worked out once.
    QString paymentMode(const QString &account)
    {
        auto found = m_modeOf.constFind(account);
        if (found == m_modeOf.cend())
            found = m_modeOf.insert(account,
                m_cash.contains(key(account)) ? QStringLiteral("Cash") : QStringLiteral("Credit"));
        return *found;
    }

    QDate m_firstMonth;
    DateRange m_previous;
    QSet<QString> m_cash;
    QHash<QString, QString> m_modeOf;
    QList<Money> m_months;
    QHash<QString, Money> m_byCustomer;
    Money m_revenue, m_profit, m_before, m_profitBefore;
    int m_ordersBefore = 0;
};

} // namespace

// A growth of exactly 10 is STRONG and exactly 0 is STEADY; with no growth figure the word is
// empty.
QString SalesAnalyticsFigures::growthWord(std::optional<double> growth)
{
    if (!growth)
        return {};
    if (*growth >= 10)
        return QStringLiteral("STRONG");
    return *growth >= 0 ? QStringLiteral("STEADY") : QStringLiteral("DECLINING");
}

DateRange SalesAnalyticsFigures::previousPeriod(const DateRange &period, const QString &timeframe)
{
    if (timeframe == QLatin1String("Yearly"))
        return DateRange::financialYear(period.from.addYears(-1));
    // The day before the period's first lies in the month before, whatever that month's length:
    // from 1 March it is the last day of February, which gives all of February.
    return DateRange::monthHolding(period.from.addDays(-1));
}

SalesAnalyticsFigures SalesAnalyticsFigures::load(
    const Filter &filter, const QDate &today, bool everySale)
{
    SalesAnalyticsFigures f;
    f.period = periodOf(filter.timeframe, today);
    // Eleven months back makes twelve with the current one: in March the first is April of the
    // year before.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-11);
    for (int i = 0; i < 12; ++i)
        f.months.append(
            {QLocale::c().toString(firstMonth.addMonths(i), QStringLiteral("MMM yy")), 0});
    // The period and the labelled months are already set, so a signed-out user still gets twelve
    // months, all at zero.
    if (!SupabaseService::getCurrentUserId())
        return f;
    try {
        const bool anyCategory = filter.category == QLatin1String("All");
        QVariantMap params;
        if (!anyCategory)
            params.insert(QStringLiteral("p_category"), filter.category);
        params.insert(salesPeriodParams(f.period));
        // The limit is sent only when the caller has not asked for every sale.
        if (!everySale)
            params.insert(QStringLiteral("p_sales"), kListedAtOnce);
        // All time has no period before it, so no growth.
        SaleTotals totals(
            firstMonth, f.period ? previousPeriod(*f.period, filter.timeframe) : DateRange {});
        for (const Row &row : db().rpcRows(QStringLiteral("sale_margin_totals"), params))
            totals.add(row, f);
        totals.fill(f);
        addCategories(f, f.period, anyCategory ? QString() : filter.category);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading sales analytics: %1").arg(error.what()));
        // The figures may be half filled by now, so they start afresh, apart from the period and
        // the months, which carry the chart's labels.
        const QList<Month> months = f.months;
        f = SalesAnalyticsFigures {};
        f.period = periodOf(filter.timeframe, today);
        f.months = months;
    }
    return f;
}

} // namespace torvane
