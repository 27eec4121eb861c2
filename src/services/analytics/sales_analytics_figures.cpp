#include "services/analytics/sales_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_table.h"
#include "services/reports/cash_book_service.h"
#include "services/reports/group_ledger_service.h"
#include "services/stock/product_service.h"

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

QHash<QString, QString> categoryOfProducts()
{
    QHash<QString, QString> out;
    for (const Row &product : ProductService::getAllProducts()) {
        const QString category = product.value(QStringLiteral("category")).toString().trimmed();
        out.insert(product.value(QStringLiteral("product_name")).toString(),
            category.isEmpty() ? QStringLiteral("General") : category);
    }
    return out;
}

// Item amounts of the sales of a period (every sale without one) by product category.
QHash<QString, Money> soldByCategory(const QHash<QString, QString> &categories,
    const std::optional<DateRange> &period, const QString &only)
{
    QVariantMap params {{QStringLiteral("p_kind"), QStringLiteral("sales")}};
    if (period) {
        params.insert(QStringLiteral("p_from"), period->from.toString(Qt::ISODate));
        params.insert(QStringLiteral("p_to"), period->to.toString(Qt::ISODate));
    }
    QHash<QString, Money> out;
    for (const Row &row : db().rpcRows(QStringLiteral("trade_product_amounts"), params)) {
        if (row.value(QStringLiteral("kind")).toString() != QLatin1String("sales"))
            continue;
        const QString category = categories.value(
            row.value(QStringLiteral("product")).toString(), QStringLiteral("General"));
        if (only.isEmpty() || category == only)
            out[category] += Money::fromDouble(row.value(QStringLiteral("amount")).toDouble());
    }
    return out;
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

SalesAnalyticsFigures SalesAnalyticsFigures::load(const Filter &filter, const QDate &today)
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
        QList<Sale> undated;
        // Sales name few accounts: each account's mode is worked out once.
        QHash<QString, QString> modeOf;
        const auto paymentMode = [&](const QString &account) {
            auto found = modeOf.constFind(account);
            if (found == modeOf.cend())
                found = modeOf.insert(account,
                    cash.contains(key(account)) ? QStringLiteral("Cash")
                                                : QStringLiteral("Credit"));
            return *found;
        };
        const RowTable rows = db().rpcTable(QStringLiteral("sale_margins"), params);
        const int dateColumn = rows.column(QStringLiteral("voucher_date"));
        const int itemsColumn = rows.column(QStringLiteral("item_amount"));
        const int costColumn = rows.column(QStringLiteral("cost"));
        const int accountColumn = rows.column(QStringLiteral("account"));
        const int numberColumn = rows.column(QStringLiteral("voucher_number"));
        f.sales.reserve(rows.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QString stored = rows.at(r, dateColumn).toString();
            const QDate day = DateFormat::parseIsoDate(stored);
            // Revenue is the taxable value: the items' amount, without the GST charged on it.
            const Money itemAmount = Money::fromDouble(rows.at(r, itemsColumn).toDouble());
            const Money cost = Money::fromDouble(rows.at(r, costColumn).toDouble());
            if (day.isValid()) {
                int year = 0, monthOfYear = 0;
                day.getDate(&year, &monthOfYear, nullptr); // one calendar reckoning, not two
                const int month
                    = (year - firstMonth.year()) * 12 + monthOfYear - firstMonth.month();
                if (month >= 0 && month < 12)
                    monthTotals[month] += itemAmount;
                if (previous.contains(day)) {
                    before += itemAmount;
                    ++ordersBefore;
                    profitBefore += itemAmount - cost;
                }
                if (f.period && !f.period->contains(day))
                    continue;
            }
            const QString account = rows.at(r, accountColumn).toString();
            const QString party = account.trimmed().isEmpty() ? QStringLiteral("Unknown") : account;
            const Money gross = itemAmount - cost;
            revenue += itemAmount;
            profit += gross;
            byCustomer[party] += itemAmount;
            Sale sale {rows.at(r, numberColumn).toString(), stored, party, itemAmount.toDouble(),
                gross.toDouble(), paymentMode(account)};
            (day.isValid() ? f.sales : undated).append(sale);
        }
        f.sales += undated;
        f.orders = int(f.sales.size());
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
        const QHash<QString, QString> categories = categoryOfProducts();
        const QHash<QString, Money> everSold = soldByCategory(categories, std::nullopt, {});
        // All time in every category is what was ever sold: read once.
        f.categories = largestFirst(!f.period && anyCategory
                ? everSold
                : soldByCategory(categories, f.period, anyCategory ? QString() : filter.category));
        for (const Share &share : largestFirst(everSold))
            f.categoryNames.append(share.name);
        f.categoryNames.sort(Qt::CaseInsensitive);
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
