/*
 * Works out the purchase list's columns from raw purchase rows, along with its totals row, search
 * and sorting. A row is wrapped in PurchaseRowFields, which finds its keys in one walk, and
 * itemFigures() then adds up its item rows. The bill-sundry amount can depend on that item sum, so
 * the items are summed first and the sum is passed on. No figures are kept between calls: a caller
 * that needs several for one purchase does better with listRow() than with the single-figure
 * functions, which each sum the items again.
 */
#include "ui/purchase/purchase_list_figures.h"

#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/natural_order.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "core/row_order.h"
#include "core/row_values.h"
#include "core/text_memo.h"
#include "ui/purchase/purchase_row_fields.h"
#include "ui/sales/sales_list_figures.h"
#include "ui/trade/bill_sundry_rows.h"

#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <numeric>
#include <variant>
#include <vector>

namespace torvane {

namespace {

// The test is on the text, so a value that converts to an empty string also ends as "Unknown
// Item".
QString nameOf(const Row &item)
{
    const QString name
        = RowValues::first(item, {"product_name", "item", "productName", "product"}).toString();
    return name.isEmpty() ? QStringLiteral("Unknown Item") : name;
}

struct ItemFigures
{
    Money amount;
    // Adds the numbers whatever their units, so 2 kg and 3 pcs make 5; the by-unit sums below keep
    // them apart.
    double quantity = 0.0;
    UnitQuantities quantities;
};

// Entries that are not maps are skipped and add nothing. Two items with amounts 100 and 150 and
// quantities 2 and 3 give an amount of 250 and a quantity of 5.
ItemFigures itemFigures(const QVariantList &items)
{
    // A key's place in this list is its index in `found` below, so the two must change together: 0
    // amount, 1 qty, 2 quantity, 3 unit.
    static const RowKeyPicker keys({QStringLiteral("amount"), QStringLiteral("qty"),
        QStringLiteral("quantity"), QStringLiteral("unit")});
    ItemFigures figures;
    std::array<const QVariant *, 4> found;
    for (const QVariant &entry : items) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        // The cast from the raw data holds because the type was checked just above and Row is the
        // map type itself. The pointers in `found` lead into this entry.
        keys.find(*static_cast<const Row *>(entry.constData()), found); // in place, no copy
        figures.amount
            += BillSundryRows::stored(PurchaseRowFields::number(RowKeyPicker::valueOf(found[0])));
        // `qty` wins over `quantity` as soon as its key is found, even if its value cannot be read
        // and so counts as 0.
        const double quantity
            = PurchaseRowFields::number(RowKeyPicker::valueOf(found[1] ? found[1] : found[2]));
        figures.quantity += quantity;
        figures.quantities.add(found[3] ? found[3]->toString() : QString(), quantity);
    }
    return figures;
}

ItemFigures itemFigures(const PurchaseRowFields &purchase)
{
    return itemFigures(purchase.items());
}

ItemFigures itemFigures(const Row &purchase)
{
    return itemFigures(PurchaseRowFields(purchase));
}

// Whether the text, ignoring case, can be found in some NumberText::shortForm: digits, a point,
// a sign, "inf" and "nan". A character outside ASCII is let through: its folding is not ours
// to judge.
bool canBeInShortForm(const QString &text)
{
    // Both cases of the letters are listed because contains() compares exactly. "12.5" passes,
    // while "12kg" fails at the k.
    static const QLatin1StringView shortFormLetters("0123456789.-infaINFA");
    return std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return c.unicode() >= 0x80 || shortFormLetters.contains(c); });
}

using SortKey = std::variant<QString, qint64, double, NaturalOrder::DigitsKey>;

// The time of day is dropped, so purchases of one day tie and a later sort key can decide. An
// unreadable date gets day 2440588, that of 1 January 1970.
qint64 dayKeyOf(const QString &voucherDate)
{
    const auto date = ModelFields::parseLenient(voucherDate);
    return (date ? date->date() : QDate(1970, 1, 1)).toJulianDay();
}

qint64 dayKey(const PurchaseRowFields &purchase)
{
    return dayKeyOf(purchase.voucherDate().toString());
}

// A given key yields the same variant alternative for every row, which matters because a variant
// compares the alternative's index before its value. Keep that when adding a column.
SortKey sortKey(const Row &row, const QString &key)
{
    const PurchaseRowFields purchase(row);
    if (key == QLatin1String("voucher_date"))
        return dayKey(purchase);
    if (key == QLatin1String("voucher_number"))
        return NaturalOrder::digitsKey(purchase.voucherNumber().toString());
    if (key == QLatin1String("party"))
        return purchase.party();
    if (key == QLatin1String("quantity"))
        return itemFigures(purchase).quantity;
    // Paise are whole numbers, so amounts compare exactly, without floating-point rounding.
    if (key == QLatin1String("amount"))
        return itemFigures(purchase).amount.paise();
    if (key == QLatin1String("total_amount"))
        return PurchaseListFigures::rowTotal(purchase).paise();
    // Text order applies to columns without a branch above: "10" comes before "9".
    return row.value(key).toString();
}

} // namespace

QVariantList PurchaseListFigures::itemsOf(const Row &purchase)
{
    return PurchaseRowFields(purchase).items();
}

Money PurchaseListFigures::itemAmount(const Row &purchase)
{
    return itemFigures(purchase).amount;
}

double PurchaseListFigures::totalQuantity(const Row &purchase)
{
    return itemFigures(purchase).quantity;
}

