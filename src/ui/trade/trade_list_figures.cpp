/*
 * Works out the figures and texts of a trade voucher list from the raw voucher rows, and searches
 * and sorts those rows by them. TradeRowFields reads a voucher according to its kind, and
 * itemFigures then adds up the item rows in one pass. The bill sundries are worked out from that
 * items amount, so it has to be known first. Nothing is kept between calls: each figure is
 * computed again from the row passed in.
 */
#include "ui/trade/trade_list_figures.h"

#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/natural_order.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "core/row_order.h"
#include "core/text_memo.h"
#include "ui/trade/bill_sundry_rows.h"
#include "ui/trade/trade_row_fields.h"
#include "ui/trade/trade_screen_traits.h"

#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <variant>

namespace torvane {

namespace {

// The first two names are all the items column shows; searched key by key, since most rows
// hold the first.
QString nameOf(const Row &item)
{
    // The order is the order of preference, and an empty text does not end the search: a
    // product_name of "" with an item of "Soap" gives "Soap".
    static const QString keys[] = {QStringLiteral("product_name"), QStringLiteral("item"),
        QStringLiteral("productName"), QStringLiteral("product"), QStringLiteral("description")};
    for (const QString &key : keys)
        if (const auto found = item.constFind(key); found != item.cend())
            if (QString text = found->toString(); !text.isEmpty())
                return text;
    return QStringLiteral("Unknown Item");
}

QString joinedExpressions(const QStringList &entries)
{
    return entries.isEmpty() ? QStringLiteral("N/A") : entries.join(QStringLiteral(", "));
}

// What one pass over a voucher's item rows gives the list.
struct ItemFigures
{
    Money amount;
    double quantity = 0.0;
    UnitQuantities quantities;
    QStringList expressions; // only when asked for: as typed ("3*4"), else the quantity, else "0"
};

ItemFigures itemFigures(const QVariantList &items, bool withExpressions = false)
{
    // Made once for all calls. The positions in found follow this list (0 is amount, 3 is unit),
    // so the list, the array size and the numbers used below must change together.
    static const RowKeyPicker keys({QStringLiteral("amount"), QStringLiteral("qty"),
        QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("quantityExpression"),
        QStringLiteral("quantity_expression")});
    ItemFigures figures;
    std::array<const QVariant *, 6> found;
    for (const QVariant &entry : items) {
        // The cast below reads the entry in place as a map, so an entry of another type has to be
        // skipped first. It adds nothing to the figures.
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        keys.find(*static_cast<const Row *>(entry.constData()), found); // in place, no copy
        // The two keys are alternatives and are not added up: with qty 2 and quantity 5 the row
        // counts 2.
        const QVariant *qty = found[1] ? found[1] : found[2];
        // Each amount is turned into Money before it is added, so the sum is not built up in
        // floating point.
        figures.amount
            += BillSundryRows::stored(TradeRowFields::number(RowKeyPicker::valueOf(found[0])));
        const double quantity = TradeRowFields::number(RowKeyPicker::valueOf(qty));
        // This sum ignores units, while quantities receives the unit as well: 2 PCS and 3 KG give
        // 5 here. A row with no unit is added there under an empty name.
        figures.quantity += quantity;
        figures.quantities.add(found[3] ? found[3]->toString() : QString(), quantity);
        if (!withExpressions)
            continue;
        // Positions 4 and 5 are the two spellings of the expression key. The first that is not
        // empty wins, and a row with neither falls back to its quantity.
        const auto text = [&](int k) { return found[k] ? found[k]->toString() : QString(); };
        if (const QString typed = text(4); !typed.isEmpty())
            figures.expressions << typed;
        else if (const QString stored = text(5); !stored.isEmpty())
            figures.expressions << stored;
        else
            figures.expressions << (!qty || qty->isNull() ? QStringLiteral("0")
                                                          : NumberText::shortForm(quantity));
    }
    return figures;
}

QString summaryOf(const TradeRowFields &voucher, const QVariantList &items)
{
    const QVariant &text = voucher.itemsText();
    // An unreadable items text is reported only if the voucher has no real list to use instead. In
    // other cases the summary is made from the items, and none of them gives "No items".
    if (voucher.listedItems().typeId() != QMetaType::QVariantList
        && text.typeId() == QMetaType::QString && !JsonText::decode(text.toString()))
        return QStringLiteral("Parse error");
    return TradeListFigures::itemsSummary(items);
}

// Whether the text, ignoring case, can be found in some NumberText::shortForm: digits, a point,
// a sign, "inf" and "nan". A character outside ASCII is let through: its folding is not ours
// to judge.
bool canBeInShortForm(const QString &text)
{
    // Only single characters are tested, not their order. "12.5" and "INF" pass and "soap" fails
    // at its first letter; "fan" passes too, though no number reads so, which merely means the
    // quantities get searched.
    static const QLatin1StringView shortFormLetters("0123456789.-infaINFA");
    return std::all_of(text.cbegin(), text.cend(),
        [](QChar c) { return c.unicode() >= 0x80 || shortFormLetters.contains(c); });
}

qint64 dayKeyOf(const QString &voucherDate)
{
    // The time of day is dropped, so two vouchers of one day get equal keys. A date that cannot be
    // read counts as 1 January 1970 and sorts among the oldest.
    const auto date = ModelFields::parseLenient(voucherDate);
    return (date ? date->date() : QDate(1970, 1, 1)).toJulianDay();
}

qint64 timeKeyOf(const QString &voucherDate)
{
    // Keeps the time, so 09:00 comes before 17:00 on the same day; an unreadable date falls back
    // to the start of 1970 here too.
    const auto date = ModelFields::parseLenient(voucherDate);
    return (date ? *date : QDateTime(QDate(1970, 1, 1), QTime(0, 0))).toMSecsSinceEpoch();
}

using SortKey = std::variant<QString, qint64, double, NaturalOrder::DigitsKey>;

} // namespace

TradeListFigures::TradeListFigures(TradeKind kind)
    : m_kind(kind)
    , m_traits(TradeScreenTraits::of(kind))
{ }

Money TradeListFigures::itemAmount(const Row &voucher) const
{
    return itemFigures(TradeRowFields(voucher, m_kind).items()).amount;
}

double TradeListFigures::totalQuantity(const Row &voucher) const
{
    return itemFigures(TradeRowFields(voucher, m_kind).items()).quantity;
}

std::optional<double> TradeListFigures::averagePrice(const Row &voucher) const
{
    const ItemFigures figures = itemFigures(TradeRowFields(voucher, m_kind).items());
    return TradeListRow::priceOf(figures.amount, figures.quantities);
}

Money TradeListFigures::billSundryAmount(const Row &voucher) const
{
    const TradeRowFields fields(voucher, m_kind);
    return fields.billSundryAmount(itemFigures(fields.items()).amount);
}

Money TradeListFigures::rowTotal(const Row &voucher) const
{
    return rowTotal(TradeRowFields(voucher, m_kind));
}

Money TradeListFigures::rowTotal(const TradeRowFields &voucher) const
{
    // The items amount is used twice, as the base for the bill sundries and as part of the sum:
    // items of 200 with sundries that come to 10 give 210.
    const Money items = itemFigures(voucher.items()).amount;
    return items + voucher.billSundryAmount(items);
}

QString TradeListFigures::itemsSummary(const Row &voucher) const
{
    const TradeRowFields fields(voucher, m_kind);
    return summaryOf(fields, fields.items());
}

QString TradeListFigures::itemsSummary(const QVariantList &items)
{
    // Counts all entries, though at most the first two are named. Five entries give "Soap, Tea +3
    // more", and two give "Soap, Tea". If the second of five is not a map, it goes into the rest:
    // "Soap +4 more".
    const qsizetype count = items.size();
    if (count == 0)
        return QStringLiteral("No items");
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, count); ++i)
        if (items.at(i).typeId() == QMetaType::QVariantMap)
            names << nameOf(*static_cast<const Row *>(items.at(i).constData()));
    // Must come before names.first(), which needs at least one name; it is reached when neither of
    // the first two entries is a map.
    if (names.isEmpty())
        return QStringLiteral("%1 items").arg(count);
    if (count == 1)
        return names.first();
    const qsizetype rest = count - names.size();
    const QString shown = names.join(QStringLiteral(", "));
    return rest == 0 ? shown : shown + QStringLiteral(" +%1 more").arg(rest);
}

