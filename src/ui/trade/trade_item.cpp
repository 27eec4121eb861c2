/*
 * Keeps an item row's values beside the texts of its boxes. The two are matched once, at
 * construction; after that, whoever changes a value also sets its box. Equality, text form and
 * hash all read the same six values, leaving out box texts and quantity sheet details.
 */
#include "ui/trade/trade_item.h"

#include "core/number_text.h"

#include <QHash>

namespace torvane {

TradeItem::TradeItem(
    int sn, const QString &item, double qty, const QString &unit, double price, double amount)
    : sn(sn)
    , item(item)
    , qty(qty)
    , unit(unit)
    , price(price)
    , amount(amount)
    , itemController(item)
    , qtyController(NumberText::shortForm(qty))
    , unitController(unit)
    , priceController(NumberText::shortForm(price))
    , amountController(NumberText::twoDecimals(amount))
{ }

bool TradeItem::operator==(const TradeItem &other) const
{
    return sn == other.sn && item == other.item && qty == other.qty && unit == other.unit
        && price == other.price && amount == other.amount;
}

QString TradeItem::toString() const
{
    // TradeFormState::entries() finds unsaved changes through this text, so a value dropped from
    // it would no longer count as one.
    return QStringLiteral("SaleItem(sn: %1, item: %2, qty: %3, unit: %4, price: %5, amount: %6)")
        .arg(QString::number(sn), item, NumberText::shortForm(qty), unit,
            NumberText::shortForm(price), NumberText::shortForm(amount));
}

bool TradeItem::hasQuantityDetails() const
{
    for (const auto *text : {&quantityExpression, &quantityTerms, &quantityDescription})
        if (text->has_value() && !(*text)->isEmpty())
            return true;
    return false;
}

size_t qHash(const TradeItem &item, size_t seed) noexcept
{
    // The leading :: reaches Qt's overloads, which this function's name hides inside the
    // namespace.
    return ::qHash(item.sn, seed) ^ ::qHash(item.item, seed) ^ ::qHash(item.qty, seed)
        ^ ::qHash(item.unit, seed) ^ ::qHash(item.price, seed) ^ ::qHash(item.amount, seed);
}

} // namespace torvane
