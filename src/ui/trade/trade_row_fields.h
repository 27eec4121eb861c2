#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/trade/trade_kind.h"

#include <QString>
#include <QVariantList>

#include <array>
#include <initializer_list>

namespace torvane {

// The values a trade list reads of one sale or purchase row, found in one walk over the row
// with no key text made and no map copied: a list of ten thousand vouchers is filtered, searched
// and sorted on every choice and keystroke. Where a value has several keys, it is that of the
// first key holding one; the keys that differ by kind are the kind's TradeScreenTraits. The row
// must outlive this.
class TradeRowFields
{
public:
    TradeRowFields(const Row &voucher, TradeKind kind);

    const QVariant &id() const;
    const QVariant &voucherDate() const; // voucher_date, voucherDate
    const QVariant &voucherNumber() const; // voucher_number, voucherNumber
    // The values under exactly these keys, null where absent.
    const QVariant &listedNumber() const; // voucher_number
    const QVariant &listedItems() const; // the kind's item rows as loaded
    QString notes() const;
    QString party() const; // the kind's party key, account
    QString gstNature() const; // gst_nature, gstNature
    QString materialCentre() const; // mat_centre, material_center, matCentre

    // The kind's item rows when they are a list, else `items` as a list or as JSON text.
    QVariantList items() const;
    // The raw `items` value.
    const QVariant &itemsText() const;
    // The kind's stated bill-sundry figure when the row holds one; else, where the kind says
    // so, the stored total less `itemAmount` when that is above 0; else the sum of the stored
    // bill-sundry rows.
    Money billSundryAmount(Money itemAmount) const;

    // A number as it is, else its text read as a decimal number; 0 when absent or unreadable.
    static double number(const QVariant &value);

private:
    // In the order of the kind's key table.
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
        ListedItems,
        Items,
        StatedSundry,
        TotalAmount,
        TotalAmountCamel,
        SundryRows,
        KeyCount
    };

    const QVariant &value(Key key) const;
    const QVariant &first(std::initializer_list<Key> keys) const;

    bool m_sundryFromTotal;
    std::array<const QVariant *, KeyCount> m_found;
};

} // namespace torvane
