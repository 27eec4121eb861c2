/*
 * Turns purchases into ranked insights and chat replies by fixed thresholds and keyword matching.
 * The overloads taking rows reduce each purchase to a party name and a dated total, then hand both
 * lists to the overloads that do the work. The two lists are parallel: the same index means the
 * same purchase. Insight rules return nothing when their threshold is not met, while a question
 * goes to the first keyword group it matches. No results are kept between calls, but the market
 * alert is drawn at random, so repeated calls can differ.
 */
#include "services/analytics/advanced_ml_engine.h"

#include "core/number_text.h"
#include "services/analytics/ml_purchase_predictor.h"

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>

namespace torvane {

namespace {

// Only a null party becomes "Unknown"; a party stored as empty text stays a vendor with an empty
// name.
QString vendorOf(const Row &purchase)
{
    const QVariant party = purchase.value(QStringLiteral("party"));
    return party.isNull() ? QStringLiteral("Unknown") : party.toString();
}

// The largest entry; on equal values the one met later wins.
template <typename T> std::pair<QString, T> largest(const QList<std::pair<QString, T>> &entries)
{
    // Needs at least one entry, as `first()` has no answer for an empty list. Both callers return
    // earlier when there is nothing to compare.
    std::pair<QString, T> best = entries.first();
    for (const auto &entry : entries) {
        if (entry.second >= best.second)
            best = entry;
    }
    return best;
}

// Sums by key in the order the keys are first met.
template <typename T> class Tally
{
public:
    // The first value for a key appends an entry and records its position; later values are added
    // at that position. Adding A 5, B 2, A 1 leaves A 6, B 2.
    void add(const QString &key, T value)
    {
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd()) {
            m_entries[*found].second += value;
            return;
        }
        // The size is read before the append, so it is exactly the position the new entry will
        // take.
        m_index.insert(key, m_entries.size());
        m_entries.append({key, value});
    }
    const QList<std::pair<QString, T>> &entries() const { return m_entries; }

private:
    QList<std::pair<QString, T>> m_entries;
    // Positions in `m_entries`. They stay valid because entries are neither removed nor reordered.
    QHash<QString, qsizetype> m_index;
};

// Mean of the three totals starting at `from`. The caller must make sure that `from + 2` is still
// inside the list.
double average(const QList<MLPurchasePredictor::Dated> &dated, qsizetype from)
{
    double sum = 0;
    for (qsizetype i = from; i < from + 3; ++i)
        sum += dated.at(i).total;
    return sum / 3;
}

// Plain case-sensitive substring search: the text must already be in lower case, and "spend" also
// matches "spending".
bool mentions(const QString &text, std::initializer_list<const char *> words)
{
    return std::any_of(words.begin(), words.end(),
        [&](const char *word) { return text.contains(QLatin1String(word)); });
}

// Puts the sample mark after a blank line, for replies whose figures are fixed text rather than
// sums of the purchases.
QString sample(const QString &reply)
{
    return reply + QStringLiteral("\n\n") + AdvancedMLEngine::kSampleFigures;
}

} // namespace

// Appends a party for every row, even one without a vendor, because `vendorInsight` pairs parties
// and totals by index. Skipping a row here would credit amounts to the wrong vendor.
QList<AdvancedMLEngine::Insight> AdvancedMLEngine::generateInsights(const RowList &purchases)
{
    QStringList parties;
    parties.reserve(purchases.size());
    for (const Row &purchase : purchases)
        parties.append(vendorOf(purchase));
    return generateInsights(parties, MLPurchasePredictor::datedTotals(purchases));
}