std::optional<double> PurchaseListFigures::averagePrice(const Row &purchase)
{
    const ItemFigures figures = itemFigures(purchase);
    // The price is taken from the by-unit quantities, since the plain sum cannot show that units
    // were mixed.
    return TradeListRow::priceOf(figures.amount, figures.quantities);
}

Money PurchaseListFigures::billSundryAmount(const Row &purchase)
{
    const PurchaseRowFields fields(purchase);
    return fields.billSundryAmount(itemFigures(fields).amount);
}

Money PurchaseListFigures::rowTotal(const Row &purchase)
{
    return rowTotal(PurchaseRowFields(purchase));
}

// With items of 1000 and a stored total of 1180, the sundries come out as 180 and the sum is 1180
// again. With a stored total of 900 and no stated sundry amount, the sundry rows are added
// instead, so rows of -50 give 950 and not 900.
Money PurchaseListFigures::rowTotal(const PurchaseRowFields &purchase)
{
    const Money items = itemFigures(purchase).amount;
    return items + purchase.billSundryAmount(items);
}

QString PurchaseListFigures::itemsSummary(const Row &purchase)
{
    return itemsSummary(PurchaseRowFields(purchase));
}

QString PurchaseListFigures::itemsSummary(const PurchaseRowFields &purchase)
{
    const QVariant &items = purchase.itemsText();
    // Checked before items() is read, so that text which cannot be decoded is told apart from a
    // purchase without items.
    if (purchase.listedItems().typeId() != QMetaType::QVariantList
        && items.typeId() == QMetaType::QString && !JsonText::decode(items.toString()))
        return QStringLiteral("Parse error");
    const QVariantList rows = purchase.items();
    const qsizetype count = rows.size();
    if (count == 0)
        return QStringLiteral("No items");
    QStringList names;
    // At most the first two entries are looked at, and one that is not a map gives no name.
    for (qsizetype i = 0; i < std::min<qsizetype>(2, count); ++i)
        if (rows.at(i).typeId() == QMetaType::QVariantMap)
            names << nameOf(rows.at(i).toMap());
    if (names.isEmpty())
        return QStringLiteral("%1 items").arg(count);
    if (count == 1)
        return names.first();
    // Unnamed entries count among the rest: five items with both first names known give "A, B +3
    // more", but "A +4 more" if the second is not a map.
    const qsizetype rest = count - names.size();
    const QString shown = names.join(QStringLiteral(", "));
    return rest == 0 ? shown : shown + QStringLiteral(" +%1 more").arg(rest);
}

TradeListRow PurchaseListFigures::listRow(const Row &purchase, qsizetype position)
{
    const PurchaseRowFields fields(purchase);
    // One item sum serves the quantity, amount and sundry columns of the row; the sundry amount
    // below needs it as input.
    const ItemFigures figures = itemFigures(fields);
    const Money sundries = fields.billSundryAmount(figures.amount);
    TradeListRow row;
    row.id = fields.id();
    row.voucherDate = fields.voucherDate();
    row.voucherNumber = fields.voucherNumber();
    row.party = fields.party();
    row.position = position;
    row.items = itemsSummary(fields);
    row.quantityExpressions = SalesListFigures::quantityExpressions(purchase);
    row.setFigures(figures.quantities, figures.amount, sundries);
    return row;
}

Row PurchaseListFigures::displayRow(const Row &purchase, qsizetype position)
{
    return listRow(purchase, position).toRow(QStringLiteral("party"));
}

Row PurchaseListFigures::totalRow(const RowList &shown)
{
    return TradeListRow::totalsRow(
        shown, QStringLiteral("party"), QStringLiteral("All Parties"), [](const Row &purchase) {
            // The sundry fallback compares a purchase's stored total with its own items, so it has
            // to be worked out purchase by purchase, not from amounts already added together.
            const PurchaseRowFields fields(purchase);
            const ItemFigures figures = itemFigures(fields);
            return TradeListRow::Sums {
                figures.quantities, figures.amount, fields.billSundryAmount(figures.amount)};
        });
}

RowList PurchaseListFigures::search(const RowList &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    const auto has = [&matcher](const QString &value) { return matcher.indexIn(value) >= 0; };
    // Working out each row's quantity costs more than the other fields together; a text that
    // no number's short form can hold needs none.
    const bool numeric = canBeInShortForm(text);
    RowList found;
    for (const Row &purchase : rows) {
        const PurchaseRowFields fields(purchase);
        // The cheap text fields come first and the quantity later, as || stops at the first match.
        if (has(fields.listedNumber().toString()) || has(fields.party()) || has(fields.notes())
            || (numeric && has(TradeListRow::quantityText(itemFigures(fields).quantities)))
            || has(SalesListFigures::productSummary(fields.listedItems().toList())))
            found.append(purchase);
    }
    return found;
}

void PurchaseListFigures::sortInListOrder(RowList &rows)
{
    // Many purchases share a date text, so the memo parses each distinct one once. It is captured
    // by reference and lives for the whole sort.
    TextMemo<qint64> days;
    RowOrder::sortBy(
        rows,
        [&days](const Row &row) {
            const PurchaseRowFields purchase(row);
            const qint64 day = days.of(purchase.voucherDate().toString(), dayKeyOf);
            // The pair compares the day first; the number decides within a day, with 9 before 10.
            return std::pair(day, NaturalOrder::digitsKey(purchase.voucherNumber().toString()));
        },
        true);
}

void PurchaseListFigures::sort(RowList &rows, const QString &key, bool ascending)
{
    RowOrder::sortBy(
        rows, [&key](const Row &row) { return sortKey(row, key); }, ascending);
}

} // namespace torvane
