/*
 * Joins the product master to the running stock figures by product name and adds up quantities,
 * value and low-stock alerts in one pass over the products. A load makes the two reads and hands
 * them to summarize(), which touches no store itself. The dashboard goes through its cache
 * instead, for which the summary is turned into JSON and back.
 */
#include "stock_summary.h"

#include "cloud/client/supabase_service.h"
#include "services/base/dashboard_cache.h"
#include "services/base/signed_in_owner.h"

#include <QJsonArray>

namespace torvane {

// A missing, unreadable, zero or negative minimum all give the default, so the level returned is
// above 0.
double StockSummary::reorderLevelOf(const Row &product)
{
    bool ok = false;
    const double level = product.value(QStringLiteral("minimum_stock")).toDouble(&ok);
    return ok && level > 0 ? level : kDefaultReorderLevel;
}

bool StockSummary::isAlert(double stock, double reorderLevel)
{
    // With a level of 10, stock 0 and 9.5 are alerts, 10 is not, and neither is -2: oversold stock
    // is left out.
    return stock >= 0 && stock < reorderLevel;
}

StockSummary StockSummary::summarize(
    const RowList &products, const QHash<QString, StockFigure> &figures)
{
    StockSummary out;
    for (const Row &product : products) {
        const QString name = product.value(QStringLiteral("product_name")).toString();
        if (name.isEmpty())
            continue;
        // A product without figures gets an empty one: it still counts in the total and, with
        // stock 0, becomes an alert.
        const StockFigure figure = figures.value(name);
        const double stock = figure.onHand();
        const Money value = figure.stockValue();
        ++out.totalProducts;
        out.quantities.add(product.value(QStringLiteral("unit")).toString(), stock);
        // Each value is already rounded to the paisa, so the total equals the sum of the values
        // shown product by product.
        out.totalValue += value;
        const double level = reorderLevelOf(product);
        if (isAlert(stock, level))
            out.alerts.append({name, stock, level, figure.averageCost(), value.toDouble()});
    }
    return out;
}

StockSummary StockSummary::load()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    QHash<QString, StockFigure> figures;
    for (const StockFigure &figure : StockFigures::readAll(*userId))
        figures.insert(figure.productName, figure);
    const RowList products = SignedInOwner::from(QStringLiteral("products"), *userId)
                                 .select(QStringLiteral("product_name, minimum_stock, unit"))
                                 .order(QStringLiteral("id"), cloud::Order::Asc)
                                 .execute();
    return summarize(products, figures);
}

StockSummary StockSummary::forDashboard(const QString &organizationId, const QDateTime &now)
{
    // The organization only selects the cache entry; load() reads by the signed-in user.
    return DashboardCache::readOrLoad<StockSummary>(
        DashboardCache::kStock, organizationId, now, kCacheMinutes, [] { return load(); });
}

QJsonObject StockSummary::toJson() const
{
    // fromJson() repeats these key names and reads an absent one as empty or a default, so a key
    // renamed on one side alone loses its value without an error.
    QJsonArray list;
    for (const Alert &alert : alerts)
        list.append(QJsonObject {{"product_name", alert.productName},
            {"current_stock", alert.currentStock}, {"reorder_level", alert.reorderLevel},
            {"avg_price", alert.averagePrice}, {"stock_value", alert.stockValue}});
    return {{"alerts", list}, {"quantities", QJsonArray::fromVariantList(quantities.toList())},
        {"totalValue", totalValue.toDouble()}, {"totalProducts", totalProducts}};
}

StockSummary StockSummary::fromJson(const QJsonObject &json)
{
    StockSummary out;
    for (const QJsonValue &entry : json.value("alerts").toArray()) {
        const QJsonObject alert = entry.toObject();
        // An alert stored without a reorder level gets the default of 10, not 0.
        out.alerts.append(
            {alert.value("product_name").toString(), alert.value("current_stock").toDouble(),
                alert.value("reorder_level").toDouble(kDefaultReorderLevel),
                alert.value("avg_price").toDouble(), alert.value("stock_value").toDouble()});
    }
    out.quantities = UnitQuantities::fromList(json.value("quantities").toVariant());
    out.totalValue = Money::fromDouble(json.value("totalValue").toDouble());
    out.totalProducts = json.value("totalProducts").toInt();
    return out;
}

} // namespace torvane
