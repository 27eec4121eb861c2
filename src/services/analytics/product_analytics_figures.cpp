/*
 * Gathers the figures of the product analytics screen in one pass. load lays out twelve labelled
 * months first, because the helpers index into them, then reads the stock analysis and hands it,
 * with the half-filled object, to helpers that each fill their own fields. Sales are summed as
 * Money and become doubles only once a sum is complete. A read or conversion that raises ends the
 * loading, is written to the console, and leaves the fields filled so far in the answer.
 */
#include "services/analytics/product_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_table.h"
#include "core/row_values.h"
#include "services/analytics/stock_analytics_figures.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/stock/stock_analysis.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

// A missing or null value counts as 0, but a value that is present and will not convert raises
// with the key and the text in the message. Through displayMap that ends the loading in load
// instead of showing a wrong price as 0.
double numberOrZero(const Row &row, const char *key)
{
    const QVariant value = row.value(QLatin1String(key));
    if (value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("%1 is no number: %2")
                                     .arg(QLatin1String(key), value.toString())
                                     .toStdString());
    return number;
}

// Products sharing a name are added into one sum, since the name is the key under which
// addProductFacts looks up the previous period's sales.
QHash<QString, Money> salesByProduct(const StockAnalysis &analytics)
{
    QHash<QString, Money> out;
    for (const StockAnalysis::Product &product : analytics.products)
        out[product.name] += product.salesAmount;
    return out;
}

// The twelve months' sales and their cost, the period's sales and customers, from the sales.
void addSales(ProductAnalyticsFigures &f, const std::optional<DateRange> &period,
    const QString &category, const QDate &firstMonth)
{
    QVariantMap params;
    if (!category.isEmpty())
        params.insert(QStringLiteral("p_category"), category);
    QList<Money> revenue(12), profit(12);
    Money now, before;
    QSet<QString> accounts, parties;
    // An empty range holds no day.
    const DateRange previous
        = period ? StockAnalyticsFigures::previousPeriod(*period) : DateRange();
    // With a period only the sales of its days, the days before it and the twelve months count:
    // the others are not read.
    if (period) {
        // The range starts as the twelve months and is only ever widened. With firstMonth 1 April
        // 2023 it covers 1 April 2023 to 31 March 2024, and a period in January 2023 pulls its
        // start back to that period or the days before it. An invalid range is skipped because an
        // invalid date sorts before every real one and would take over the minimum.
        DateRange read {firstMonth, firstMonth.addMonths(12).addDays(-1)};
        for (const DateRange &counted : {*period, previous})
            if (counted.isValid())
                read = {std::min(read.from, counted.from), std::max(read.to, counted.to)};
        params.insert(QStringLiteral("p_from"), read.from.toString(Qt::ISODate));
        params.insert(QStringLiteral("p_to"), read.to.toString(Qt::ISODate));
    }
    const RowTable sales = db().rpcTable(QStringLiteral("sale_margins"), params);
    const int dateColumn = sales.column(QStringLiteral("voucher_date"));
    const int itemsColumn = sales.column(QStringLiteral("item_amount"));
    const int costColumn = sales.column(QStringLiteral("cost"));
    const int accountColumn = sales.column(QStringLiteral("account"));
    for (qsizetype r = 0; r < sales.size(); ++r) {
        const QDate day = DateFormat::parseIsoDate(sales.at(r, dateColumn).toString());
        const Money items = Money::fromDouble(sales.at(r, itemsColumn).toDouble());
        const Money cost = Money::fromDouble(sales.at(r, costColumn).toDouble());
        // Months are counted from firstMonth: with April 2023 first, a sale of February 2024 gives
        // 1 * 12 + 2 - 4 = 10. A sale without a readable day gets -1 and so falls in no month.
        const qint64 month = day.isValid()
            ? (day.year() - firstMonth.year()) * 12 + day.month() - firstMonth.month()
            : -1;
        if (month >= 0 && month < 12) {
            revenue[month] += items;
            profit[month] += items - cost;
        }
        // The tests for month, previous period and period are independent, so one sale may count
        // in several of them.
        if (previous.contains(day))
            before += items;
        // Without a period every sale read counts here, also one whose day cannot be read.
        if (!period || period->contains(day)) {
            now += items;
            accounts.insert(sales.at(r, accountColumn).toString());
        }
    }
    // Sales name few accounts: each is brought to its plain form once.
    for (const QString &account : std::as_const(accounts))
        parties.insert(account.simplified().toLower());
    for (int i = 0; i < 12; ++i) {
        ProductAnalyticsFigures::Month &m = f.months[i];
        m.revenue = revenue.at(i).toDouble();
        m.profit = profit.at(i).toDouble();
        // The margin stays unset for a month whose revenue is exactly zero, which also keeps the
        // division valid. Revenue 200 with profit 50 gives 25.
        if (revenue.at(i).paise() != 0)
            m.margin = m.profit / m.revenue * 100.0;
        // The first month has nothing before it and keeps no growth. For the others the revenue of
        // month i - 1 was set in the previous turn of this loop, so the months must be walked in
        // order.
        if (i > 0)
            m.growth = StockAnalyticsFigures::change(m.revenue, f.months.at(i - 1).revenue);
    }
    if (period)
        f.salesGrowth = StockAnalyticsFigures::change(now.toDouble(), before.toDouble());
    // Accounts that differ only in case or spacing are one customer: "Corner  Shop" and "corner
    // shop" both become "corner shop". Sales of 9000 from 3 customers give a lifetime value of
    // 3000, and with no customers the value stays unset.
    f.customers = int(parties.size());
    if (f.customers > 0)
        f.lifetimeValue = now.toDouble() / f.customers;
}