QList<AdvancedMLEngine::Insight> AdvancedMLEngine::generateInsights(
    const QStringList &parties, const Dated &dated)
{
    // Without purchases the result is empty: the two standing insights are left out as well.
    if (parties.isEmpty())
        return {};
    QList<Insight> out;
    // The order of this list decides ties in the sort below. The two standing insights are wrapped
    // in `std::optional` so that all the elements share one type.
    for (const auto &insight : {costOptimizationInsight(dated), vendorInsight(parties, dated),
             std::optional(marketInsight()), riskInsight(dated),
             std::optional(opportunityInsight())}) {
        if (insight)
            out.append(*insight);
    }
    // Must be a stable sort to keep ties in list order. With all five present, priorities 9, 8, 7,
    // 8, 7 become high spend 9, vendor 8, unusual spending 8, market 7, bulk 7.
    std::stable_sort(out.begin(), out.end(),
        [](const Insight &a, const Insight &b) { return a.priority > b.priority; });
    return out;
}

std::optional<AdvancedMLEngine::Insight> AdvancedMLEngine::costOptimizationInsight(
    const Dated &dated)
{
    double total = 0;
    for (const MLPurchasePredictor::Dated &purchase : dated)
        total += purchase.total;
    // The divisor is 12 whatever dates the purchases carry. A total of 1,500,000 gives 125,000 and
    // passes the test below; 1,200,000 gives exactly 100,000 and does not.
    const double monthly = total / 12;
    if (!(monthly > 100000))
        return std::nullopt;
    // The savings are 10% of the monthly figure, inside the 8-12% the text quotes: 12,500 for
    // 125,000.
    return Insight {QStringLiteral("High Monthly Spend Detected"),
        QStringLiteral("Your average monthly purchase is ₹%1. Consider bulk ordering for 8-12% "
                       "savings.")
            .arg(NumberText::fixed(monthly, 0)),
        QStringLiteral("cost_optimization"), 9, monthly * 0.1};
}

// Sums the amounts by vendor and reports the largest one if it holds more than 60% of the total.
// `dated` must be at least as long as `parties`, since both are read by the same index.
std::optional<AdvancedMLEngine::Insight> AdvancedMLEngine::vendorInsight(
    const QStringList &parties, const Dated &dated)
{
    Tally<double> byVendor;
    double total = 0;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        byVendor.add(parties[i], dated[i].total);
        total += dated[i].total;
    }
    if (byVendor.entries().isEmpty())
        return std::nullopt;
    const auto [vendor, amount] = largest(byVendor.entries());
    const double share = amount / total * 100;
    // Written as a negation so that a share that is not a number, from 0 / 0 when all totals are
    // zero, also yields no insight. 70,000 of 100,000 gives 70 and passes; exactly 60 does not.
    if (!(share > 60))
        return std::nullopt;
    // Both values go into one `arg` call, so a vendor name that happens to contain "%1" is not
    // itself filled in.
    return Insight {QStringLiteral("Vendor Concentration Risk"),
        QStringLiteral("%1% of purchases from %2. Diversify suppliers to reduce risk.")
            .arg(NumberText::fixed(share, 1), vendor),
        QStringLiteral("risk_management"), 8, std::nullopt};
}

// Picks one of three fixed alerts; title and priority are the same whichever is drawn. The closing
// `true` marks the insight as a sample.
AdvancedMLEngine::Insight AdvancedMLEngine::marketInsight()
{
    static const QStringList alerts {
        QStringLiteral("Steel prices expected to rise 15% next quarter due to supply constraints"),
        QStringLiteral("Electronics components showing 8% price decline - good time to stock up"),
        QStringLiteral("Raw material costs stabilizing after 6-month volatility period")};
    return {QStringLiteral("Market Intelligence Alert"),
        alerts.at(QRandomGenerator::global()->bounded(int(alerts.size()))),
        QStringLiteral("market_intelligence"), 7, std::nullopt, true};
}

