/*
 * Turns purchase records into the figures of the purchase screen. narrow picks purchases as
 * positions in the records, and fromRecords walks those positions once, gathering totals, days and
 * parties in lists of the same order, so that one index means the same purchase in each. Averages,
 * growth and curves then come from PurchaseAnalyticsFFI, forecasts from MLPurchasePredictor and
 * the written insights from AdvancedMLEngine. compute reaches the same path from raw rows.
 */
#include "services/analytics/purchase_analytics_figures.h"

#include "services/analytics/purchase_analytics_ffi.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace torvane {

namespace {

using Dated = MLPurchasePredictor::Dated;

// The first day that counts, with today as the last: Weekly on 10 March gives 4 March, seven days
// in all. Monthly on 31 March 2024 gives 1 March, since addMonths stops at 29 February. Any other
// word gives an invalid date, which narrow takes as no limit.
QDate timeframeStart(const QString &timeframe, const QDate &today)
{
    if (timeframe == QLatin1String("Daily"))
        return today;
    if (timeframe == QLatin1String("Weekly"))
        return today.addDays(-6);
    if (timeframe == QLatin1String("Monthly"))
        return today.addMonths(-1).addDays(1);
    if (timeframe == QLatin1String("Quarterly"))
        return today.addMonths(-3).addDays(1);
    if (timeframe == QLatin1String("Yearly"))
        return today.addYears(-1).addDays(1);
    return {};
}

// The latest twelve means of `window` purchases, each named by its last purchase's date.
QList<PurchaseAnalyticsFigures::Point> windows(
    const QList<Dated> &dated, const QList<double> &totals, int window)
{
    if (totals.size() < PurchaseAnalyticsFigures::kMinimumForCharts)
        return {};
    const auto means = PurchaseAnalyticsFFI::getMovingAverage(totals, window);
    if (!means)
        return {};
    QList<PurchaseAnalyticsFigures::Point> out;
    // Twenty totals with a window of 3 give 18 means, of which those at 6 to 17 are kept.
    const qsizetype from = std::max<qsizetype>(0, means->size() - 12);
    for (qsizetype i = from; i < means->size(); ++i) {
        // The mean at i covers the purchases i to i + window - 1, so dated and totals must have
        // the same order and length. Without a readable date the point is named by the purchase's
        // place counted from 1: i = 6 with a window of 3 gives "#9".
        const QDate last = dated.at(i + window - 1).date;
        out.append({means->at(i) / 1000,
            last.isValid() ? QLocale::c().toString(last, QStringLiteral("d MMM"))
                           : QStringLiteral("#%1").arg(i + window)});
    }
    return out;
}

// Amounts summed under names, each name's sum added in the order of its amounts.
class Sums
{
public:
    // The sums are kept by the place of a name in the list, so adding needs no lookup. The place
    // is not checked and must lie within the list given here.
    explicit Sums(const QStringList &names)
        : m_names(names)
        , m_amounts(size_t(names.size()), 0.0)
        , m_met(size_t(names.size()), false)
    { }
    void add(int name, double amount)
    {
        m_amounts[size_t(name)] += amount;
        // Remembered apart from the amount, so a name whose amounts cancel out to zero is still
        // listed while one that never occurred is not.
        m_met[size_t(name)] = true;
    }
    // A keep of 0 keeps every name. Equal amounts are ordered by name, which fixes the result
    // although std::sort does not preserve order.
    QList<PurchaseAnalyticsFigures::Share> largestFirst(int keep) const
    {
        QList<PurchaseAnalyticsFigures::Share> out;
        for (size_t i = 0; i < m_amounts.size(); ++i)
            if (m_met[i])
                out.append({m_names.at(qsizetype(i)), m_amounts[i]});
        std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) {
            return a.amount != b.amount ? a.amount > b.amount : a.name < b.name;
        });
        return keep > 0 ? out.mid(0, keep) : out;
    }

private:
    QStringList m_names;
    std::vector<double> m_amounts;
    std::vector<bool> m_met;
};

// Each product's category as its place in `names`, "Uncategorised" where it has none.
struct ProductCategories
{
    QStringList names;
    std::vector<int> ofProduct;

    // Products Tea, Soap and Coffee in the categories Drinks, Home and Drinks give the names
    // Drinks, Home and the places 0, 1, 0. There is one place per product, in the order of
    // records.products, so a line's product number can index it directly.
    explicit ProductCategories(const PurchaseRecords &records)
    {
        QHash<QString, int> index;
        ofProduct.reserve(size_t(records.products.size()));
        for (const QString &product : records.products) {
            const QString name
                = records.categoryOfProduct.value(product, QStringLiteral("Uncategorised"));
            auto found = index.constFind(name);
            if (found == index.constEnd()) {
                found = index.insert(name, int(names.size()));
                names.append(name);
            }
            ofProduct.push_back(*found);
        }
    }
};

