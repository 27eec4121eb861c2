/*
 * Applies fixed thresholds to expense figures and words the results as English text for display.
 * anomalies() works on month sums per category, while predictions() and insights() read a Figures
 * whose totals, months and shares must already be filled; insights() also needs its anomalies.
 * Both take the latest change from monthChange(), but predictions() drops a change under 5 percent
 * and insights() reports any.
 */
#include "services/analytics/expense_insight_rules.h"

#include "core/number_text.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace torvane {

namespace {

using Insight = ExpenseAnalyticsService::Insight;

QString percent(double value)
{
    return QString::number(value, 'f', 1) + u'%';
}

// The change of the last month against the one before, none without two months or a base.
std::optional<double> monthChange(const ExpenseInsightRules::Figures &figures)
{
    const auto &months = figures.months;
    // A base of zero or less has no meaningful percentage, so it counts as no change known. With
    // 200 followed by 250 the result is 25.
    if (months.size() < 2 || months[months.size() - 2].second <= 0)
        return std::nullopt;
    const double before = months[months.size() - 2].second;
    return (months.last().second - before) / before * 100.0;
}

QString impactOf(double share, double high, double medium)
{
    // Both limits are inclusive and the higher is tested first. With limits 20 and 10, a share of
    // 20 is "high", 12 is "medium" and 7 is "low".
    return share >= high  ? QStringLiteral("high")
        : share >= medium ? QStringLiteral("medium")
                          : QStringLiteral("low");
}

} // namespace

QString ExpenseInsightRules::monthName(const QString &month)
{
    // A day is added because a month alone is not a full ISO date. Text that does not parse comes
    // back unchanged, and the C locale keeps the month name English whatever the system language.
    const QDate day = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    return day.isValid() ? QLocale::c().toString(day, QStringLiteral("MMM yyyy")) : month;
}

QList<ExpenseAnalyticsService::Anomaly> ExpenseInsightRules::anomalies(
    const QList<QString> &months, const QHash<QString, QHash<QString, double>> &byCategory)
{
    QList<ExpenseAnalyticsService::Anomaly> found;
    if (months.size() < 3)
        return found;
    // QHash has no fixed key order; sorting makes the result the same on every run.
    QStringList categories = byCategory.keys();
    categories.sort();
    for (const QString &category : categories) {
        const auto &amounts = byCategory.value(category);
        double sum = 0.0;
        // value() gives 0 for a month the category lacks, so quiet months lower the mean and widen
        // the spread.
        for (const QString &month : months)
            sum += amounts.value(month);
        const double mean = sum / months.size();
        double squares = 0.0;
        for (const QString &month : months)
            squares += std::pow(amounts.value(month) - mean, 2);
        // The sum is divided by the number of months, not by one less. Nine months of 100 and one
        // of 1100 give a mean of 200 and a deviation of 300.
        const double deviation = std::sqrt(squares / months.size());
        // With practically equal months the range shrinks onto the mean, and a mere rounding
        // difference could then pass as an anomaly.
        if (deviation < 0.005)
            continue;
        for (const QString &month : months) {
            const double amount = amounts.value(month);
            // Only high months are reported. In the example of 200 and 300 the limit is 800, so
            // 1100 is found; it is not beyond 200 + 900, so it is "medium", and the low end of
            // -400 is raised to 0.
            if (amount > mean + 2 * deviation)
                found.append({category, month, amount, std::max(0.0, mean - 2 * deviation),
                    mean + 2 * deviation,
                    amount > mean + 3 * deviation ? QStringLiteral("high")
                                                  : QStringLiteral("medium")});
        }
    }
    return found;
}

QList<ExpenseAnalyticsService::Insight> ExpenseInsightRules::predictions(const Figures &figures)
{
    QList<Insight> out;
    // Changes from 5 up to just under 10 percent still give a trend, with impact "low".
    if (const auto change = monthChange(figures); change && std::abs(*change) >= 5.0) {
        const bool up = *change > 0;
        out.append({QStringLiteral("trend"),
            up ? QStringLiteral("Expenses Trending Up") : QStringLiteral("Expenses Trending Down"),
            QStringLiteral("%1 expenses are %2 %3 %4")
                .arg(monthName(figures.months.last().first), percent(std::abs(*change)),
                    up ? QStringLiteral("above") : QStringLiteral("below"),
                    monthName(figures.months[figures.months.size() - 2].first)),
            impactOf(std::abs(*change), 20, 10),
            up ? QStringLiteral("Review the accounts that grew against the month before")
               : QStringLiteral("Keep the savings of this month going")});
    }
    // A single vendor would hold the whole share by itself, which says nothing about
    // concentration. The rule starts at the medium limit of 40, so its impact is never "low".
    if (figures.vendors.size() > 1 && figures.vendors.first().percent >= 40.0) {
        const auto &top = figures.vendors.first();
        // arg() with several texts fills all places in one pass, so a vendor name that itself
        // contains "%2" is not expanded.
        out.append({QStringLiteral("concentration"), QStringLiteral("Spending Concentrated"),
            QStringLiteral("%1 takes %2 of expenses").arg(top.name, top.percentText()),
            impactOf(top.percent, 60, 40),
            QStringLiteral("Compare the rates of %1 with other suppliers").arg(top.name)});
    }
    if (figures.categories.size() > 1 && figures.categories.first().percent >= 50.0) {
        const auto &top = figures.categories.first();
        out.append({QStringLiteral("category"), QStringLiteral("Largest Category"),
            QStringLiteral("%1 takes %2 of expenses").arg(top.name, top.percentText()),
            impactOf(top.percent, 75, 50),
            QStringLiteral("Look for savings in %1 first").arg(top.name)});
    }
    // Using exactly 100 percent does not count as over budget.
    if (const auto used = figures.budgetUtilization(); used && *used > 100.0)
        out.append({QStringLiteral("budget"), QStringLiteral("Over Budget"),
            QStringLiteral("Expenses use %1 of the budget").arg(percent(*used)),
            QStringLiteral("high"), QStringLiteral("Hold back spending until the budget is met")});
    return out;
}

QStringList ExpenseInsightRules::insights(const Figures &figures)
{
    QStringList out;
    // Without entries the average line below would still be written, so the list stops here.
    if (figures.entries == 0)
        return out;
    // No threshold applies here, and an unchanged month reads as "0.0% above".
    if (const auto change = monthChange(figures))
        out.append(QStringLiteral("%1 expenses are %2 %3 the month before")
                       .arg(monthName(figures.months.last().first), percent(std::abs(*change)),
                           *change >= 0 ? QStringLiteral("above") : QStringLiteral("below")));
    if (!figures.vendors.isEmpty())
        out.append(QStringLiteral("%1 is the largest vendor, at %2 of expenses")
                       .arg(figures.vendors.first().name, figures.vendors.first().percentText()));
    if (!figures.categories.isEmpty())
        out.append(
            QStringLiteral("%1 is the largest category, at %2 of expenses")
                .arg(figures.categories.first().name, figures.categories.first().percentText()));
    out.append(QStringLiteral("%1 entries average %2 each")
                   .arg(figures.entries)
                   .arg(NumberText::indianRupees(figures.average)));
    if (const auto used = figures.budgetUtilization())
        out.append(QStringLiteral("%1 of the budget of %2 is used")
                       .arg(percent(*used), NumberText::indianRupees(figures.budget)));
    if (!figures.anomalies.isEmpty())
        out.append(QStringLiteral("%1 month(s) of a category stand above its normal range")
                       .arg(figures.anomalies.size()));
    return out;
}

} // namespace torvane
