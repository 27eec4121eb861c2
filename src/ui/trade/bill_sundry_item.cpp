/*
 * Builds a bill-sundry row with the texts of its boxes and gives it equality, a printed form and a
 * hash over label, percent, amount and sn.
 */
#include "ui/trade/bill_sundry_item.h"

#include "core/number_text.h"

#include <QHash>

namespace torvane {

// Fills the boxes from the numbers once; a later change of percent or amount has to set the
// matching controller as well.
BillSundryItem::BillSundryItem(
    const QString &label, double percent, double amount, int sn, bool isPositive)
    : label(label)
    , percent(percent)
    , amount(amount)
    , sn(sn)
    , isPositive(isPositive)
    , labelController(label)
    , percentController(NumberText::shortForm(percent))
    , amountController(NumberText::twoDecimals(amount))
{ }

bool BillSundryItem::operator==(const BillSundryItem &other) const
{
    return label == other.label && percent == other.percent && amount == other.amount
        && sn == other.sn;
}

QString BillSundryItem::toString() const
{
    return QStringLiteral("BillSundryItem(label: %1, percent: %2, amount: %3, sn: %4)")
        .arg(label, NumberText::shortForm(percent), NumberText::shortForm(amount),
            QString::number(sn));
}

// Mixes the same fields operator== compares, so equal rows hash alike; a field that operator==
// ignores must stay out of here.
size_t qHash(const BillSundryItem &item, size_t seed) noexcept
{
    return ::qHash(item.label, seed) ^ ::qHash(item.percent, seed) ^ ::qHash(item.amount, seed)
        ^ ::qHash(item.sn, seed);
}

} // namespace torvane