// Compares the mean of the first three entries with the mean of the next three, by position in the
// list and without looking at dates.
std::optional<AdvancedMLEngine::Insight> AdvancedMLEngine::riskInsight(const Dated &dated)
{
    // The size test must come first: the second average reads entries 3 to 5, so six are needed.
    // Means of 3,000 and 1,900 pass, as 1.5 * 1,900 is 2,850; 3,000 against 2,000 is exactly 1.5
    // times and does not.
    if (dated.size() <= 5 || !(average(dated, 0) > 1.5 * average(dated, 3)))
        return std::nullopt;
    return Insight {QStringLiteral("Unusual Spending Pattern"),
        QStringLiteral("Recent purchases are 50% higher than normal. Review for accuracy or budget "
                       "adjustments."),
        QStringLiteral("anomaly_detection"), 8, std::nullopt};
}

AdvancedMLEngine::Insight AdvancedMLEngine::opportunityInsight()
{
    return {QStringLiteral("Bulk Purchase Opportunity"),
        QStringLiteral("Consolidate small orders into monthly bulk purchases for 12-18% cost "
                       "savings."),
        QStringLiteral("opportunity"), 7, 50000.0, true};
}

// Fixed entries, listed by falling impact score. The type has no sample flag as `Insight` has, so
// the result itself does not tell a caller that the figures are samples.
QList<AdvancedMLEngine::Recommendation> AdvancedMLEngine::generateRecommendations()
{
    return {{QStringLiteral("Optimize Vendor Mix"),
                QStringLiteral("Switch 30% of orders from Vendor A to Vendor B for better pricing"),
                QStringLiteral("vendor_optimization"), 9, 3, 75000, QStringLiteral("2-3 weeks")},
        {QStringLiteral("Negotiate Payment Terms"),
            QStringLiteral("Request 45-day payment terms with top 3 vendors for better cash flow"),
            QStringLiteral("cost_optimization"), 8, 4, 25000, QStringLiteral("1 month")},
        {QStringLiteral("Seasonal Purchase Timing"),
            QStringLiteral("Shift major purchases to Q1 for 8-15% seasonal discounts"),
            QStringLiteral("timing_optimization"), 7, 2, 40000, QStringLiteral("Next quarter")},
        {QStringLiteral("Quality Assurance Program"),
            QStringLiteral("Implement vendor quality scoring to reduce defects by 25%"),
            QStringLiteral("quality_improvement"), 6, 5, 15000, QStringLiteral("2 months")}};
}

QString AdvancedMLEngine::processQuery(const QString &question, const RowList &purchases)
{
    QStringList parties;
    parties.reserve(purchases.size());
    for (const Row &purchase : purchases)
        parties.append(vendorOf(purchase));
    return processQuery(question, parties, MLPurchasePredictor::datedTotals(purchases));
}

QString AdvancedMLEngine::processQuery(
    const QString &question, const QStringList &parties, const Dated &dated)
{
    // `mentions` compares case-sensitively against lower-case words, so "COST" would be missed
    // without this.
    const QString q = question.toLower();
    if (mentions(q, {"cost", "expense", "spend"}))
        return analyzeCostQuery(dated);
    if (mentions(q, {"vendor", "supplier"}))
        return analyzeVendorQuery(parties);
    if (mentions(q, {"trend", "pattern"}))
        return analyzeTrendQuery(dated);
    if (mentions(q, {"save", "reduce"}))
        return sample(QStringLiteral(
            "I've identified 5 immediate cost-saving opportunities:\n1. Bulk ordering: Save ₹45K "
            "(18% on materials)\n2. Vendor negotiation: Save ₹32K (better terms)\n3. Seasonal "
            "timing: Save ₹28K (Q1 discounts)\n4. Payment optimization: Save ₹15K (cash flow)\n5. "
            "Quality improvements: Save ₹12K (reduce waste)\n\nTotal potential savings: ₹1.32L "
            "annually"));
    if (mentions(q, {"risk", "problem"}))
        return sample(QStringLiteral(
            "Risk analysis shows 2 areas of concern:\n1. HIGH: 65% vendor concentration risk - "
            "diversify suppliers\n2. MEDIUM: Price volatility in steel category - consider "
            "hedging\n\nRecommended actions: Add 2 backup vendors and implement price monitoring "
            "alerts."));
    if (mentions(q, {"best", "recommend"}))
        return sample(QStringLiteral(
            "Top 3 AI recommendations for your business:\n\n🎯 PRIORITY 1: Switch to Vendor C for "
            "electronics (Save ₹65K)\n📊 PRIORITY 2: Implement monthly bulk ordering (Save "
            "₹45K)\n⏰ PRIORITY 3: Optimize purchase timing for Q1 (Save ₹35K)\n\nThese changes "
            "could improve your bottom line by ₹1.45L this year."));
    // Reached when no keyword matches, which includes an empty question.
    return sample(QStringLiteral(
        "Based on your purchase data analysis:\n\n📈 Spending trend: Stable with 12% growth\n🏆 "
        "Top category: Raw materials (45% of spend)\n💡 Key opportunity: Vendor "
        "consolidation\n⚠️ "
        "Watch out for: Q3 seasonal price increases\n\nAsk me specific questions like 'How can I "
        "save money?' or 'Which vendor is best?'"));
}

