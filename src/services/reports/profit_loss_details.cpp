/*
 * Sums item lists and compares details apart from their overdue parts.
 */
#include "profit_loss_details.h"

namespace torvane {

Money ProfitLossDetails::total(const QList<Item> &items)
{
    Money sum;
    for (const Item &item : items)
        sum += item.amount;
    return sum;
}

bool ProfitLossDetails::sameListsAs(const ProfitLossDetails &other) const
{
    // A copy takes over the other's overdue parts, so operator== still covers every remaining
    // field.
    ProfitLossDetails mine = *this;
    mine.overdueReceivables = other.overdueReceivables;
    mine.overduePayables = other.overduePayables;
    return mine == other;
}

} // namespace torvane
