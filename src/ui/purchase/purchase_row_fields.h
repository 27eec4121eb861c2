#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <initializer_list>

namespace torvane {

// The values the purchase list reads of one purchase row, found in one walk over the row with
// no key text made and no map copied: a list of ten thousand purchases is filtered, searched and
// sorted on every choice and keystroke. Where a value has several keys, it is that of the first
// key holding one. The row must outlive this.
class PurchaseRowFields
{
public:
    explicit PurchaseRowFields(const Row &purchase);

    const QVariant &id() const;
    const QVariant &voucherDate() const; // voucher_date, voucherDate
    const QVariant &voucherNumber() const; // voucher_number, voucherNumber
    // The values under exactly these keys, null where absent.
    const QVariant &listedNumber() const; // voucher_number
    const QVariant &listedItems() const; // purchase_items
    QString notes() const;
    QString party() const; // party, account
    QString gstNature() const; // gst_nature, gstNature
    QString materialCentre() const; // mat_centre, material_center, matCentre

    // `purchase_items` when it is a list, else `items` as a list or as JSON text.
    QVariantList items() const;
    // The raw `items` value.
    const QVariant &itemsText() const;
    // `billSundryAmount` when the row holds one; else the stored total less `itemAmount` when
    // that is above 0; else the sum of the stored bill-sundry rows.
    Money billSundryAmount(Money itemAmount) const;

    // A number as it is, else its text read as a decimal number; 0 when absent or unreadable.
    static double number(const QVariant &value);

private:
    enum Key {
        Id,
        VoucherDate,
        VoucherDateCamel,
        VoucherNumber,
        VoucherNumberCamel,
        Party,
        Account,
        GstNature,
        GstNatureCamel,
        MatCentre,
        MaterialCenter,
        MatCentreCamel,
        Notes,
        PurchaseItems,
        Items,
        BillSundryAmount,
        TotalAmount,
        TotalAmountCamel,
        BillSundryItems,
        KeyCount
    };

    const QVariant &value(Key key) const;
    const QVariant &first(std::initializer_list<Key> keys) const;

    std::array<const QVariant *, KeyCount> m_found;
};

} // namespace torvane