QString TradeListFigures::quantityExpressions(const Row &voucher) const
{
    return joinedExpressions(
        itemFigures(TradeRowFields(voucher, m_kind).items(), true).expressions);
}

TradeListRow TradeListFigures::listRow(const Row &voucher, qsizetype position) const
{
    const TradeRowFields fields(voucher, m_kind);
    const QVariantList items = fields.items();
    // One pass with the expressions included serves the amount, the quantities and the expressions
    // column of the row.
    const ItemFigures figures = itemFigures(items, true);
    TradeListRow row;
    row.id = fields.id();
    row.voucherDate = fields.voucherDate();
    row.voucherNumber = fields.voucherNumber();
    row.party = fields.party();
    row.position = position;
    row.items = summaryOf(fields, items);
    row.quantityExpressions = joinedExpressions(figures.expressions);
    row.setFigures(figures.quantities, figures.amount, fields.billSundryAmount(figures.amount));
    return row;
}

Row TradeListFigures::displayRow(const Row &voucher, qsizetype position) const
{
    return listRow(voucher, position).toRow(m_traits.listTexts.partyKey);
}

Row TradeListFigures::totalRow(const RowList &shown) const
{
    // The function receives the vouchers themselves, so shown must hold raw vouchers and not the
    // output of displayRow. The sums are formed as in listRow, which keeps the totals in step with
    // the rows.
    return TradeListRow::totalsRow(shown, m_traits.listTexts.partyKey, m_traits.totalsPartyText,
        [kind = m_kind](const Row &voucher) {
            const TradeRowFields fields(voucher, kind);
            const ItemFigures figures = itemFigures(fields.items());
            return TradeListRow::Sums {
                figures.quantities, figures.amount, fields.billSundryAmount(figures.amount)};
        });
}

