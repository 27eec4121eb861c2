/*
 * Turns amounts into percentages of a base, giving 0 for a share whose base is not above 0 and no
 * value for growth from 0.
 */
#include "profit_loss_analytics.h"

namespace torvane {

namespace {

double percentOf(Money amount, Money base)
{
    if (base <= Money())
        return 0.0;
    return static_cast<double>(amount.paise()) / static_cast<double>(base.paise()) * 100.0;
}

} // namespace

double ProfitLossAnalytics::shareOfRevenue(Money amount) const
{
    return percentOf(amount, revenue);
}

double ProfitLossAnalytics::shareOfExpenses(Money amount) const
{
    return percentOf(amount, expenses);
}

double ProfitLossAnalytics::shareOfProducts(Money amount) const
{
    Money total;
    for (const Product &product : products)
        total += product.amount;
    return percentOf(amount, total);
}

std::optional<double> ProfitLossAnalytics::growth(Money now, Money before)
{
    if (before.isZero())
        return std::nullopt;
    // Dividing by the absolute value keeps a rise positive: from -100 to 50 is 150 / 100, +150%.
    return static_cast<double>((now - before).paise()) / static_cast<double>(before.abs().paise())
        * 100.0;
}

} // namespace torvane
