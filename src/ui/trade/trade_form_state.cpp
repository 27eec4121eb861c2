#include "ui/trade/trade_form_state.h"

namespace torvane {

TradeFormState::TradeFormState(const QDateTime &now)
    : voucherDate(now)
{ }

TradeFormState::~TradeFormState() = default;

Money TradeFormState::itemsTotal() const
{
    Money total;
    for (const auto &row : items())
        total += BillSundryRows::stored(row->amount);
    return total;
}

Money TradeFormState::billSundryTotal() const
{
    return BillSundryRows::total(billSundryItems);
}

BillSundryRows TradeFormState::billSundryRules()
{
    return BillSundryRows(billSundryItems, itemsTotal(), billSundryPositivity, taxAccounts);
}

QStringList TradeFormState::unitChoices() const
{
    return units.isEmpty() ? QStringList {QStringLiteral("PCS"), QStringLiteral("KG"),
               QStringLiteral("LITER"), QStringLiteral("METER")}
                           : units;
}

void TradeFormState::chooseUnit(TradeItem &row, const QString &unit)
{
    row.unit = unit;
    row.unitController.setText(unit);
}

} // namespace torvane
