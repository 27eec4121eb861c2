#pragma once

#include "core/money.h"
#include "ui/trade/bill_sundry_item.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace torvane {

// How the bill-sundry rows of a voucher form (sales or purchase) follow the items total: the
// rows, the items total they take their percentages of, and the master's signs.
//
//   BillSundryRows rows {state.billSundryItems, itemsTotal, state.billSundryPositivity,
//       state.taxAccounts};
//   rows.applyPercentageText(0, "10"); // amount = 10 % of the items total, negative for a
//                                      // deduction
class BillSundryRows
{
public:
    using List = QList<std::shared_ptr<BillSundryItem>>;

    BillSundryRows(List &rows, Money itemsTotal, const QHash<QString, bool> &positivity,
        const QStringList &taxAccounts);

    // A named charge that is no tax account and that the master marks as a deduction.
    static bool isNegativeCharge(const QHash<QString, bool> &positivity,
        const QStringList &taxAccounts, const QString &label);
    // "Positive", "Negative" or empty for an empty name.
    static QString valueType(const QHash<QString, bool> &positivity, const QStringList &taxAccounts,
        const QString &name);
    // The rows' amounts as they are stored (in paise), deductions negative; an amount no
    // column can hold adds nothing.
    static Money total(const List &rows);
    static Money stored(double amount);

    // Amount = items total × percent ÷ 100 (a GST row's: the taxable value × percent ÷ 100),
    // made negative for a deduction; the Amount box shows it unless `keepBox` (the box being
    // typed in).
    void calculateBillSundryAmount(int index, bool keepBox = false);
    // The rule above for every row with a percentage above 0, the charges before the GST rows;
    // `typing` names a row whose Amount box is being typed in and keeps its text.
    void calculateGstAmounts(int typing = -1);
    // The rule above for the GST rows alone, after a charge changed by other means.
    void followTaxableValue();
    // The amount rule for every row, whatever its percentage.
    void recalculateAll();
    void applyPercentageText(int index, const QString &text);
    // Returns the warning to show when a deduction was capped at the items total.
    std::optional<QString> applyAmountText(int index, const QString &text);
    // The chosen name; a typed amount takes the name's sign, and the GST rows follow.
    void chooseLabel(int index, const QString &name);
    // Removes every row whose label names CGST, SGST or IGST in any case.
    void removeGstRows();

private:
    bool inRange(int index) const { return index >= 0 && index < m_rows.size(); }
    bool isNegative(const QString &label) const;
    // The figure a row's percentage is of: the items total, for a GST row the taxable value
    // the items make with the rows' charges and discounts.
    double baseOf(const BillSundryItem &row) const;
    // The amount rule for the rows `picked` takes; `typing` as above.
    void calculateWhere(const std::function<bool(const BillSundryItem &)> &picked, int typing = -1);

    List &m_rows;
    Money m_itemsTotal;
    const QHash<QString, bool> &m_positivity;
    const QStringList &m_taxAccounts;
};

} // namespace torvane