// Units come from the monthly stock totals, not from the sales that addSales reads. The rows are
// chosen by product name, so the products of the analysis, already narrowed to the category,
// decide which of them count.
void addUnits(ProductAnalyticsFigures &f, const StockAnalysis &analytics, const QDate &firstMonth,
    const QDate &today)
{
    QSet<QString> names;
    for (const StockAnalysis::Product &product : analytics.products)
        names.insert(product.name);
    for (const Row &row : db().rpcRows(QStringLiteral("stock_monthly_totals"),
             {{QStringLiteral("p_from"), firstMonth.toString(Qt::ISODate)},
                 {QStringLiteral("p_to"), today.toString(Qt::ISODate)}})) {
        // Rentals count as units sold alongside sales; every other kind of stock movement is
        // passed over.
        const QString type = row.value(QStringLiteral("transaction_type")).toString().toLower();
        if ((type != u"sale" && type != u"rent")
            || !names.contains(row.value(QStringLiteral("product_name")).toString()))
            continue;
        // The month arrives without a day, as "2024-03", and needs one to be read as a date. Text
        // that cannot be read gives an invalid date with year 0, whose index is far below zero and
        // fails the range test.
        const QDate month = QDate::fromString(
            row.value(QStringLiteral("month")).toString() + QStringLiteral("-01"), Qt::ISODate);
        const qint64 i
            = (month.year() - firstMonth.year()) * 12 + month.month() - firstMonth.month();
        // The sign of the quantity is dropped, so a row of -4 adds 4 units.
        if (i >= 0 && i < 12)
            f.months[i].units += std::abs(row.value(QStringLiteral("quantity")).toDouble());
    }
}

// Category sums, lowest stock and top products are filled with or without a period; the fastest
// growing product needs a period to compare with.
void addProductFacts(ProductAnalyticsFigures &f, const StockAnalysis &analytics,
    const std::optional<DateRange> &period, const QString &category)
{
    QHash<QString, Money> byCategory;
    for (const StockAnalysis::Product &product : analytics.products) {
        const QString name = product.category.trimmed();
        // A category that is blank after trimming goes under "General", the same word displayMap
        // gives a product without one.
        byCategory[name.isEmpty() ? QStringLiteral("General") : name] += product.salesAmount;
        // Only a strictly smaller stock replaces the one held, so of products with equal stock the
        // first in the analysis is kept.
        if (!f.lowestStock || product.currentStock < f.lowestStock->amount)
            f.lowestStock = ProductAnalyticsFigures::Share {product.name, product.currentStock};
    }
    // Categories whose sales sum to zero or less are left out. The hash has no fixed order, so the
    // sort below breaks equal amounts by name to give the same list each time.
    for (auto it = byCategory.constBegin(); it != byCategory.constEnd(); ++it)
        if (it.value().paise() > 0)
            f.categorySales.append({it.key(), it.value().toDouble()});
    std::stable_sort(
        f.categorySales.begin(), f.categorySales.end(), [](const auto &a, const auto &b) {
            return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
        });
    // The sort works on a copy, leaving the analysis in its own order, and being stable it keeps
    // that order among equal sales. With fewer than five products, mid gives what there is.
    QList<StockAnalysis::Product> ranked = analytics.products;
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const auto &a, const auto &b) { return a.salesAmount > b.salesAmount; });
    for (const StockAnalysis::Product &product : ranked.mid(0, 5))
        f.topProducts.append(product.toRow());
    if (!period)
        return;
    const QHash<QString, Money> now = salesByProduct(analytics);
    const QHash<QString, Money> before = CentralizedStockService::salesByProduct(
        StockAnalyticsFigures::previousPeriod(*period), category);
    // A product with no sales in the previous period is compared with zero, and one for which
    // change gives no growth is passed over. Equal growth goes to the name that sorts first,
    // because the hash hands out its entries in no fixed order.
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const auto growth = StockAnalyticsFigures::change(
            it.value().toDouble(), before.value(it.key()).toDouble());
        if (growth
            && (!f.fastestGrowing || *growth > f.fastestGrowing->amount
                || (*growth == f.fastestGrowing->amount && it.key() < f.fastestGrowing->name)))
            f.fastestGrowing = ProductAnalyticsFigures::Share {it.key(), *growth};
    }
}

} // namespace