QString AdvancedMLEngine::analyzeCostQuery(const Dated &dated)
{
    double total = 0;
    for (const MLPurchasePredictor::Dated &purchase : dated)
        total += purchase.total;
    // Dividing by 1 when there are no purchases gives an average of 0 instead of 0 / 0.
    const double average = total / double(dated.isEmpty() ? 1 : dated.size());
    // The total and the average come from the purchases, the savings do not. The sample mark
    // therefore sits right behind the savings instead of closing the whole reply.
    return QStringLiteral("Your total purchase spend is ₹%1 with an average order value of ₹%2. "
                          "I've identified 3 cost optimization opportunities that could save you "
                          "₹1.2L annually %3. Would you like me to show the detailed breakdown?")
        .arg(NumberText::fixed(total, 0), NumberText::fixed(average, 0), kSampleFigures);
}

QString AdvancedMLEngine::analyzeVendorQuery(const QStringList &parties)
{
    if (parties.isEmpty())
        return QStringLiteral("I need more vendor data to provide specific recommendations. Please "
                              "ensure vendor information is properly recorded.");
    // Counts orders, not amounts, so the top vendor here can differ from the one `vendorInsight`
    // names: three orders of 100 beat one of 10,000.
    Tally<int> orders;
    for (const QString &party : parties)
        orders.add(party, 1);
    const auto [vendor, count] = largest(orders.entries());
    return QStringLiteral(
        "Your top vendor is %1 with %2 orders. Based on performance analysis, I "
        "recommend diversifying 20% of orders to reduce dependency risk. Vendor B "
        "offers 12% better pricing for similar quality %3.")
        .arg(vendor)
        .arg(count)
        .arg(kSampleFigures);
}

QString AdvancedMLEngine::analyzeTrendQuery(const Dated &dated)
{
    if (dated.size() <= 2)
        return QStringLiteral("I need at least 3 months of data to identify meaningful trends. "
                              "Current data shows limited purchase activity.");
    const auto forecast = MLPurchasePredictor::predictNextMonthPurchases(dated);
    // "no_data" is a marker, not a trend to show, so it has to be caught before the reply below
    // quotes the trend word.
    if (forecast.trend == QLatin1String("no_data"))
        return QStringLiteral("None of your purchases carries a date I can read, so I cannot see a "
                              "trend yet.");
    // Carries no sample mark, because the trend, the growth and the amount all come from the
    // forecast.
    return QStringLiteral("Your monthly purchases are %1: %2% from the first month to the last. "
                          "The line through your monthly totals puts next month at ₹%3.")
        .arg(forecast.trend, NumberText::fixed(forecast.growthRate, 1),
            NumberText::fixed(forecast.predictedAmount, 0));
}

} // namespace torvane
