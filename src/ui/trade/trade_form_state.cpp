#include "ui/trade/trade_form_state.h"

#include "core/number_text.h"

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

QStringList TradeFormState::entries() const
{
    QStringList out {voucherDate.toString(Qt::ISODate), gstNature, voucherNumberController.text(),
        partyController.text(), materialCentreController.text(), notesController.text()};
    for (const auto &row : items())
        out << row->toString() << row->quantityTerms.value_or(QString())
            << row->quantityExpression.value_or(QString())
            << row->quantityDescription.value_or(QString());
    for (const auto &row : billSundryItems)
        out << row->toString();
    return out;
}

int TradeFormState::firstRowWithoutQuantity() const
{
    const Items &rows = items();
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i)->item.trimmed().isEmpty() && !(rows.at(i)->qty > 0))
            return i;
    return -1;
}

std::optional<QString> TradeFormState::quantityRefusal() const
{
    const int at = firstRowWithoutQuantity();
    if (at < 0)
        return std::nullopt;
    const TradeItem &row = *items().at(at);
    return QStringLiteral("Quantity of item %1 (%2) must be greater than 0, not %3")
        .arg(QString::number(at + 1), row.item, NumberText::shortForm(row.qty));
}

void TradeFormState::applyQuantityText(TradeItem &row, const QString &text)
{
    row.qty = NumberText::read(text);
    setItemAmount(row, row.qty * row.price);
}

void TradeFormState::applyPriceText(TradeItem &row, const QString &text)
{
    row.price = NumberText::read(text);
    setItemAmount(row, row.qty * row.price);
}

void TradeFormState::applyAmountText(TradeItem &row, const QString &text)
{
    row.amount = NumberText::read(text);
    if (row.qty > 0) {
        row.price = row.amount / row.qty;
        row.priceController.setText(NumberText::twoDecimals(row.price));
    }
    billSundryRules().calculateGstAmounts();
}

void TradeFormState::setItemAmount(TradeItem &row, double amount)
{
    row.amount = amount;
    row.amountController.setText(NumberText::twoDecimals(amount));
    billSundryRules().calculateGstAmounts();
}

void TradeFormState::chooseUnit(TradeItem &row, const QString &unit)
{
    row.unit = unit;
    row.unitController.setText(unit);
}

} // namespace torvane
