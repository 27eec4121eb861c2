#pragma once

#include "core/row.h"
#include "services/analytics/ml_purchase_predictor.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// The rule-based texts of the purchase analytics: insights drawn from the purchases by fixed
// rules, four standing recommendations, and the replies of the purchase chat by keywords in the
// question. Texts that quote figures the books do not hold are marked as samples.
class AdvancedMLEngine
{
public:
    struct Insight
    {
        QString title;
        QString description;
        QString type; // cost_optimization, risk_management, market_intelligence, ...
        int priority = 0;
        std::optional<double> potentialSavings;
        bool sample = false; // a standing text, not drawn from the books
    };
    struct Recommendation
    {
        QString title;
        QString description;
        QString category;
        int impactScore = 0;
        int effort = 0;
        double estimatedSavings = 0;
        QString timeline;
    };

    static inline const QString kSampleFigures = QStringLiteral("(sample figures)");

    // Highest priority first; equal priorities keep the order high spend, vendor concentration,
    // market alert, unusual spending, bulk opportunity.
    static QList<Insight> generateInsights(const RowList &purchases);
    // The same from each purchase's party ("Unknown" where it has none) and its
    // MLPurchasePredictor::datedTotals entry.
    static QList<Insight> generateInsights(
        const QStringList &parties, const QList<MLPurchasePredictor::Dated> &dated);
    // Four standing recommendations, every one of them a sample.
    static QList<Recommendation> generateRecommendations();
    static QString processQuery(const QString &question, const RowList &purchases);
    // The same from each purchase's party and dated total, as generateInsights takes them.
    static QString processQuery(const QString &question, const QStringList &parties,
        const QList<MLPurchasePredictor::Dated> &dated);

private:
    using Dated = QList<MLPurchasePredictor::Dated>;
    static std::optional<Insight> costOptimizationInsight(const Dated &dated);
    static std::optional<Insight> vendorInsight(const QStringList &parties, const Dated &dated);
    static Insight marketInsight();
    static std::optional<Insight> riskInsight(const Dated &dated);
    static Insight opportunityInsight();
    static QString analyzeCostQuery(const Dated &dated);
    static QString analyzeVendorQuery(const QStringList &parties);
    static QString analyzeTrendQuery(const Dated &dated);
};

} // namespace torvane