// Duplicates are removed only when spelled exactly alike, while the sort ignores case, so "tea"
// and "Tea" both stay.
QStringList sortedCategories(const QHash<QString, QString> &categoryOfProduct)
{
    QStringList names = categoryOfProduct.values();
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    return names;
}

// Vendors come in the order first met, and the set only serves to test for repeats. Purchases
// without a vendor share the one entry "Unknown".
QStringList vendorsOf(const PurchaseRecords &records, const QList<qsizetype> &chosen)
{
    QStringList out;
    QSet<QString> met;
    for (qsizetype at : chosen) {
        const QString &name = records.purchases.at(at).vendor;
        const QString vendor = name.isEmpty() ? QStringLiteral("Unknown") : name;
        if (!met.contains(vendor)) {
            met.insert(vendor);
            out.append(vendor);
        }
    }
    return out;
}

QList<qsizetype> everyPurchase(const PurchaseRecords &records)
{
    QList<qsizetype> all(records.purchases.size());
    std::iota(all.begin(), all.end(), 0);
    return all;
}

} // namespace

PurchaseRecords PurchaseAnalyticsFigures::load()
{
    return PurchaseRecords::read();
}

QStringList PurchaseAnalyticsFigures::uniqueVendors(const PurchaseRecords &records)
{
    return vendorsOf(records, everyPurchase(records));
}

QStringList PurchaseAnalyticsFigures::categoryNames(const PurchaseRecords &records)
{
    return sortedCategories(records.categoryOfProduct);
}

QStringList PurchaseAnalyticsFigures::categoryNames(const Books &books)
{
    return sortedCategories(books.categoryOfProduct);
}

// Narrows by days and category and keeps the records' order. filter.vendor takes no part here;
// fromRecords uses it for the vendor risk.
QList<qsizetype> PurchaseAnalyticsFigures::narrow(
    const PurchaseRecords &records, const Filter &filter, const QDate &today)
{
    const QDate from = timeframeStart(filter.timeframe, today);
    const bool anyCategory = filter.category == QLatin1String("All");
    std::vector<bool> ofCategory;
    // Whether a product belongs to the category is settled once per product, so the test of each
    // line below is a mere index.
    if (!anyCategory)
        for (const QString &product : records.products)
            ofCategory.push_back(records.categoryOfProduct.value(product) == filter.category);
    QList<qsizetype> out;
    for (qsizetype at = 0; at < records.purchases.size(); ++at) {
        const PurchaseRecords::Purchase &purchase = records.purchases.at(at);
        // With a first day set, purchases without a readable date and those after today drop out;
        // with no limit both stay.
        if (from.isValid()) {
            const QDate &date = purchase.date;
            if (!date.isValid() || date < from || date > today)
                continue;
        }
        if (!anyCategory) {
            const auto first = records.lines.begin() + purchase.firstLine;
            // One line of the category is enough to keep the purchase, which then counts with all
            // its lines. A purchase without lines never matches a category.
            if (std::none_of(first, first + purchase.lineCount,
                    [&](const auto &line) { return ofCategory[size_t(line.product)]; }))
                continue;
        }
        out.append(at);
    }
    return out;
}

PurchaseAnalyticsFigures PurchaseAnalyticsFigures::compute(
    const Books &books, const Filter &filter, const QDate &today)
{
    return fromRecords(
        PurchaseRecords::fromRows(books.purchases, books.categoryOfProduct), filter, today);
}

