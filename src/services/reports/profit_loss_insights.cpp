/*
 * Puts the figures of a ProfitLossAnalytics into words, tones and a score, using nothing but the
 * object passed in. Margins read 0 when there is no revenue, so the texts test the revenue before
 * they judge a margin. Growth may have no value, and then gets its own sentence instead of a
 * number. Texts round to one decimal, while the limits are tested on the unrounded value.
 */
#include "profit_loss_insights.h"

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

QString one(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

QString ProfitLossInsights::percent(const std::optional<double> &value)
{
    // A missing, infinite or not-a-number value shows as a dash.
    return value && std::isfinite(*value) ? one(*value) + QLatin1Char('%') : QStringLiteral("—");
}

QString ProfitLossInsights::signedPercent(const std::optional<double> &value)
{
    if (!value || !std::isfinite(*value))
        return QStringLiteral("—");
    // Zero gets a plus sign as well; a negative number brings its own minus.
    return (*value >= 0 ? QStringLiteral("+") : QString()) + one(*value) + QLatin1Char('%');
}

QString ProfitLossInsights::summary(const ProfitLossAnalytics &pl)
{
    QStringList parts;
    const double margin = pl.netMargin();
    // Tested first, because the margin of 0 that stands for no revenue would otherwise pass as a
    // real one in the `margin >= 0` branch.
    if (pl.revenue <= Money())
        parts << QStringLiteral("There were no sales in this period, so no margin can be worked "
                                "out.");
    else if (margin >= 20)
        parts << QStringLiteral("Your business shows strong profitability with a %1% operating "
                                "margin.")
                     .arg(one(margin));
    else if (margin >= 0)
        parts << QStringLiteral("Your operating margin is %1%: each ₹100 of sales keeps ₹%2.")
                     .arg(one(margin), one(margin));
    else
        parts << QStringLiteral("The period ran at a loss: an operating margin of %1%.")
                     .arg(one(margin));
    // A fall is negated for its sentence, so -12.5 reads "fell 12.5%".
    if (!pl.revenueGrowth)
        parts << QStringLiteral("The period before had no sales to compare with.");
    else if (*pl.revenueGrowth >= 0)
        parts << QStringLiteral("Revenue grew %1% against the period before.")
                     .arg(one(*pl.revenueGrowth));
    else
        parts << QStringLiteral("Revenue fell %1% against the period before.")
                     .arg(one(-*pl.revenueGrowth));
    // Expenses here exclude the purchases. 600 on a revenue of 1000 adds the sentence with 60.0%;
    // exactly 50% does not.
    if (pl.revenue > Money() && pl.shareOfRevenue(pl.expenses) > 50)
        parts << QStringLiteral("Expenses take %1% of revenue; the largest of them are listed "
                                "under Expenses.")
                     .arg(one(pl.shareOfRevenue(pl.expenses)));
    return parts.join(QLatin1Char(' '));
}

QStringList ProfitLossInsights::tags(const ProfitLossAnalytics &pl)
{
    QStringList out;
    if (pl.revenue > Money() && pl.netMargin() >= 20)
        out << QStringLiteral("Strong Performance");
    // Tested without regard to revenue, so a period with expenses and no sales is tagged as a loss
    // too.
    if (pl.netProfit() < Money())
        out << QStringLiteral("Running at a Loss");
    // Any growth below 10, a fall included, gets the second tag; without a growth value neither is
    // added.
    if (pl.revenueGrowth && *pl.revenueGrowth >= 10)
        out << QStringLiteral("Growing Sales");
    else if (pl.revenueGrowth)
        out << QStringLiteral("Growth Opportunity");
    return out;
}

// Limits are inclusive and `good` must not be below `fair`. With 20 and 10, a margin of 15 is
// Fair, 5 is Neutral and -1 is Bad.
ProfitLossInsights::Tone ProfitLossInsights::marginTone(double margin, double good, double fair)
{
    if (margin >= good)
        return Tone::Good;
    if (margin >= fair)
        return Tone::Fair;
    return margin >= 0 ? Tone::Neutral : Tone::Bad;
}

QString ProfitLossInsights::grossMarginRating(double margin)
{
    if (margin >= 30)
        return QStringLiteral("Healthy");
    if (margin >= 15)
        return QStringLiteral("Fair");
    return margin >= 0 ? QStringLiteral("Low") : QStringLiteral("Negative");
}

QString ProfitLossInsights::netMarginRating(double margin)
{
    if (margin >= 20)
        return QStringLiteral("Excellent");
    if (margin >= 10)
        return QStringLiteral("Good");
    return margin >= 0 ? QStringLiteral("Thin") : QStringLiteral("Loss");
}

double ProfitLossInsights::healthScore(const ProfitLossAnalytics &pl)
{
    // Weighs net margin at 40%, gross margin at 30% and profit growth at 30%: margins of 20 and 40
    // with growth of 10 give 8 + 12 + 3 = 23. Missing growth counts as 0. Growth has no upper
    // limit, so 400% alone would add 120, which is why the result is clamped.
    const double score = (pl.netMargin() / 100 * 0.4 + pl.grossMargin() / 100 * 0.3
                             + pl.profitGrowth.value_or(0) / 100 * 0.3)
        * 100;
    return std::clamp(score, 0.0, 100.0);
}

QString ProfitLossInsights::healthRating(double score)
{
    // Unlike the margin ratings, these limits are exclusive: a score of exactly 75 is Good and
    // exactly 50 needs attention.
    if (score > 75)
        return QStringLiteral("Excellent");
    if (score > 50)
        return QStringLiteral("Good");
    return QStringLiteral("Needs Attention");
}

QList<ProfitLossInsights::Insight> ProfitLossInsights::executiveInsights(
    const ProfitLossAnalytics &pl)
{
    // Three insights are added in a fixed order, one each for revenue, cost and profitability,
    // whatever the figures are.
    QList<Insight> out;
    if (!pl.revenueGrowth)
        out.append({QStringLiteral("Revenue Performance"),
            QStringLiteral("The period before had no sales, so there is no growth to measure."),
            Tone::Neutral});
    else if (*pl.revenueGrowth >= 0)
        out.append({QStringLiteral("Revenue Performance"),
            QStringLiteral("Revenue grew %1% against the period before. Consider expanding the "
                           "product lines that sell best.")
                .arg(one(*pl.revenueGrowth)),
            *pl.revenueGrowth >= 10 ? Tone::Good : Tone::Fair});
    else
        out.append({QStringLiteral("Revenue Performance"),
            QStringLiteral("Revenue fell %1% against the period before. Look at which products "
                           "and parties bought less.")
                .arg(one(-*pl.revenueGrowth)),
            Tone::Bad});

    if (pl.revenue <= Money()) {
        out.append({QStringLiteral("Cost Management"),
            QStringLiteral("COGS represents — of revenue: there was no revenue in the period."),
            Tone::Neutral});
    } else {
        // Cost of goods of 650 on a revenue of 1000 gives 65.0% and the Good tone, which reaches
        // up to and includes 70.
        const double share = pl.shareOfRevenue(pl.costOfGoods());
        out.append({QStringLiteral("Cost Management"),
            QStringLiteral("COGS represents %1% of revenue.").arg(one(share)),
            share <= 70 ? Tone::Good : Tone::Bad});
    }

    const double margin = pl.netMargin();
    // Tone and text change at different points: a margin of 15 has the Fair tone but shares its
    // sentence with every margin from 0 up to 20.
    const Tone tone = pl.revenue <= Money() ? Tone::Neutral : marginTone(margin, 20, 10);
    QString text;
    if (pl.revenue <= Money())
        text = QStringLiteral("With no revenue there is no operating margin to judge.");
    else if (margin >= 20)
        text = QStringLiteral("Operating margin of %1% indicates strong operational efficiency.")
                   .arg(one(margin));
    else if (margin >= 0)
        text = QStringLiteral("Operating margin of %1%: the largest expenses are where to look "
                              "first.")
                   .arg(one(margin));
    else
        text = QStringLiteral("Operating margin of %1%: the period's costs exceeded its "
                              "revenue.")
                   .arg(one(margin));
    out.append({QStringLiteral("Profitability Focus"), text, tone});
    return out;
}

} // namespace torvane
