/*
 * Estimates coming purchases with simple statistics over past vouchers: the next month's total and
 * trend, the seasonal peak and low, the need per product and the risk of a vendor. The overloads
 * that take rows reduce them to dated totals, item lines or party names and pass these on to the
 * overloads that calculate. A voucher's total is the sum of its item amounts. Vouchers without a
 * valid date are left out of the month and season figures but still count for vendor risk.
 */
#include "services/analytics/ml_purchase_predictor.h"

#include "core/date_format.h"
#include "core/number_text.h"
#include "services/analytics/purchase_statistics.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace torvane {

namespace {

QDate voucherDate(const Row &purchase)
{
    return DateFormat::parseIsoDate(purchase.value(QStringLiteral("voucher_date")).toString());
}

std::span<const double> span(const QList<double> &values)
{
    // The span only points into the list, so the list must outlive it and stay unchanged while it
    // is used.
    return {values.constData(), size_t(values.size())};
}

double mean(const QList<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    // An empty list gives 0 instead of a division by zero; a product without any rate relies on
    // this.
    return values.isEmpty() ? 0 : sum / double(values.size());
}

} // namespace

QVariantList MLPurchasePredictor::itemsOf(const Row &purchase)
{
    const QVariant items = purchase.value(QStringLiteral("items"));
    // A missing value or one that is not a list counts as no items, so such a purchase totals 0
    // rather than failing.
    return items.typeId() == QMetaType::QVariantList ? items.toList() : QVariantList();
}

double MLPurchasePredictor::purchaseTotal(const Row &purchase)
{
    double total = 0.0;
    // Const, so that walking the list does not copy it.
    const QVariantList items = itemsOf(purchase);
    for (const QVariant &item : items)
        total += item.toMap().value(QStringLiteral("amount")).toDouble();
    return total;
}

QList<MLPurchasePredictor::Dated> MLPurchasePredictor::datedTotals(const RowList &purchases)
{
    QList<Dated> out;
    out.reserve(purchases.size());
    // Every purchase gets an entry in its original place, even with an invalid date, because
    // predictVendorRisk() pairs these entries with the parties by position.
    for (const Row &purchase : purchases)
        out.append({voucherDate(purchase), purchaseTotal(purchase)});
    return out;
}

