#include "profit_loss_details.h"

namespace torvane {

Money ProfitLossDetails::total(const QList<Item> &items)
{
    Money sum;
    for (const Item &item : items)
        sum += item.amount;
    return sum;
}

} // namespace torvane
