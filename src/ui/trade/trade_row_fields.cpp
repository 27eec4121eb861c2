/*
 * Looks up a voucher row's fields once, then answers each accessor from the pointers found. The
 * constructor uses the key set of the trade kind to fill m_found, which value() and first() read
 * by Key; the accessors settle which spellings count and in what order. Since pointers and not
 * copies are held, the voucher must outlive this object and stay unchanged meanwhile.
 */
#include "ui/trade/trade_row_fields.h"

#include "core/json_text.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "ui/trade/bill_sundry_rows.h"
#include "ui/trade/trade_screen_traits.h"

#include <QRegularExpression>

namespace torvane {

namespace {

// In the order of TradeRowFields::Key.
RowKeyPicker keysOf(TradeKind kind)
{
    // Position is the only link to Key, so a key added here needs its enumerator at the same
    // place, or the later fields read the wrong values. Four of the keys come from the kind's
    // traits.
    const TradeScreenTraits &traits = TradeScreenTraits::of(kind);
    return RowKeyPicker({QStringLiteral("id"), QStringLiteral("voucher_date"),
        QStringLiteral("voucherDate"), QStringLiteral("voucher_number"),
        QStringLiteral("voucherNumber"), traits.listedPartyKey, QStringLiteral("account"),
        QStringLiteral("gst_nature"), QStringLiteral("gstNature"), QStringLiteral("mat_centre"),
        QStringLiteral("material_center"), QStringLiteral("matCentre"), QStringLiteral("notes"),
        traits.listedItemsKey, QStringLiteral("items"), traits.statedSundryKey,
        QStringLiteral("total_amount"), QStringLiteral("totalAmount"), traits.sundryRowsKey});
}

} // namespace

TradeRowFields::TradeRowFields(const Row &voucher, TradeKind kind)
    : m_sundryFromTotal(TradeScreenTraits::of(kind).sundryFromTotal)
{
    // Built once, on first use, and shared by all vouchers. The kind's value is the index, so the
    // order here must follow TradeKind.
    static const RowKeyPicker keys[] = {keysOf(TradeKind::Sale), keysOf(TradeKind::Purchase)};
    keys[static_cast<int>(kind)].find(voucher, m_found);
}

const QVariant &TradeRowFields::value(Key key) const
{
    // The pointer is null for a key the row lacks, so it goes through valueOf() and is not
    // dereferenced here.
    return RowKeyPicker::valueOf(m_found[size_t(key)]);
}

const QVariant &TradeRowFields::first(std::initializer_list<Key> keys) const
{
    // A null value counts as missing, so a null voucher_date gives way to voucherDate; an empty
    // text is a value and ends the search.
    for (const Key key : keys)
        if (const QVariant *found = m_found[size_t(key)]; found && !found->isNull())
            return *found;
    return RowKeyPicker::valueOf(nullptr);
}

const QVariant &TradeRowFields::id() const
{
    return value(Id);
}

const QVariant &TradeRowFields::voucherDate() const
{
    return first({VoucherDate, VoucherDateCamel});
}

const QVariant &TradeRowFields::voucherNumber() const
{
    return first({VoucherNumber, VoucherNumberCamel});
}

const QVariant &TradeRowFields::listedNumber() const
{
    // Reads the snake-case key alone, with no fallback to the other spelling as in
    // voucherNumber().
    return value(VoucherNumber);
}

const QVariant &TradeRowFields::listedItems() const
{
    return value(ListedItems);
}

QString TradeRowFields::notes() const
{
    return value(Notes).toString();
}

QString TradeRowFields::party() const
{
    return first({Party, Account}).toString();
}

QString TradeRowFields::gstNature() const
{
    return first({GstNature, GstNatureCamel}).toString();
}

QString TradeRowFields::materialCentre() const
{
    return first({MatCentre, MaterialCenter, MatCentreCamel}).toString();
}

QVariantList TradeRowFields::items() const
{
    // A real list wins even when it is empty; anything else under this key is passed over for the
    // items key.
    const QVariant &listed = value(ListedItems);
    if (listed.typeId() == QMetaType::QVariantList)
        return listed.toList();
    return JsonText::listOf(value(Items));
}

const QVariant &TradeRowFields::itemsText() const
{
    return value(Items);
}

Money TradeRowFields::billSundryAmount(Money itemAmount) const
{
    // A stated figure settles the matter, even 0; text that is no number counts as 0 and does not
    // fall through to the steps below.
    if (const QVariant &stated = value(StatedSundry); !stated.isNull()) {
        bool ok = false;
        const double amount = stated.toDouble(&ok);
        return BillSundryRows::stored(ok ? amount : 0.0);
    }
    if (m_sundryFromTotal) {
        // A total of 1180 over items of 1000 gives 180. A difference of zero or less is not used,
        // and the sundry rows decide instead.
        const Money difference
            = BillSundryRows::stored(number(first({TotalAmount, TotalAmountCamel}))) - itemAmount;
        if (difference > Money())
            return difference;
    }
    static const QRegularExpression amountText(QStringLiteral(R"(amount: ([\d.]+))"));
    Money sum;
    const QVariantList rows = JsonText::listOf(value(SundryRows));
    for (const QVariant &entry : rows) {
        // An entry may be a map with an amount or a text such as "amount: 45.50", which adds
        // 45.50. Entries of other types, or texts without that pattern, add nothing.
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

// Qt's own conversion comes first; only when it fails does NumberText::read() get the value as
// text.
double TradeRowFields::number(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : NumberText::read(value.toString());
}

} // namespace torvane
