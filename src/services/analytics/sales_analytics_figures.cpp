#include "services/analytics/sales_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "services/reports/cash_book_service.h"
#include "services/reports/group_ledger_service.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace torvane {

namespace {

QString key(const QString &name)
{
    return name.simplified().toLower();
}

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
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
        return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
    });
    return out;
}

QVariantMap periodParams(const std::optional<DateRange> &period)
{
    if (!period)
        return {};
    return {{QStringLiteral("p_from"), period->from.toString(Qt::ISODate)},
        {QStringLiteral("p_to"), period->to.toString(Qt::ISODate)}};
}

// The categories of every product ever sold, and the item amounts of the period's sales (every
// sale's without one) by category, of `only` alone when it names one.
void addCategories(
    SalesAnalyticsFigures &f, const std::optional<DateRange> &period, const QString &only)
{
    QHash<QString, Money> sold;
    for (const Row &row :
        db().rpcRows(QStringLiteral("sale_category_amounts"), periodParams(period))) {
        const QString category = row.value(QStringLiteral("category")).toString();
        f.categoryNames.append(category);
        if (row.value(QStringLiteral("sold")).toLongLong() > 0
            && (only.isEmpty() || category == only))
            sold[category] += Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
    }
    f.categoryNames.sort(Qt::CaseInsensitive);
    f.categories = largestFirst(sold);
}

} // namespace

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
    return DateRange::monthHolding(period.from.addDays(-1));
}

SalesAnalyticsFigures SalesAnalyticsFigures::load(
    const Filter &filter, const QDate &today, bool everySale)
{
    SalesAnalyticsFigures f;
    f.period = periodOf(filter.timeframe, today);
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-11);
    for (int i = 0; i < 12; ++i)
        f.months.append(
            {QLocale::c().toString(firstMonth.addMonths(i), QStringLiteral("MMM yy")), 0});
    if (!SupabaseService::getCurrentUserId())
        return f;
    try {
        const bool anyCategory = filter.category == QLatin1String("All");
        QVariantMap params;
        if (!anyCategory)
            params.insert(QStringLiteral("p_category"), filter.category);
        QSet<QString> cash;
        for (const QString &name :
            GroupLedgerService::getAccountsInGroupRecursive(CashBookService::kGroup))
            cash.insert(key(name));
        // All time has no period before it, so no growth.
        const DateRange previous
            = f.period ? previousPeriod(*f.period, filter.timeframe) : DateRange {};
        Money revenue, profit, before, profitBefore;
        int ordersBefore = 0;
        QList<Money> monthTotals(12);
        QHash<QString, Money> byCustomer;
        QHash<QString, QString> modeOf; // sales name few accounts: each one's mode once
        params.insert(periodParams(f.period));
        if (!everySale)
            params.insert(QStringLiteral("p_sales"), kListedAtOnce);
        for (const Row &row : db().rpcRows(QStringLiteral("sale_margin_totals"), params)) {
            const QString part = row.value(QStringLiteral("part")).toString();
            const QString account = row.value(QStringLiteral("key")).toString();
            const Money amount = Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
            const Money gross
                = amount - Money::fromDouble(row.value(QStringLiteral("cost")).toDouble());
            const int sales = row.value(QStringLiteral("sales")).toInt();
            if (part == QLatin1String("month")) {
                // Periods are whole months, so a month is before or not as its first day is.
                const QDate month = QDate::fromString(account + QStringLiteral("-01"), Qt::ISODate);
                const int i
                    = (month.year() - firstMonth.year()) * 12 + month.month() - firstMonth.month();
                if (i >= 0 && i < 12)
                    monthTotals[i] += amount;
                if (previous.contains(month)) {
                    before += amount;
                    ordersBefore += sales;
                    profitBefore += gross;
                }
                continue;
            }
            const QString party = account.trimmed().isEmpty() ? QStringLiteral("Unknown") : account;
            if (part == QLatin1String("party")) {
                f.orders += sales;
                revenue += amount;
                profit += gross;
                byCustomer[party] += amount;
                continue;
            }
            auto mode = modeOf.constFind(account);
            if (mode == modeOf.cend())
                mode = modeOf.insert(account,
                    cash.contains(key(account)) ? QStringLiteral("Cash")
                                                : QStringLiteral("Credit"));
            f.sales.append({row.value(QStringLiteral("voucher_number")).toString(),
                row.value(QStringLiteral("voucher_date")).toString(), party, amount.toDouble(),
                gross.toDouble(), *mode});
        }
        f.revenue = revenue.toDouble();
        f.profit = profit.toDouble();
        f.averageOrder = f.orders > 0 ? f.revenue / f.orders : 0.0;
        f.customers = int(byCustomer.size());
        for (const Share &share : largestFirst(byCustomer).mid(0, 5))
            f.topCustomers.append(share.name);
        if (f.orders > 0 && revenue.paise() != 0)
            f.margin = profit.toDouble() / revenue.toDouble() * 100.0;
        if (before.paise() > 0)
            f.growth = (revenue - before).toDouble() / before.toDouble() * 100.0;
        if (ordersBefore > 0)
            f.ordersChange = double(f.orders - ordersBefore) / ordersBefore * 100.0;
        if (f.margin && before.paise() != 0)
            f.marginChange = *f.margin - profitBefore.toDouble() / before.toDouble() * 100.0;
        for (int i = 0; i < 12; ++i)
            f.months[i].thousands = monthTotals.at(i).toDouble() / 1000.0;
        addCategories(f, f.period, anyCategory ? QString() : filter.category);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error loading sales analytics: %1").arg(error.what()));
        const QList<Month> months = f.months;
        f = SalesAnalyticsFigures {};
        f.period = periodOf(filter.timeframe, today);
        f.months = months;
    }
    return f;
}

} // namespace torvane