QString MLPurchasePredictor::monthName(int month)
{
    static const QStringList names {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Any number outside 1 to 12 gives an empty name rather than an index out of range.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

QList<std::pair<QString, double>> MLPurchasePredictor::groupPurchasesByMonth(
    const RowList &purchases)
{
    return groupPurchasesByMonth(datedTotals(purchases));
}

QList<std::pair<QString, double>> MLPurchasePredictor::groupPurchasesByMonth(
    const QList<Dated> &purchases)
{
    // The months stand in the order they are first met and are not sorted. The trend and growth
    // figures read this list from front to back, so purchases should come oldest first.
    QList<std::pair<QString, double>> months;
    std::vector<int> keys; // year * 12 + month of each entry: a month's text is written once
    for (const Dated &purchase : purchases) {
        if (!purchase.date.isValid())
            continue;
        int year = 0, month = 0;
        purchase.date.getDate(&year, &month, nullptr);
        // Year times 12 plus month is distinct for each month: December 2024 gives 24300 and
        // January 2025 gives 24301. keys and months grow together, so a position in one is valid
        // in the other.
        const auto found = std::find(keys.begin(), keys.end(), year * 12 + month);
        if (found != keys.end()) {
            months[found - keys.begin()].second += purchase.total;
            continue;
        }
        keys.push_back(year * 12 + month);
        months.append({QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')),
            purchase.total});
    }
    return months;
}

MLPurchasePredictor::PurchasePrediction MLPurchasePredictor::predictNextMonthPurchases(
    const RowList &purchases)
{
    return predictNextMonthPurchases(datedTotals(purchases));
}

MLPurchasePredictor::PurchasePrediction MLPurchasePredictor::predictNextMonthPurchases(
    const QList<Dated> &purchases)
{
    if (purchases.size() < 3)
        return {0, 0, QStringLiteral("insufficient_data"), 0,
            QStringLiteral("Need at least 3 months of data for accurate predictions")};
    QList<double> totals;
    for (const auto &month : groupPurchasesByMonth(purchases))
        totals.append(month.second);
    // With enough purchases passed in, this is reached only when none of them has a valid date.
    if (totals.isEmpty())
        return {0, 0, QStringLiteral("no_data"), 0, QStringLiteral("No purchase data available")};
    const QString trend = determineTrend(totals);
    const double growth = calculateGrowthRate(totals);
    // A purchase amount cannot be negative, however steeply the line falls.
    return {std::max(0.0, linearRegression(totals)), calculateConfidence(totals), trend, growth,
        generateRecommendation(trend, growth)};
}

double MLPurchasePredictor::linearRegression(const QList<double> &values)
{
    return PurchaseStatistics::prediction(span(values));
}

double MLPurchasePredictor::calculateConfidence(const QList<double> &values)
{
    // A single month shows nothing about how steady purchases are, so it earns no confidence.
    if (values.size() <= 1)
        return 0;
    const auto s = PurchaseStatistics::summary(span(values));
    if (s.mean == 0)
        return 0; // no spread to measure against
    // The steadier the months, the nearer to 1: a mean of 1000 with a deviation of 250 gives 0.75.
    // A deviation above the mean would go negative and is held at 0.
    return std::clamp(1 - s.stdDev / s.mean, 0.0, 1.0);
}

QString MLPurchasePredictor::determineTrend(const QList<double> &values)
{
    if (values.size() <= 1)
        return QStringLiteral("stable");
    // With an odd count the middle value goes to the later half: five months split into two and
    // three.
    const qsizetype half = values.size() / 2;
    const double first = mean(values.mid(0, half));
    const double second = mean(values.mid(half));
    // No percentage can be taken from a base of 0, so the sign of the later half decides.
    if (first == 0)
        return second > 0 ? QStringLiteral("increasing")
                          : (second < 0 ? QStringLiteral("decreasing") : QStringLiteral("stable"));
    // For 100, 100, 120, 130 the halves average 100 and 125, a change of 25 percent, so
    // "increasing". A change of exactly 10 either way remains "stable".
    const double change = (second - first) / first * 100;
    if (change > 10)
        return QStringLiteral("increasing");
    if (change < -10)
        return QStringLiteral("decreasing");
    return QStringLiteral("stable");
}

double MLPurchasePredictor::calculateGrowthRate(const QList<double> &values)
{
    if (values.size() <= 1 || values.first() == 0)
        return 0;
    // Only the two ends count: 200, 500, 300 gives 50, whatever lies between. A first month of 0
    // is caught above because it cannot be divided by.
    return (values.last() - values.first()) / values.first() * 100;
}

QString MLPurchasePredictor::generateRecommendation(const QString &trend, double growthRate)
{
    // The texts must match those determineTrend() returns; any other value falls through to the
    // stable advice. In "%1%" only %1 is replaced, and the last percent sign stays in the
    // sentence.
    if (trend == QLatin1String("increasing"))
        return QStringLiteral("Purchase trend is increasing by %1%. Consider negotiating better "
                              "rates with vendors.")
            .arg(NumberText::fixed(growthRate, 1));
    if (trend == QLatin1String("decreasing"))
        return QStringLiteral("Purchase trend is decreasing. Good cost control, but monitor for "
                              "potential supply issues.");
    return QStringLiteral("Purchase pattern is stable. Maintain current procurement strategy.");
}

QString MLPurchasePredictor::generateSeasonalRecommendation(int peakMonth, int lowMonth)
{
    return QStringLiteral("Peak purchases in %1, lowest in %2. Plan inventory and cash flow "
                          "accordingly.")
        .arg(monthName(peakMonth), monthName(lowMonth));
}

MLPurchasePredictor::SeasonalPrediction MLPurchasePredictor::predictSeasonalTrends(
    const RowList &purchases)
{
    return predictSeasonalTrends(datedTotals(purchases));
}

MLPurchasePredictor::SeasonalPrediction MLPurchasePredictor::predictSeasonalTrends(
    const QList<Dated> &purchases)
{
    // Grouping is by calendar month across years, so March of two different years lands in one
    // group.
    QList<std::pair<int, QList<double>>> byMonth;
    for (const Dated &purchase : purchases) {
        if (!purchase.date.isValid())
            continue;
        const int month = purchase.date.month();
        auto found = std::find_if(
            byMonth.begin(), byMonth.end(), [&](const auto &m) { return m.first == month; });
        if (found == byMonth.end())
            byMonth.append({month, {purchase.total}});
        else
            found->second.append(purchase.total);
    }
    SeasonalPrediction out;
    // Starting at 0 and infinity lets the first positive average become the peak and the first
    // finite one the low; on a tie the month met first stays. An average of 200 at the peak and
    // 150 at the low gives a variation of 25.
    double highest = 0.0;
    double lowest = std::numeric_limits<double>::infinity();
    for (const auto &[month, totals] : byMonth) {
        // This is the average per purchase, not the month's total: ten purchases of 100 rank below
        // a single one of 500.
        const double average = mean(totals);
        out.monthlyAverages.append({month, average});
        if (average > highest) {
            highest = average;
            out.peakMonth = month;
        }
        if (average < lowest) {
            lowest = average;
            out.lowMonth = month;
        }
    }
    // With every month at 0 there is no variation to speak of.
    out.variation = byMonth.isEmpty() || highest == 0 ? 0 : (highest - lowest) / highest * 100;
    out.recommendation = generateSeasonalRecommendation(out.peakMonth, out.lowMonth);
    return out;
}

MLPurchasePredictor::InventoryPrediction MLPurchasePredictor::predictInventoryNeeds(
    const RowList &purchases)
{
    QStringList products;
    // Maps each name to its position in products, so the item lines carry a number instead of
    // repeating the text.
    QHash<QString, int> index;
    QList<ItemLine> lines;
    for (const Row &purchase : purchases) {
        const QVariantList items = itemsOf(purchase);
        for (const QVariant &value : items) {
            const Row item = value.toMap();
            // Looking for the key separates a missing name, which becomes "Unknown", from an empty
            // one, which stays a product of its own.
            const auto named = item.constFind(QStringLiteral("item"));
            const QString name
                = named != item.constEnd() ? named->toString() : QStringLiteral("Unknown");
            auto at = index.constFind(name);
            if (at == index.constEnd()) {
                at = index.insert(name, int(products.size()));
                products.append(name);
            }
            lines.append({*at, item.value(QStringLiteral("qty")).toDouble(),
                item.value(QStringLiteral("amount")).toDouble()});
        }
    }
    return predictInventoryNeeds(products, lines);
}

MLPurchasePredictor::InventoryPrediction MLPurchasePredictor::predictInventoryNeeds(
    const QStringList &products, const QList<ItemLine> &lines)
{
    struct Lines
    {
        QList<double> quantities;
        QList<double> rates;
    };
    // line.product is used as an index without a check, so callers must pass numbers from 0 to one
    // less than the count of products.
    std::vector<Lines> byProduct(size_t(products.size()));
    std::vector<int> met; // the products in the order their first line comes
    for (const ItemLine &line : lines) {
        Lines &of = byProduct[size_t(line.product)];
        // Every line adds a quantity, so an empty list marks the product's first line.
        if (of.quantities.isEmpty())
            met.push_back(line.product);
        of.quantities.append(line.qty);
        // A line with quantity 0 still counts in the average quantity but has no rate, as it would
        // divide by zero.
        if (line.qty != 0)
            of.rates.append(line.amount / line.qty);
    }
    InventoryPrediction out;
    for (int product : met) {
        const Lines &of = byProduct[size_t(product)];
        if (of.quantities.size() < 2)
            continue; // one line says nothing of a rate of use
        const double average = mean(of.quantities);
        // Quantities of 10 and 30 average 20, which gives 24, 10 and 20 here. The rate is the
        // plain mean of the lines' rates, not weighted by quantity.
        const ProductNeed need {
            products.at(product), average * 1.2, average * 0.5, average, mean(of.rates)};
        out.predictedStockValue += need.monthlyNeed * need.avgRate;
        out.products.append(need);
    }
    return out;
}

MLPurchasePredictor::VendorRiskPrediction MLPurchasePredictor::predictVendorRisk(
    const QString &vendor, const RowList &purchases)
{
    QStringList parties;
    parties.reserve(purchases.size());
    // Built from the same rows and in the same order as the dated totals, so position i means the
    // same purchase in both.
    for (const Row &purchase : purchases)
        parties.append(purchase.value(QStringLiteral("party")).toString());
    return predictVendorRisk(vendor, parties, datedTotals(purchases));
}

MLPurchasePredictor::VendorRiskPrediction MLPurchasePredictor::predictVendorRisk(
    const QString &vendor, const QStringList &parties, const QList<Dated> &dated)
{
    const QString wanted = vendor.toLower();
    QHash<QString, bool> isWanted; // by party as written: a few vendors buy many times
    int count = 0;
    double total = 0;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString &party = parties[i];
        auto known = isWanted.constFind(party);
        // The lower-casing is done once per spelling of a party; repeats reuse the stored answer.
        // Vendor names match without regard to case.
        if (known == isWanted.constEnd())
            known = isWanted.insert(party, party.toLower() == wanted);
        if (!*known)
            continue;
        ++count;
        total += dated[i].total;
    }
    // One purchase or none is too little to judge, so the level is "unknown" and not "low".
    if (count < 2)
        return {QStringLiteral("unknown"), 0, 0};
    const double average = total / count;
    // The points add up: 0.3 for under 12 purchases, another 0.3 for under 5, and 0.4 for an
    // average above 100000. Three purchases averaging 50000 score 0.6.
    const double score = std::min(
        1.0, (count < 12 ? 0.3 : 0.0) + (average > 100000 ? 0.4 : 0.0) + (count < 5 ? 0.3 : 0.0));
    // The limits themselves belong to the lower level: 20 purchases averaging 150000 score 0.4 and
    // stay "low", while 3 of that size reach 1.0 and are "high".
    const QString level = score > 0.7 ? QStringLiteral("high")
        : score > 0.4                 ? QStringLiteral("medium")
                                      : QStringLiteral("low");
    return {level, score, average};
}

} // namespace torvane