RowList TradeListFigures::search(const RowList &vouchers, const QString &text) const
{
    if (text.isEmpty())
        return vouchers;
    // Prepared once and used for all vouchers and fields; case is ignored.
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    const auto has = [&matcher](const QString &value) { return matcher.indexIn(value) >= 0; };
    // For a kind with this trait, "soap" leaves the quantities out and "12" searches them; without
    // it they are searched for any text.
    const bool quantities = !m_traits.searchesQuantityForNumbersOnly || canBeInShortForm(text);
    RowList found;
    for (const Row &voucher : vouchers) {
        const TradeRowFields fields(voucher, m_kind);
        // Working out the quantities costs more than the other fields together.
        bool hit
            = has(fields.listedNumber().toString()) || has(fields.party()) || has(fields.notes());
        // The items are read only when number, party and notes have all missed.
        if (!hit) {
            const QVariantList items = fields.items();
            hit = (quantities && has(TradeListRow::quantityText(itemFigures(items).quantities)))
                || has(summaryOf(fields, items));
        }
        if (hit)
            found.append(voucher);
    }
    return found;
}

void TradeListFigures::sort(RowList &vouchers, const QString &key, bool ascending) const
{
    // The branch taken depends on the key and the traits, never on the row, so all rows of one
    // sort get the same kind of key. That matters because a variant compares the kind it holds
    // before the value.
    const auto keyOf = [this, &key](const Row &row) -> SortKey {
        const TradeRowFields voucher(row, m_kind);
        if (key == QLatin1String("voucher_date")) {
            const QString date = voucher.voucherDate().toString();
            return m_traits.sortsByDay ? dayKeyOf(date) : timeKeyOf(date);
        }
        // Without the trait the number falls through to the plain text at the end, where "10"
        // comes before "9".
        if (key == QLatin1String("voucher_number") && m_traits.sortsNumbersNaturally)
            return NaturalOrder::digitsKey(voucher.voucherNumber().toString());
        if (key == m_traits.listTexts.partyKey)
            return voucher.party();
        // Without the trait this key falls through as well and sorts by the voucher's own text for
        // it.
        if (key == QLatin1String("quantity") && m_traits.sortsQuantity)
            return itemFigures(voucher.items()).quantity;
        if (key == QLatin1String("amount"))
            return itemFigures(voucher.items()).amount.paise();
        // Paise are whole numbers, so the two money columns compare exactly.
        if (key == QLatin1String("total_amount"))
            return rowTotal(voucher).paise();
        // Other columns sort by their text as stored; a voucher without the key counts as empty
        // text.
        return row.value(key).toString();
    };
    RowOrder::sortBy(vouchers, keyOf, ascending);
}

void TradeListFigures::sortInListOrder(RowList &vouchers) const
{
    // Remembers the day for each date text during this one sort, so that a text met again need not
    // be parsed again.
    TextMemo<qint64> days;
    RowOrder::sortBy(
        vouchers,
        [this, &days](const Row &row) {
            const TradeRowFields voucher(row, m_kind);
            const qint64 day = days.of(voucher.voucherDate().toString(), dayKeyOf);
            // A pair compares its first part first: vouchers go by day, and those of the same day
            // by number. The kind's sort traits play no part in this order.
            return std::pair(day, NaturalOrder::digitsKey(voucher.voucherNumber().toString()));
        },
        true);
}

} // namespace torvane
