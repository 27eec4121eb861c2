/*
 * Finds the values the purchase list needs in one walk over a row and keeps pointers to them,
 * indexed by Key. value() reads one key as it stands, and first() tries several spellings in turn;
 * the named accessors are built on these two. billSundryAmount() and items() choose between the
 * different forms in which a row may hold its sundries and items.
 */
#include "ui/purchase/purchase_row_fields.h"

#include "core/json_text.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "ui/trade/bill_sundry_rows.h"

#include <QRegularExpression>

namespace torvane {

PurchaseRowFields::PurchaseRowFields(const Row &purchase)
{
    // In the order of Key.
    static const RowKeyPicker keys({QStringLiteral("id"), QStringLiteral("voucher_date"),
        QStringLiteral("voucherDate"), QStringLiteral("voucher_number"),
        QStringLiteral("voucherNumber"), QStringLiteral("party"), QStringLiteral("account"),
        QStringLiteral("gst_nature"), QStringLiteral("gstNature"), QStringLiteral("mat_centre"),
        QStringLiteral("material_center"), QStringLiteral("matCentre"), QStringLiteral("notes"),
        QStringLiteral("purchase_items"), QStringLiteral("items"),
        QStringLiteral("billSundryAmount"), QStringLiteral("total_amount"),
        QStringLiteral("totalAmount"), QStringLiteral("billSundryItems")});
    // A key that is absent leaves a null pointer in its slot. The others point into the row, so
    // the row must not be changed while this object is in use.
    keys.find(purchase, m_found);
}

const QVariant &PurchaseRowFields::value(Key key) const
{
    return RowKeyPicker::valueOf(m_found[size_t(key)]);
}

const QVariant &PurchaseRowFields::first(std::initializer_list<Key> keys) const
{
    // A null value is passed over like an absent key, but empty text is not: an empty `party` is
    // returned even if `account` holds a name.
    for (const Key key : keys)
        if (const QVariant *found = m_found[size_t(key)]; found && !found->isNull())
            return *found;
    return RowKeyPicker::valueOf(nullptr);
}

const QVariant &PurchaseRowFields::id() const
{
    return value(Id);
}

const QVariant &PurchaseRowFields::voucherDate() const
{
    return first({VoucherDate, VoucherDateCamel});
}

const QVariant &PurchaseRowFields::voucherNumber() const
{
    return first({VoucherNumber, VoucherNumberCamel});
}

const QVariant &PurchaseRowFields::listedNumber() const
{
    return value(VoucherNumber);
}

const QVariant &PurchaseRowFields::listedItems() const
{
    return value(PurchaseItems);
}

QString PurchaseRowFields::notes() const
{
    return value(Notes).toString();
}

QString PurchaseRowFields::party() const
{
    return first({Party, Account}).toString();
}

QString PurchaseRowFields::gstNature() const
{
    return first({GstNature, GstNatureCamel}).toString();
}

QString PurchaseRowFields::materialCentre() const
{
    return first({MatCentre, MaterialCenter, MatCentreCamel}).toString();
}

QVariantList PurchaseRowFields::items() const
{
    const QVariant &listed = value(PurchaseItems);
    // An empty list counts as a list, so it gives no items and `items` is not consulted.
    if (listed.typeId() == QMetaType::QVariantList)
        return listed.toList();
    return JsonText::listOf(value(Items));
}

const QVariant &PurchaseRowFields::itemsText() const
{
    return value(Items);
}

Money PurchaseRowFields::billSundryAmount(Money itemAmount) const
{
    // The key's presence decides, not its value: one holding something that is not a number gives
    // 0 and still ends the search here.
    if (const QVariant *stated = m_found[size_t(BillSundryAmount)]) {
        bool ok = false;
        const double amount = stated->toDouble(&ok);
        return BillSundryRows::stored(ok ? amount : 0.0);
    }
    // A stored total of 1180 with items of 1000 gives 180. A missing total counts as 0, which
    // leaves no positive difference unless the items sum below 0.
    const Money difference
        = BillSundryRows::stored(number(first({TotalAmount, TotalAmountCamel}))) - itemAmount;
    if (difference > Money())
        return difference;
    // A sundry row may be plain text instead of a map: "name: Freight, amount: 50.5" yields 50.5.
    // Being static, the pattern is built once.
    static const QRegularExpression amountText(QStringLiteral(R"(amount: ([\d.]+))"));
    Money sum;
    const QVariantList rows = JsonText::listOf(value(BillSundryItems));
    for (const QVariant &entry : rows) {
        if (entry.typeId() == QMetaType::QVariantMap) {
            sum += BillSundryRows::stored(number(entry.toMap().value(QStringLiteral("amount"))));
        } else if (entry.typeId() == QMetaType::QString) {
            const auto match = amountText.match(entry.toString());
            if (match.hasMatch())
                sum += BillSundryRows::stored(NumberText::read(match.captured(1)));
        }
    }
    return sum;
}

double PurchaseRowFields::number(const QVariant &value)
{
    bool ok = false;
    // QVariant converts numbers and plain numeric text itself; NumberText reads what it refuses.
    const double number = value.toDouble(&ok);
    return ok ? number : NumberText::read(value.toString());
}

} // namespace torvane
