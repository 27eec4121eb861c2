/*
 * Turns products, categories and material centres into cards that compare stock with minimum
 * stock, then counts and averages the cards. Products are read once and reused: each gives a card
 * of its own, and each category or centre sums the products that carry its name. Product cards
 * take status, trend and efficiency from fixed bands, while group cards compute efficiency from
 * the sums and derive the trend from it.
 */
#include "stock_thresholds.h"

#include "cloud/client/supabase_service.h"
#include "product_service.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"

#include <algorithm>
#include <stdexcept>

namespace torvane {

namespace {

// An absent or null value counts as 0, but a text that is no number, an empty one included,
// raises, so bad data is not mistaken for no stock.
double numberOf(const Row &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (!value.isValid() || value.isNull())
        return 0.0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("%1 is not a number: %2").arg(key, value.toString()).toStdString());
    return number;
}

// The product's last change: `updated_at`, else when it was made.
std::optional<QDateTime> changedAt(const Row &product)
{
    // An empty `updated_at` falls through to `created_at`; a filled one that cannot be read raises
    // instead of falling through.
    for (const char *key : {"updated_at", "created_at"}) {
        const QVariant value = product.value(QString::fromLatin1(key));
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime();
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            continue;
        QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
        // The second try swaps blanks for T: "2024-04-01 10:30:00" is read as
        // "2024-04-01T10:30:00".
        if (!time.isValid())
            time = QDateTime::fromString(QString(text).replace(u' ', u'T'), Qt::ISODate);
        if (!time.isValid())
            throw std::runtime_error(
                QStringLiteral("%1 is not a date: %2").arg(key, text).toStdString());
        return time;
    }
    return std::nullopt;
}

// Both 50 and 80 are "stable"; 80.1 is "up" and 49.9 is "down".
QString trendOf(double efficiency)
{
    if (efficiency > 80)
        return QStringLiteral("up");
    return efficiency >= 50 ? QStringLiteral("stable") : QStringLiteral("down");
}

// The match is exact, case included, and scans all products for each group.
RowList membersOf(const RowList &products, const QString &key, const QString &name)
{
    RowList members;
    for (const Row &product : products)
        if (product.value(key).toString() == name)
            members.append(product);
    return members;
}

QString nameOf(const Row &row, const char *key, const char *fallback)
{
    const QString name = row.value(QString::fromLatin1(key)).toString();
    return name.isEmpty() ? QString::fromLatin1(fallback) : name;
}

} // namespace

ThresholdRecord StockThresholds::productRecord(const Row &product)
{
    const double min = numberOf(product, QStringLiteral("minimum_stock"));
    const double stock = numberOf(product, QStringLiteral("currentStock"));
    ThresholdRecord r;
    r.name = nameOf(product, "product_name", "Unknown Product");
    r.minThreshold = min;
    r.maxThreshold = min * 10;
    r.currentStock = stock;
    r.unit = nameOf(product, "unit", "PCS");
    r.lastUpdated = changedAt(product);
    // With a minimum of 10 the maximum is 100: stock 10 is critical, 11 optimal and 80 above
    // target. This test comes first, so a product with minimum 0 and stock 0 is critical; with
    // stock 5 its maximum is 0 too, and it is above target.
    if (stock <= min) {
        r.status = QStringLiteral("Critical Alert");
        r.trend = QStringLiteral("down");
        r.efficiency = 30;
    } else if (stock >= r.maxThreshold * 0.8) {
        r.status = QStringLiteral("Above Target");
        r.trend = QStringLiteral("up");
        r.efficiency = 95;
    } else {
        r.status = QStringLiteral("Optimal");
        r.trend = QStringLiteral("stable");
        r.efficiency = 75;
    }
    return r;
}

ThresholdRecord StockThresholds::groupRecord(
    const QString &name, const RowList &members, double maximumFactor)
{
    double stock = 0, min = 0;
    std::optional<QDateTime> newest;
    for (const Row &member : members) {
        stock += numberOf(member, QStringLiteral("currentStock"));
        min += numberOf(member, QStringLiteral("minimum_stock"));
        const auto changed = changedAt(member);
        if (changed && (!newest || *changed > *newest))
            newest = changed;
    }
    ThresholdRecord r;
    r.name = name;
    r.minThreshold = min;
    r.maxThreshold = min * maximumFactor;
    r.currentStock = stock;
    // Stock equal to the summed minimums is already critical, as it is for a product. A group
    // without products has 0 for both and so is critical as well.
    r.status = min < stock ? QStringLiteral("Optimal") : QStringLiteral("Critical Alert");
    // Stock 30 against minimums of 40 gives 75 percent; 60 is held at 100 and negative stock at 0.
    // Minimums that sum to 0 give 0, which avoids the division.
    r.efficiency = min > 0 ? std::clamp(stock / min * 100, 0.0, 100.0) : 0.0;
    r.trend = trendOf(r.efficiency);
    r.lastUpdated = newest;
    return r;
}

StockThresholds::Records StockThresholds::load()
{
    Records out;
    if (!SupabaseService::getCurrentUserId())
        return out;
    const RowList products = ProductService::getAllProducts();
    for (const Row &product : products)
        out.products.append(productRecord(product));
    for (const Row &category : CategoryService::getAllCategories()) {
        // Members are looked up by the name as stored; the "Unknown" fallback is only for display
        // and would match no product.
        const QString name = category.value(QStringLiteral("category_name")).toString();
        out.categories.append(groupRecord(nameOf(category, "category_name", "Unknown Category"),
            membersOf(products, QStringLiteral("category"), name), 5));
    }
    for (const Row &center : MaterialCenterService::getAllMaterialCenters()) {
        const QString name = center.value(QStringLiteral("center_name")).toString();
        out.centers.append(groupRecord(nameOf(center, "center_name", "Unknown Center"),
            membersOf(products, QStringLiteral("material_center"), name), 8));
    }
    return out;
}

StockThresholds::Summary StockThresholds::summarize(const Records &records)
{
    Summary s;
    double efficiency = 0;
    // Every card weighs the same, whatever its kind: efficiencies of 30, 95 and 75 average 66.7. A
    // product below its minimum can count as an alert itself and again through its category and
    // its centre.
    for (const auto *list : {&records.products, &records.categories, &records.centers}) {
        for (const ThresholdRecord &r : *list) {
            ++s.records;
            efficiency += r.efficiency;
            if (r.status == u"Critical Alert")
                ++s.criticalAlerts;
        }
    }
    s.meanEfficiency = s.records > 0 ? efficiency / s.records : 0.0;
    s.centers = int(records.centers.size());
    return s;
}

QString StockThresholds::hoursAgo(const QDateTime &then, const QDateTime &now)
{
    // The division drops the remainder: 5400 seconds give 1 and 3599 give 0. A `then` two hours
    // after `now` gives -2.
    return QStringLiteral("%1 hours ago").arg(then.secsTo(now) / 3600);
}

} // namespace torvane
