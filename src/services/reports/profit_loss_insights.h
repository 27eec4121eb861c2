#pragma once

#include "services/reports/profit_loss_analytics.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The judgements the profit-and-loss screens write beside their figures, chosen by fixed
// thresholds on the period's own figures: margins, growth against the period before and the
// share of revenue the costs take. Nothing here compares with other firms.
class ProfitLossInsights
{
public:
    enum class Tone { Good, Fair, Bad, Neutral };
    struct Insight
    {
        QString title;
        QString text;
        Tone tone;
    };

    static inline const QString kCaption = QStringLiteral("Rule-based, from your books");

    // The paragraph of the analytics screen and its tags.
    static QString summary(const ProfitLossAnalytics &pl);
    static QStringList tags(const ProfitLossAnalytics &pl);

    // "Healthy" from 30 %, "Fair" from 15 %, "Low" from 0, else "Negative".
    static QString grossMarginRating(double margin);
    // "Excellent" from 20 %, "Good" from 10 %, "Thin" from 0, else "Loss".
    static QString netMarginRating(double margin);
    static Tone marginTone(double margin, double good, double fair);

    // Net margin 40 %, gross margin 30 % and profit growth 30 %, held between 0 and 100; a
    // missing growth counts 0.
    static double healthScore(const ProfitLossAnalytics &pl);
    // "Excellent" above 75, "Good" above 50, else "Needs Attention".
    static QString healthRating(double score);

    // Revenue performance, cost management and profitability, in that order.
    static QList<Insight> executiveInsights(const ProfitLossAnalytics &pl);

    // "12.5%", or "—" for none.
    static QString percent(const std::optional<double> &value);
    // "+12.5%", "-3.0%", or "—" for none.
    static QString signedPercent(const std::optional<double> &value);
};

} // namespace torvane
