/*
 * Keeps the amount, percentage and box texts of a voucher's bill-sundry rows in step when a box is
 * typed in or a name is chosen. The apply and choose methods settle the row at hand, then go over
 * the list through calculateWhere so that the GST rows follow the charges. The list, the signs and
 * the tax accounts are held by reference and must outlive the object, while the items total is a
 * copy, so a new total needs a new object.
 */
#include "ui/trade/bill_sundry_rows.h"

#include "core/number_text.h"
#include "services/base/gst_taxable_value.h"

#include <cmath>

namespace torvane {

BillSundryRows::BillSundryRows(List &rows, Money itemsTotal, const QHash<QString, bool> &positivity,
    const QStringList &taxAccounts)
    : m_rows(rows)
    , m_itemsTotal(itemsTotal)
    , m_positivity(positivity)
    , m_taxAccounts(taxAccounts)
{ }

bool BillSundryRows::isNegativeCharge(
    const QHash<QString, bool> &positivity, const QStringList &taxAccounts, const QString &label)
{
    // A name the positivity map lacks counts as positive and so is no deduction.
    return !label.isEmpty() && !taxAccounts.contains(label) && !positivity.value(label, true);
}

QString BillSundryRows::valueType(
    const QHash<QString, bool> &positivity, const QStringList &taxAccounts, const QString &name)
{
    if (name.isEmpty())
        return {};
    return isNegativeCharge(positivity, taxAccounts, name) ? QStringLiteral("Negative")
                                                           : QStringLiteral("Positive");
}

Money BillSundryRows::stored(double amount)
{
    try {
        return Money::fromDouble(amount);
    } catch (const std::exception &) {
        return Money();
    }
}

Money BillSundryRows::total(const List &rows)
{
    Money sum;
    for (const auto &row : rows)
        sum += stored(row->amount);
    return sum;
}

bool BillSundryRows::isNegative(const QString &label) const
{
    return isNegativeCharge(m_positivity, m_taxAccounts, label);
}

double BillSundryRows::baseOf(const BillSundryItem &row) const
{
    if (!GstTaxableValue::isGstRow(row.label))
        return m_itemsTotal.toDouble();
    // The base of a GST row is made from the amounts as they stand now, so the charges have to be
    // up to date before it is asked for.
    QList<GstTaxableValue::Sundry> sundries;
    for (const auto &each : m_rows)
        sundries.append({each->label, stored(each->amount)});
    return GstTaxableValue::of(m_itemsTotal, sundries).toDouble();
}

void BillSundryRows::calculateBillSundryAmount(int index, bool keepBox)
{
    if (!inRange(index))
        return;
    BillSundryItem &row = *m_rows.at(index);
    row.amount = baseOf(row) * row.percent / 100.0;
    // 10 % of items worth 1000 is 100, held as -100 for a deduction. A deduction can also carry
    // -10 %, which gives -100 already; a plain negation would turn that into a charge.
    if (isNegative(row.label))
        row.amount = -std::abs(row.amount);
    if (!keepBox)
        row.amountController.setText(NumberText::twoDecimals(row.amount));
}

void BillSundryRows::calculateWhere(
    const std::function<bool(const BillSundryItem &)> &picked, int typing)
{
    // The charges first: the GST rows are worked out on the value they make.
    for (const bool gstRows : {false, true})
        for (int i = 0; i < m_rows.size(); ++i) {
            const BillSundryItem &row = *m_rows.at(i);
            if (GstTaxableValue::isGstRow(row.label) == gstRows && picked(row))
                calculateBillSundryAmount(i, i == typing);
        }
}

void BillSundryRows::calculateGstAmounts(int typing)
{
    // Rows at 0 percent are passed over, so a fixed amount held without a percentage survives.
    calculateWhere([](const BillSundryItem &row) { return row.percent > 0; }, typing);
}

void BillSundryRows::followTaxableValue()
{
    calculateWhere([](const BillSundryItem &row) {
        return row.percent > 0 && GstTaxableValue::isGstRow(row.label);
    });
}

void BillSundryRows::recalculateAll()
{
    calculateWhere([](const BillSundryItem &) { return true; });
}

void BillSundryRows::applyPercentageText(int index, const QString &text)
{
    if (!inRange(index))
        return;
    BillSundryItem &row = *m_rows.at(index);
    row.percent = NumberText::read(text);
    // Worked out here too because calculateGstAmounts passes over 0 percent, and a percentage of 0
    // must still bring the amount down to 0. Above 0 that call works the row out again and gives a
    // deduction its minus.
    row.amount = baseOf(row) * row.percent / 100.0;
    row.amountController.setText(NumberText::twoDecimals(row.amount));
    calculateGstAmounts();
}

std::optional<QString> BillSundryRows::applyAmountText(int index, const QString &text)
{
    if (!inRange(index))
        return std::nullopt;
    BillSundryItem &row = *m_rows.at(index);
    const double typed = NumberText::read(text);
    const double total = m_itemsTotal.toDouble();
    double value = typed;
    std::optional<QString> warning;
    if (!row.label.isEmpty() && !m_taxAccounts.contains(row.label)) {
        // With items worth 500, 200 typed on a deduction is held as -200 while the box keeps what
        // was typed; 600 is capped to -500, written to the box and warned about.
        if (isNegative(row.label) && value > 0) {
            value = -value;
            if (typed > total) {
                value = -total;
                row.amountController.setText(NumberText::twoDecimals(value));
                warning = QStringLiteral("Amount cannot exceed total item amount of %1")
                              .arg(NumberText::rupees(total));
            }
        } else if (!isNegative(row.label) && value < 0) {
            value = std::abs(value);
        }
    }
    // Stored before baseOf runs, as the base of a GST row is drawn from the amounts in the list.
    row.amount = value;
    // On a base of 1000, 50 gives 5 percent and -100 gives -10. A base of 0 or less leaves the
    // percentage as it was, which also keeps the division from meeting a zero.
    if (const double base = baseOf(row); base > 0) {
        row.percent = value * 100.0 / base;
        row.percentController.setText(NumberText::twoDecimals(row.percent));
    }
    calculateGstAmounts(warning ? -1 : index);
    return warning;
}

void BillSundryRows::chooseLabel(int index, const QString &name)
{
    if (!inRange(index))
        return;
    BillSundryItem &row = *m_rows.at(index);
    row.label = name;
    row.labelController.setText(name);
    const bool negative = isNegative(name);
    // Only the sign turns: an amount of 50 becomes -50 when a deduction is chosen, and the
    // percentage stays. A tax account leaves the amount's sign alone.
    if (!m_taxAccounts.contains(name)
        && ((negative && row.amount > 0) || (!negative && row.amount < 0))) {
        row.amount = -row.amount;
        row.amountController.setText(NumberText::twoDecimals(row.amount));
    }
    // Other charges take their percentage of the items total, which a new name does not alter, so
    // the GST rows are the ones to work out again.
    followTaxableValue();
}

void BillSundryRows::removeGstRows()
{
    m_rows.removeIf([](const std::shared_ptr<BillSundryItem> &row) {
        return GstTaxableValue::isGstRow(row->label);
    });
}

} // namespace torvane