Row ProductAnalyticsFigures::displayMap(const Row &product)
{
    // product_name takes precedence, and name is read only when it is null or missing.
    const QVariant name = product.value(QStringLiteral("product_name"));
    return {{QStringLiteral("name"),
                name.isNull() ? RowValues::text(product, "name", QString()) : name.toString()},
        {QStringLiteral("category"),
            RowValues::text(product, "category", QStringLiteral("General"))},
        {QStringLiteral("unit"), RowValues::text(product, "unit", QString())},
        {QStringLiteral("onMrpPrice"), numberOrZero(product, "price")},
        {QStringLiteral("onSalePrice"), numberOrZero(product, "sale_price")},
        // The stored opening stock is its units; the screen has called it the opening stock.
        {QStringLiteral("openingStockBalance"), numberOrZero(product, "opening_stock_units")}};
}

// The search skips the first entry, so a product category that is itself called "All Categories"
// would still be listed.
QStringList ProductAnalyticsFigures::categoriesOf(const RowList &displayMaps)
{
    QStringList out {QStringLiteral("All Categories")};
    for (const Row &product : displayMaps) {
        const QString category = product.value(QStringLiteral("category")).toString();
        if (!out.mid(1).contains(category))
            out.append(category);
    }
    return out;
}

// Both bounds are exclusive: a margin of exactly 20 is "Stable" and exactly 10 is "Growing", as is
// a loss.
QString ProductAnalyticsFigures::statusWord(double profitMargin)
{
    if (profitMargin > 20)
        return QStringLiteral("Trending");
    return profitMargin > 10 ? QStringLiteral("Stable") : QStringLiteral("Growing");
}

ProductAnalyticsFigures ProductAnalyticsFigures::load(
    const std::optional<DateRange> &period, const QString &category, const QDate &today)
{
    ProductAnalyticsFigures f;
    // For a today of 15 March 2024 this is 1 April 2023, so the twelfth month is today's. Going
    // back from the first of the month avoids addMonths shortening a day such as the 31st.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-11);
    // The C locale keeps the month names in English whatever the system's language. The labels are
    // set before the sign-in check, so a signed-out screen still gets twelve months, all zero.
    for (int i = 0; i < 12; ++i)
        f.months.append({QLocale::c().toString(firstMonth.addMonths(i), QStringLiteral("MMM yy"))});
    if (!SupabaseService::getCurrentUserId())
        return f;
    f.signedIn = true;
    // The entry that categoriesOf puts first stands for no narrowing and becomes an empty name,
    // for which addSales sends no category.
    const QString only = category == QLatin1String("All Categories") ? QString() : category;
    try {
        const StockAnalysis analytics = CentralizedStockService::analytics(period, only);
        f.analytics = analytics.toRow();
        // The maps are built aside and assigned when complete, so a product that raises in
        // displayMap leaves f.products empty and not cut short.
        RowList products;
        for (const Row &product : ProductService::getAllProducts())
            products.append(displayMap(product));
        f.products = products;
        QSet<QString> names;
        for (const Row &product : f.products)
            names.insert(product.value(QStringLiteral("name")).toString());
        f.distinctProducts = int(names.size());
        f.categories = categoriesOf(f.products);
        const StockAnalysis::Summary &summary = analytics.summary;
        // Turnover stays unset unless the stock value is above zero.
        if (summary.stockValue > Money())
            f.turnover = summary.cogs.toDouble() / summary.stockValue.toDouble();
        // A single product out of stock gives "Restock", however many are only low. Without
        // products the level stays empty.
        if (summary.products > 0)
            f.stockLevel = summary.outOfStock > 0 ? QStringLiteral("Restock")
                : summary.lowStock > 0            ? QStringLiteral("Low")
                                                  : QStringLiteral("Optimal");
        addSales(f, period, only, firstMonth);
        addUnits(f, analytics, firstMonth, today);
        addProductFacts(f, analytics, period, only);
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Product analytics - Error loading data: %1").arg(error.what()));
    }
    return f;
}

} // namespace torvane
