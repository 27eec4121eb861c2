#include "services/analytics/stock_analytics_figures.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "services/stock/stock_analysis.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace torvane {

namespace {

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
    const StockAnalysis analytics = CentralizedStockService::analytics(period, category);
    f.analytics = analytics.toRow();
    QSet<QString> names;
    for (const StockAnalysis::Product &product : analytics.products)
        names.insert(product.name);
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
            const StockAnalysis::Summary &now = analytics.summary;
            const StockAnalysis::Summary before
                = CentralizedStockService::analytics(previousPeriod(*period), category).summary;
            f.salesChange = change(now.sales.toDouble(), before.sales.toDouble());
            f.cogsChange = change(now.cogs.toDouble(), before.cogs.toDouble());
            f.profitChange = change(now.grossProfit().toDouble(), before.grossProfit().toDouble());
        }
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Stock Analytics - Error loading data: %1").arg(error.what()));
    }
    return f;
}

} // namespace torvane
