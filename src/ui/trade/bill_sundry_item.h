#pragma once

#include "ui/foundation/text_controller.h"

#include <QString>

namespace torvane {

// One bill-sundry row of a trade voucher form: a charge, a deduction (negative amount) or a GST
// row, with the texts of its Particulars, Percentage and Amount boxes.
class BillSundryItem
{
public:
    BillSundryItem(
        const QString &label, double percent, double amount, int sn, bool isPositive = true);
    BillSundryItem(const BillSundryItem &) = delete;
    BillSundryItem &operator=(const BillSundryItem &) = delete;

    // Value equality over label, percent, amount and sn; the sign flag takes no part.
    bool operator==(const BillSundryItem &other) const;
    // "BillSundryItem(label: Freight, percent: 5.0, amount: 50.0, sn: 2)"
    QString toString() const;

    QString label;
    double percent;
    double amount;
    int sn;
    bool isPositive;

    TextController labelController;
    TextController percentController;
    TextController amountController;
};

size_t qHash(const BillSundryItem &item, size_t seed = 0) noexcept;

} // namespace torvane
