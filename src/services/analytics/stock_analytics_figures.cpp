#include "services/analytics/stock_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace torvane {

namespace {

double summaryOf(const Row &analytics, const char *key)
{
    return analytics.value(QStringLiteral("summary")).toMap().value(QLatin1String(key)).toDouble();
}

// Quantities sold or rented out per month of the last six, of the products named.
void addOutward(
    QList<StockAnalyticsFigures::Month> &out, const QSet<QString> &products, const QDate &today)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-5);
    const RowList rows = db().rpcRows(QStringLiteral("stock_monthly_totals"),
        {{QStringLiteral("p_from"), first.toString(Qt::ISODate)},
            {QStringLiteral("p_to"), today.toString(Qt::ISODate)}});
    for (const Row &row : rows) {
        const QString type = row.value(QStringLiteral("transaction_type")).toString().toLower();
        if (type != u"sale" && type != u"rent")
            continue;
        if (!products.contains(row.value(QStringLiteral("product_name")).toString()))
            continue;
        const QDate month = QDate::fromString(
            row.value(QStringLiteral("month")).toString() + QStringLiteral("-01"), Qt::ISODate);
        const qint64 index = (month.year() - first.year()) * 12 + month.month() - first.month();
        if (index >= 0 && index < 6)
            out[index].outward += std::abs(row.value(QStringLiteral("quantity")).toDouble());
    }
}

} // namespace

DateRange StockAnalyticsFigures::previousPeriod(const DateRange &period)
{
    const qint64 days = period.from.daysTo(period.to) + 1;
    return {period.from.addDays(-days), period.from.addDays(-1)};
}

std::optional<double> StockAnalyticsFigures::change(double now, double before)
{
    if (std::abs(before) < 0.005)
        return std::nullopt;
    return (now - before) / std::abs(before) * 100.0;
}

StockAnalyticsFigures StockAnalyticsFigures::load(
    const std::optional<DateRange> &period, const QString &category, const QDate &today)
{
    StockAnalyticsFigures f;
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-5);
    for (int i = 0; i < 6; ++i)
        f.months.append({QLocale::c().toString(first.addMonths(i), QStringLiteral("MMM")), 0});
    f.analytics = CentralizedStockService::getStockAnalytics(period, category);
    QSet<QString> names;
    for (const QVariant &entry : f.analytics.value(QStringLiteral("productAnalytics")).toList())
        names.insert(entry.toMap().value(QStringLiteral("productName")).toString());
    try {
        if (!SupabaseService::getCurrentUserId())
            throw std::runtime_error("No authenticated user");
        addOutward(f.months, names, today);
        f.outwardChange = change(f.months.at(5).outward, f.months.at(4).outward);
        for (const Row &product : ProductService::getAllProducts()) {
            const QString name = product.value(QStringLiteral("category")).toString().trimmed();
            if (!name.isEmpty() && !f.categories.contains(name))
                f.categories.append(name);
        }
        f.categories.sort(Qt::CaseInsensitive);
        if (period) {
            const Row before
                = CentralizedStockService::getStockAnalytics(previousPeriod(*period), category);
            f.salesChange
                = change(summaryOf(f.analytics, "totalSales"), summaryOf(before, "totalSales"));
            f.cogsChange
                = change(summaryOf(f.analytics, "totalCOGS"), summaryOf(before, "totalCOGS"));
            f.profitChange
                = change(summaryOf(f.analytics, "grossProfit"), summaryOf(before, "grossProfit"));
        }
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Stock Analytics - Error loading data: %1").arg(error.what()));
    }
    return f;
}

} // namespace torvane