PurchaseAnalyticsFigures PurchaseAnalyticsFigures::fromRecords(
    const PurchaseRecords &records, const Filter &filter, const QDate &today)
{
    PurchaseAnalyticsFigures f;
    f.chosen = narrow(records, filter, today);
    // Built from all records and not only the chosen purchases, so that the product number of any
    // line finds its category.
    const ProductCategories categories(records);
    Sums byCategory(categories.names), byProduct(records.products);
    f.purchasesPerDay = QList<int>(35, 0);
    const QDate yearAgo = today.addYears(-1);
    // Each purchase's day, total and party are gathered here once for every forecast and rule.
    QList<Dated> &dated = f.dated;
    QList<MLPurchasePredictor::ItemLine> stockLines;
    QStringList &parties = f.parties;
    dated.reserve(f.chosen.size());
    parties.reserve(f.chosen.size());
    f.totals.reserve(f.chosen.size());
    for (qsizetype at : f.chosen) {
        const PurchaseRecords::Purchase &purchase = records.purchases.at(at);
        for (qsizetype l = purchase.firstLine; l < purchase.firstLine + purchase.lineCount; ++l) {
            const PurchaseRecords::Line &line = records.lines.at(l);
            byProduct.add(line.product, line.amount);
            byCategory.add(categories.ofProduct[size_t(line.product)], line.amount);
            // The forecast groups by forecastProduct while the sums above use product; both are
            // places in records.products.
            stockLines.append({line.forecastProduct, line.qty, line.amount});
        }
        f.totals.append(purchase.total);
        const QDate &date = purchase.date;
        dated.append({date, purchase.total});
        parties.append(purchase.hasParty ? purchase.party : QStringLiteral("Unknown"));
        // The day a year ago is itself left out: on 15 March 2024 the value runs from 16 March
        // 2023. Only chosen purchases are added, so a shorter timeframe also limits this sum.
        if (date.isValid() && date > yearAgo && date <= today)
            f.pastTwelveMonthsValue += purchase.total;
        // An undated purchase gets -1 and a future one a negative count, and both fail the test
        // below. Today lands in place 34, the last, and a purchase ten days old in place 24.
        const qint64 daysAgo = date.isValid() ? date.daysTo(today) : -1;
        if (daysAgo >= 0 && daysAgo < 35)
            ++f.purchasesPerDay[34 - daysAgo];
    }
    f.orders = int(f.chosen.size());
    f.vendors = vendorsOf(records, f.chosen);
    if (!f.chosen.isEmpty()) {
        const auto s = PurchaseAnalyticsFFI::getStatistics(f.totals);
        f.averageOrder = s.mean;
        // The sum is recovered from the mean and the count.
        f.totalValue = s.mean * double(f.chosen.size());
        // Fifteen percent of the gap between the largest and smallest total: 1000 and 400 give 90.
        f.costSavings = (s.max - s.min) * 0.15;
        // The deviation relative to the mean, taken as 0 for a zero mean to avoid dividing by it.
        // A mean of 1000 with a deviation of 400 gives 0.4, hence a quality of 10 - 2 = 8 and 4
        // delivery days. A deviation of 200 gives a quality of 9, and its 2 days are raised to the
        // least value, 3.
        const double spread = s.mean == 0 ? 0 : s.stdDev / s.mean;
        f.qualityScore = s.mean == 0 ? 10 : std::clamp(10 - 5 * spread, 5.0, 10.0);
        f.averageDeliveryDays = std::clamp(int(10 * spread), 3, 15);
    }
    if (f.chosen.size() >= 2)
        f.growthRate = PurchaseAnalyticsFFI::getTrendAnalysis(f.totals).growthRate;
    f.trend = windows(dated, f.totals, 3);
    f.comparison = windows(dated, f.totals, 5);
    // The prediction curve is the trend with one more point, in thousands like the others. Without
    // a trend it stays empty, and no prediction stands alone.
    f.predictionCurve = f.trend;
    if (!f.trend.isEmpty())
        f.predictionCurve.append(
            {PurchaseAnalyticsFFI::getPrediction(f.totals) / 1000, QStringLiteral("Next")});
    f.categories = byCategory.largestFirst(0);
    f.topProducts = byProduct.largestFirst(5);
    for (qsizetype at : f.chosen.mid(0, 8)) {
        const PurchaseRecords::Purchase &purchase = records.purchases.at(at);
        // Ten characters keep the day and cut off a time: "2024-03-15T10:00" becomes "2024-03-15".
        // A purchase without date text shows today's date.
        f.table.append({purchase.dateText.isEmpty() ? today.toString(Qt::ISODate)
                                                    : purchase.dateText.left(10),
            purchase.vendor, purchase.product, purchase.total, purchase.billSundry,
            records.categoryOfProduct.value(purchase.product, QStringLiteral("Uncategorised"))});
    }
    // With nothing chosen the forecasts, insights and recommendations keep their defaults.
    if (!f.chosen.isEmpty()) {
        f.prediction = MLPurchasePredictor::predictNextMonthPurchases(dated);
        f.inventory = MLPurchasePredictor::predictInventoryNeeds(records.products, stockLines);
        f.seasonal = MLPurchasePredictor::predictSeasonalTrends(dated);
        for (const auto &[month, average] : f.seasonal.monthlyAverages)
            f.seasonalBars.append({month, average / 1000});
        f.insights = AdvancedMLEngine::generateInsights(parties, dated);
        f.recommendations = AdvancedMLEngine::generateRecommendations();
        if (filter.vendor != QLatin1String("All")) {
            // Holds the party just as recorded, without the "Unknown" that parties puts in for a
            // missing one. It must follow f.chosen in step with dated, since the predictor pairs
            // the two by place.
            QStringList written;
            written.reserve(f.chosen.size());
            for (qsizetype at : f.chosen)
                written.append(records.purchases.at(at).party);
            f.vendorRisk = MLPurchasePredictor::predictVendorRisk(filter.vendor, written, dated);
        }
    }
    return f;
}

} // namespace torvane
